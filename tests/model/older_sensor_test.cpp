/*
 * Checks how Downgrade_Sensor turns a Sensor_Record into the smaller, older record, or refuses it.
 * One test compares the whole result with bytes moved to their older offsets; the other runs
 * through the codes of four fields.
 */
#include "model/older_sensor.h"

#include "support/database_test.h"
#include "support/record_image.h"

namespace keldra::test {
namespace {

TEST(OlderSensor, HasEveryFieldAtItsOlderOffset) {
    // A fixed seed gives the same record at each run.
    std::mt19937 random(1);
    auto sensor = randomRecord<Sensor_Record>(random);
    // Random codes could be refused, so these have older numbers: type 6 becomes 5, scaling 3
    // becomes 5 and protocol 9 becomes 14.
    sensor.Sensor_Channel_Type = 6;
    sensor.Sensor_Scaling = 3;
    sensor.Sensor_Protocol = 9;
    const QByteArrayView bytes = bytesOf(sensor);

    RecordImage expected(340);
    expected.put(0, bytes.first(124)).ints(124, 5).put(128, bytes.sliced(152, 8)).put(140, bytes.sliced(160, 16));
    expected.ints(156, 5).put(164, bytes.sliced(180, 128)).ints(292, 14).put(296, bytes.sliced(380, 12));
    EXPECT_TRUE(bytesEqual(bytesOf(Downgrade_Sensor(sensor).value()), expected));
}

TEST(OlderSensor, IsRenumberedOrRefused) {
    // Stands for an empty result; no older code in the lists has this number.
    constexpr int refused = -99;
    const struct {
        Int32 Sensor_Record::*field;
        Int32 Sensor_Record_II::*olderField;
        // The code that belongs to the first entry of `older`: formula 22 stays 22, 23 is refused
        // and 24 stays 24.
        int first;
        std::vector<int> older;
    } cases[] = {
        {&Sensor_Record::Sensor_Channel_Type,
         &Sensor_Record_II::Sensor_Channel_Type,
         -1,
         {refused, 0, 1, 2, refused, refused, 3, 5, refused}},
        {&Sensor_Record::Sensor_Protocol,
         &Sensor_Record_II::Sensor_Protocol,
         -1,
         {refused, 0, 1, 2, 6, 5, 7, 4, 9, 12, 14, refused, 11, 15, 13, refused, 16, refused}},
        {&Sensor_Record::Sensor_Scaling,
         &Sensor_Record_II::Sensor_Scaling,
         -1,
         {refused, 0, 1, refused, 5, 4, refused}},
        {&Sensor_Record::Sensor_Formula_Code, &Sensor_Record_II::Sensor_Formula_Code, 22, {22, refused, 24}},
    };
    for (const auto& [field, olderField, first, older] : cases) {
        std::vector<int> found;
        // Tries one code for each expected entry, so a longer list tests further codes.
        for (int number = first; found.size() < older.size(); ++number) {
            Sensor_Record sensor = sensorNamed("Pt100");
            sensor.*field = number;
            const auto result = Downgrade_Sensor(sensor);
            found.push_back(result ? ((*result).*olderField).value() : refused);
        }
        EXPECT_EQ(found, older);
    }
}

} // namespace
} // namespace keldra::test

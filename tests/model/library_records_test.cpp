/*
 * Checks the defaults that the Init functions write into sensor and relay records, and the scaling
 * and live zero derived from a sensor's limits. The records are filled with a stale byte first and
 * then compared whole with a RecordImage, so a forgotten field shows as well as a byte written by
 * mistake. Later calls on an image overwrite earlier ones, so their order counts.
 */
#include "model/aktor_record.h"
#include "model/sensor_record.h"
#include "support/program_test.h"
#include "support/record_image.h"

namespace keldra::test {
namespace {

// Neither zero nor a blank, so untouched bytes differ from cleared or padded ones.
constexpr char stale = '\xFF';
// The float nearest to 0.1 as a double; the literal 0.1 would have other bytes.
constexpr double widenedTenth = 0.100000001490116119384765625;

TEST(LibraryRecords, SensorDefaultsLeaveOtherBytesAlone) {
    RecordImage expected(512, stale);
    expected.padded(0, 112).ints(32, 0).ints(112, 1).ints(116, 0, 2).ints(124, 80).terminated(128);
    // Zeroes bytes 148 to 311, then lays the values that are not zero over them.
    expected.fill(148, 164, 0).ints(156, 3).doubles(168, widenedTenth).doubles(212, 1);
    expected.terminated(312).ints(324, 0).terminated(328, "0");
    expected.fill(332, 60, 0).fill(350, 1, 5).ints(352, 1).ints(396, 0).terminated(400);

    auto sensor = recordFilledWith<Sensor_Record>(stale);
    Init_Sensor(sensor);
    EXPECT_TRUE(bytesEqual(bytesOf(sensor), expected));
}

TEST(LibraryRecords, OlderSensorDefaultsLeaveOtherBytesAlone) {
    RecordImage expected(340, stale);
    // Zeroes bytes 112 to 299, so it must come before the values below; 300 to 303 stay stale.
    expected.padded(0, 112).ints(32, 0).fill(112, 188, 0).ints(304, 0);
    expected.ints(112, 1).ints(132, 3).doubles(148, widenedTenth).doubles(196, 1);

    auto sensor = recordFilledWith<Sensor_Record_II>(stale);
    Init_Sensor_II(sensor);
    EXPECT_TRUE(bytesEqual(bytesOf(sensor), expected));
}

TEST(LibraryRecords, RelayDefaultsLeaveOtherBytesAlone) {
    auto relay = recordFilledWith<Aktor_Record>(stale);
    Init_Aktor(relay);
    EXPECT_TRUE(
        bytesEqual(bytesOf(relay), RecordImage(256, stale).padded(0, 196).ints(32, 0).ints(196, 0, 7).ints(216, 255)));
}

TEST(LibraryRecords, ScalingIsTheLineThroughTheLimitsOrElseNeutral) {
    // The factor is 100 / (20 - 4) = 6.25 and the offset -4 * 6.25 = -25; the lower value, not
    // named here, is 0.
    Sensor_Record sensor{.Sensor_Signal_Min = 4, .Sensor_Signal_Max = 20, .Sensor_Value_Max = 100};
    deriveLinearScaling(sensor);
    EXPECT_EQ(sensor.Sensor_Factor, 6.25);
    EXPECT_EQ(sensor.Sensor_Offset, -25.0);

    // Equal limits would mean dividing by zero.
    sensor.Sensor_Signal_Max = 4;
    deriveLinearScaling(sensor);
    EXPECT_EQ(sensor.Sensor_Factor, 1.0);
    EXPECT_EQ(sensor.Sensor_Offset, 0.0);
}

TEST(LibraryRecords, LiveZeroIsACurrentSignalThatStartsAtFourMilliamperes) {
    // The accepted minimum starts above 3.9 and ends before 4.0002, and range 5 gets no live zero
    // even at 4.
    const struct {
        int range;
        double minimum;
        int liveZero;
    } cases[] = {{6, 4, 1}, {6, 3.9, 0}, {6, 3.91, 1}, {6, 4.0001, 1}, {6, 4.0002, 0}, {5, 4, 0}};
    for (const auto [range, minimum, liveZero] : cases) {
        // 9 is neither answer, so the function must have written the field.
        Sensor_Record sensor{.Sensor_Range = range, .Sensor_Signal_Min = minimum, .Sensor_Live_Zero = 9};
        deriveLiveZero(sensor);
        EXPECT_EQ(sensor.Sensor_Live_Zero, liveZero) << range << ", " << minimum;
    }
}

} // namespace
} // namespace keldra::test

/*
 * Builds configurations in a scratch folder and compares the Modbus definition files that come
 * out, a binary .SLS with 512 bytes per sensor and a readable .TXT. The files appear as a side
 * effect of build() or Cfg_Get_Records_CRC(), so a test sets up the station first, triggers one of
 * the two and then reads the folder.
 */
#include "config_offsets.h"

#include <QDir>

namespace keldra::test {
namespace {

using testing::ElementsAre;

const QByteArray trailer = "Time of average / extreme values  (UNIX timestamp)\r\n"
                           "Data format:   4 Byte unsigned Integer (DWORD)\r\n"
                           "Register:                     32500\r\n"
                           "   \r\n   \r\n";

class ModbusDefinition : public ConfigurationTest {
protected:
    // With the flag at 0 no definition files are written, so it has to be on before a test body
    // runs.
    void SetUp() override { station.Modbus_Server_On = 1; }

    QStringList files() const { return QDir(folder.path("")).entryList({"MB_DEF*"}); }
};

TEST_F(ModbusDefinition, SensorFile) {
    // The record title keeps 16 of these 30 characters: MB12_ in front and _Temperatur behind fill
    // it to exactly 32 bytes. The file name keeps all 30.
    station.Name = "abcdefghijklmnopqrstuvwxyz1234";
    station.Modbus_Server_Byte_Order = 2;
    assignSensor(0, ChannelKind::Analog);
    // The sensor's own record is the starting point, and the calls below overwrite the fields in
    // which the definition differs. Register 30'044 is 30'000 plus 4 times channel 11.
    RecordImage expected = imageOf(assignSensor(11, ChannelKind::Serial));
    station.Kanal_Short_Name[11] = " Temperatur";
    expected.put(0, "MB12_abcdefghijklmnop_Temperatur").ints(32, 0).padded(88, 16, "Temperatur").ints(148, 3);
    expected.ints(336, 30'044).ints(340, 6).ints(344, 3).ints(348, 0x0003'0004).ints(352, 1).ints(372, 0).ints(376, 24);

    std::ignore = Cfg_Get_Records_CRC(station);
    const QByteArray file = folder.read("MB_DEF__abcdefghijklmnopqrstuvwxyz1234.SLS");
    // Two sensors give two records with no gap for the unused channels between them, so channel 11
    // starts at byte 512.
    ASSERT_EQ(file.size(), 1024);
    EXPECT_TRUE(bytesEqual(file.sliced(512), expected));
}

TEST_F(ModbusDefinition, TextFile) {
    Sensor_Record& sensor = assignSensor(2, ChannelKind::Analog);
    sensor.Sensor_Unit = "°C";
    sensor.Sensor_Decimals = 1;
    // The \260 below is the degree sign as a single Latin-1 byte. Stored values start at register
    // 31000 with 12 registers per channel when extremes are kept (2 * 12 gives 31024) and 4 when
    // they are not (31008).
    const auto text = [](const char* byteOrder, const char* storedValues) {
        return QByteArray("Modbus definition for data logger:   Pier\r\n   \r\n   \r\n"
                          "Sensor:  S03_Druck\r\n"
                          "Data format:   4 Byte Real Single\r\n") +
               byteOrder +
               "Unit:   \260C\r\n"
               "Decimal places:   1\r\n"
               "Realtime value:     Register:   30008\r\n" +
               storedValues + "   \r\n   \r\n" + trailer;
    };

    station.Modbus_Server_Byte_Order = 1;
    build();
    EXPECT_EQ(folder.read("MB_DEF__Pier.TXT"),
              text("Byte sequence:  dcba (a= most significant byte)    byte & word swap\r\n",
                   "Average value:      Register:   31024\r\n"
                   "Minimum value:      Register:   31028\r\n"
                   "Maximum value:      Register:   31032\r\n"));

    // Byte order 4 gets no line in the text, hence the empty first argument below.
    station.Modbus_Server_Byte_Order = 4;
    station.Extreme_Values = 0;
    build();
    EXPECT_EQ(folder.read("MB_DEF__Pier.TXT"), text("", "Average value:      Register:   31008\r\n"));

    // With no sensor left both files are still rewritten, so nothing of the removed one stays
    // behind.
    Clear_Prog_Channel(station, 2);
    build();
    EXPECT_EQ(folder.read("MB_DEF__Pier.TXT"), trailer);
    EXPECT_EQ(folder.read("MB_DEF__Pier.SLS"), "");
}

TEST_F(ModbusDefinition, WrittenOnlyForAServerAndOnlyIntoTheProgramFolder) {
    // Slashes, the blank and the other special characters are dropped while dots stay, which
    // leaves "..ab".
    station.Name = "/../a b\\<>:|*?\"";
    station.Modbus_Server_On = 0;
    build();
    EXPECT_THAT(files(), ElementsAre());
    station.Modbus_Server_On = 1;
    build();
    EXPECT_THAT(files(), ElementsAre("MB_DEF__..ab.SLS", "MB_DEF__..ab.TXT"));
}

TEST_F(ModbusDefinition, FailureIsReportedOnRequestAndDoesNotStopTheBuild) {
    const Record_CRC_List expected = Cfg_Get_Records_CRC(station);
    // A directory in the place of the text file makes writing it fail.
    ASSERT_TRUE(QFile::remove(folder.path("MB_DEF__Pier.TXT")) && QDir().mkdir(folder.path("MB_DEF__Pier.TXT")));

    EXPECT_EQ(Cfg_Get_Records_CRC(station), expected);
    EXPECT_THAT(user.takeMessages(), ElementsAre());
    EXPECT_FALSE(build().missing);
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("Info Dateien")));
}

} // namespace
} // namespace keldra::test

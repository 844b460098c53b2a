/*
 * Runs commands directly on the simulated logger, without a line between, to check that it stores
 * averages, keeps its configuration across restarts and yields records that the program can
 * rebuild. Later steps build on the logger's state from earlier ones, so their order matters.
 */
#include "link/configuration.h"
#include "model/sensor_library.h"
#include "simulator/codes.h"
#include "simulator/logger.h"
#include "simulator/sample_station.h"
#include "support/database_test.h"

namespace keldra::test::sim {
namespace {

constexpr LoggerTime twoPm = 1'709'647'200; // 5 March 2024; the test clock starts at 14:07:09

class SimulatedFirmware : public ProgramTest {
protected:
    QByteArray ask(int command, QByteArrayView data = {}) {
        return logger.execute(command, data.toByteArray()).value();
    }
    LoggerTime timeIn(const QByteArray& record) { return recordFrom<UInt32>(record); }

    Logger logger{sampleConfiguration()};
};

TEST_F(SimulatedFirmware, StoresAveragesAsConfiguredFromTheLastClearingUpToNow) {
    const QByteArray none = "\x17\x01";
    // Asks from 13:49:59 and gets the average of 13:50. The next is that of 14:00, and then there
    // is none, as the clock stands at 14:07:09.
    const QByteArray first = ask(code::GetAverage, bytesOf(UInt32(twoPm - 601)));
    EXPECT_EQ(timeIn(first), twoPm - 600);
    // Time, then three values of 8 bytes for each of six channels, then two fields of four bytes.
    // Without extremes, one value per channel remains.
    EXPECT_EQ(first.size(), 4 + 6 * 3 * 8 + 4 + 4);
    EXPECT_EQ(timeIn(ask(code::GetNextAverage)), twoPm);
    EXPECT_EQ(ask(code::GetNextAverage), none);

    logger.changeStation([](StationView& station) {
        station.averageMinutes = 1;
        station.storesExtremes = 0;
    });
    ask(code::ClearMemory, "CLEAR_SD");
    EXPECT_EQ(ask(code::GetLastAverage), none);
    clock.advance(1min);
    const QByteArray afterClearing = ask(code::GetAverage, bytesOf(UInt32(0)));
    // A minute on, it is 14:08:09, so the first average since the clearing is that of 14:08,
    // though the request starts at 0.
    EXPECT_EQ(timeIn(afterClearing), twoPm + 8 * 60);
    ASSERT_EQ(afterClearing.size(), 4 + 6 * 8 + 4 + 4);
    EXPECT_EQ(afterClearing.sliced(52, 4), QByteArray::fromHex("04 00 00 00"));
}

TEST_F(SimulatedFirmware, TakesANewNumberOnlyWhenItWasStoredBeforeARestart) {
    // The station number comes first in the record, lowest byte first: 0x2a is 42.
    const QByteArray renumbered = ask(code::GetStation).replace(0, 1, "\x2a");
    ask(code::SetStation, renumbered);
    ask(code::Restart, "RESTART");
    EXPECT_EQ(logger.address(), 1);
    EXPECT_NE(ask(code::GetStation), renumbered);

    ask(code::SetStation, renumbered);
    ask(code::StoreConfiguration);
    // Storing alone does not change the address; the restart does.
    EXPECT_EQ(logger.address(), 1);
    ask(code::Restart, "RESTART");
    EXPECT_EQ(logger.address(), 42);
}

TEST_F(SimulatedFirmware, StartsWithAStationThatSurvivesTheWayIntoEmptyLibrariesAndBack) {
    const EmptyDatabase database;
    Station_Record station = stationNamed("");
    Rebuild_STAT_SEN(station, recordFrom<Cfg_Image>(logger.configuration.image()),
                     recordFrom<Ident_Record>(ask(code::GetIdent)),
                     recordFrom<Station_Status_Record>(ask(code::GetStatus)));
    // The libraries started empty, so the six sensors can come only from the rebuilt station.
    ASSERT_EQ(Load_All_Sensors(), StoreResult::Done);
    EXPECT_EQ(Sensor_Library.size(), 6);
    // Check values computed by the program must equal the logger's own, which compares the
    // configuration without listing its fields.
    EXPECT_TRUE(bytesEqual(bytesOf(Cfg_Get_Records_CRC(station)), ask(code::GetCheckValues)));
}

} // namespace
} // namespace keldra::test::sim

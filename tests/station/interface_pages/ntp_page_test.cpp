/*
 * Puts a station record on the time server page, works the page's controls and reads it back into
 * the same record. What is stored must be the number that a list entry stands for, and a value
 * that the page cannot offer must survive the round trip.
 */
#include "station/interface_pages/ntp_page.h"

#include "support/program_test.h"
#include "support/window_driver.h"

namespace keldra::test {
namespace {

class NtpPage : public ProgramTest {
protected:
    PageWindow<TCCNTP> window{960, 522};
    WindowDriver ui{window};
    Station_Record station{};
};

TEST_F(NtpPage, StoresTheValuesOfItsListsAndNotTheirPositions) {
    window.page.showRecord(station);
    ui.click("chkNTPaktiv");
    ui.type("TXTNTPSERVER", "time.example");
    ui.choose("CBOFFSETH", "-3 h");
    ui.choose("CBOFFSETMIN", "-30 min");
    ui.choose("CBINTERVAL", "12 h");
    window.page.readRecord(station);

    EXPECT_EQ(station.NTP_Active, 1);
    EXPECT_EQ(station.NTP_Server.text(), "time.example");
    EXPECT_EQ(station.NTP_Time_Offset, -3);
    EXPECT_EQ(station.NTP_Time_Offset_2, -30);
    EXPECT_EQ(station.NTP_Update_Interval, 12);
}

TEST_F(NtpPage, KeepsStoredValuesThatCouldNotBeEntered) {
    // Shown first, so that anything it left in the list would turn up when the unlisted 5 follows.
    station.NTP_Update_Interval = 48;
    window.page.showRecord(station);

    station.NTP_Server = QString(64, u'x');
    station.NTP_Update_Interval = 5;
    const Station_Record stored = station;
    window.page.showRecord(station);
    EXPECT_EQ(ui.text("CBINTERVAL"), "");
    window.page.readRecord(station);
    EXPECT_TRUE(recordsEqual(station, stored));
}

TEST_F(NtpPage, IsTidyInBothLanguages) {
    ui.inspect();
    // The language has to change before the second window is built; the first one keeps its own.
    folder.useEnglish();
    PageWindow<TCCNTP> english{960, 522};
    WindowDriver(english).inspect();
}

} // namespace
} // namespace keldra::test

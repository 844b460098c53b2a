/*
 * Tests the relay page alone in a window, with a database but without the station editor. Each
 * test shows a station record, works the controls and reads the page back into a copy of that
 * record. The protocols of the COM ports come from a function the page is given, so a test can
 * change them while the window is open. Whole records are compared, which also reveals bytes the
 * page should have left alone.
 */
#include "station/output_pages/relay_page.h"

#include "model/codes.h"
#include "model/database.h"
#include "support/database_test.h"
#include "support/record_image.h"
#include "support/window_driver.h"

namespace keldra::test {
namespace {

using testing::ElementsAre;

class RelayPage : public DatabaseTest {
protected:
    RelayPage() {
        store(aktorNamed("Heizung"));
        window.page.showRecord(station);
    }

    // Reads into a copy of the record, so whatever the page does not write stays equal to station.
    Station_Record read() {
        Station_Record result = station;
        window.page.readRecord(result);
        return result;
    }

    // COM2 and COM6, at indexes 1 and 5, are the ports a relay can use. The array stands before
    // the window, whose function reads it.
    PerComPort<int> protocols{0, Protocol::ModbusRelay, Protocol::ModbusSensor, NoSelection, 0, Protocol::ModbusRelay};
    PageWindow<TMAKTOR> window{960, 552, [this] { return protocols; }};
    WindowDriver ui{window};
    Station_Record station = stationNamed("Nord");
};

TEST_F(RelayPage, EveryControlReachesItsBytes) {
    // Reading an untouched page must not alter a byte.
    EXPECT_TRUE(recordsEqual(read(), station));

    RecordImage expected(0);
    expected.put(0, bytesOf(station));
    for (const int row : {0, 4, 9}) {
        const QString address = "192.168.100." + QString::number(200 + row);
        ui.click(indexed("chkAktiv", row));
        ui.choose(indexed("cboRelais", row), "Heizung");
        ui.choose(indexed("cboInterface", row), "Modbus TCP");
        ui.type(indexed("ipaTcpAdresse", row), address);
        // Letters are refused and five digits fit, so 99999 is stored. Below, "-2475" loses its
        // sign and its fourth digit and becomes 247.
        ui.type(indexed("txtTcpPort", row), "99x9997");
        ui.type(indexed("txtRtuAdresse", row), "-2475");
        ui.choose(indexed("cboAusloeser", row), "Schaltkanal:_" + QString::number(10 - row));

        // A row takes 84 bytes: row 4 starts at 1504 + 336 = 1840.
        const int entry = 1504 + 84 * row;
        expected.ints(entry, 1).padded(entry + 4, 32, "Heizung").ints(entry + 36, 7);
        expected.terminated(entry + 40, address.toLatin1());
        expected.ints(entry + 56, 247).ints(entry + 60, 10 - row).ints(entry + 64, 99999);
    }
    EXPECT_TRUE(bytesEqual(bytesOf(read()), expected));
}

TEST_F(RelayPage, OnlyModbusTcpShowsAddressAndPortAndHidingKeepsThem) {
    station.Relay_Rows[2].Relay_Interface = Interface::ModbusTcp;
    station.Relay_Rows[2].Relay_TCP_Port = 502;
    window.page.showRecord(station);
    EXPECT_TRUE(ui.isEnabled("ipaTcpAdresse(2)") && ui.isShown("txtTcpPort(2)"));
    EXPECT_FALSE(ui.isShown("ipaTcpAdresse(1)") || ui.isShown("txtTcpPort(1)"));

    ui.choose("cboInterface(2)", Interface::Com2);
    // The fields are hidden, not emptied, so port 502 is still there for a return to Modbus TCP.
    EXPECT_FALSE(ui.isShown("ipaTcpAdresse(2)") || ui.isShown("txtTcpPort(2)"));
    EXPECT_EQ(read().Relay_Rows[2].Relay_TCP_Port, 502);
}

TEST_F(RelayPage, ARowStaysOnAPortThatIsNoLongerOffered) {
    // Ports that cannot be used keep their place as "---", so the position in the list equals the
    // stored interface number.
    EXPECT_THAT(ui.find<List>("cboInterface(9)").texts(), ElementsAre("---", "---", "COM2 - Modbus Relay", "---", "---",
                                                                      "---", "COM6 - Modbus Relay", "Modbus TCP"));
    ui.choose("cboInterface(9)", "COM2 - Modbus Relay");
    protocols[1] = Protocol::Snap;
    // The function is asked again here. The list now shows "---", but the row still reads back as
    // 2.
    window.page.Show_Aktor_Liste();
    EXPECT_EQ(ui.text("cboInterface(9)"), "---");
    EXPECT_EQ(read().Relay_Rows[9].Relay_Interface, 2);
}

TEST_F(RelayPage, NamesFollowTheLibraryAsItIsWhenAStationIsShown) {
    // Stored after the window was opened, so showRecord has to fetch the names anew.
    store(aktorNamed("Pumpe"));
    station.Relay_Rows[0].Relay_Name = "Pumpe";
    station.Relay_Rows[1].Relay_Name = " HEIZUNG";
    station.Relay_Rows[2].Relay_Name = "Fort";
    station.Relay_Rows[3].Relay_Interface = 8;
    station.Relay_Rows[3].Relay_Trigger = -7;
    window.page.showRecord(station);

    // A name is matched without regard to case or leading blanks and takes the library's spelling;
    // an unknown one becomes "---". Interface 8 is one past the last entry, and like trigger -7 it
    // becomes -1.
    station.Relay_Rows[1].Relay_Name = "Heizung";
    station.Relay_Rows[2].Relay_Name = "---";
    station.Relay_Rows[3].Relay_Interface = -1;
    station.Relay_Rows[3].Relay_Trigger = -1;
    EXPECT_TRUE(recordsEqual(read(), station));
}

TEST_F(RelayPage, ALibraryThatCannotBeReadCostsNoRowItsRelay) {
    station.Relay_Rows[5].Relay_Name = "Heizung";
    // An unreadable library must not be treated as an empty one, or "Heizung" would turn into
    // "---" when the page is read.
    TRM_Close_Files();
    window.page.showRecord(station);
    EXPECT_TRUE(recordsEqual(read(), station));
}

TEST_F(RelayPage, IsTidyInBothLanguages) {
    station.Relay_Rows[0].Relay_Interface = Interface::Com6;
    station.Relay_Rows[0].Relay_Trigger = 10;
    station.Relay_Rows[1].Relay_Interface = Interface::ModbusTcp;
    station.Relay_Rows[1].Relay_IP = "192.168.200.200";
    window.page.showRecord(station);
    ui.inspect();
    folder.useEnglish();
    // A second window, opened after the change of language, since the first was built with the
    // other texts.
    PageWindow<TMAKTOR> english{960, 552, [this] { return protocols; }};
    english.page.showRecord(station);
    WindowDriver(english).inspect();
}

} // namespace
} // namespace keldra::test

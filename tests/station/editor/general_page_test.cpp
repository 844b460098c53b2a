/*
 * Tests the page with a station's general settings in a window of its own, without the whole
 * editor around it. A record goes into Record_Buffer_Station and onto the page; the test then acts
 * on the controls, and readBack() merges what the page holds into a copy of the buffered record.
 * Most tests compare that result with an expected record, so a control that writes to a wrong
 * field is noticed too. Serial adapters, the clock and the user's answers are simulated, and the
 * adapter list is refreshed when the test moves the clock on.
 */
#include "station/editor/general_page.h"

#include "model/keepers.h"
#include "model/vocabulary.h"
#include "shell/dates.h"
#include "shell/messages.h"
#include "shell/passwords.h"
#include "shell/program.h"
#include "support/database_test.h"
#include "support/window_driver.h"

#include <QLineEdit>
#include <QTest>

namespace keldra::test {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Keeps the record under test in `station`. A test changes it first and then calls open(), or
// show() if the window is already there. The window is optional because each open() builds it
// anew.
class GeneralPage : public ProgramTest {
protected:
    /// Opens the page anew on `station`.
    WindowDriver open() {
        Init_Global_Array();
        // The page reports a change of the ship view through this callback; the last report is
        // kept in shipView for the tests.
        window.emplace(976, 596, [this](bool ship, bool windVane) { shipView = {ship, windVane}; });
        WindowDriver ui(*window);
        show();
        return ui;
    }

    void show() {
        // The buffer must hold the same record as the page, because readBack() starts from the
        // buffer and some controls write to it at once.
        Record_Buffer_Station.store(station);
        window->page.showRecord(station);
    }

    Station_Record readBack() const {
        // Fields that the page does not write keep their buffered values, so whole records can be
        // compared.
        Station_Record result = Record_Buffer_Station.fetch();
        window->page.readRecord(result);
        return result;
    }

    Station_Record station = stationNamed("Nord");
    std::pair<bool, bool> shipView;
    std::optional<PageWindow<TCCALLGEMEIN>> window;
};

TEST_F(GeneralPage, ShowsAStation) {
    station.Serial_Number = "123456789012";
    station.MAC_Address = "00:50:C2:AA:BB:CC";
    station.Send_Date = UT_TIMESERIAL(2023, 12, 1, 8, 0, 5);
    // A date of 1 stands for no date at all, and the page shows dashes for it.
    station.Read_Date = 1;
    station.TCP_Port = 80;
    const WindowDriver ui = open();

    const std::pair<const char*, const char*> texts[]{
        {"txtNumber", "0001"},
        {"lblName", "Nord"},
        {"lblSerialNumber", "123456789012"},
        {"lblMacAddress", "00:50:C2:AA:BB:CC"},
        {"lblConfigDate", "05.03.2024  14:07:09"},
        {"lblSendDate", "01.12.2023  08:00:05"},
        {"lblReadDate", "---"},
        {"txtPort", "0080"},
        {"cboBaud", "115200"},
        {"cboHandshake", "none"},
        {"cboTimeout", "3 sec"},
        {"cboRetries", "5"},
        {"cboAverage", " 10 min"},
        {"ipLocalAdapter", "0.0.0.0"},
    };
    for (const auto& [name, text] : texts)
        EXPECT_EQ(ui.text(name), text) << name;
    // None of these apply to a plain station: the installation button needs the extended mode, the
    // wind vane a ship mode, and the identifier a relay host.
    EXPECT_FALSE(ui.isShown("cmdInstallation") || ui.isShown("chkWindVane") || ui.isShown("txtHubId"));
    EXPECT_FALSE(ui.isEnabled("txtMenuPassword") || ui.isEnabled("cmdSendPassword"));
}

TEST_F(GeneralPage, EachControlReachesItsField) {
    // Plugged in before the page opens, so its entry is in the list without waiting for a refresh.
    // ttyUSB1 gets port number 34, one above the 33 of ttyUSB0.
    serialDevices.plugIn("ttyUSB1", "Adapter");
    const WindowDriver ui = open();
    // Starts from what the page reads back and not from `station`, so that from here on just the
    // controls make a difference.
    Station_Record expected = readBack();

    // Has to come first: the wind vane box is hidden until a ship mode is chosen.
    ui.choose("cboMode", 3);
    expected.Operating_Mode = 3;
    ui.click("chkWindVane");
    expected.Mode_Option = 1;
    ui.choose("cboAverage", "60 min");
    expected.Average_Time = 9;
    ui.click("chkExtremes");
    expected.Extreme_Values = 0;
    ui.click("chkMomentary");
    expected.Momentary_3s = 1;
    // The blank in front is dropped before the password is encrypted.
    ui.type("txtLoggerPassword", " secret");
    expected.RTC_Password = EncryptPW("secret");
    // Fifteen letters are typed, but the field takes eleven.
    ui.type("txtPcPassword", "abcdefghijklmno");
    expected.PC_Password = EncryptPW("abcdefghijk");
    ui.choose("cboPort", 1);
    expected.Port_Number = 34;
    ui.choose("cboRetries", "15");
    expected.Retries = 15;
    // The index counts from one second: "60 sec" is 59, as "3 sec" is 2.
    ui.choose("cboTimeout", "60 sec");
    expected.Timeout_Index = 59;
    ui.choose("cboBaud", "9600");
    expected.Baud_Index = 6;
    ui.choose("cboHandshake", 1);
    expected.Handshake = 1;
    // Must be entered before the identifier, whose field appears when the host is the relay.
    ui.type("txtHost", "datarelay.orvant.example");
    expected.Host = "datarelay.orvant.example";
    // The x is left out, and 5016 remains.
    ui.type("txtPort", "5x016");
    expected.TCP_Port = 5016;
    // One character more than the 32 that the field takes. The UDP port below is cut in the same
    // way, after five digits.
    ui.type("txtHubId", QString(33, u'7'));
    expected.Hub_ID = QString(32, u'7');
    ui.type("txtUdpPort", "123456");
    expected.UDP_Port = 12345;
    ui.click("OPTCFGTYP1");
    expected.Transfer_Mode = 1;
    ui.click("CHKMULTIHOME");
    expected.Multihoming = 1;
    ui.type("ipLocalAdapter", "127.0.0.2");
    expected.Local_Adapter_IP = "127.0.0.2";
    EXPECT_TRUE(recordsEqual(readBack(), expected));
    ui.inspect("-all");
}

TEST_F(GeneralPage, ValuesThatItCannotShowAreReadBackAsSoundOnes) {
    // Pairs of a stored value and the one read back. Depending on the field, a value out of range
    // turns into a usable setting, such as 5 retries for -1, or into -1 for no choice, as with
    // operating mode 4. Where a limit matters, both sides are listed: 30 seconds stay, while 31
    // become 9.
    const struct {
        Int32 Station_Record::*field;
        int stored, readBack;
    } cases[]{
        {&Station_Record::Baud_Index, 11, 10},       {&Station_Record::Handshake, 2, 0},
        {&Station_Record::Timeout_Index, 60, 2},     {&Station_Record::Retries, -1, 5},
        {&Station_Record::Average_Time, 10, 5},      {&Station_Record::Operating_Mode, 4, -1},
        {&Station_Record::Multihoming, 2, 0},        {&Station_Record::Transfer_Mode, 7, 1},
        {&Station_Record::Low_Power, 1, 0},          {&Station_Record::Connect_Option, 1, 0},
        {&Station_Record::Power_On_Seconds, 30, 30}, {&Station_Record::Power_On_Seconds, 31, 9},
        {&Station_Record::Module_Count, 3, 3},       {&Station_Record::Module_Count, 4, -1},
        {&Station_Record::Port_Number, 0, 0},        {&Station_Record::Port_Number, 17, 17},
    };
    open();
    for (const auto& [field, stored, expected] : cases) {
        // The record is not reset between the cases, so earlier bad values stay in it; each pass
        // therefore looks at its own field alone.
        station.*field = stored;
        show();
        EXPECT_EQ(readBack().*field, expected) << "stored " << stored;
    }
    // The last case left port 17 in the record. No adapter has that number, so no entry is chosen,
    // although the number itself is read back unchanged.
    EXPECT_FALSE(window->page.hasPort());

    // Half a day is no usable date, and it is read back as 0.
    station.Config_Date = 0.5;
    show();
    EXPECT_EQ(readBack().Config_Date, 0);
}

TEST_F(GeneralPage, ARenumberedLoggerIsAddressedByItsOldNumberUnlessForced) {
    station.Station_Number = 12;
    const WindowDriver ui = open();
    // Typing the number that the logger already has is no renumbering, so the button stays hidden
    // and the link address is -1.
    ui.type("txtNumber", "12");
    // Leaving the field completes the entry; the page compares the numbers then.
    ui.focus("txtHost");
    EXPECT_FALSE(ui.isShown("cmdEnter"));
    EXPECT_EQ(readBack().Link_Address, -1);

    ui.type("txtNumber", "13");
    ui.focus("txtHost");
    ui.inspect("-renumbered");
    EXPECT_EQ(readBack().Link_Address, 12);
    // Cancel is tried first, while the old number 12 still applies. Ok then forces the new number
    // 13 as the address.
    for (const auto& [answer, address] : {std::pair{Answer::Cancel, 12}, {Answer::Ok, 13}}) {
        user.willAnswer(answer);
        ui.click("cmdEnter");
        EXPECT_EQ(readBack().Link_Address, address);
    }

    // Showing the record again forgets the renumbering along with the forced address.
    show();
    EXPECT_FALSE(ui.isShown("cmdEnter"));
    EXPECT_EQ(readBack().Link_Address, -1);
}

TEST_F(GeneralPage, TheOperatingModeActsAtOnce) {
    station.Mode_Option = 1;
    const WindowDriver ui = open();
    // Mode_Option is set, but it has no effect as long as the mode is not a ship mode.
    EXPECT_THAT(shipView, Pair(false, false));

    ui.choose("cboMode", "Schiff 1Hz");
    // Read from the buffer and not through readBack(), which would hide a choice that had stayed
    // on the page.
    EXPECT_EQ(Record_Buffer_Station.fetch().Operating_Mode, 2);
    EXPECT_THAT(shipView, Pair(true, true));
    ui.click("chkWindVane");
    EXPECT_THAT(shipView, Pair(true, false));

    ui.focus("cboMode");
    // One entry up leaves the ship modes. The keyboard must have the same effect as a choice by
    // mouse, and the wind vane box goes away.
    ui.press(Qt::Key_Up);
    EXPECT_THAT(shipView, Pair(false, false));
    EXPECT_FALSE(ui.isShown("chkWindVane"));
}

TEST_F(GeneralPage, ThePortListFollowsTheAdapters) {
    station.Port_Number = 33;
    const WindowDriver ui = open();
    serialDevices.plugIn("ttyUSB0", "KELDRA Serial Service Port");
    // Lets the page notice the adapter. The stored port 33 had no entry until then and is now
    // selected by itself.
    clock.advance(2s);
    EXPECT_EQ(ui.text("cboPort"), "COM33  ORVANT Service Port");

    station.Port_Number = tcpIpPortNumber;
    // With a TCP/IP link the host decides: an empty one, or the last address even with blanks
    // around it, makes the page take the adapter at port 33. The loopback host keeps port 0.
    for (const auto& [host, port] : {std::pair{"127.0.0.1", 0}, {"", 33}, {" 192.168.1.1 ", 33}}) {
        station.Host = host;
        show();
        EXPECT_EQ(readBack().Port_Number, port) << host;
    }

    serialDevices.unplug("ttyUSB0");
    clock.advance(2s);
    EXPECT_THAT(ui.find<List>("cboPort").texts(), ElementsAre("TCP/IP Communication"));
}

TEST_F(GeneralPage, APortPickedButNotYetSavedStaysPickedWhenAdaptersComeAndGo) {
    serialDevices.plugIn("ttyUSB0", "KELDRA Serial Service Port");
    station.Host = "127.0.0.1";
    station.Port_Number = tcpIpPortNumber;
    const WindowDriver ui = open();
    ui.choose("cboPort", "COM33  ORVANT Service Port");

    // Another adapter makes the page refill its list. The pick must survive that, although the
    // record still says TCP/IP.
    serialDevices.plugIn("ttyACM0", "Modem");
    clock.advance(2s);
    EXPECT_EQ(ui.find<List>("cboPort").count(), 3);
    EXPECT_EQ(ui.text("cboPort"), "COM33  ORVANT Service Port");
    EXPECT_EQ(readBack().Port_Number, 33);

    // Not back to the stored link without a word: saving now asks for a port.
    serialDevices.unplug("ttyUSB0");
    clock.advance(2s);
    EXPECT_EQ(ui.text("cboPort"), "");
    EXPECT_FALSE(window->page.hasPort());
}

TEST_F(GeneralPage, AnIncompleteHubIdIsMarkedAndKeepsTheFocus) {
    // The relay host is recognised in spite of the leading blank and the capitals.
    station.Host = " DataRelay.Orvant.Example";
    const WindowDriver ui = open();
    const Edit& hubId = ui.find<Edit>("txtHubId");
    // 0 and 32 are the complete lengths, and both give 0 modulo 32. The order alternates between
    // bad and good, so the mark has to go away as well as appear.
    for (const int length : {31, 0, 1, 32}) {
        ui.type("txtHubId", QString(length, u'a'));
        ui.press(Qt::Key_Tab);
        EXPECT_EQ(hubId.hasFocus(), length % 32 != 0) << length;
        EXPECT_EQ(hubId.backgroundColor().has_value(), length % 32 != 0) << length;
    }

    ui.type("txtHost", "127.0.0.1");
    ui.focus("txtPort");
    EXPECT_FALSE(ui.isShown("txtHubId") || ui.isShown("lblHubId"));
    // Another host hides the identifier but does not delete it.
    EXPECT_EQ(readBack().Hub_ID.text(), QString(32, u'a'));
}

TEST_F(GeneralPage, OnlyAMenuPasswordOfTwelveDigitsIsSent) {
    // The password controls are disabled without a login.
    Login_OK = true;
    const WindowDriver ui = open();
    QStringList sent;
    // Takes the place of the real transfer and collects what the page would send.
    window->page.onSendPassword([&](const QString& password) { sent << password; });

    ui.type("txtMenuPassword", "1234x5678901");
    ui.press(Qt::Key_Backspace);
    ui.click("cmdSendPassword");
    EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_Password_Too_Short.text()));
    EXPECT_TRUE(ui.find("txtMenuPassword").hasFocus());

    // Moves the caret behind the digits, so that the next ones are appended.
    ui.press(Qt::Key_End);
    // The 2 becomes the twelfth digit and the 3 finds no room.
    ui.typeOn("23");
    ui.click("cmdSendPassword");
    EXPECT_THAT(sent, ElementsAre("123456789012"));
}

TEST_F(GeneralPage, TheMenuPasswordIsReadableOnlyWhileItsButtonIsHeld) {
    Login_OK = true;
    const WindowDriver ui = open();
    ui.type("txtMenuPassword", "1234");
    // displayText() gives what is drawn on the screen, while text() would return the password even
    // when it is masked.
    const auto& field = static_cast<const QLineEdit&>(ui.find("txtMenuPassword").widget());
    QWidget& button = ui.find("cmdShowPassword").widget();

    // Press and release are sent separately, because a click would be over before the text could
    // be looked at.
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_EQ(field.displayText(), "1234");
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_NE(field.displayText(), "1234");
}

TEST_F(GeneralPage, TheInstallationWindowEditsTheCustomerBlock) {
    // Without it the button for this window is hidden.
    ExtendedMode = true;
    station.KD_Block.KD_Reserved = 5;
    station.KD_Block.KD_Diagram_Text = "one\r\ntwo";
    const WindowDriver ui = open();

    windows.whenOpens("KPANLAGEINFO", [](WindowDriver& info) {
        info.inspect();
        info.type("txtOrder", "A-1");
        info.click("CANCEL");
    });
    ui.click("cmdInstallation");
    // Cancel must leave the buffered record as it was, the typed order included.
    EXPECT_TRUE(Record_Buffer_Station.holds(station));

    folder.useEnglish();
    windows.whenOpens("KPANLAGEINFO", [](WindowDriver& info) {
        info.inspect();
        // Seven characters fit, so "A-12345" is kept.
        info.type("txtOrder", "A-1234567");
        info.type("txtCustomer", "Harbour office");
        info.type("txtCustomerText", "Pier 4");
        info.press(Qt::Key_Return);
        info.typeOn(QString(200, u'x'));
        // A line break takes one character here but two bytes in the record: 6 + 2 + 191 = 199,
        // which leaves the last of the 200 bytes for the zero.
        EXPECT_EQ(info.text("txtCustomerText"), "Pier 4\n" + QString(191, u'x'));
        info.type("txtDiagram", "SP-17");
        info.click("OK");
    });
    ui.click("cmdInstallation");

    // A reference, so the expected values go straight into `station`, which is then compared as a
    // whole. Its diagram text stays as it was, line break included.
    KdBlock& expected = station.KD_Block;
    expected.KD_Order = "A-12345";
    expected.KD_Customer = "Harbour office";
    expected.KD_Customer_Text = "Pier 4\r\n" + QString(191, u'x');
    expected.KD_Diagram = "SP-17";
    // Ok clears the reserved value, which was 5.
    expected.KD_Reserved = 0;
    EXPECT_TRUE(recordsEqual(Record_Buffer_Station.fetch(), station));
    EXPECT_EQ(ui.text("lblDiagram"), "SP-17");
}

// An older file or an import can fill every byte of a text, which leaves no room for its zero byte: the window keeps
// the texts that the user leaves alone, line breaks and all, and cuts only one that the user edits.
TEST_F(GeneralPage, TheInstallationWindowKeepsATextThatFillsItsFieldUntilItIsEdited) {
    ExtendedMode = true;
    KdBlock& block = station.KD_Block;
    block.KD_Customer.assign(QByteArray(32, 'c'));
    block.KD_Customer_Text.assign("one\r\n" + QByteArray(195, 't'));
    block.KD_Diagram_Text.assign(QByteArray(232, 'd'));
    const WindowDriver ui = open();
    windows.whenOpens("KPANLAGEINFO", [](WindowDriver& info) {
        info.type("txtOrder", "A-1");
        info.focus("txtDiagramText");
        // Ctrl+End goes to the end of the whole text, where End alone would stop at the end of a
        // line.
        info.press(Qt::Key_End, Qt::ControlModifier);
        info.press(Qt::Key_Backspace);
        info.press(Qt::Key_Backspace);
        info.typeOn("e");
        info.click("OK");
    });
    ui.click("cmdInstallation");

    const KdBlock& edited = Record_Buffer_Station.fetch().KD_Block;
    EXPECT_EQ(edited.KD_Order.text(), "A-1");
    // Compares the bytes of the field itself, so a last character lost to a zero byte would show.
    EXPECT_EQ(edited.KD_Customer.view().toByteArray(), block.KD_Customer.view().toByteArray());
    EXPECT_EQ(edited.KD_Customer_Text.view().toByteArray(), block.KD_Customer_Text.view().toByteArray());
    // Of the 232 letters two are deleted and one is added, which makes 231 and leaves room for the
    // zero byte.
    EXPECT_EQ(edited.KD_Diagram_Text.untilZero().toByteArray(), QByteArray(230, 'd') + 'e');
}

} // namespace
} // namespace keldra::test

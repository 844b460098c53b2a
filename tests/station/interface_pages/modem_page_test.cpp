/*
 * Drives the modem page through its controls and checks both what it shows and what ends up in the
 * station's modem block. A test sets fields through `modem`, which refers into the shared
 * `station`, and show() loads them into the page. It then acts through `ui`, and read() brings the
 * page back into the record, so a check on `modem` needs a read() before it.
 */
#include "station/interface_pages/modem_page.h"

#include "model/codes.h"
#include "station/interface_pages/communication_page_test.h"

namespace keldra::test {
namespace {

class ModemPage : public CommunicationPage<TCCGPRS> {
protected:
    bool hasFocus(const QString& name) const { return ui.find(name).hasFocus(); }

    GprsBlock& modem = station.GPRS_Block;
    const QString hub = "datarelay.orvant.example";
};

TEST_F(ModemPage, IsTidyWithEveryRowShown) {
    modem.GPRS_Mode = ModemMode::LeasedLine;
    modem.GPRS_Power = ModemPower::SwitchedByRelay1;
    modem.GPRS_Host = hub;
    inspect();
}

TEST_F(ModemPage, TheLoginFollowsTheStationNumberUnlessItIsALongerName) {
    station.Station_Number = 42;
    const struct {
        QString typed, host, name, text;
    } cases[] = {
        {"", "peer.example", "0042", "0042"},
        {"abcd", hub, "0042", "0042{R}"},
        {"abcde", "", "abcde", "abcde"},
        {"abcdefghij", hub, "abcdefg", "abcdefg{R}"},
    };
    // A typed name counts only from five characters on and is cut to seven; "abcd" gives way to
    // the number 42 as "0042". Only the relay hub as host adds the identifier in braces.
    for (const auto& [typed, host, name, text] : cases) {
        modem.GPRS_Host = host;
        modem.GPRS_Hub_ID = "R";
        show();
        // This text never survives: the read puts the station number between the angle brackets in
        // all four cases.
        ui.type("TXTKEEPALIVE", "mine");
        ui.type("TXTLOGIN", typed);
        read();
        EXPECT_EQ(ui.text("TXTLOGIN"), name);
        EXPECT_EQ(modem.GPRS_Login_Name.text(), name);
        EXPECT_EQ(modem.GPRS_Login_Text.text(), text);
        EXPECT_EQ(modem.GPRS_KeepAlive.text(), ">>0042<<");
    }
}

TEST_F(ModemPage, TakesTheLoginNameOfAnOlderRecordFromItsLoginText) {
    modem.GPRS_Login_Text = "1234{R}";
    show();
    EXPECT_EQ(ui.text("TXTLOGIN"), "1234");
}

TEST_F(ModemPage, TheRebootAndContactRowsFollowTheirLists) {
    show();
    EXPECT_FALSE(ui.isShown("CBREBOOT") || ui.isShown("Label7") || ui.isShown("CBPINS") || ui.isShown("Label1"));
    ui.focus("CBMODUS");
    ui.press(Qt::Key_Down);
    EXPECT_EQ(read().GPRS_Block.GPRS_Mode, ModemMode::OnDemand);

    ui.choose("CBMODUS", 1);
    ui.choose("CBREBOOT", "24");
    ui.choose("CBPOWER", 1);
    ui.choose("CBPINS", 1);
    // Going back to the first mode drops the chosen reboot time, but the contact setting stays.
    ui.choose("CBMODUS", 0);
    EXPECT_EQ(read().GPRS_Block.GPRS_Reboot_Seconds, 0);
    EXPECT_EQ(modem.GPRS_Power_Switch, 1);

    ui.choose("CBPOWER", 0);
    EXPECT_FALSE(ui.isShown("CBPINS"));
    EXPECT_EQ(read().GPRS_Block.GPRS_Power_Switch, 0);
}

TEST_F(ModemPage, ConnectionOnDemandDecidesTheContacts) {
    modem.GPRS_Power = ModemPower::SwitchedByRelay1;
    show();
    // The record now holds 1, so the second round also shows that a stored 1 is replaced by 0.
    EXPECT_EQ(read().GPRS_Block.GPRS_Power_Switch, 1);
    modem.GPRS_Power = ModemPower::NotSwitched;
    show();
    EXPECT_EQ(read().GPRS_Block.GPRS_Power_Switch, 0);
}

TEST_F(ModemPage, ValuesOutsideTheLists) {
    modem.GPRS_Mode = ModemMode::LeasedLine;
    modem.GPRS_Reboot_Seconds = 90'000;
    modem.GPRS_Start_Pause = 17;
    modem.GPRS_Power = 5;
    modem.GPRS_Power_Switch = 2;
    modem.GPRS_Fixed_1 = 0;
    // Each value falls back to one of its own, not to a common default: 17 becomes 0, 5 becomes -2
    // and 2 becomes -1.
    show();
    EXPECT_EQ(ui.text("CBREBOOT"), "---");
    read();
    EXPECT_EQ(modem.GPRS_Reboot_Seconds, 0);
    EXPECT_EQ(modem.GPRS_Start_Pause, 0);
    EXPECT_EQ(modem.GPRS_Power, -2);
    EXPECT_EQ(modem.GPRS_Power_Switch, -1);
    EXPECT_EQ(modem.GPRS_Fixed_1, 1);
}

TEST_F(ModemPage, APartialPinKeepsTheFocusAndIsNotStored) {
    modem.GPRS_PIN_2 = "98";
    show();
    ui.type("TXTPIN", "1a2");
    ui.focus("TXTPIN2");
    EXPECT_TRUE(hasFocus("TXTPIN"));
    read();
    // Joined, the two are empty only if each is: the typed PIN and the stored "98" are both too
    // short.
    EXPECT_EQ(modem.GPRS_PIN.text() + modem.GPRS_PIN_2.text(), "");

    ui.type("TXTPIN", "12345");
    ui.focus("TXTHOST");
    EXPECT_TRUE(hasFocus("TXTHOST"));
    EXPECT_EQ(read().GPRS_Block.GPRS_PIN.text(), "1234");
}

TEST_F(ModemPage, TheRelayHubAsksForAWholeIdentification) {
    show();
    ui.type("TXTHOST", hub);
    // Typing the host is not enough; the row appears once the focus leaves the field.
    EXPECT_FALSE(ui.isShown("TXTRELAYID"));
    ui.focus("TXTPORT");
    ui.type("TXTRELAYID", "short");
    ui.focus("TXTPORT");
    EXPECT_TRUE(hasFocus("TXTRELAYID"));
    EXPECT_EQ(ui.find("TXTRELAYID").backgroundColor(), (Rgb{255, 0, 0}));

    // No read() came in between, so the record's own host returns, and the red must go with the
    // row.
    show();
    EXPECT_FALSE(ui.isShown("TXTRELAYID"));
    EXPECT_EQ(ui.find("TXTRELAYID").backgroundColor(), std::nullopt);
}

} // namespace
} // namespace keldra::test

/*
 * Covers what is particular to relays: the hexadecimal text of switching values, and how the
 * editor cleans, keeps or fills in fields. The editor tests store or enter a relay, save it and
 * compare the record that comes back.
 */
#include "sensors/library_test.h"
#include "sensors/relay/switching_value.h"

namespace keldra::test {
namespace {

using RelayEditor = LibraryTest<Aktor_Record>;

TEST(SwitchingValue, IsShownWholeAndReadBack) {
    // Values from -32768 to 65535 get four digits and others get eight. Four digits are read as a
    // signed 16-bit number, so "FF00" gives -256. That is why 65535 is checked in one direction
    // only, further down.
    const std::pair<int, QString> cases[] = {{0, "0000"},      {255, "00FF"},         {-256, "FF00"},
                                             {-32768, "8000"}, {0x12345, "00012345"}, {-32769, "FFFF7FFF"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(switchingValueText(value), text);
        EXPECT_EQ(switchingValue(text), value);
    }
    EXPECT_EQ(switchingValueText(65535), "FFFF");
    // Leading blanks are skipped, and reading stops at the first character that is not a
    // hexadecimal digit.
    EXPECT_EQ(switchingValue(" 1fx2"), 0x1F);
    EXPECT_EQ(switchingValue(""), 0);
}

TEST_F(RelayEditor, StoresEveryField) {
    Aktor_Record relay = aktorNamed("Heater");
    relay.Aktor_Info = "Mast";
    relay.reserved_196 = 7;
    const Aktor_Record saved = savedAfter(relay, [](WindowDriver& ui) {
        ui.focus("TXTINFO");
        ui.press(Qt::Key_End);
        ui.typeOn(" top");
        // The x is dropped and the field takes five digits, which leaves 12345. In the same way
        // "fgf00" below becomes FF00, stored as -256.
        ui.type("TXTREGISTER", "12x3456");
        ui.choose("CBDATATYPE", 3);
        ui.choose("CBENDIAN", 2);
        ui.choose("CBCOMMAND", 0);
        ui.type("TXTCMDON", "fgf00");
        ui.type("TXTCMDOFF", "12345");
    });

    // The 7 in the reserved field is not expected back: saving clears it.
    relay = {relay.Aktor_Name, 0, {}, 0, 12345, 3, 2, 5, -256, 0x12345};
    relay.Aktor_Info = "Mast top";
    EXPECT_TRUE(recordsEqual(saved, relay));
}

TEST_F(RelayEditor, AClickSelectsTheInformation) {
    Aktor_Record relay = aktorNamed("Heater");
    relay.Aktor_Info = "Mast";
    const Aktor_Record saved = savedAfter(relay, [](WindowDriver& ui) {
        ui.click("TXTINFO");
        ui.typeOn("Roof");
    });
    EXPECT_EQ(saved.Aktor_Info.text(), "Roof");
}

TEST_F(RelayEditor, KeepsWhatItCannotShowExactly) {
    Aktor_Record relay = aktorNamed("Heater");
    // Six digits are more than the field takes, and 0xFF00 would read back as -256. Fields without
    // an edit must therefore keep their stored value.
    relay.Aktor_Register = 400001;
    relay.Aktor_Data_Type = 9;
    relay.Aktor_Command = 6;
    relay.Aktor_On_Value = 0x12345;
    relay.Aktor_Off_Value = 0xFF00;
    EXPECT_TRUE(recordsEqual(savedAfter(relay), relay));
}

TEST_F(RelayEditor, GivesANewRelayTheWriteCommandEvenIfNoneIsChosen) {
    inEditor([](WindowDriver& ui) {
        startNew(ui, "Heater");
        EXPECT_EQ(ui.text("CBCOMMAND"), "");
        EXPECT_EQ(ui.text("TXTCMDON"), "00FF");
        ui.click("CMDSAVE");
    });
    EXPECT_EQ(stored("Heater").Aktor_Command, 5);
}

} // namespace
} // namespace keldra::test

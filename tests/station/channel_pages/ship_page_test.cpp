/*
 * Checks the ship page byte by byte: each control is set through the window, and the 244 bytes of
 * the station's ship block are compared with an image built from offsets. Further tests cover
 * stored values without a matching control, the rows that depend on the sensor count, erasing, and
 * the operating mode, which resets the block and bars switching channels 1 and 2. Offsets in the
 * images count from the start of the block, not of the record.
 */
#include "model/codes.h"
#include "station/editor/station_pages.h"
#include "station/editor_test.h"
#include "support/record_image.h"

namespace keldra::test {
namespace {

Station_Record shipStation(const QString& name = "Nord") {
    Station_Record station = loopbackStation(name);
    station.Operating_Mode = OperatingMode::Ship1Hz;
    return station;
}

// The block as the editor leaves it with nothing set. The arguments of ints are offset, value and
// count, so 136 and 140 both get 3, and the double at 144 gets 0.5.
RecordImage defaultBlock() {
    return RecordImage(244).ints(136, 3, 2).doubles(144, 0.5);
}

// The ship block starts at byte 1260 of the station record. A field added or resized ahead of it
// moves the block, and this number must then follow.
testing::AssertionResult holdsBlock(const Station_Record& station, QByteArrayView expected) {
    return bytesEqual(bytesOf(station).sliced(1260, 244), expected);
}

// Returns numbers counted from one: an active channel at index 2 appears as 3.
std::vector<int> activeSwitchingChannels(const Station_Record& station) {
    std::vector<int> numbers;
    for (int index = 0; index < switchingChannelCount; ++index) {
        if (switchingChannel(station, index).OC_Error_Active)
            numbers.push_back(index + 1);
    }
    return numbers;
}

// Works on its own copy, so the caller's record keeps its channels as they were.
Station_Record withAllSwitchingChannels(Station_Record station) {
    for (int index = 0; index < switchingChannelCount; ++index)
        switchingChannel(station, index).OC_Error_Active = 1;
    return station;
}

using ShipPage = EditorTest;

TEST_F(ShipPage, EveryControlReachesItsBytesInTheSavedStationAndComesBack) {
    Editor editor(shipStation());
    const WindowDriver page = editor.page("TMSCHIFF");
    RecordImage expected = defaultBlock();
    const std::pair<const char*, int> boxes[]{{"chkBordrechner", 0}, {"chkBRaktiv", 52}, {"chkDS", 84},
                                              {"chkZDA2RTC", 92},    {"OPTRTC(1)", 96},  {"CHKWINDFAHNE", 100}};
    for (const auto& [name, offset] : boxes) {
        page.click(name);
        // The image grows with the clicks: after the third box it holds three ones. Comparing
        // after each click names the first box that reaches a wrong byte.
        EXPECT_TRUE(holdsBlock(editor.readBack(), expected.ints(offset, 1))) << name;
    }

    // The offsets do not follow the control numbers: cboVessel(1) lies at 20 but cboVessel(2) at
    // 16, and cboWindSensor(6) at 44 ahead of cboWindSensor(4) at 56.
    const std::pair<const char*, int> lists[]{
        {"cboFunktion", 24},      {"cboBRPort(0)", 4},      {"cboBRPort(1)", 8},      {"cboVessel(0)", 12},
        {"cboVessel(1)", 20},     {"cboVessel(2)", 16},     {"cboWindSensor(0)", 28}, {"cboWindSensor(1)", 32},
        {"cboWindSensor(2)", 36}, {"cboWindSensor(3)", 40}, {"cboWindSensor(4)", 56}, {"cboWindSensor(5)", 60},
        {"cboWindSensor(6)", 44}, {"cboWindSensor(7)", 48}};
    // Each list gets a different row, 1 to 14, so that two swapped fields cannot cancel out.
    // cboFunktion comes first and gets 1, which keeps the rows of the second sensor; at 0 they
    // would be hidden and cleared.
    for (int index = 0; const auto& [name, offset] : lists) {
        page.choose(name, ++index);
        expected.ints(offset, index);
    }
    page.choose("cboSchiffstyp", "Class E");
    page.choose("cboPTSTB(0)", "20");
    page.choose("cboPTSTB(1)", "2");
    page.choose("cboPTSTB(2)", "2.0");
    // Bytes are compared, so the double must be exact. The page yields 0.5 plus steps of a
    // single-precision 0.1: fifteen steps give 2.000000022351742 and not 2.0.
    expected.ints(88, 16).ints(136, 20).ints(140, 2).doubles(144, 2.000000022351742);
    const Station_Record saved = editor.save();
    EXPECT_TRUE(holdsBlock(saved, expected));

    editor.turnTo(shipStation("Süd"));
    EXPECT_TRUE(holdsBlock(editor.readBack(), defaultBlock())) << "nothing of the station before remains";
    editor.turnTo(saved);
    // Showing every tab before the save proves that merely displaying the pages alters nothing.
    editor.visitAllTabs();
    EXPECT_TRUE(holdsBlock(editor.save(), expected));
}

TEST_F(ShipPage, StoredValuesThatNoControlOffersAreNormalised) {
    Station_Record station = shipStation();
    RecordImage stored(244);
    // Each value lies outside what its control can show: a box holding 5, lists with rows they do
    // not have, and stretches filled with x that belong to no control.
    stored.ints(0, 5).ints(4, 6).ints(12, 61).ints(24, 2).fill(64, 20, 'x').ints(88, 17).ints(96, 9).fill(104, 32, 'x');
    station.Ship_Block = recordFrom<ShipBlock>(stored.ints(140, 21).doubles(144, 1.0).fill(152, 92, 'x'));
    RecordImage expected(244);
    // A box becomes 1, a list without a matching row becomes -1, and the pair at 136 and 140 falls
    // back to 1. The x bytes are gone.
    expected.ints(0, 1).ints(4, -1).ints(12, -1).ints(24, -1).ints(88, -1).ints(96, 1).ints(136, 1, 2);
    Editor editor(station);
    // The stored 1.0 is replaced by its list value, 0.5 plus five single-precision steps of 0.1.
    EXPECT_TRUE(holdsBlock(editor.readBack(), expected.doubles(144, 1.0000000074505806)));

    // The fixed seed gives the same random records on each run, so a failure can be repeated.
    std::mt19937 random(8);
    TMSCHIFF& page = editor.window.stationPages().ship;
    // None of these matches an entry, and 1e300 and minus infinity are far beyond any row number
    // an int can hold. The result 0.4 is what 0.5 plus 0.1 times row -1 gives.
    for (const double threshold : {0.0, 2.1, 1e300, -std::numeric_limits<double>::infinity()}) {
        station = randomRecord<Station_Record>(random);
        station.Ship_Block.Ship_Switch_Threshold = threshold;
        // The page is called directly here: it shows the record in the buffer and then reads its
        // controls back into it, so the store must come first.
        Record_Buffer_Station.store(station);
        page.Show_Ship_Page();
        page.Read_Tem_Schiff();
        EXPECT_NEAR(Record_Buffer_Station.fetch().Ship_Block.Ship_Switch_Threshold, 0.4, 1e-6) << threshold;
    }
}

TEST_F(ShipPage, OneSensorHidesAndClearsTheStarboardRowsWhenTheListCloses) {
    Station_Record station = shipStation();
    station.Ship_Block = recordFrom<ShipBlock>(defaultBlock().ints(24, 1).ints(28, 7, 6).ints(56, 7, 2));
    Editor editor(station);
    const WindowDriver page = editor.page("TMSCHIFF");

    page.focus("cboFunktion");
    // Moves the choice from two sensors to one. The rows stay until the list closes, so that
    // stepping through the entries does not clear them.
    page.press(Qt::Key_Up);
    EXPECT_TRUE(page.isShown("cboWindSensor(2)"));
    page.dropDownAndCancel("cboFunktion");
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(page.isShown(indexed("cboWindSensor", row)), row < 2 || row > 5) << row;
    for (const char* label : {"Label5", "Label4(1)", "Label6", "Label7(0)"})
        EXPECT_FALSE(page.isShown(label)) << label;
    // All eight wind rows held 7. Rows 0, 1, 6 and 7 keep it at offsets 28, 32, 44 and 48, while
    // rows 2 to 5, at 36, 40, 56 and 60, are cleared.
    EXPECT_TRUE(holdsBlock(editor.save(), defaultBlock().ints(28, 7, 2).ints(44, 7, 2)));
}

TEST_F(ShipPage, ErasesOnlyAfterAYes) {
    Editor editor(shipStation());
    const WindowDriver page = editor.page("TMSCHIFF");
    page.click("chkDS");
    user.willAnswer(Answer::No);
    page.click("cmdErase");
    // After the No, the tick of chkDS is still in the block at offset 84.
    EXPECT_TRUE(holdsBlock(editor.readBack(), defaultBlock().ints(84, 1)));
    user.willAnswer(Answer::Yes);
    page.click("cmdErase");
    EXPECT_TRUE(holdsBlock(editor.save(), defaultBlock()));
}

TEST_F(ShipPage, TheOperatingModeSwitchesThePageAndBarsOnlyTheTwoRelayChannels) {
    Station_Record station = withAllSwitchingChannels(loopbackStation());
    // A ship type in a station that is not in a ship mode: opening it must reset the block to its
    // defaults.
    station.Ship_Block.Ship_Type = 3;
    // This range and the check value below are marks behind the first two entries. They show that
    // barring the relays leaves the rest of the block alone.
    station.OC1_Block.Entries[3].OC_Range[1].Maximum = 17.25;
    station.OC1_Block.Check = 0xA5A5A5A5;
    Editor editor(station);
    // Cuts out the switching block from its third entry to its end, passing over the two entries
    // that a ship mode may change.
    const auto behindTheRelays = [](const Station_Record& record) {
        constexpr qsizetype relayEntries = 2 * sizeof(OC_Entry);
        return bytesOf(record).sliced(24972 + relayEntries, sizeof(OcBlock) - relayEntries);
    };
    const auto expectShipView = [&](bool ship) {
        EXPECT_EQ(editor.page("TMOC1").isShown("lblInfo"), ship);
        EXPECT_EQ(editor.page("TMSCHIFF").isShown("lblInfo"), !ship);
        EXPECT_EQ(editor.page("TMSCHIFF").isEnabled("chkDS"), ship);
    };
    expectShipView(false);
    EXPECT_TRUE(holdsBlock(editor.readBack(), defaultBlock()));
    EXPECT_EQ(activeSwitchingChannels(editor.readBack()).size(), 10U);

    editor.page("TCCALLGEMEIN").choose("cboMode", "Schiff 2 Hz");
    EXPECT_THAT(activeSwitchingChannels(editor.readBack()), testing::ElementsAre(3, 4, 5, 6, 7, 8, 9, 10));
    EXPECT_TRUE(bytesEqual(behindTheRelays(editor.readBack()), behindTheRelays(station)));
    expectShipView(true);
    editor.page("TMSCHIFF").click("chkDS");
    editor.page("TCCALLGEMEIN").click("chkWindVane");
    EXPECT_TRUE(holdsBlock(editor.save(), defaultBlock().ints(84, 1)));

    editor.page("TCCALLGEMEIN").choose("cboMode", "Standard 1Hz");
    // Looks into the buffer before any read-back or save, so the change of mode itself must have
    // reset the block.
    EXPECT_TRUE(holdsBlock(Record_Buffer_Station.fetch(), defaultBlock()));
    expectShipView(false);
    EXPECT_TRUE(holdsBlock(editor.save(), defaultBlock()));

    // Here the station arrives in a ship mode with all ten channels active, so loading must bar
    // the two relays without any change of mode by the user.
    editor.turnTo(withAllSwitchingChannels(shipStation("Süd")));
    EXPECT_THAT(activeSwitchingChannels(editor.save()), testing::ElementsAre(3, 4, 5, 6, 7, 8, 9, 10));
}

TEST_F(ShipPage, ALockedStationIsNotResetButGetsTheNoticesOfItsOwnMode) {
    Editor editor(loopbackStation());
    // The editor starts with a land station, so each pass crosses from one kind of mode to the
    // other.
    for (const bool ship : {true, false}) {
        Station_Record station = withAllSwitchingChannels(ship ? shipStation("Sea") : loopbackStation("Land"));
        station.Ship_Block.Ship_Type = 3;
        station.Write_Protected = 1;
        editor.turnTo(station);

        EXPECT_EQ(editor.page("TMOC1").isShown("lblInfo"), ship);
        EXPECT_EQ(editor.page("TMSCHIFF").isShown("lblInfo"), !ship);
        // Write protection keeps the ship type 3 at offset 88 even in the land station, and all
        // ten channels even in the ship station, both of which an unprotected station would lose.
        EXPECT_TRUE(holdsBlock(editor.readBack(), defaultBlock().ints(88, 3)));
        EXPECT_EQ(activeSwitchingChannels(editor.readBack()).size(), 10U);
    }
}

TEST_F(ShipPage, IsTidyWithAllItsRowsInBothLanguages) {
    Station_Record station = shipStation();
    // Two sensors bring all the wind rows into view, so the inspection covers the page at its
    // fullest.
    station.Ship_Block.Ship_Function = ShipFunction::TwoSensors;
    Editor(station).page("TMSCHIFF").inspect("-two-sensors");
    folder.useEnglish();
    // Each Editor is a temporary that ends with its statement, so the second window is built after
    // the language has changed.
    Editor(station).page("TMSCHIFF").inspect("-two-sensors");
}

} // namespace
} // namespace keldra::test

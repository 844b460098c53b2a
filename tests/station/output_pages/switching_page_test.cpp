/*
 * Tests the page for the ten switching channels, which shows one channel at a time and works on
 * the station in Record_Buffer_Station. show puts a record into that buffer and displays its first
 * channel; read makes the page write the shown channel back and fetches the result. Choosing
 * another channel stores the one being left, so a test can enter data, move on and find it in the
 * buffer. The comparisons cover whole records, to catch writes into the wrong channel.
 */
#include "station/output_pages/switching_page.h"

#include "model/keepers.h"
#include "support/program_test.h"
#include "support/record_image.h"
#include "support/window_driver.h"

namespace keldra::test {
namespace {

class SwitchingPage : public ProgramTest {
protected:
    SwitchingPage() {
        Init_Station(station);
        show();
    }

    void show() {
        // The page takes its data from the buffer, so a change to station has no effect until it
        // is stored here.
        Record_Buffer_Station.store(station);
        window.page.showFirstChannel();
    }

    Station_Record read() {
        window.page.READ_OC();
        return Record_Buffer_Station.fetch();
    }

    PageWindow<TMOC1> window{960, 552};
    WindowDriver ui{window};
    Station_Record station;
};

TEST_F(SwitchingPage, EveryControlReachesItsBytesInTheChannelThatWasShown) {
    ui.choose("Channel", "Schaltkanal 7");
    RecordImage expected(sizeof(OC_Entry));
    for (const auto& [box, offset] :
         {std::pair{"chkProzess", 4}, {"chkZyklus", 32}, {"chkError", 72}, {"chkBereichAktiv", 84}}) {
        ui.click(box);
        expected.ints(offset, 1);
    }
    int number = 0;
    // Each pattern names three fields: "%1(0)" gives Hour(0), Minute(0) and Second(0) at 8, 12 and
    // 16. The numbers run from 1 to 21, so each field holds its own value and none reaches its
    // limit.
    for (const auto& [name, offset] : {std::pair{"%1(0)", 8},
                                       {"%1(1)", 20},
                                       {"%1(2)", 36},
                                       {"%1(3)", 48},
                                       {"%1(4)", 60},
                                       {"Delay_%1(0)", 88},
                                       {"Delay_%1(1)", 100}}) {
        for (const auto& [part, partOffset] : {std::pair{"Hour", 0}, {"Minute", 4}, {"Second", 8}}) {
            ui.type(QString(name).arg(part), QString::number(++number));
            expected.ints(offset + partOffset, number);
        }
    }
    ui.type("Error_Delay", "45");
    ui.choose("Error_Channel", 60);
    expected.ints(76, 45).ints(80, 60);
    // A range takes 24 bytes. Range 2 has its channel 13 at 160, its minimum -2.5 at 168 and its
    // maximum 12.25 at 176.
    for (int range = 0; range < 3; ++range) {
        ui.choose(indexed("Range_Channel", range), 11 + range);
        ui.type(indexed("Range_Min", range), QString("-%1,5").arg(range));
        ui.type(indexed("Range_Max", range), QString("1%1,25").arg(range));
        expected.ints(112 + 24 * range, 11 + range);
        expected.doubles(120 + 24 * range, -0.5 - range).doubles(128 + 24 * range, 10.25 + range);
    }
    ui.click("chkOnAusserhalb(1)");
    expected.ints(140, 1);

    // Leaving channel 7 stores it. Its entry lies 204 bytes after 25996, while 24968 holds index
    // 1, the channel now shown.
    ui.choose("Channel", "Schaltkanal 2   (Relais 2)");
    EXPECT_EQ(ui.text("Hour(0)"), "00");
    EXPECT_TRUE(
        bytesEqual(bytesOf(read()), RecordImage(0).put(0, bytesOf(station)).ints(24968, 1).put(25996 + 204, expected)));
    ui.choose("Channel", 6);
    EXPECT_EQ(ui.text("Hour(0)"), "01");
    EXPECT_EQ(ui.text("Range_Min(2)"), "-2.50");
}

TEST_F(SwitchingPage, LookingAtAChannelKeepsItsHiddenFlagAndItsExactLimits) {
    OC_Entry& entry = station.OC1_Block.Entries[0];
    entry.OC_Active = 1;
    // The page shows limits with two decimals, so a reading that parsed the text would turn this
    // into 0.12. The 120 minutes, which could not be typed, must survive as well.
    entry.OC_Range[1].Minimum = 0.12345;
    entry.OC_Start_Time.Minutes = 120;
    show();
    EXPECT_EQ(ui.text("Error_Channel"), "alle Kanäle");
    EXPECT_EQ(ui.text("Range_Channel(0)"), "---");
    EXPECT_EQ(ui.text("Range_Min(0)"), "-999.99");
    EXPECT_EQ(ui.text("Range_Max(2)"), "9999.99");
    EXPECT_TRUE(recordsEqual(read(), station));
}

TEST_F(SwitchingPage, ATypedLimitIsStoredEvenWhenItIsTheOldOneRounded) {
    station.OC1_Block.Entries[0].OC_Range[1].Minimum = 0.124;
    station.OC1_Block.Entries[1].OC_Range[1].Minimum = 0.567;
    show();
    // 0.124 is already shown as 0.12, so the text is the same before and after. The page has to
    // notice the typing itself, while the untouched 0.567 keeps its third decimal.
    ui.type("Range_Min(1)", "0.12");
    ui.choose("Channel", 1);
    const OcBlock block = read().OC1_Block;
    EXPECT_EQ(block.Entries[0].OC_Range[1].Minimum, 0.12);
    EXPECT_EQ(block.Entries[1].OC_Range[1].Minimum, 0.567);
}

TEST_F(SwitchingPage, ReadingMendsWhatThePageCannotHold) {
    OC_Entry& entry = station.OC1_Block.Entries[0];
    // Any value other than zero counts as outside and is stored as 1. Channel 61 is one past the
    // last and becomes -1, and the text of 19 characters is emptied.
    entry.OC_Range[0].On_Outside = 5;
    entry.OC_Range[2].Channel = 61;
    entry.OC_Error_Channel = 61;
    entry.OC_Text = QString(19, u'x');
    show();
    EXPECT_FALSE(ui.isChecked("chkOnInnerhalb(0)"));

    entry.OC_Range[0].On_Outside = 1;
    entry.OC_Range[2].Channel = -1;
    entry.OC_Error_Channel = -1;
    entry.OC_Text.assign({});
    EXPECT_TRUE(recordsEqual(read(), station));
}

TEST_F(SwitchingPage, TimeFieldsStopAtTheirLimit) {
    // Too large a number is cut to the limit, 24 for hours, 59 for minutes and seconds and 99 for
    // delay hours. Characters other than digits are dropped, so "-1," leaves "1".
    const std::vector<std::array<const char*, 3>> cases{
        {"Hour(0)", "30", "24"},         {"Hour(4)", "24", "24"},     {"Minute(1)", "69", "59"},
        {"Second(2)", "5A", "5"},        {"Error_Delay", "60", "59"}, {"Delay_Hour(1)", "991", "99"},
        {"Delay_Second(0)", "75", "59"}, {"Minute(0)", "-1,", "1"},
    };
    for (const auto& [field, typed, shown] : cases) {
        ui.type(field, typed);
        EXPECT_EQ(ui.text(field), shown) << field;
    }
}

TEST_F(SwitchingPage, AKeyReplacesTheSelectedTimeAndARefusedOneChangesNothing) {
    // 75 seconds is over the limit, yet it has to stay as long as no valid key is pressed. The
    // refused "A" must not delete it, even though a valid key would replace it.
    station.OC1_Block.Entries[0].OC_Start_Time = {.Minutes = 12, .Seconds = 75};
    show();
    ui.click("Minute(0)");
    ui.typeOn("3");
    EXPECT_EQ(ui.text("Minute(0)"), "3");
    ui.focus("Second(0)");
    ui.typeOn("A");
    EXPECT_EQ(ui.text("Second(0)"), "75");
}

TEST_F(SwitchingPage, InsideAndOutsideAreOneChoice) {
    const auto boxes = [&](int range) {
        return std::pair(ui.isChecked(indexed("chkOnInnerhalb", range)),
                         ui.isChecked(indexed("chkOnAusserhalb", range)));
    };
    // This box is ticked at the start, so clicking it unticks it and ticks its partner. A click on
    // either one swaps the two.
    ui.click("chkOnInnerhalb(1)");
    EXPECT_EQ(boxes(1), std::pair(false, true));
    EXPECT_EQ(boxes(2), std::pair(true, false));
    ui.click("chkOnAusserhalb(1)");
    EXPECT_EQ(boxes(1), std::pair(true, false));
}

TEST_F(SwitchingPage, EraseResetsAllTenChannelsOnlyAfterYes) {
    ui.click("chkZyklus");
    ui.choose("Channel", 9);
    ui.click("chkError");

    user.willAnswer(Answer::No);
    ui.click("Erase");
    EXPECT_TRUE(ui.isChecked("chkError"));
    // The cycle of channel 1 was stored when the list moved to channel 10, and a No must leave it
    // there.
    EXPECT_EQ(read().OC1_Block.Entries[0].OC_Cycle_Active, 1);

    user.willAnswer(Answer::Yes);
    ui.click("Erase");
    EXPECT_EQ(ui.text("Channel"), "Schaltkanal 10");
    // Erasing keeps the selection on the tenth channel; apart from that the record is as
    // Init_Station made it.
    station.OC_Selected_Channel = 9;
    EXPECT_TRUE(recordsEqual(read(), station));
}

TEST_F(SwitchingPage, AnIndexOutsideTheTenChannelsCountsAsTheFirst) {
    for (const int index : {-1, 10}) {
        show();
        // With nothing selected, SHOW_OC falls back to the first channel and writes that into the
        // buffer.
        ui.find<List>("Channel").select(NoSelection);
        window.page.SHOW_OC();
        EXPECT_EQ(Record_Buffer_Station.fetch().OC_Selected_Channel, 0);

        ui.click("chkError");
        Station_Record expected = station;
        // Here the bad index is in the buffer while the page is read. The input goes to the first
        // entry, and the index itself is left as it was.
        expected.OC_Selected_Channel = index;
        Record_Buffer_Station.store(expected);
        expected.OC1_Block.Entries[0].OC_Error_Active = 1;
        EXPECT_TRUE(recordsEqual(read(), expected));
    }
}

TEST_F(SwitchingPage, IsTidyInBothLanguages) {
    // The notice is off unless asked for, so it is switched on to have its layout inspected too.
    window.page.setShipNoticeVisible(true);
    ui.inspect();
    folder.useEnglish();
    PageWindow<TMOC1> english{960, 552};
    english.page.showFirstChannel();
    english.page.setShipNoticeVisible(true);
    WindowDriver(english).inspect();
}

} // namespace
} // namespace keldra::test

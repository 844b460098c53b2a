/*
 * Tests the two channel pages and the wind page together, since a change on one must show on the
 * others. A small window holds all three and calls a replaceable function where the program would
 * open the sensor window. The tests click through a driver and then compare labels, lists and the
 * station in the global buffer. That buffer is what rows and deletions work on, so the window
 * fills it whenever it shows a station.
 */
#include "model/keepers.h"
#include "model/sensor_library.h"
#include "station/channel_pages/channel_page.h"
#include "station/channel_pages/wind_page.h"
#include "support/database_test.h"
#include "support/window_driver.h"

namespace keldra::test {
namespace {

using S = Station_Record;

/// Both channel pages and the wind page, with a function in place of the channel sensor window.
class PagesWindow final : public Window {
public:
    // The tabs refer to pages that are members, so they are added once all members exist.
    PagesWindow() : Window(nullptr, "PAGES") {
        setSize(976, 620);
        auto& strip = tabs("strip").at(0, 0, 976, 620);
        strip.page(first, "1").page(second, "2").page(wind, "3");
    }

    QString translate(const QString& section, const QString& key, const QString& german) const override {
        // The section of this window exists only in the test, so its German text is used as it
        // stands. All other texts take the normal way.
        return section == name() ? german : Window::translate(section, key, german);
    }

    void show(const S& station) {
        Record_Buffer_Station.store(station);
        for (TMMESSEN* page : {&first, &second}) {
            page->SetKanal_Liste();
            page->showRecord(station);
        }
        wind.showRecord(station);
    }

    // The pages call this through a lambda at the time of the click, so a test can set it after
    // the window has been built.
    Handler details;
    // Must be declared before the channel pages, which take it as a constructor argument.
    TMWIND wind{*this};
    TMMESSEN first{*this, TMMESSEN::Channels::From1To40, wind, [this](Owner) { details(); }};
    TMMESSEN second{*this, TMMESSEN::Channels::From41To60, wind, [this](Owner) { details(); }};
};

// Channels count from 1 and the arrays from 0: channel 5 fills index 4. The short name starts with
// a space, which the rows are expected to drop.
void assign(S& station, int channel, const QString& sensor) {
    station.Kanal_Active[channel - 1] = 1;
    station.Kanal_Sensor[channel - 1] = sensor;
    station.Kanal_Short_Name[channel - 1] = " LCD " + QString::number(channel);
}

class ChannelPages : public ProgramTest {
protected:
    ChannelPages() {
        setSensorLibrary({sensorNamed("Air Temp"), sensorNamed("Vane")});
        assign(station, 5, "Vane");
        assign(station, 46, "Air Temp");
        // Pair 1 is active, with its direction from channel 5 and its speed from channel 46.
        station.Wind_Pairs[0] = {1, 5, 46};
        window.show(station);
    }

    // The index is the row on the page, so row 5 of the second page is channel 46.
    static QString row(const WindowDriver& page, int index) {
        return page.text(indexed("lblKanal", index)) + '|' + page.text(indexed("lblSensor", index)) + '|' +
               page.text(indexed("lblLCD", index));
    }

    PagesWindow window;
    WindowDriver ui{window};
    S station = stationNamed("Pier");
};

TEST_F(ChannelPages, ShowOnlyChannelsInUseWhoseSensorIsInTheLibrary) {
    // The library has "Air Temp" but no "Temp", so channel 1 stays blank although it is active.
    // Channel 5 stays blank for the opposite reason: its sensor is known, but the channel is off.
    assign(station, 1, "Temp");
    assign(station, 40, "Vane");
    station.Kanal_Active[4] = 0;
    window.show(station);

    const auto first = ui.page("TMMESSEN0140");
    EXPECT_EQ(row(first, 0), "S01|---|");
    EXPECT_EQ(row(first, 4), "S05|---|");
    EXPECT_EQ(row(first, 39), "S40|Vane|LCD 40");
    EXPECT_EQ(row(ui.page("TMMESSEN4160"), 5), "S46|Air Temp|LCD 46");
}

TEST_F(ChannelPages, ColourTheLabelsByKindAndWindVane) {
    const auto first = ui.page("TMMESSEN0140");
    const auto channelsIn = [&](Rgb color) {
        QStringList channels;
        for (int index = 0; index < 19; ++index) {
            if (first.find(indexed("lblKanal", index)).backgroundColor() == color)
                channels << QString::number(index + 1);
        }
        return channels.join(u' ');
    };
    window.first.markWindVaneChannels(true);
    EXPECT_EQ(channelsIn({0, 128, 0}), "2 3 4 8 9 10");
    // Showing the station again replaces the marks by the colours of the channel kinds.
    window.show(station);
    EXPECT_EQ(channelsIn({128, 255, 128}), "1 2 3 4 5 6 7 8 9 10 11 12");
    EXPECT_EQ(channelsIn({128, 255, 255}), "13 14 15");
    EXPECT_EQ(channelsIn({128, 128, 255}), "16 17");
    EXPECT_EQ(channelsIn({199, 154, 162}), "18 19");
}

TEST_F(ChannelPages, ARowOpensItsChannelAndThenShowsWhatBecameOfIt) {
    const auto second = ui.page("TMMESSEN4160");
    window.details = [&] {
        // Current_Channel counts from 0 over both pages: row 5 here gives 45, which is channel 46.
        // The row is highlighted only while its channel is open.
        EXPECT_EQ(second.find(indexed("lblSensor", Current_Channel - 40)).backgroundColor(), (Rgb{152, 251, 152}));
        Record_Buffer_Station.change([](S& current) { assign(current, Current_Channel + 1, "Vane"); });
    };
    // The label and the button of a row must both open it.
    second.click("lblSensor(5)");
    second.click("cmdSensor(19)");

    EXPECT_EQ(second.find("lblSensor(5)").backgroundColor(), (Rgb{253, 254, 226}));
    EXPECT_EQ(row(second, 5), "S46|Vane|LCD 46");
    EXPECT_EQ(row(second, 19), "S60|Vane|LCD 60");
    // The wind list has to follow the new sensor too. Its name is filled up to 32 characters, here
    // 4 and 28 spaces.
    EXPECT_EQ(ui.text("cboWGleiWG1"), "S46   Vane" + QString(28, u' '));
}

TEST_F(ChannelPages, ACancelledSensorChoiceLeavesTheWindListsAgain) {
    // Plays a user who picks another sensor, which refreshes the wind lists, and then cancels. The
    // station ends as it began, so the lists must be refreshed even though nothing in it has
    // changed.
    window.details = [&] {
        Record_Buffer_Station.change([](S& current) { assign(current, 5, "Air Temp"); });
        window.wind.Wind_Gleitende_Mittelwerte();
        Record_Buffer_Station.store(station);
    };
    ui.page("TMMESSEN0140").click("cmdSensor(4)");
    EXPECT_THAT(ui.text("cboWGleiWR1"), HasText("S05   Vane"));
}

TEST_F(ChannelPages, ADoubleClickDeletesTheChannelAfterAQuestion) {
    const auto second = ui.page("TMMESSEN4160");
    user.willAnswer(Answer::No);
    second.doubleClick("lblKanal(5)");
    EXPECT_THAT(user.takeMessages(), testing::ElementsAre("Wollen Sie folgenden Kanal löschen?     S46"));
    EXPECT_TRUE(Record_Buffer_Station.holds(station));

    user.willAnswer(Answer::Yes);
    second.doubleClick("lblKanal(5)");
    // The expected station is made with the same index from 0, 45 for channel 46, and the whole
    // record is compared, so nothing else may change.
    Clear_Prog_Channel(station, 45);
    EXPECT_TRUE(recordsEqual(Record_Buffer_Station.fetch(), station));
    EXPECT_EQ(row(second, 5), "S46|---|");
    // The wind page keeps its old list after a deletion.
    EXPECT_THAT(window.wind.listedChannels().at(46), HasText("Air Temp"));
}

TEST_F(ChannelPages, EachWindControlReachesItsField) {
    const auto wind = ui.page("TMWIND");
    // A click toggles: pair 1 was active and goes off, pair 2 goes on.
    wind.click("chkWGleiDu1");
    wind.click("chkWGleiDu2");
    wind.choose("cboWGleiWR1", "---");
    wind.choose("cboWGleiBerWR1", "vektoriell mit gewählter WG");
    wind.choose("cboWGleiWR2", 60);
    wind.choose("cboWGleiWG2", 7);
    wind.choose("cboWGleiBerWG2", "skalar");

    S read = station;
    window.wind.readRecord(read);
    // The fields are active, direction, speed and the two ways of averaging, for direction and
    // then speed. "---" is stored as channel 0. The other controls are left alone, so speed 46
    // remains in pair 1.
    station.Wind_Pairs = {{{0, 0, 46, 1, 0}, {1, 60, 7, 0, 1}}};
    EXPECT_TRUE(recordsEqual(read, station));
}

TEST_F(ChannelPages, ShowAnyBytes) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(1);
    station = randomRecord<S>(random);
    // There are only 60 channels, so 61 matches no entry of the list and is read back as -1.
    station.Wind_Pairs[0].Speed = 61;
    window.show(station);
    window.wind.readRecord(station);
    EXPECT_EQ(station.Wind_Pairs[0].Speed, -1);
}

TEST_F(ChannelPages, AreTidyInBothLanguages) {
    ui.inspect();
    folder.useEnglish();
    // The second window is built after the change of language, so that its texts are made in
    // English.
    PagesWindow english;
    english.show(station);
    WindowDriver(english).inspect();
}

} // namespace
} // namespace keldra::test

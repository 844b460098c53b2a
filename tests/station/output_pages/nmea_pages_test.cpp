/*
 * Drives the NMEA output pages inside a whole station editor and compares the outcome byte for
 * byte with the 1024-byte block in the station record. One table of offsets tells the tests which
 * control belongs to which bytes, so most loops run over it instead of naming controls. Input goes
 * in through a WindowDriver while a RecordImage of the expected block is built up beside it, and
 * holdsBlock compares the two after a read or a save. The last two tests open no editor and call
 * deriveNmeaFlags directly on a record.
 */
#include "model/codes.h"
#include "model/sensor_library.h"
#include "station/editor/station_pages.h"
#include "station/editor_test.h"
#include "support/record_image.h"

namespace keldra::test {
namespace {

using testing::ElementsAre;

// SentenceBytes::name compares page pointers, not text, so table rows must take their page from
// this array.
constexpr std::array pageNames{"TMNMEA", "TMNMEA2", "TMNMEA3"};

/// Offsets in the block. The five ports and the rate follow the sentence's own flag.
struct SentenceBytes {
    const char* page;
    // Zero-based row on its page. It also selects the port boxes, since row r owns PORT(5r) to
    // PORT(5r+4).
    int row;
    int active;
    // Zero marks a sentence without a format list; offset 0 is free for that because it holds the
    // flag of the whole block.
    int format;
    // Channel lists are numbered through the page, not per row: the n-th entry of channels belongs
    // to CHANNEL(firstChannelList + n).
    int firstChannelList;
    std::vector<int> channels;

    // The third page has a single sentence and names its controls without an index, "RATE" instead
    // of "RATE(0)". Its port boxes are indexed all the same, so PORT names are not built here.
    QString name(const QString& role) const { return page == pageNames[2] ? role : indexed(role, row); }
};

// Row 1 of the first page, for example, has its flag at 56, ports at 60 to 76, rate at 80, format
// at 88, and CHANNEL(2) and CHANNEL(3) at 84 and 92. Channel offsets stand in the order of the
// lists, which need not be the order of the bytes: in the last entry 656 comes before 652.
const SentenceBytes sentenceBytes[]{
    {pageNames[0], 0, 4, 40, 0, {36, 44}},
    {pageNames[0], 1, 56, 88, 2, {84, 92}},
    {pageNames[0], 2, 100, 128, 4, {132}},
    {pageNames[0], 3, 136, 164, 5, {168, 172, 176}},
    {pageNames[0], 4, 180, 208, 8, {212}},
    {pageNames[0], 5, 216, 244, 9, {248, 252}},
    {pageNames[0], 6, 564, 0, 11, {592, 596}},
    {pageNames[1], 0, 300, 0, 0, {328, 332, 336, 340, 344}},
    {pageNames[1], 1, 256, 284, 5, {288, 292, 296}},
    {pageNames[1], 2, 348, 0, 8, {376, 396, 416, 436}},
    {pageNames[1], 3, 456, 0, 12, {484, 504, 524, 544}},
    {pageNames[2], 0, 600, 0, 0, {628, 632, 636, 640, 644, 648, 656, 652, 660}},
};

// The ports must speak NMEA, or their port boxes are disabled and the ticks are dropped when the
// pages are read.
Station_Record nmeaStation(const QString& name = "Nord") {
    Station_Record station = loopbackStation(name);
    std::fill_n(station.COM_Protocol.begin(), nmeaPortCount, Protocol::Nmea);
    return station;
}

Station_Record withBlock(Station_Record station, QByteArrayView bytes) {
    station.NMEA_Block = recordFrom<NmeaBlock>(bytes);
    return station;
}

// The flag of a sentence and its port flags lie next to each other, so one run of ones starting at
// the flag covers them all. Offset 0 is set too, because reading the pages derives it from the
// sentences.
RecordImage allSentencesOnAllPorts() {
    RecordImage image(sizeof(NmeaBlock));
    image.ints(0, 1);
    for (const SentenceBytes& sentence : sentenceBytes)
        image.ints(sentence.active, 1, 1 + nmeaPortCount);
    return image;
}

// The block starts at byte 27020 of the station record. Comparing all of it also catches a control
// that writes into a neighbour's bytes.
testing::AssertionResult holdsBlock(const Station_Record& station, QByteArrayView expected) {
    return bytesEqual(bytesOf(station).sliced(27020, 1024), expected);
}

using NmeaPagesInEditor = EditorTest;

TEST_F(NmeaPagesInEditor, EveryControlReachesItsBytesInTheSavedStationAndComesBack) {
    Editor editor(nmeaStation());
    RecordImage expected(sizeof(NmeaBlock));
    expected.ints(0, 1);
    // Counts on across all sentences, so the 38 channel lists each get a different number and two
    // swapped lists cannot go unnoticed.
    int channel = 0;
    for (const SentenceBytes& sentence : sentenceBytes) {
        const WindowDriver page = editor.page(sentence.page);
        // Reads the pages after every single click and compares the whole block. The expected
        // image accumulates, so the choices made before the click are checked with it.
        const auto tick = [&](const QString& name, int offset) {
            page.click(name);
            editor.window.stationPages().nmea.Read_Tem_NMEA();
            EXPECT_TRUE(holdsBlock(Record_Buffer_Station.fetch(), expected.ints(offset, 1))) << qPrintable(name);
        };
        const auto choose = [&](const QString& name, int index, int offset) {
            page.choose(name, index);
            expected.ints(offset, index);
        };
        // The rate follows the flag and five port flags of four bytes each: 4 + 5 * 4 = 24.
        choose(sentence.name("RATE"), 1, sentence.active + 24);
        if (sentence.format)
            choose(sentence.name("FORMAT"), 2, sentence.format);
        for (int list = sentence.firstChannelList; const int offset : sentence.channels)
            choose(indexed("CHANNEL", list++), ++channel, offset);
        tick(sentence.name("SENTENCE"), sentence.active);
        // Row 3, port 2 is PORT(17), stored at 136 + 4 + 8 = 148.
        for (int port = 0; port < 5; ++port)
            tick(indexed("PORT", 5 * sentence.row + port), sentence.active + 4 + 4 * port);
    }

    const WindowDriver second = editor.page("TMNMEA2");
    // Each transducer takes 20 bytes: channel, type, unit, identifier and decimals, at 0, 4, 8, 12
    // and 16. The channels were already chosen in the loop above.
    for (int row = 0; const int offset : {376, 396, 416, 436, 484, 504, 524, 544}) {
        const QByteArray digit = QByteArray::number(row);
        // The texts are meant to arrive shortened: "T0x" is stored as "T0", " 0" as "0" and "ID0x"
        // as "ID0".
        second.type(indexed("XDR_TYPE", row), "T" + digit + "x");
        second.type(indexed("XDR_UNIT", row), " " + digit);
        second.type(indexed("XDR_ID", row), "ID" + digit + "x");
        second.choose(indexed("XDR_DECIMALS", row), QString::number(1 + row % 4));
        expected.put(offset + 4, "T" + digit).put(offset + 8, digit).put(offset + 12, "ID" + digit);
        // The row advances here, in the last use of the loop body, so the names and texts above
        // still see the old value.
        expected.ints(offset + 16, 1 + row++ % 4);
    }

    const WindowDriver first = editor.page("TMNMEA");
    first.click("TRUE_WIND");
    first.choose("RATE(1)", "0.5 Hz");
    first.choose("FORMAT(4)", "Bar  ");
    // TRUE_WIND goes to 32. The other two replace values from the first loop: the rate at 56 + 24
    // = 80 and the format of row 4 at 208.
    expected.ints(32, 1).ints(80, 2).ints(208, 3);
    EXPECT_TRUE(holdsBlock(editor.readBack(), expected));
    first.choose("UNIT", "m/s");
    const Station_Record saved = editor.save();
    EXPECT_TRUE(holdsBlock(saved, expected.ints(52, 1)));

    // Both stations have the same ports, so a tick left standing on a page would show up in the
    // new station's block.
    editor.turnTo(nmeaStation("Süd"));
    EXPECT_TRUE(holdsBlock(editor.readBack(), RecordImage(1024))) << "nothing of the station before remains";
    editor.turnTo(saved);
    editor.visitAllTabs();
    EXPECT_TRUE(holdsBlock(editor.save(), expected));
}

TEST_F(NmeaPagesInEditor, AClickIntoAFullTransducerTextLetsTheNextKeyReplaceIt) {
    // 388 is 376 + 12, the identifier of the first transducer. Three characters fill it, so "W"
    // can get in only if the click has selected the old text.
    Editor editor(withBlock(nmeaStation(), RecordImage(1024).put(388, "AIR")));
    const WindowDriver page = editor.page("TMNMEA2");
    page.click("XDR_ID(0)");
    page.typeOn("W");
    EXPECT_EQ(page.text("XDR_ID(0)"), "W");
}

TEST_F(NmeaPagesInEditor, OnlyPortsThatSpeakNmeaOnTheInterfacePageKeepTheirTicks) {
    Editor editor(withBlock(nmeaStation(), allSentencesOnAllPorts()));
    editor.page("TCINTERFACE").choose("cboProtokoll(2)", "SNAP");
    RecordImage expected = allSentencesOnAllPorts();
    for (const SentenceBytes& sentence : sentenceBytes) {
        const WindowDriver page = editor.page(sentence.page);
        EXPECT_FALSE(page.isEnabled(indexed("PORT", 5 * sentence.row + 2)));
        EXPECT_TRUE(page.isEnabled(indexed("PORT", 5 * sentence.row + 3)));
        // Port index 2 sits at 4 + 4 * 2 = 12 behind the flag. The sentence itself stays active,
        // as do its other ports.
        expected.ints(sentence.active + 12, 0);
    }

    // Going back to NMEA enables the box again but does not bring back the tick, so the expected
    // image stays as it is.
    editor.page("TCINTERFACE").choose("cboProtokoll(2)", "NMEA");
    EXPECT_TRUE(editor.page("TMNMEA3").isEnabled("PORT(2)"));
    EXPECT_TRUE(holdsBlock(editor.save(), expected));
}

TEST_F(NmeaPagesInEditor, StoredValuesThatNoControlOffersAreNormalised) {
    RecordImage stored(1024);
    // The 7 at 4 is a flag and becomes 1, which also sets the block flag at 0. Channel 61 and
    // format 3 become -1, and the 1 at 48 is cleared. Rate 2 survives at 28 but not at 624, since
    // the third page does not offer it. The bytes from 664 to the end are zeroed.
    stored.ints(4, 7).ints(28, 2).ints(36, 61).ints(40, 3).ints(48, 1).put(380, "ABCD").put(384, " m ");
    stored.ints(392, 5).ints(624, 2).fill(664, 360, 'x');
    RecordImage expected(1024);
    expected.ints(0, 1, 2).ints(28, 2).ints(36, -1, 2).put(380, "ABC").put(384, "m").ints(392, -1).ints(624, -1);
    Editor editor(withBlock(nmeaStation(), stored));
    EXPECT_TRUE(holdsBlock(editor.readBack(), expected));

    // The fixed seed gives the same records in every run, so a failure can be repeated.
    std::mt19937 random(8);
    NmeaPages& pages = editor.window.stationPages().nmea;
    const auto showAndRead = [&] {
        pages.Show_NMEA_Pages();
        pages.Read_Tem_NMEA();
        return Record_Buffer_Station.fetch();
    };
    // Random bytes may change in the first reading; the second has to leave them alone. Otherwise
    // a station would differ after merely being looked at.
    for (int round = 0; round < 10; ++round) {
        Record_Buffer_Station.store(randomRecord<Station_Record>(random));
        const Station_Record once = showAndRead();
        EXPECT_TRUE(recordsEqual(showAndRead(), once));
    }
}

TEST_F(NmeaPagesInEditor, EachEraseButtonClearsAllThreePagesAfterAYes) {
    Editor editor(nmeaStation());
    for (const char* name : pageNames) {
        SCOPED_TRACE(name);
        // The round before saved an empty block, so each round starts with a full one again.
        editor.turnTo(withBlock(nmeaStation(name), allSentencesOnAllPorts()));
        const WindowDriver page = editor.page(name);
        user.willAnswer(Answer::No);
        page.click("ERASE");
        EXPECT_TRUE(holdsBlock(editor.readBack(), allSentencesOnAllPorts()));
        user.willAnswer(Answer::Yes);
        page.click("ERASE");
        EXPECT_TRUE(holdsBlock(editor.save(), RecordImage(1024)));
    }
}

TEST_F(NmeaPagesInEditor, ALockedStationKeepsItsTicksAndTakesInputOnceUnlocked) {
    Station_Record station = withBlock(nmeaStation(), allSentencesOnAllPorts());
    station.Write_Protected = 1;
    // The port boxes cannot be used while the station is locked, yet a reading must take their
    // ticks as they are and not as unticked.
    Editor editor(station);
    editor.visitAllTabs();
    EXPECT_TRUE(holdsBlock(editor.readBack(), allSentencesOnAllPorts()));

    user.willAnswer(Answer::Yes);
    editor.click("LOCKED");
    EXPECT_TRUE(editor.page("TMNMEA3").isEnabled("ERASE"));
}

using NmeaFlags = EditorTest;

TEST_F(NmeaFlags, TellWhetherTheSpeedSensorsMeasureInMetresPerSecond) {
    Station_Record station = loopbackStation();
    Sensor_Record metres = sensorNamed("M");
    metres.Sensor_Wind_Unit = WindUnit::MetresPerSecond;
    Sensor_Record knots = sensorNamed("Knots");
    knots.Sensor_Wind_Unit = WindUnit::Knots;
    setSensorLibrary({knots, metres});
    station.Kanal_Sensor[0] = "Knots";
    station.Kanal_Sensor[1] = "Unknown";
    station.Kanal_Sensor[59] = "M";

    NmeaBlock& block = station.NMEA_Block;
    // Channel 60 is slot 59 and measures in metres per second. The others must yield 0: 1 is in
    // knots, 2 names a sensor the library lacks, and 0, -1, 61 and the smallest int lie outside
    // the slots. Subtracting one from that last value would overflow, so the range has to be
    // checked first.
    for (const int other : {1, 2, 3, 0, -1, 61, std::numeric_limits<int>::min()}) {
        // The channels change sides on the same record, so a flag set in one pass must be cleared
        // in the next, and neither sentence may take over the other's.
        for (const bool mwv : {true, false}) {
            block.MWV.Speed_Channel = mwv ? 60 : other;
            block.MWD.Speed_Channel = mwv ? other : 60;
            deriveNmeaFlags(station);
            EXPECT_EQ(block.MWV.Speed_Is_Metres_Per_Second, mwv ? 1 : 0) << other;
            EXPECT_EQ(block.MWD.Speed_Is_Metres_Per_Second, mwv ? 0 : 1) << other;
        }
    }
}

TEST_F(NmeaFlags, AnyOneSentenceMakesTheBlockActive) {
    for (const SentenceBytes& sentence : sentenceBytes) {
        RecordImage image(1024);
        // No port is ticked here: the sentence's own flag is enough to set the one at offset 0.
        Station_Record station = withBlock(loopbackStation(), image.ints(sentence.active, 1));
        deriveNmeaFlags(station);
        EXPECT_TRUE(holdsBlock(station, image.ints(0, 1)));
    }
}

} // namespace
} // namespace keldra::test

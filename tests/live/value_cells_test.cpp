/*
 * Checks how an answer's bytes become the texts of the live window's cells: the station and the
 * sensor library give names, units and decimals, the record gives the time and the packed values,
 * and the wind blocks fill groups of six cells. channelReading leaves empty what an answer lacks,
 * while datagramReading shows the same gap as zero. Cell indexes and slots count from 0, so index
 * 2 is channel 3.
 */
#include "live/value_cells.h"

#include "live/live_test.h"

namespace keldra::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using ValueCells = DatabaseTest;

/// "index:text" for each cell, with "!" behind a status word and "-" for an emptied cell.
QString listed(const Reading& reading) {
    QStringList cells;
    for (const auto& [index, value] : reading.cells)
        cells << QString("%1:%2").arg(index).arg(value ? value->text + (value->status ? "!" : "") : "-");
    return cells.join(u' ');
}

Reading readingOf(const QByteArray& answer) {
    return channelReading(recordFrom<Live_Value_Record>(answer, ' '), {{2, "", "", 1}, {6, "", "", 3}});
}

QByteArray windBlock(std::int32_t slot, double first) {
    QByteArray block = bytesOf(Int32(slot)).toByteArray();
    for (int row = 0; row < 6; ++row)
        block.append(bytesOf(Double(first + row)));
    return block;
}

TEST_F(ValueCells, ChannelsUpTo17TakeUnitAndDecimalsFromTheLibraryAndTheOthersFromTheStation) {
    Sensor_Record sensor = sensorNamed("Probe");
    sensor.Sensor_Unit = " K";
    sensor.Sensor_Decimals = 3;
    store(sensor);
    Station_Record station = stationNamed("Nord");
    // These are channels 1, 17, 18 and 60, the ends of both ranges. All four name a sensor and a
    // unit of their own, so a mix-up of the two sources would show. The sensor of slot 0 is not in
    // the library, which gives an empty unit and 0 decimals.
    for (const int slot : {0, 16, 17, 59}) {
        station.Kanal_Active[slot] = slot + 1;
        station.Kanal_Sensor[slot] = slot == 0 ? "Not stored" : "Probe";
        station.Kanal_Short_Name[slot] = QString(" T%1").arg(slot + 1);
        station.Kanal_Unit[slot] = " mV";
        station.Kanal_Decimals[slot] = 2;
    }

    EXPECT_THAT(channelsInUse(station, ValueKind::Measured),
                ElementsAre(FieldsAre(0, "T1", "", 0), FieldsAre(16, "T17", "K", 3), FieldsAre(17, "T18", "mV", 2),
                            FieldsAre(59, "T60", "mV", 2)));
    EXPECT_THAT(channelsInUse(station, ValueKind::Raw).at(1), FieldsAre(16, "T17", std::nullopt, 4));
}

TEST_F(ValueCells, AWindGroupNeedsItsPairSwitchedOnAndAChannelFrom1To60) {
    Station_Record station = stationNamed("Nord");
    station.Kanal_Short_Name[0] = "First";
    station.Kanal_Short_Name[59] = " Last";
    station.Wind_Pairs = {{{.Active = 1, .Direction = 60, .Speed = 0}, {.Active = 1, .Direction = 61, .Speed = 1}}};
    // A pair gives two groups, direction and then speed. Channel 60 is slot 59 and channel 1 is
    // slot 0, while 0 and 61 lie just outside the range.
    EXPECT_THAT(windNames(station), ElementsAre("Last", std::nullopt, std::nullopt, "First"));
    station.Wind_Pairs[0].Active = 0;
    EXPECT_THAT(windNames(station), ElementsAre(std::nullopt, std::nullopt, std::nullopt, "First"));
}

TEST_F(ValueCells, ValuesArePackedByChannelInUse) {
    const Reading reading = readingOf(liveAnswer(86'399, {12.34, 99'999'901, 5}));
    EXPECT_EQ(listed(reading), "2:12.3 6:Open-Ch!");
    EXPECT_EQ(reading.time, "01.01.1970    23.59.59");
}

TEST_F(ValueCells, WhatAShortAnswerLacksIsEmptyAndNotZero) {
    const QByteArray whole = liveAnswer(0, {0, 7.5});
    EXPECT_EQ(listed(readingOf(whole)), "2:0.0 6:7.500");
    // The 20 bytes are the time in 4 and two values of 8. A value counts once its last byte is
    // there: index 2 needs 12 bytes, index 6 all 20.
    for (int size = 0; size < whole.size(); ++size) {
        const Reading reading = readingOf(whole.left(size));
        EXPECT_EQ(listed(reading), size < 12 ? "2:- 6:-" : "2:0.0 6:-") << size;
        EXPECT_EQ(reading.time, size < 4 ? "" : "01.01.1970    00.00.00") << size;
    }
}

TEST_F(ValueCells, ADatagramOfAnyLengthIsFilledWithBlanksAndWhatItLacksShowsAsZero) {
    const QByteArray whole = liveAnswer(86'399, {1.5, 7.5});
    struct Case {
        QByteArray datagram;
        const char* cells;
        const char* time;
    };
    // With two bytes left, 0x517F of the time 86399 stays and blanks make it 0x2020517F, which is
    // 30.01.1987 07:08:47. A value without its top byte becomes vanishingly small and shows as 0.
    for (const auto& [datagram, cells, time] :
         {Case{whole + QByteArray(600, 'x'), "2:1.5 6:7.500", "01.01.1970    23.59.59"},
          Case{whole, "2:1.5 6:7.500", "01.01.1970    23.59.59"},
          Case{whole.chopped(1), "2:1.5 6:0.000", "01.01.1970    23.59.59"},
          Case{whole.left(12), "2:1.5 6:0.000", "01.01.1970    23.59.59"},
          Case{whole.left(11), "2:0.0 6:0.000", "01.01.1970    23.59.59"},
          Case{whole.left(4), "2:0.0 6:0.000", "01.01.1970    23.59.59"},
          // The blanks 0x20 fill the upper bytes of the time.
          Case{whole.left(2), "2:0.0 6:0.000", "30.01.1987    07.08.47"},
          Case{{}, "2:0.0 6:0.000", "30.01.1987    03.38.08"}}) {
        const Reading reading =
            datagramReading(recordFrom<Live_Value_Record>(datagram, ' '), {{2, "", "", 1}, {6, "", "", 3}});
        EXPECT_EQ(listed(reading), cells) << datagram.size();
        EXPECT_EQ(reading.time, time) << datagram.size();
    }
}

TEST_F(ValueCells, AWindBlockHasTheDecimalsOfTheSlotThatItNames) {
    // The slot of a block takes 4 bytes and its six values 48, so the blocks start at bytes 8, 60,
    // 116 and 168, and the whole has 220.
    const QByteArray answer = liveAnswer(60, {}) + "...." + windBlock(4, 10) + windBlock(60, 20) + "...." +
                              windBlock(0, 30) + windBlock(59, 40);
    const auto read = [&](const WindNames& names, qsizetype size) {
        return listed(windReading(recordFrom<Wind_Data_Record>(answer.left(size), ' '), names, {{4, "", "", 1}}));
    };

    // A cell's index is its group times 6 plus its row, so the fourth group starts at 18. The
    // second block names slot 60, which does not exist, and fills nothing. Slot 59 is not among
    // the channels given, so its 40 shows no decimals.
    EXPECT_EQ(read({"a", "names no slot", std::nullopt, "not in use"}, 220),
              "0:10.0 1:11.0 2:12.0 3:13.0 4:14.0 5:15.0 18:40 19:41 20:42 21:43 22:44 23:45");
    // 30 bytes end 2 bytes into the third value: rows 0 and 1 are read, the other cells of the
    // named groups are emptied, and the group without a name is left out.
    EXPECT_EQ(read({"a", std::nullopt, "c"}, 30), "0:10.0 1:11.0 2:- 3:- 4:- 5:- 12:- 13:- 14:- 15:- 16:- 17:-");
}

} // namespace
} // namespace keldra::test

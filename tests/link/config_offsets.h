#pragma once

#include "link/configuration.h"
#include "model/codes.h"
#include "model/sensor_library.h"
#include "support/database_test.h"
#include "support/record_image.h"

#include <vector>

// Where the logger expects each field, as bare offsets that owe nothing to the structs under test.

namespace keldra::test {

/// Bytes that are the same in a logger's record and in one of ours.
struct Span {
    int theirs;
    int ours;
    int size = 4;
    bool isChoice = false; ///< numbers that are one lower in the logger
};
using Spans = std::vector<Span>;

constexpr Span choices(int theirs, int ours, int count = 1) {
    return {theirs, ours, 4 * count, true};
}

inline void copySpan(RecordImage& target, int to, QByteArrayView source, int from, const Span& span, int step) {
    target.put(to, source.sliced(from, span.size));
    for (int at = 0; span.isChoice && at < span.size; at += 4)
        target.ints(to + at, recordFrom<UInt32>(source.sliced(from + at)) + step);
}

inline void send(RecordImage& theirs, const Record auto& ours, const Spans& spans) {
    for (const Span& span : spans)
        copySpan(theirs, span.theirs, bytesOf(ours), span.ours, span, -1);
}

inline void receive(RecordImage& ours, const Record auto& theirs, const Spans& spans) {
    for (const Span& span : spans)
        copySpan(ours, span.ours, bytesOf(theirs), span.theirs, span, +1);
}

inline RecordImage imageOf(const Record auto& record) {
    return RecordImage(sizeof(record)).put(0, bytesOf(record));
}

// clang-format off
inline const Spans stationSpans{
    {0, 32}, {40, 40, 8}, {52, 120, 12}, {64, 452}, {68, 456}, {72, 460, 24}, {136, 548, 28}, {164, 576}, {168, 580},
    {196, 612}, {200, 616}, {204, 620}, {212, 628}, {216, 632}, {220, 132}, {224, 136}, {228, 140}, {232, 144},
    {236, 156, 12}, {248, 416}, {276, 736, 144}, {468, 928}, {472, 932}, {476, 940}, {480, 1008}, {548, 1076, 12},
    {560, 936}, {596, 976, 8}, {732, 1152}, choices(736, 1156, 2), {744, 1164, 12}, choices(756, 1176, 2),
    {764, 1184, 8}, {772, 1260}, choices(776, 1264, 5), {796, 1284}, choices(800, 1288, 6), {824, 1312},
    choices(828, 1316, 2), {856, 1256}, {860, 1344}, choices(864, 1348), {868, 1352, 12}, {912, 1396, 16}};

// Of a sensor: in the channel record of any kind, in that of a measuring kind, and in the entries of the buses
inline const Spans sensorSpans{
    {104, 120}, {108, 116}, {112, 148}, {116, 124}, {152, 164}, {156, 168, 8}, {268, 280, 32}, {316, 376}, {592, 388},
    {600, 112}};
inline const Spans measuringSpans{{140, 152, 12}, {164, 176, 104}};
inline const Spans modbusSpans{{32, 336, 20}, {52, 372}};
inline const Spans sdiSpans{{12, 356, 20}};

inline Spans slotSpans(int n) {
    return {{0, 2344 + 4 * n}, {580, 24424 + 4 * n}, {584, 5944 + 8 * n, 8}, choices(596, 5704 + 4 * n),
            {604, 6664 + 4 * n}, {608, 23944 + 8 * n, 8}};
}

/// Everything but the channels, the buses, the relays and the station record, by its offset in the whole image.
inline Spans blockSpans() {
    Spans spans{
        {0, 31756, 512}, {3584, 27020, 1024}, {4608, 28044}, choices(4612, 28048, 8), {4676, 28112, 350},
        {5120, 29068, 512}, {5632, 28556, 512}, {6144, 29580, 640}, {6784, 30220, 512}, {7296, 30732, 1024},
        {52864 + 360, 32268}, {52864 + 364, 32276, 240}, {52864 + 604, 32272}, {52864 + 608, 32516, 240},
        {53888, 32756, 5 * 1024}};
    for (const int at : {36, 44, 84, 92, 132, 168, 172, 176, 212, 248, 252, 288, 292, 296, 328, 332, 336, 340, 344,
                         376, 396, 416, 436, 484, 504, 524, 544, 592, 596, 628, 632, 636, 640, 644, 648, 652, 656, 660})
        spans.push_back(choices(3584 + at, 27020 + at));
    for (int channel = 0; channel < 10; ++channel) {
        const int entry = 1024 * (channel / 5) + 4 + 204 * (channel % 5);
        spans.push_back({1536 + entry, 24972 + entry, 180});
        for (const int at : {76, 108, 132, 156})
            spans.push_back(choices(1536 + entry + at, 24972 + entry + at));
    }
    return spans;
}
// clang-format on

/// Compares all but the check value.
inline testing::AssertionResult contentIs(const Record auto& record, QByteArrayView expected) {
    return bytesEqual(bytesOf(record).chopped(4), expected.chopped(4));
}

class ConfigurationTest : public DatabaseTest {
protected:
    BuiltConfiguration build() { return Build_CFG_Records(BuildMode::ReportFiles, station); }

    /// Puts a sensor of that kind, its numbers all different, into the library and its name into the slot.
    Sensor_Record& assignSensor(int slot, int kind) {
        auto& sensor = Sensor_Library.emplace_back(randomRecord<Sensor_Record>(random));
        sensor.Sensor_Name = "Sensor " + QString::number(slot);
        sensor.Sensor_Unit = " hPa";
        sensor.Sensor_Channel_Type = kind;
        station.Kanal_Active[slot] = 1;
        station.Kanal_Sensor[slot] = sensor.Sensor_Name;
        station.Kanal_Short_Name[slot] = " Druck";
        return sensor;
    }

    std::mt19937 random{4648};
    Station_Record station = stationNamed("Pier");
};

} // namespace keldra::test

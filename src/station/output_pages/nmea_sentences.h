#pragma once

#include "model/station_record.h"

#include <span>
#include <vector>

namespace keldra {

enum class NmeaPart { One, Two, Three };

/// A value of a sentence, which a measuring channel supplies.
struct NmeaValue {
    Int32& channel;
    const char* key;
    const char* german;
    const char* labelName;
    bool inRightColumn = false;
};

/// Where a sentence stands on the NMEA pages, and where its settings lie in a block.
struct NmeaSentence {
    NmeaPart part;
    int y;
    const char* key; ///< `nullptr`: the caption is the same in every language
    const char* german;
    NmeaOutput& output;
    Int32* format = nullptr;
    std::vector<NmeaValue> values = {};
    std::span<XdrSensor> transducers = {};
};

/// The twelve sentences in the order of the pages. They refer to the block, which has to outlive them.
std::vector<NmeaSentence> nmeaSentences(NmeaBlock& block);

/// Tells the logger whether any sentence is on, and whether the wind speed sensors of MWV and MWD measure in m/s
/// according to the sensor library.
void deriveNmeaFlags(Station_Record& station);

} // namespace keldra

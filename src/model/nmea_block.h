#pragma once

#include "platform/fields.h"

// The NMEA 0183 sentences that the logger sends. Offsets: block_layout.cpp.
// A field that chooses a measuring channel holds its number 1 to 60, or 0 for none.
// Rates, formats and decimals are positions in the lists of the NMEA pages.

namespace keldra {

inline constexpr int nmeaPortCount = 5;
inline constexpr int xdrSensorCount = 4;

/// What every sentence begins with: whether, where and how often it is sent.
struct NmeaOutput {
    Int32 Active;
    std::array<Int32, nmeaPortCount> Ports; // COM1 to COM5
    Int32 Rate;
};

struct MwvSentence {
    NmeaOutput Output;
    Int32 True_Wind;
    Int32 Direction_Channel;
    Int32 Format;
    Int32 Speed_Channel;
    Int32 Speed_Is_Metres_Per_Second; // 1 when the speed sensor's wind unit is "m/s", else 0
    Int32 Output_Unit;                // 0: kt, 1: m/s
};

struct MwdSentence {
    NmeaOutput Output;
    Int32 Direction_Channel;
    Int32 Format;
    Int32 Speed_Channel;
    Int32 Speed_Is_Metres_Per_Second;
};

template <std::size_t ChannelCount>
struct FormattedSentence {
    NmeaOutput Output;
    Int32 Format;
    std::array<Int32, ChannelCount> Channels;
};

template <std::size_t ChannelCount>
struct PlainSentence {
    NmeaOutput Output;
    std::array<Int32, ChannelCount> Channels;
};

struct XdrSensor {
    Int32 Channel;
    ZeroText<4> Type;
    ZeroText<4> Unit;
    ZeroText<4> ID;
    Int32 Decimals;
};

struct XdrSentence {
    NmeaOutput Output;
    std::array<XdrSensor, xdrSensorCount> Sensors;
};

struct NmeaBlock {
    Int32 Any_Active; // 1 when at least one sentence is active
    MwvSentence MWV;
    MwdSentence MWD;
    FormattedSentence<1> MTA; // air temperature
    FormattedSentence<3> MHU; // relative humidity, absolute humidity, dew point
    FormattedSentence<1> MMB; // air pressure
    FormattedSentence<2> MTW; // water temperature PT, STB
    FormattedSentence<3> CHM; // cloud status, lowest clouds, vertical visibility
    PlainSentence<5> TXT;     // wind direction PT, STB, selected sensor, status PT, STB
    std::array<XdrSentence, 2> XDR;
    PlainSentence<2> XDR_Salinity; // salinity, water temperature
    // Air pressure, air and water temperature, relative and absolute humidity, dew point, true wind direction,
    // wind direction, wind speed.
    PlainSentence<9> MDA;
    ZeroText<356> reserved_664;
    UInt32 Check;
};

void Init_NMEA_Record(NmeaBlock& block);

} // namespace keldra

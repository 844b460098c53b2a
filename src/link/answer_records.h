#pragma once

#include "platform/fields.h"

// What a logger tells about itself and its measurements. Times are seconds since 1970 on the logger's wall clock.
// A measured value above 99,999,900 is a status code; `WertFormat` knows their texts.

namespace keldra {

struct Station_Status_Record {
    Int32 Station_Number;
    Reserved<16> reserved_4;
    ZeroText<20> MAC_Address;
    ZeroText<36> Name;
    UInt32 Config_Time;
    ZeroText<44> Type_Text;              ///< logger type and firmware version: "KELDRA V2.300"
    std::array<Int32, 60> Channel_Words; ///< 0: the channel is not in use
};
static_assert(sizeof(Station_Status_Record) == 364 && offsetof(Station_Status_Record, MAC_Address) == 20 &&
              offsetof(Station_Status_Record, Config_Time) == 76 &&
              offsetof(Station_Status_Record, Channel_Words) == 124);

/// The logger's identity. The numbered words are carried into the station record without being understood.
struct Ident_Record {
    Reserved<16> reserved_0;
    ZeroText<20> Serial_Number;
    Int32 reserved_36;
    Int32 reserved_40;
    Int32 reserved_44;
    Int32 reserved_48;
    Reserved<56> reserved_52;
    Int32 reserved_108;
    Int32 reserved_112;
    Int32 reserved_116;
    Int32 reserved_120;
    UInt32 Check_Value;
};
static_assert(sizeof(Ident_Record) == 128 && offsetof(Ident_Record, reserved_36) == 36 &&
              offsetof(Ident_Record, reserved_108) == 108);

/// Measured or raw values, in the order of the channels in use.
struct Live_Value_Record {
    UInt32 Time;
    std::array<Double, 60> Values;
};
static_assert(sizeof(Live_Value_Record) == 484);

struct Wind_Statistics {
    Double Mean;
    Double Minimum;
    Double Maximum;
};

struct Wind_Group {
    Int32 Channel;
    Wind_Statistics Two_Minutes;
    Wind_Statistics Ten_Minutes;
};

struct Wind_Pair_Data {
    Reserved<4> reserved_0;
    std::array<Wind_Group, 2> Groups;
};

struct Wind_Data_Record {
    UInt32 Time;
    std::array<Wind_Pair_Data, 2> Pairs;
};
static_assert(sizeof(Wind_Data_Record) == 220 && sizeof(Wind_Group) == 52);

} // namespace keldra

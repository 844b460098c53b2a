/*
 * Converts a current sensor record to the older format, or refuses it as a whole. The three coded
 * fields are looked up in renumbering tables first, and only when each has an older number is the
 * result filled, field by field, because the two layouts differ in their offsets. A caller
 * therefore gets a complete older record or nothing.
 */
#include "model/older_sensor.h"

#include "model/codes.h"

#include <span>

namespace keldra {
namespace {

// One pair of a table; a current value without a pair cannot be expressed in the older format.
struct Renumbering {
    std::int32_t current;
    std::int32_t older;
};

// The older numbers have gaps and follow no order, so they cannot be computed from the current
// ones.
constexpr Renumbering channelKinds[] = {{ChannelKind::Analog, 0},
                                        {ChannelKind::Digital, 1},
                                        {ChannelKind::Status, 2},
                                        {ChannelKind::Serial, 3},
                                        {ChannelKind::Virtual, 5}};
constexpr Renumbering protocols[] = {{Protocol::Snap, 0},         {Protocol::Nmea, 1},     {Protocol::Rpt350, 2},
                                     {Protocol::Ptb330, 6},       {Protocol::Ldwhm12, 5},  {Protocol::Ld40, 7},
                                     {Protocol::Cl31, 4},         {Protocol::Fs11, 9},     {Protocol::NimboSdi12, 12},
                                     {Protocol::Pluvio1, 14},     {Protocol::X81, 11},     {Protocol::Vpf730, 15},
                                     {Protocol::Sensor72641, 13}, {Protocol::NimboDwd, 16}};
constexpr Renumbering scalings[] = {
    {Scaling::Standard, 0}, {Scaling::Pt100, 1}, {Scaling::Polynomial, 5}, {Scaling::Biral, 4}};

// Searches the table from the front by the current number. The answer is an optional because 0 is
// a valid older number, as for Analog, and could not also mean "not found".
std::optional<std::int32_t> olderNumber(std::span<const Renumbering> table, std::int32_t current) {
    const auto found = std::ranges::find(table, current, &Renumbering::current);
    return found == table.end() ? std::nullopt : std::optional(found->older);
}

} // namespace

// Settings without a slot in the older record, such as Sensor_Min_Valid and Sensor_Live_Zero, are
// left behind and do not cause a refusal.
std::optional<Sensor_Record_II> Downgrade_Sensor(const Sensor_Record& sensor) {
    const auto channelKind = olderNumber(channelKinds, sensor.Sensor_Channel_Type);
    const auto protocol = olderNumber(protocols, sensor.Sensor_Protocol);
    const auto scaling = olderNumber(scalings, sensor.Sensor_Scaling);
    // These tests ask whether a number was found, not whether it is zero: Analog, Snap and
    // Standard all give 0 and pass. Formula codes have no table; one is refused and the others are
    // copied unchanged.
    if (!channelKind || !protocol || !scaling || sensor.Sensor_Formula_Code == Formula::DirectionFromSinCos)
        return std::nullopt;

    Sensor_Record_II older;
    // Must come before the copies: the reserved fields are not assigned below and keep what this
    // call gives them.
    Init_Sensor_II(older);
    older.Sensor_Name = sensor.Sensor_Name;
    older.Sensor_Factory = sensor.Sensor_Factory;
    older.Sensor_Document = sensor.Sensor_Document;
    older.Sensor_Description = sensor.Sensor_Description;
    older.Sensor_Short_Name = sensor.Sensor_Short_Name;
    older.Sensor_Unit = sensor.Sensor_Unit;
    older.Sensor_Wind_Unit = sensor.Sensor_Wind_Unit;
    older.Sensor_Decimals = sensor.Sensor_Decimals;
    older.Sensor_Type = sensor.Sensor_Type;
    // Takes the looked-up number, not the sensor's own; the same holds for scaling and protocol,
    // so Scaling::Polynomial is stored as 5.
    older.Sensor_Channel_Type = *channelKind;
    older.Sensor_Range = sensor.Sensor_Range;
    older.Sensor_Setting = sensor.Sensor_Setting;
    older.Sensor_Tolerance_Bits = sensor.Sensor_Tolerance_Bits;
    older.Sensor_3s_Calculation = sensor.Sensor_3s_Calculation;
    older.Sensor_Bucket_Factor = sensor.Sensor_Bucket_Factor;
    older.Sensor_Scaling = *scaling;
    older.Sensor_Signal_Min = sensor.Sensor_Signal_Min;
    older.Sensor_Signal_Max = sensor.Sensor_Signal_Max;
    older.Sensor_Value_Min = sensor.Sensor_Value_Min;
    older.Sensor_Value_Max = sensor.Sensor_Value_Max;
    older.Sensor_Factor = sensor.Sensor_Factor;
    older.Sensor_Offset = sensor.Sensor_Offset;
    older.Sensor_Polynomial = sensor.Sensor_Polynomial;
    older.Sensor_Coefficient = sensor.Sensor_Coefficient;
    older.Sensor_Limit_Min = sensor.Sensor_Limit_Min;
    older.Sensor_Limit_Max = sensor.Sensor_Limit_Max;
    older.Sensor_Underflow = sensor.Sensor_Underflow;
    older.Sensor_Overflow = sensor.Sensor_Overflow;
    older.Sensor_Special_Function = sensor.Sensor_Special_Function;
    older.Sensor_Protocol = *protocol;
    older.Sensor_Protocol_Value = sensor.Sensor_Protocol_Value;
    older.Sensor_Formula_Code = sensor.Sensor_Formula_Code;
    older.Sensor_Processing = sensor.Sensor_Processing;
    return older;
}

} // namespace keldra

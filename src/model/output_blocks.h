#pragma once

#include "platform/fields.h"

// The station's blocks for what the logger switches and puts out. Offsets: block_layout.cpp.
// A field that chooses a measuring channel holds its number 1 to 60, or 0 for none.
// A check slot is 0 until a block comes back from a logger; it is filled when the logger's record is built.

namespace keldra {

inline constexpr int relayRowCount = 10;
inline constexpr int switchingChannelsPerBlock = 5;
inline constexpr int switchingChannelCount = 2 * switchingChannelsPerBlock;
/// The first switching channels drive the logger's own relays, which a ship station cannot use.
inline constexpr int relaySwitchingChannelCount = 2;
inline constexpr int rangeConditionCount = 3;
inline constexpr int dacRowCount = 8;

/// One Modbus relay that the logger switches.
struct RelayRow {
    Int32 Relay_Active;
    FixedText<32> Relay_Name; // an Aktor_Record; "---": none
    Int32 Relay_Interface;    // Interface; -1: not chosen
    ZeroText<16> Relay_IP;
    Int32 Relay_RTU_Address;
    Int32 Relay_Trigger; // switching channel 1 to 10; 0: none, -1: not chosen
    Int32 Relay_TCP_Port;
    Reserved<16> reserved_68;
};

struct HoursMinutesSeconds {
    Int32 Hours;
    Int32 Minutes;
    Int32 Seconds;
};

struct RangeCondition {
    Int32 Channel;
    Int32 On_Outside; // 0: switches on inside the range
    Double Minimum;
    Double Maximum;
};

/// One logic switching channel.
struct OC_Entry {
    Int32 OC_Active;
    Int32 OC_Process_Active;
    HoursMinutesSeconds OC_Start_Time;
    HoursMinutesSeconds OC_End_Time;
    Int32 OC_Cycle_Active;
    HoursMinutesSeconds OC_Cycle_Time;
    HoursMinutesSeconds OC_Pre_Run;
    HoursMinutesSeconds OC_Post_Run;
    Int32 OC_Error_Active;
    Int32 OC_Error_Delay;   // seconds
    Int32 OC_Error_Channel; // 0: all channels
    Int32 OC_Range_Active;
    HoursMinutesSeconds OC_On_Delay;
    HoursMinutesSeconds OC_Off_Delay;
    std::array<RangeCondition, rangeConditionCount> OC_Range;
    ZeroText<20> OC_Text; // the editor keeps it empty
};

struct OcBlock {
    std::array<OC_Entry, switchingChannelsPerBlock> Entries;
    UInt32 Check;
};

/// The eight analogue outputs, as parallel arrays.
struct DacBlock {
    template <typename Field>
    using PerRow = std::array<Field, dacRowCount>;

    Int32 DAC_Option; // "DAC aktiv"
    PerRow<Int32> DAC_Channel;
    PerRow<Int32> DAC_Data_Type; // DacDataType
    PerRow<Double> DAC_Range_1;  // start of the sensor range
    PerRow<Double> DAC_Range_2;  // end of the sensor range
    PerRow<Double> DAC_Range_3;  // start of the output signal
    PerRow<Double> DAC_Range_4;  // end of the output signal

    // From here to DAC_Check: the 90 bytes that are derived from the rows.
    PerRow<UInt8> DAC_Row_On;
    PerRow<UInt8> DAC_Output_Code; // a value of C_DAC_Ausgabeart_Code
    PerRow<UInt8> DAC_Row_Reserved;
    PerRow<Float> DAC_A; // output = A * value + B
    PerRow<Float> DAC_B;
    UInt8 DAC_Mode_Byte; // the station's measuring rate in Hz
    UInt8 DAC_Check;

    Int32 DAC_Mode; // DacMode
    ZeroText<90> reserved_418;
    UInt32 Check;
};

/// Resets all ten switching channels.
void INIT_OC(OcBlock& first, OcBlock& second);
/// Resets the switching channels of the logger's two relays; the others keep their settings.
void Init_Relais_Record(OcBlock& first);

void Init_DAC_Record(DacBlock& block);
/// The sum, modulo 256, of all bytes but the last.
std::uint8_t Build_DM_Checksum(QByteArrayView bytes);
/// Sets `DAC_Row_On`, `DAC_Row_Reserved`, A and B of every row, `DAC_Mode_Byte` and `DAC_Check` from the rows'
/// channels, ranges and output codes and from the station's `Operating_Mode`.
void deriveDacOutputs(DacBlock& block, std::int32_t operatingMode);

} // namespace keldra

#pragma once

#include "model/station_record.h"

// The configuration records that have no block of the same layout in a station. Offsets: config_layouts.cpp.
// The logger counts channels, ports and ship types from 0, with -1 for none; a station counts them from 1.

namespace keldra {

/// The station record: identity, modes, ports, network, wind pairs and ship.
struct SR_Record {
    Int32 Station_Number;
    ZeroText<36> Name; // with its trailing blanks
    Int32 Factory_Definition;
    Int32 Write_Protected;
    UInt32 Config_Time; // UNIX seconds
    Bytes<12> RTC_Password;
    Int32 reserved_64;
    Int32 Ethernet_Power;
    PerComPort<Int32> COM_Power;
    Reserved<40> reserved_96;
    std::array<Int32, comPortCount + 1> Bus_Interval;
    Int32 SDI_Interval;
    Int32 Modbus_TCP_Port;
    Reserved<24> reserved_172;
    Int32 Module_Count;
    Int32 Operating_Mode;
    Int32 Momentary_3s;
    Int32 Average_Minutes;
    Int32 Extreme_Values;
    Int32 reserved_216;
    Int32 reserved_220;
    Int32 reserved_224;
    Int32 Low_Power;
    Int32 Power_On_Seconds;
    std::array<Int32, 3> reserved_236;
    Int32 reserved_248;

    PerComPort<Int32> COM_Baud_Rate;
    PerComPort<Int32> COM_Data_Bits;
    PerComPort<Int32> COM_Stop_Bits;
    PerComPort<Int32> COM_Parity;
    PerComPort<Int32> COM_Norm;
    PerComPort<Int32> COM_Handshake;
    PerComPort<Int32> COM_Protocol;

    ZeroText<16> IP_Address;
    ZeroText<16> Subnet_Mask;
    ZeroText<16> Gateway;
    Int32 SNAP_Port;
    Int32 Logger_UDP_Port;
    Int32 WAN_Mode;
    Int32 NTP_Active;
    ZeroText<64> NTP_Server;
    Int32 NTP_Time_Offset;
    Int32 NTP_Update_Interval;
    Int32 NTP_Time_Offset_2;
    Int32 HTTP_Port;
    ZeroText<16> DNS_1;
    ZeroText<16> DNS_2;
    Int32 Modbus_Server_On;
    Int32 Modbus_Server_Byte_Order;
    Reserved<128> reserved_604;

    std::array<WindPair, windPairCount> Wind_Pairs;

    Int32 Ship_Redundant;
    Int32 Ship_Main_Port;
    Int32 Ship_Second_Port;
    Int32 Ship_Heading;
    Int32 Ship_Speed;
    Int32 Ship_Course;
    Int32 Ship_Function;
    Int32 Ship_PT_Direction;
    Int32 Ship_PT_Speed;
    Int32 Ship_STB_Direction;
    Int32 Ship_STB_Speed;
    Int32 Ship_True_Direction;
    Int32 Ship_True_Speed;
    Int32 Ship_Computer_Active;
    Int32 Ship_PTSTB_Direction;
    Int32 Ship_PTSTB_Speed;
    ZeroText<20> reserved_836;
    Int32 Mode_Option;
    Int32 Ship_Correction_Active;
    Int32 Ship_Type;
    Int32 Ship_ZDA_Clock;
    Int32 Ship_Local_Time;
    Int32 Ship_Vane_Rotation;
    Reserved<32> reserved_880;
    Int32 Ship_Smoothing;
    Int32 Ship_Switch_Requests;
    Double Ship_Switch_Threshold;
    Reserved<92> reserved_928;
    UInt32 Check;
};

/// One channel: its slot in the station together with its sensor's definition.
struct Kanal_Record {
    Int32 Active;
    ZeroText<36> Sensor_Name;
    ZeroText<36> Description; // the sensor's name again, or what the user called a virtual channel
    ZeroText<20> Short_Name;
    ZeroText<8> Unit;
    Int32 Sensor_Type;
    Int32 Decimals;
    Int32 Channel_Type;
    Int32 Min_Valid;
    Reserved<20> reserved_120;

    Int32 Range;
    Int32 Setting;
    Int32 Tolerance_Bits;
    Int32 Calculation_3s;
    Double Bucket_Factor;
    Int32 Scaling;
    Double Signal_Min;
    Double Signal_Max;
    Double Value_Min;
    Double Value_Max;
    Double Factor;
    Double Offset;
    Int32 Polynomial;
    std::array<Double, 6> Coefficient;
    Double Limit_Min;
    Double Limit_Max;
    Int32 Underflow;
    Int32 Overflow;
    Int32 Special_Function;
    Int32 Live_Zero;
    Reserved<12> reserved_300;

    Int32 Interface;
    Int32 Protocol;
    Int32 Value_Index; // the channel's Modbus or SDI-12 entry, or the value's place in a serial protocol
    ZeroText<16> reserved_324;
    Int32 SDI_Data_Type;
    Reserved<36> reserved_344;

    std::array<Int32, formulaInputCount> Formula_Input;
    std::array<Double, formulaInputCount> Formula_Constant;
    Int32 Formula_Code;
    ZeroText<128> Formula_Text;

    Double EMK;
    Int32 Offset_Active;
    Double Offset_B;
    Int32 Processing;
    Int32 Vector_Partner;
    Int32 Wind_Unit;
    Int32 Aux_Choice;
    Double Offset_A;
    Reserved<20> reserved_616;
    UInt32 Check;
};

/// Where and how the logger reads one Modbus channel.
struct Modbus_Entry {
    Int32 Used;
    Int32 Interface;
    ZeroText<16> IP;
    Int32 Address;
    Int32 Port;
    Int32 Register;
    Int32 Data_Type;
    Int32 Endian;
    Int16 Function;
    Int16 Timeout;
    Int32 Divisor;
    Int32 Processing;
    Int32 Index; // its own
};

/// Where and how the logger switches one Modbus relay.
struct Relay_Entry {
    Int32 Used;
    Int32 Interface;
    ZeroText<16> IP;
    Int32 Address;
    Int32 Register;
    Int32 Data_Type;
    Int32 Command;
    Int32 On_Value;
    Int32 Off_Value;
    Int32 Endian;
    Int32 Trigger;
    Int32 Port;
};

/// MB1 to MB3.
struct MB_Record {
    std::array<Modbus_Entry, 17> Entries;
    UInt32 Check;
};

struct MB4_Record {
    std::array<Modbus_Entry, 7> Entries;
    std::array<Relay_Entry, relayRowCount> Relays;
    UInt32 Check;
};

/// Where the logger finds one SDI-12 channel.
struct SDI_Entry {
    Int32 Used;
    ZeroText<4> Address; // one character
    Reserved<4> reserved_8;
    Int32 Data_Type;
    Int32 Value_Position;
    Int32 Min_Position;
    Int32 Max_Position;
    Int32 Processing;
    Int32 Index; // its own
};

struct SDI_Record {
    std::array<SDI_Entry, 28> Entries;
    ZeroText<12> reserved_1008;
    UInt32 Check;
};

struct NB_Lookup {
    Int32 Last;
    LookupTable Table;
};

/// The names of the Modbus relays, and the look-up tables.
struct NB_Record {
    std::array<FixedText<32>, relayRowCount> Relay_Name;
    std::array<Int32, relayRowCount> Relay_Factory;
    std::array<NB_Lookup, lookupTableCount> Lookups;
    Reserved<172> reserved_848;
    UInt32 Check;
};

/// The record of a free channel, without its check value.
void Init_Kanal_Record(Kanal_Record& record);
/// Records whose entries are all unused, without their check values.
void Init_Modbus_Record(MB_Record& mb1, MB_Record& mb2, MB_Record& mb3, MB4_Record& mb4);
void Init_SDI12_Record(SDI_Record& sdi1, SDI_Record& sdi2);

} // namespace keldra

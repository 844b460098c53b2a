#pragma once

#include "platform/fields.h"

namespace keldra {

inline constexpr int coefficientCount = 6;

/// A sensor definition, as stored in the sensor library and in exchange files. Offsets: library_layout.cpp.
struct Sensor_Record {
    FixedText<32> Sensor_Name;     // the key
    Int32 Sensor_Factory;          // 1: factory definition
    FixedText<20> Sensor_Document; // name of the PDF data sheet
    FixedText<32> Sensor_Description;
    FixedText<16> Sensor_Short_Name;
    FixedText<8> Sensor_Unit;
    Int32 Sensor_Wind_Unit; // WindUnit
    Int32 Sensor_Decimals;
    Int32 Sensor_Type;      // SensorType
    Int32 Sensor_Min_Valid; // per cent of valid values that an average needs
    ZeroText<20> reserved_128;
    Int32 Sensor_Channel_Type; // ChannelKind

    Int32 Sensor_Range;   // AnalogRange or DigitalRange
    Int32 Sensor_Setting; // not edited; goes to Kanal_Sensor_Setting
    Int32 Sensor_Tolerance_Bits;
    Int32 Sensor_3s_Calculation;
    Double Sensor_Bucket_Factor;
    Int32 Sensor_Scaling; // Scaling
    Double Sensor_Signal_Min;
    Double Sensor_Signal_Max;
    Double Sensor_Value_Min;
    Double Sensor_Value_Max;
    Double Sensor_Factor; // value = factor * signal + offset
    Double Sensor_Offset;
    Int32 Sensor_Polynomial; // degree
    std::array<Double, coefficientCount> Sensor_Coefficient;
    Double Sensor_Limit_Min;
    Double Sensor_Limit_Max;
    Int32 Sensor_Underflow;        // index into C_Mini_Text
    Int32 Sensor_Overflow;         // index into C_Maxi_Text
    Int32 Sensor_Special_Function; // index into C_Sonderfunktion
    Int32 Sensor_Live_Zero;        // 1: a 4-20 mA signal
    ZeroText<12> reserved_312;
    Int32 reserved_324;
    ZeroText<4> reserved_328;
    Int32 reserved_332;

    Int32 Sensor_MB_Register;
    Int32 Sensor_MB_Data_Type;
    Int32 Sensor_MB_Endian;
    Int16 Sensor_MB_Function; // Modbus function code 1 to 4; 0: none
    Int16 Sensor_MB_Timeout;  // in steps of 250 ms
    Int32 Sensor_MB_Divisor;

    Int32 Sensor_SDI_Data_Type; // SdiDataType
    Int32 Sensor_SDI_Value_Position;
    Int32 Sensor_SDI_Min_Position;
    Int32 Sensor_SDI_Max_Position;
    Int32 Sensor_Bus_Processing; // position in the processing list of the Modbus or SDI-12 page

    Int32 Sensor_Protocol;       // Protocol
    Int32 Sensor_Protocol_Value; // second index into C_Protokoll_Werte
    Int32 Sensor_Formula_Code;   // Formula
    Int32 Sensor_Processing;     // Processing
    Int32 Sensor_My_Sensors;     // not 0: ticked in "My Sensors Only"
    Int32 Sensor_Maker_Only;     // "KELDRA Only"
    ZeroText<112> reserved_400;
};

/// A sensor definition in the older exchange format (".SEN"). Offsets: library_layout.cpp.
struct Sensor_Record_II {
    FixedText<32> Sensor_Name;
    Int32 Sensor_Factory;
    FixedText<20> Sensor_Document;
    FixedText<32> Sensor_Description;
    FixedText<16> Sensor_Short_Name;
    FixedText<8> Sensor_Unit;
    Int32 Sensor_Wind_Unit;
    Int32 Sensor_Decimals;
    Int32 Sensor_Type;
    Int32 Sensor_Channel_Type; // in the older numbering
    Int32 Sensor_Range;
    Int32 Sensor_Setting;
    Int32 reserved_136;
    Int32 Sensor_Tolerance_Bits;
    Int32 Sensor_3s_Calculation;
    Double Sensor_Bucket_Factor;
    Int32 Sensor_Scaling; // in the older numbering
    Int32 reserved_160;
    Double Sensor_Signal_Min;
    Double Sensor_Signal_Max;
    Double Sensor_Value_Min;
    Double Sensor_Value_Max;
    Double Sensor_Factor;
    Double Sensor_Offset;
    Int32 Sensor_Polynomial;
    std::array<Double, coefficientCount> Sensor_Coefficient;
    Double Sensor_Limit_Min;
    Double Sensor_Limit_Max;
    Int32 Sensor_Underflow;
    Int32 Sensor_Overflow;
    Int32 Sensor_Special_Function;
    Int32 Sensor_Protocol; // in the older numbering
    Int32 Sensor_Protocol_Value;
    Int32 Sensor_Formula_Code;
    Int32 Sensor_Processing;
    Reserved<32> reserved_308;
};

/// These store the defaults and leave every other byte alone; `Sensor_Record sensor;` starts as zero bytes.
void Init_Sensor(Sensor_Record& sensor);
void Init_Sensor_II(Sensor_Record_II& sensor);

/// Sets `Sensor_Factor` and `Sensor_Offset` to the straight line through the signal and value limits.
void deriveLinearScaling(Sensor_Record& sensor);
/// Sets `Sensor_Live_Zero` from the measuring range and the signal minimum.
void deriveLiveZero(Sensor_Record& sensor);

} // namespace keldra

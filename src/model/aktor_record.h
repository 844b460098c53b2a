#pragma once

#include "platform/fields.h"

namespace keldra {

/// A Modbus relay definition, as stored in the relay library. Offsets: library_layout.cpp.
struct Aktor_Record {
    FixedText<32> Aktor_Name; // the key
    Int32 Aktor_Factory;      // 1: factory definition
    FixedText<160> Aktor_Info;
    Int32 reserved_196; // the row's RTU address in a definition that came from a logger
    Int32 Aktor_Register;
    Int32 Aktor_Data_Type;
    Int32 Aktor_Endian;
    Int32 Aktor_Command; // Modbus function code, from 5
    Int32 Aktor_On_Value;
    Int32 Aktor_Off_Value;
    Reserved<32> reserved_224;
};

/// Stores the defaults and leaves every other byte alone; `Aktor_Record relay;` starts as zero bytes.
void Init_Aktor(Aktor_Record& relay);

} // namespace keldra

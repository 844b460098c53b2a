#pragma once

#include "platform/fields.h"

namespace keldra {

/// The settings of a ship station. Offsets: block_layout.cpp.
/// Headings, courses, directions and speeds choose a measuring channel: its number 1 to 60, or 0 for none.
struct ShipBlock {
    Int32 Ship_Redundant;   // there is a second board computer
    Int32 Ship_Main_Port;   // n: COMn, 0: none
    Int32 Ship_Second_Port; // likewise
    Int32 Ship_Heading;
    Int32 Ship_Speed;
    Int32 Ship_Course;
    Int32 Ship_Function; // ShipFunction
    Int32 Ship_PT_Direction;
    Int32 Ship_PT_Speed;
    Int32 Ship_STB_Direction;
    Int32 Ship_STB_Speed;
    Int32 Ship_True_Direction;
    Int32 Ship_True_Speed;
    Int32 Ship_Computer_Active;
    Int32 Ship_PTSTB_Direction;
    Int32 Ship_PTSTB_Speed;
    ZeroText<20> reserved_64; // travels to and from the logger
    Int32 Ship_Correction_Active;
    Int32 Ship_Type;
    Int32 Ship_ZDA_Clock;  // set the logger's clock from ZDA sentences
    Int32 Ship_Local_Time; // 0: UTC
    Int32 Ship_Vane_Rotation;
    Reserved<32> reserved_104;
    Int32 Ship_Smoothing;         // number of elements, 2 to 20
    Int32 Ship_Switch_Requests;   // 2 to 20
    Double Ship_Switch_Threshold; // knots
    Reserved<92> reserved_152;
};

void Init_Schiff_Record(ShipBlock& block);

} // namespace keldra

/*
 * Pins the byte layout of the current sensor record, the older sensor record and the relay record
 * at compile time, and adds nothing to the running program. A field that is moved, widened or
 * removed shifts the offsets behind it, and the build fails at the assertions that no longer hold.
 * They see only positions and total sizes, so a field that keeps its place and width but changes
 * its type or meaning passes unnoticed.
 */
#include "model/aktor_record.h"
#include "model/sensor_record.h"

// Where each field lies in a stored sensor or relay definition.

namespace keldra {

// Exchange files hold records back to back, so the size is also the step between them: the third
// sensor begins at byte 2 * 512 = 1024.
static_assert(Record<Sensor_Record> && sizeof(Sensor_Record) == 512);
static_assert(offsetof(Sensor_Record, Sensor_Name) == 0);
static_assert(offsetof(Sensor_Record, Sensor_Factory) == 32);
// The distance to the next offset is the room a field has: 56 - 36 = 20 bytes here, and 88 - 56 =
// 32 for the description.
static_assert(offsetof(Sensor_Record, Sensor_Document) == 36);
static_assert(offsetof(Sensor_Record, Sensor_Description) == 56);
static_assert(offsetof(Sensor_Record, Sensor_Short_Name) == 88);
static_assert(offsetof(Sensor_Record, Sensor_Unit) == 104);
static_assert(offsetof(Sensor_Record, Sensor_Wind_Unit) == 112);
static_assert(offsetof(Sensor_Record, Sensor_Decimals) == 116);
static_assert(offsetof(Sensor_Record, Sensor_Type) == 120);
static_assert(offsetof(Sensor_Record, Sensor_Min_Valid) == 124);
// A reserved field bears its offset in its name, so moving its start means renaming it too. This
// one fills the 20 bytes up to 148.
static_assert(offsetof(Sensor_Record, reserved_128) == 128);
static_assert(offsetof(Sensor_Record, Sensor_Channel_Type) == 148);
static_assert(offsetof(Sensor_Record, Sensor_Range) == 152);
static_assert(offsetof(Sensor_Record, Sensor_Setting) == 156);
static_assert(offsetof(Sensor_Record, Sensor_Tolerance_Bits) == 160);
static_assert(offsetof(Sensor_Record, Sensor_3s_Calculation) == 164);
static_assert(offsetof(Sensor_Record, Sensor_Bucket_Factor) == 168);
static_assert(offsetof(Sensor_Record, Sensor_Scaling) == 176);
// The eight-byte slots from here on start at offsets such as 180 and 188, which are no multiples
// of eight. A double aligned to eight would slip to 184 and push the rest along, so the field
// types must do without that alignment.
static_assert(offsetof(Sensor_Record, Sensor_Signal_Min) == 180);
static_assert(offsetof(Sensor_Record, Sensor_Signal_Max) == 188);
static_assert(offsetof(Sensor_Record, Sensor_Value_Min) == 196);
static_assert(offsetof(Sensor_Record, Sensor_Value_Max) == 204);
static_assert(offsetof(Sensor_Record, Sensor_Factor) == 212);
static_assert(offsetof(Sensor_Record, Sensor_Offset) == 220);
static_assert(offsetof(Sensor_Record, Sensor_Polynomial) == 228);
// Takes the 48 bytes up to 280, the room of six eight-byte values.
static_assert(offsetof(Sensor_Record, Sensor_Coefficient) == 232);
static_assert(offsetof(Sensor_Record, Sensor_Limit_Min) == 280);
static_assert(offsetof(Sensor_Record, Sensor_Limit_Max) == 288);
static_assert(offsetof(Sensor_Record, Sensor_Underflow) == 296);
static_assert(offsetof(Sensor_Record, Sensor_Overflow) == 300);
static_assert(offsetof(Sensor_Record, Sensor_Special_Function) == 304);
static_assert(offsetof(Sensor_Record, Sensor_Live_Zero) == 308);
static_assert(offsetof(Sensor_Record, reserved_312) == 312);
static_assert(offsetof(Sensor_Record, reserved_324) == 324);
static_assert(offsetof(Sensor_Record, reserved_328) == 328);
static_assert(offsetof(Sensor_Record, reserved_332) == 332);
static_assert(offsetof(Sensor_Record, Sensor_MB_Register) == 336);
static_assert(offsetof(Sensor_Record, Sensor_MB_Data_Type) == 340);
static_assert(offsetof(Sensor_Record, Sensor_MB_Endian) == 344);
// Function and timeout have two bytes each, 348 to 350 to 352; widening either would move the
// divisor and all that follows.
static_assert(offsetof(Sensor_Record, Sensor_MB_Function) == 348);
static_assert(offsetof(Sensor_Record, Sensor_MB_Timeout) == 350);
static_assert(offsetof(Sensor_Record, Sensor_MB_Divisor) == 352);
static_assert(offsetof(Sensor_Record, Sensor_SDI_Data_Type) == 356);
static_assert(offsetof(Sensor_Record, Sensor_SDI_Value_Position) == 360);
static_assert(offsetof(Sensor_Record, Sensor_SDI_Min_Position) == 364);
static_assert(offsetof(Sensor_Record, Sensor_SDI_Max_Position) == 368);
static_assert(offsetof(Sensor_Record, Sensor_Bus_Processing) == 372);
static_assert(offsetof(Sensor_Record, Sensor_Protocol) == 376);
static_assert(offsetof(Sensor_Record, Sensor_Protocol_Value) == 380);
static_assert(offsetof(Sensor_Record, Sensor_Formula_Code) == 384);
static_assert(offsetof(Sensor_Record, Sensor_Processing) == 388);
static_assert(offsetof(Sensor_Record, Sensor_My_Sensors) == 392);
static_assert(offsetof(Sensor_Record, Sensor_Maker_Only) == 396);
// No offset follows these last 112 bytes, so only the size assertion above notices when their
// length changes.
static_assert(offsetof(Sensor_Record, reserved_400) == 400);

// The older format has a shorter step: its third record begins at byte 2 * 340 = 680.
static_assert(Record<Sensor_Record_II> && sizeof(Sensor_Record_II) == 340);
static_assert(offsetof(Sensor_Record_II, Sensor_Name) == 0);
static_assert(offsetof(Sensor_Record_II, Sensor_Factory) == 32);
static_assert(offsetof(Sensor_Record_II, Sensor_Document) == 36);
static_assert(offsetof(Sensor_Record_II, Sensor_Description) == 56);
static_assert(offsetof(Sensor_Record_II, Sensor_Short_Name) == 88);
static_assert(offsetof(Sensor_Record_II, Sensor_Unit) == 104);
static_assert(offsetof(Sensor_Record_II, Sensor_Wind_Unit) == 112);
static_assert(offsetof(Sensor_Record_II, Sensor_Decimals) == 116);
static_assert(offsetof(Sensor_Record_II, Sensor_Type) == 120);
// Here the two sensor formats part. The older one has neither Sensor_Min_Valid nor the 20 reserved
// bytes after it, so 148 becomes 148 - 4 - 20 = 124, and a plain byte copy between them could
// cover the first 124 bytes at most.
static_assert(offsetof(Sensor_Record_II, Sensor_Channel_Type) == 124);
static_assert(offsetof(Sensor_Record_II, Sensor_Range) == 128);
static_assert(offsetof(Sensor_Record_II, Sensor_Setting) == 132);
// Four bytes that the current format does not have here, which narrows the distance between the
// two from 24 to 20: 160 there is 140 here.
static_assert(offsetof(Sensor_Record_II, reserved_136) == 136);
static_assert(offsetof(Sensor_Record_II, Sensor_Tolerance_Bits) == 140);
static_assert(offsetof(Sensor_Record_II, Sensor_3s_Calculation) == 144);
static_assert(offsetof(Sensor_Record_II, Sensor_Bucket_Factor) == 148);
static_assert(offsetof(Sensor_Record_II, Sensor_Scaling) == 156);
// Four more such bytes. From Sensor_Signal_Min to Sensor_Special_Function a field lies 16 bytes
// lower than in the current record, as 180 against 164 and 304 against 288.
static_assert(offsetof(Sensor_Record_II, reserved_160) == 160);
static_assert(offsetof(Sensor_Record_II, Sensor_Signal_Min) == 164);
static_assert(offsetof(Sensor_Record_II, Sensor_Signal_Max) == 172);
static_assert(offsetof(Sensor_Record_II, Sensor_Value_Min) == 180);
static_assert(offsetof(Sensor_Record_II, Sensor_Value_Max) == 188);
static_assert(offsetof(Sensor_Record_II, Sensor_Factor) == 196);
static_assert(offsetof(Sensor_Record_II, Sensor_Offset) == 204);
static_assert(offsetof(Sensor_Record_II, Sensor_Polynomial) == 212);
static_assert(offsetof(Sensor_Record_II, Sensor_Coefficient) == 216);
static_assert(offsetof(Sensor_Record_II, Sensor_Limit_Min) == 264);
static_assert(offsetof(Sensor_Record_II, Sensor_Limit_Max) == 272);
static_assert(offsetof(Sensor_Record_II, Sensor_Underflow) == 280);
static_assert(offsetof(Sensor_Record_II, Sensor_Overflow) == 284);
static_assert(offsetof(Sensor_Record_II, Sensor_Special_Function) == 288);
// Follows the special function directly; the current record has the live zero, Modbus and SDI
// fields in between, and its protocol at 376.
static_assert(offsetof(Sensor_Record_II, Sensor_Protocol) == 292);
static_assert(offsetof(Sensor_Record_II, Sensor_Protocol_Value) == 296);
static_assert(offsetof(Sensor_Record_II, Sensor_Formula_Code) == 300);
static_assert(offsetof(Sensor_Record_II, Sensor_Processing) == 304);
static_assert(offsetof(Sensor_Record_II, reserved_308) == 308);

// The name has 32 bytes, the same width as Relay_Name in a station's RelayRow, which refers to a
// relay by it.
static_assert(Record<Aktor_Record> && sizeof(Aktor_Record) == 256);
static_assert(offsetof(Aktor_Record, Aktor_Name) == 0);
static_assert(offsetof(Aktor_Record, Aktor_Factory) == 32);
static_assert(offsetof(Aktor_Record, Aktor_Info) == 36);
// Fills the four bytes between the end of the 160-byte info text and the register at 200.
static_assert(offsetof(Aktor_Record, reserved_196) == 196);
static_assert(offsetof(Aktor_Record, Aktor_Register) == 200);
static_assert(offsetof(Aktor_Record, Aktor_Data_Type) == 204);
static_assert(offsetof(Aktor_Record, Aktor_Endian) == 208);
static_assert(offsetof(Aktor_Record, Aktor_Command) == 212);
static_assert(offsetof(Aktor_Record, Aktor_On_Value) == 216);
static_assert(offsetof(Aktor_Record, Aktor_Off_Value) == 220);
static_assert(offsetof(Aktor_Record, reserved_224) == 224);

} // namespace keldra

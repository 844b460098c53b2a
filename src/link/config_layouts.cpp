#include "link/config_layouts.h"

// Where each field lies in a logger's record. The records laid out as a station block: block_layout.cpp.

namespace keldra {

static_assert(Record<SR_Record> && sizeof(SR_Record) == 1024);
static_assert(offsetof(SR_Record, Station_Number) == 0);
static_assert(offsetof(SR_Record, Name) == 4);
static_assert(offsetof(SR_Record, Factory_Definition) == 40);
static_assert(offsetof(SR_Record, Write_Protected) == 44);
static_assert(offsetof(SR_Record, Config_Time) == 48);
static_assert(offsetof(SR_Record, RTC_Password) == 52);
static_assert(offsetof(SR_Record, reserved_64) == 64);
static_assert(offsetof(SR_Record, Ethernet_Power) == 68);
static_assert(offsetof(SR_Record, COM_Power) == 72);
static_assert(offsetof(SR_Record, reserved_96) == 96);
static_assert(offsetof(SR_Record, Bus_Interval) == 136);
static_assert(offsetof(SR_Record, SDI_Interval) == 164);
static_assert(offsetof(SR_Record, Modbus_TCP_Port) == 168);
static_assert(offsetof(SR_Record, reserved_172) == 172);
static_assert(offsetof(SR_Record, Module_Count) == 196);
static_assert(offsetof(SR_Record, Operating_Mode) == 200);
static_assert(offsetof(SR_Record, Momentary_3s) == 204);
static_assert(offsetof(SR_Record, Average_Minutes) == 208);
static_assert(offsetof(SR_Record, Extreme_Values) == 212);
static_assert(offsetof(SR_Record, reserved_216) == 216);
static_assert(offsetof(SR_Record, reserved_220) == 220);
static_assert(offsetof(SR_Record, reserved_224) == 224);
static_assert(offsetof(SR_Record, Low_Power) == 228);
static_assert(offsetof(SR_Record, Power_On_Seconds) == 232);
static_assert(offsetof(SR_Record, reserved_236) == 236);
static_assert(offsetof(SR_Record, reserved_248) == 248);
static_assert(offsetof(SR_Record, COM_Baud_Rate) == 252);
static_assert(offsetof(SR_Record, COM_Data_Bits) == 276);
static_assert(offsetof(SR_Record, COM_Stop_Bits) == 300);
static_assert(offsetof(SR_Record, COM_Parity) == 324);
static_assert(offsetof(SR_Record, COM_Norm) == 348);
static_assert(offsetof(SR_Record, COM_Handshake) == 372);
static_assert(offsetof(SR_Record, COM_Protocol) == 396);
static_assert(offsetof(SR_Record, IP_Address) == 420);
static_assert(offsetof(SR_Record, Subnet_Mask) == 436);
static_assert(offsetof(SR_Record, Gateway) == 452);
static_assert(offsetof(SR_Record, SNAP_Port) == 468);
static_assert(offsetof(SR_Record, Logger_UDP_Port) == 472);
static_assert(offsetof(SR_Record, WAN_Mode) == 476);
static_assert(offsetof(SR_Record, NTP_Active) == 480);
static_assert(offsetof(SR_Record, NTP_Server) == 484);
static_assert(offsetof(SR_Record, NTP_Time_Offset) == 548);
static_assert(offsetof(SR_Record, NTP_Update_Interval) == 552);
static_assert(offsetof(SR_Record, NTP_Time_Offset_2) == 556);
static_assert(offsetof(SR_Record, HTTP_Port) == 560);
static_assert(offsetof(SR_Record, DNS_1) == 564);
static_assert(offsetof(SR_Record, DNS_2) == 580);
static_assert(offsetof(SR_Record, Modbus_Server_On) == 596);
static_assert(offsetof(SR_Record, Modbus_Server_Byte_Order) == 600);
static_assert(offsetof(SR_Record, reserved_604) == 604);
static_assert(offsetof(SR_Record, Wind_Pairs) == 732);
static_assert(offsetof(SR_Record, Ship_Redundant) == 772);
static_assert(offsetof(SR_Record, Ship_Main_Port) == 776);
static_assert(offsetof(SR_Record, Ship_Second_Port) == 780);
static_assert(offsetof(SR_Record, Ship_Heading) == 784);
static_assert(offsetof(SR_Record, Ship_Speed) == 788);
static_assert(offsetof(SR_Record, Ship_Course) == 792);
static_assert(offsetof(SR_Record, Ship_Function) == 796);
static_assert(offsetof(SR_Record, Ship_PT_Direction) == 800);
static_assert(offsetof(SR_Record, Ship_PT_Speed) == 804);
static_assert(offsetof(SR_Record, Ship_STB_Direction) == 808);
static_assert(offsetof(SR_Record, Ship_STB_Speed) == 812);
static_assert(offsetof(SR_Record, Ship_True_Direction) == 816);
static_assert(offsetof(SR_Record, Ship_True_Speed) == 820);
static_assert(offsetof(SR_Record, Ship_Computer_Active) == 824);
static_assert(offsetof(SR_Record, Ship_PTSTB_Direction) == 828);
static_assert(offsetof(SR_Record, Ship_PTSTB_Speed) == 832);
static_assert(offsetof(SR_Record, reserved_836) == 836);
static_assert(offsetof(SR_Record, Mode_Option) == 856);
static_assert(offsetof(SR_Record, Ship_Correction_Active) == 860);
static_assert(offsetof(SR_Record, Ship_Type) == 864);
static_assert(offsetof(SR_Record, Ship_ZDA_Clock) == 868);
static_assert(offsetof(SR_Record, Ship_Local_Time) == 872);
static_assert(offsetof(SR_Record, Ship_Vane_Rotation) == 876);
static_assert(offsetof(SR_Record, reserved_880) == 880);
static_assert(offsetof(SR_Record, Ship_Smoothing) == 912);
static_assert(offsetof(SR_Record, Ship_Switch_Requests) == 916);
static_assert(offsetof(SR_Record, Ship_Switch_Threshold) == 920);
static_assert(offsetof(SR_Record, reserved_928) == 928);
static_assert(offsetof(SR_Record, Check) == 1020);

static_assert(Record<Kanal_Record> && sizeof(Kanal_Record) == 640);
static_assert(offsetof(Kanal_Record, Active) == 0);
static_assert(offsetof(Kanal_Record, Sensor_Name) == 4);
static_assert(offsetof(Kanal_Record, Description) == 40);
static_assert(offsetof(Kanal_Record, Short_Name) == 76);
static_assert(offsetof(Kanal_Record, Unit) == 96);
static_assert(offsetof(Kanal_Record, Sensor_Type) == 104);
static_assert(offsetof(Kanal_Record, Decimals) == 108);
static_assert(offsetof(Kanal_Record, Channel_Type) == 112);
static_assert(offsetof(Kanal_Record, Min_Valid) == 116);
static_assert(offsetof(Kanal_Record, reserved_120) == 120);
static_assert(offsetof(Kanal_Record, Range) == 140);
static_assert(offsetof(Kanal_Record, Setting) == 144);
static_assert(offsetof(Kanal_Record, Tolerance_Bits) == 148);
static_assert(offsetof(Kanal_Record, Calculation_3s) == 152);
static_assert(offsetof(Kanal_Record, Bucket_Factor) == 156);
static_assert(offsetof(Kanal_Record, Scaling) == 164);
static_assert(offsetof(Kanal_Record, Signal_Min) == 168);
static_assert(offsetof(Kanal_Record, Signal_Max) == 176);
static_assert(offsetof(Kanal_Record, Value_Min) == 184);
static_assert(offsetof(Kanal_Record, Value_Max) == 192);
static_assert(offsetof(Kanal_Record, Factor) == 200);
static_assert(offsetof(Kanal_Record, Offset) == 208);
static_assert(offsetof(Kanal_Record, Polynomial) == 216);
static_assert(offsetof(Kanal_Record, Coefficient) == 220);
static_assert(offsetof(Kanal_Record, Limit_Min) == 268);
static_assert(offsetof(Kanal_Record, Limit_Max) == 276);
static_assert(offsetof(Kanal_Record, Underflow) == 284);
static_assert(offsetof(Kanal_Record, Overflow) == 288);
static_assert(offsetof(Kanal_Record, Special_Function) == 292);
static_assert(offsetof(Kanal_Record, Live_Zero) == 296);
static_assert(offsetof(Kanal_Record, reserved_300) == 300);
static_assert(offsetof(Kanal_Record, Interface) == 312);
static_assert(offsetof(Kanal_Record, Protocol) == 316);
static_assert(offsetof(Kanal_Record, Value_Index) == 320);
static_assert(offsetof(Kanal_Record, reserved_324) == 324);
static_assert(offsetof(Kanal_Record, SDI_Data_Type) == 340);
static_assert(offsetof(Kanal_Record, reserved_344) == 344);
static_assert(offsetof(Kanal_Record, Formula_Input) == 380);
static_assert(offsetof(Kanal_Record, Formula_Constant) == 400);
static_assert(offsetof(Kanal_Record, Formula_Code) == 440);
static_assert(offsetof(Kanal_Record, Formula_Text) == 444);
static_assert(offsetof(Kanal_Record, EMK) == 572);
static_assert(offsetof(Kanal_Record, Offset_Active) == 580);
static_assert(offsetof(Kanal_Record, Offset_B) == 584);
static_assert(offsetof(Kanal_Record, Processing) == 592);
static_assert(offsetof(Kanal_Record, Vector_Partner) == 596);
static_assert(offsetof(Kanal_Record, Wind_Unit) == 600);
static_assert(offsetof(Kanal_Record, Aux_Choice) == 604);
static_assert(offsetof(Kanal_Record, Offset_A) == 608);
static_assert(offsetof(Kanal_Record, reserved_616) == 616);
static_assert(offsetof(Kanal_Record, Check) == 636);

static_assert(Record<Modbus_Entry> && sizeof(Modbus_Entry) == 60);
static_assert(offsetof(Modbus_Entry, Used) == 0);
static_assert(offsetof(Modbus_Entry, Interface) == 4);
static_assert(offsetof(Modbus_Entry, IP) == 8);
static_assert(offsetof(Modbus_Entry, Address) == 24);
static_assert(offsetof(Modbus_Entry, Port) == 28);
static_assert(offsetof(Modbus_Entry, Register) == 32);
static_assert(offsetof(Modbus_Entry, Data_Type) == 36);
static_assert(offsetof(Modbus_Entry, Endian) == 40);
static_assert(offsetof(Modbus_Entry, Function) == 44);
static_assert(offsetof(Modbus_Entry, Timeout) == 46);
static_assert(offsetof(Modbus_Entry, Divisor) == 48);
static_assert(offsetof(Modbus_Entry, Processing) == 52);
static_assert(offsetof(Modbus_Entry, Index) == 56);

static_assert(Record<Relay_Entry> && sizeof(Relay_Entry) == 60);
static_assert(offsetof(Relay_Entry, Used) == 0);
static_assert(offsetof(Relay_Entry, Interface) == 4);
static_assert(offsetof(Relay_Entry, IP) == 8);
static_assert(offsetof(Relay_Entry, Address) == 24);
static_assert(offsetof(Relay_Entry, Register) == 28);
static_assert(offsetof(Relay_Entry, Data_Type) == 32);
static_assert(offsetof(Relay_Entry, Command) == 36);
static_assert(offsetof(Relay_Entry, On_Value) == 40);
static_assert(offsetof(Relay_Entry, Off_Value) == 44);
static_assert(offsetof(Relay_Entry, Endian) == 48);
static_assert(offsetof(Relay_Entry, Trigger) == 52);
static_assert(offsetof(Relay_Entry, Port) == 56);

static_assert(Record<MB_Record> && sizeof(MB_Record) == 1024);
static_assert(offsetof(MB_Record, Entries) == 0);
static_assert(offsetof(MB_Record, Check) == 1020);
static_assert(Record<MB4_Record> && sizeof(MB4_Record) == 1024);
static_assert(offsetof(MB4_Record, Entries) == 0);
static_assert(offsetof(MB4_Record, Relays) == 420);
static_assert(offsetof(MB4_Record, Check) == 1020);

static_assert(Record<SDI_Entry> && sizeof(SDI_Entry) == 36);
static_assert(offsetof(SDI_Entry, Used) == 0);
static_assert(offsetof(SDI_Entry, Address) == 4);
static_assert(offsetof(SDI_Entry, reserved_8) == 8);
static_assert(offsetof(SDI_Entry, Data_Type) == 12);
static_assert(offsetof(SDI_Entry, Value_Position) == 16);
static_assert(offsetof(SDI_Entry, Min_Position) == 20);
static_assert(offsetof(SDI_Entry, Max_Position) == 24);
static_assert(offsetof(SDI_Entry, Processing) == 28);
static_assert(offsetof(SDI_Entry, Index) == 32);
static_assert(Record<SDI_Record> && sizeof(SDI_Record) == 1024);
static_assert(offsetof(SDI_Record, Entries) == 0);
static_assert(offsetof(SDI_Record, reserved_1008) == 1008);
static_assert(offsetof(SDI_Record, Check) == 1020);

static_assert(Record<NB_Lookup> && sizeof(NB_Lookup) == 244);
static_assert(offsetof(NB_Lookup, Last) == 0);
static_assert(offsetof(NB_Lookup, Table) == 4);
static_assert(Record<NB_Record> && sizeof(NB_Record) == 1024);
static_assert(offsetof(NB_Record, Relay_Name) == 0);
static_assert(offsetof(NB_Record, Relay_Factory) == 320);
static_assert(offsetof(NB_Record, Lookups) == 360);
static_assert(offsetof(NB_Record, reserved_848) == 848);
static_assert(offsetof(NB_Record, Check) == 1020);

namespace {

Modbus_Entry unusedModbusEntry() {
    Modbus_Entry entry{.Port = standardModbusPort, .Timeout = 5, .Divisor = 1};
    entry.IP = noIpAddress;
    return entry;
}

Relay_Entry unusedRelayEntry() {
    Relay_Entry entry{.Interface = -1, .Command = -1, .On_Value = 255, .Trigger = -1, .Port = standardModbusPort};
    entry.IP = noIpAddress;
    return entry;
}

} // namespace

void Init_Kanal_Record(Kanal_Record& record) {
    record = {};
    record.Min_Valid = 80;
    record.Bucket_Factor = 0.1f; // with a double's 0.1, every logger would take its free channels for changed
    record.Factor = 1;
    record.reserved_324 = noIpAddress;
    record.Formula_Input.fill(-1);
    record.Vector_Partner = -1;
    record.Offset_A = 1;
}

void Init_Modbus_Record(MB_Record& mb1, MB_Record& mb2, MB_Record& mb3, MB4_Record& mb4) {
    mb1 = {};
    mb1.Entries.fill(unusedModbusEntry());
    mb2 = mb3 = mb1;
    mb4 = {};
    mb4.Entries.fill(unusedModbusEntry());
    mb4.Relays.fill(unusedRelayEntry());
}

void Init_SDI12_Record(SDI_Record& sdi1, SDI_Record& sdi2) {
    SDI_Entry unused;
    unused.Address = "0";
    sdi1 = {};
    sdi1.Entries.fill(unused);
    sdi2 = sdi1;
}

} // namespace keldra

#include "link/config_layouts.h"

namespace keldra {

static_assert(Record<SR_Record> && sizeof(SR_Record) == 1024);
static_assert(offsetof(SR_Record, Name) == 4);
static_assert(offsetof(SR_Record, Factory_Definition) == 40);
static_assert(offsetof(SR_Record, Config_Time) == 48);
static_assert(offsetof(SR_Record, RTC_Password) == 52);
static_assert(offsetof(SR_Record, COM_Power) == 72);
static_assert(offsetof(SR_Record, Bus_Interval) == 136);
static_assert(offsetof(SR_Record, Modbus_TCP_Port) == 168);
static_assert(offsetof(SR_Record, Module_Count) == 196);
static_assert(offsetof(SR_Record, Average_Minutes) == 208);
static_assert(offsetof(SR_Record, Low_Power) == 228);
static_assert(offsetof(SR_Record, COM_Baud_Rate) == 252);
static_assert(offsetof(SR_Record, COM_Protocol) == 396);
static_assert(offsetof(SR_Record, IP_Address) == 420);
static_assert(offsetof(SR_Record, SNAP_Port) == 468);
static_assert(offsetof(SR_Record, NTP_Server) == 484);
static_assert(offsetof(SR_Record, DNS_1) == 564);
static_assert(offsetof(SR_Record, Modbus_Server_On) == 596);
static_assert(offsetof(SR_Record, Wind_Pairs) == 732);
static_assert(offsetof(SR_Record, Ship_Redundant) == 772);
static_assert(offsetof(SR_Record, Mode_Option) == 856);
static_assert(offsetof(SR_Record, Ship_Smoothing) == 912);

static_assert(Record<Kanal_Record> && sizeof(Kanal_Record) == 640);
static_assert(offsetof(Kanal_Record, Description) == 40);
static_assert(offsetof(Kanal_Record, Short_Name) == 76);
static_assert(offsetof(Kanal_Record, Sensor_Type) == 104);
static_assert(offsetof(Kanal_Record, Range) == 140);
static_assert(offsetof(Kanal_Record, Bucket_Factor) == 156);
static_assert(offsetof(Kanal_Record, Factor) == 200);
static_assert(offsetof(Kanal_Record, Limit_Min) == 268);
static_assert(offsetof(Kanal_Record, Interface) == 312);
static_assert(offsetof(Kanal_Record, SDI_Data_Type) == 340);
static_assert(offsetof(Kanal_Record, Formula_Input) == 380);
static_assert(offsetof(Kanal_Record, Formula_Text) == 444);
static_assert(offsetof(Kanal_Record, EMK) == 572);
static_assert(offsetof(Kanal_Record, Offset_A) == 608);

static_assert(Record<Modbus_Entry> && sizeof(Modbus_Entry) == 60);
static_assert(offsetof(Modbus_Entry, Address) == 24);
static_assert(offsetof(Modbus_Entry, Function) == 44);

static_assert(Record<Relay_Entry> && sizeof(Relay_Entry) == 60);
static_assert(offsetof(Relay_Entry, Address) == 24);
static_assert(offsetof(Relay_Entry, Endian) == 48);

static_assert(Record<MB_Record> && sizeof(MB_Record) == 1024);
static_assert(Record<MB4_Record> && sizeof(MB4_Record) == 1024);
static_assert(offsetof(MB4_Record, Relays) == 420);

static_assert(Record<SDI_Entry> && sizeof(SDI_Entry) == 36);
static_assert(offsetof(SDI_Entry, Data_Type) == 12);

static_assert(Record<SDI_Record> && sizeof(SDI_Record) == 1024);
static_assert(Record<NB_Record> && sizeof(NB_Record) == 1024);
static_assert(offsetof(NB_Record, Relay_Factory) == 320);
static_assert(offsetof(NB_Record, Lookups) == 360);
static_assert(offsetof(NB_Record, reserved_848) == 848);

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

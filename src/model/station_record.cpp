/*
 * Builds the default station record, frees and fills its channel slots, and answers small
 * questions about a stored station. A new station is zeroed first, and the helpers then write what
 * must differ from zero along with the texts, so a field that no helper mentions stays zero. Slots
 * go through one clearing function, both for a new station and before a sensor is assigned, so
 * that nothing of an earlier sensor remains.
 */
#include "model/station_record.h"

#include "model/codes.h"
#include "model/keepers.h"
#include "shell/dates.h"
#include "shell/passwords.h"
#include "shell/settings.h"

namespace keldra {
namespace {

// Used for both the PC's side of the link and the logger's own network settings, as are the two
// ports below, so that both sides of a new station agree.
constexpr char factoryAddress[] = "192.168.1.1";
constexpr int snapPort = 4648;
constexpr int liveValuePort = 4649;

void initIdentity(Station_Record& station) {
    station.Name = QString();
    station.Station_Number = 1;
    station.Link_Address = noLinkAddress;
    station.Config_Date = UT_NOW();
    station.RTC_Password = EncryptPW(settings().defaultStationPassword);
    station.Serial_Number = QString();
    station.MAC_Address = QString();
    station.Firmware_Version = QString();
}

void initLink(Station_Record& station) {
    station.Host = factoryAddress;
    station.TCP_Port = snapPort;
    station.UDP_Port = liveValuePort;
    station.Port_Number = newStationPortNumber;
    station.Baud_Index = BaudIndex::Baud115200;
    // The link waits one second more than this, so 3 seconds.
    station.Timeout_Index = 2;
    station.Retries = 5;
}

void initPortsAndBuses(Station_Record& station) {
    station.Ethernet_Power = 1;
    // COM1 alone is switched on; the other ports keep the zero from clearing.
    station.COM_Power.front() = 1;
    station.COM_Baud.fill(BaudIndex::Baud38400);
    station.COM_Data_Bits.fill(ComDataBits::Eight);
    // Covers all seven entries, so Modbus TCP gets 10 seconds as well.
    station.Bus_Interval.fill(10);
    station.SDI_Interval = 20;
    station.Modbus_TCP_Port = standardModbusPort;
}

void initAveraging(Station_Record& station) {
    station.Average_Time = 5; // 10 minutes
    station.Extreme_Values = 1;
}

void initNetwork(Station_Record& station) {
    station.IP_Address = factoryAddress;
    station.Subnet_Mask = "255.255.255.0";
    station.Gateway = noIpAddress;
    station.DNS_1 = noIpAddress;
    station.DNS_2 = noIpAddress;
    station.SNAP_Port = snapPort;
    station.Logger_UDP_Port = liveValuePort;
    station.HTTP_Port = 80;
    station.NTP_Server = QString();
    station.NTP_Time_Offset = 1;
    station.NTP_Update_Interval = 24;
}

void initRelayRows(Station_Record& station) {
    for (RelayRow& row : station.Relay_Rows) {
        row.Relay_Name = noEntryName;
        // Here -1 has to replace the zero left by clearing.
        row.Relay_Interface = -1;
        row.Relay_IP = noIpAddress;
        row.Relay_Trigger = -1;
    }
}

void initChannels(Station_Record& station) {
    for (int slot = 0; slot < channelCount; ++slot)
        Clear_Prog_Channel(station, slot);
    for (LookupTable& table : station.Lookup_Tables) {
        // Zero would be a valid point, so unused points need the marker in both halves of the
        // table.
        table.X.fill(noLookupPoint);
        table.Y.fill(noLookupPoint);
    }
}

void initBlocks(Station_Record& station) {
    Init_Schiff_Record(station.Ship_Block);
    // Takes both blocks at once because the ten switching channels are spread over them.
    INIT_OC(station.OC1_Block, station.OC2_Block);
    Init_NMEA_Record(station.NMEA_Block);
    Init_DAC_Record(station.DAC_Block);
    Init_GPRS_Record(station.GPRS_Block);
    Init_Export_Record(station.Export_Block);
    Init_FTP_Record(station.FTP_Block);
    Init_SMS_Record(station.SMS_Block);
    Init_EMail_Record(station.EMail_Block);
    INIT_KD(station.KD_Block);
    Init_Newer_Blocks(station);
}

} // namespace

void Init_Station(Station_Record& station) {
    // Must come first: it wipes everything, and the helpers rely on the zeros it leaves.
    station = {};
    initIdentity(station);
    initLink(station);
    initPortsAndBuses(station);
    initAveraging(station);
    initNetwork(station);
    initRelayRows(station);
    initChannels(station);
    initBlocks(station);
}

void INIT_KD(KdBlock& block) {
    block = {};
}

// Touches no other part of the record, so it can complete a station whose older fields are already
// filled.
void Init_Newer_Blocks(Station_Record& station) {
    Init_PDP_MQTT(station.PDP1_Block);
    Init_PDP_2(station.PDP2_Block);
    Init_PDP_3(station.PDP3_Block);
    Init_AUX_1(station.AUX1_Block);
    Init_AUX_2(station.AUX2_Block);
}

// Resets each of the slot's `Kanal_` entries; a new per-channel field needs its default here too.
// The slot indexes the tables directly and must be 0 to 59. Other slots that refer to this channel
// keep their reference.
void Clear_Prog_Channel(Station_Record& station, int slot) {
    station.Kanal_Active[slot] = 0;
    station.Kanal_Sensor[slot] = noEntryName;
    station.Kanal_Short_Name[slot] = QString();
    station.Kanal_Sensor_Setting[slot] = 0;
    station.Kanal_Vector_Partner[slot] = 0;
    station.Kanal_Offset_B[slot] = 0;
    station.Kanal_Processing[slot] = Processing::Sum;
    station.Kanal_Aux_Choice[slot] = 0;
    station.Kanal_Sensor_Type[slot] = SensorType::None;
    station.Kanal_Interface[slot] = Interface::None;
    station.Kanal_Modbus_IP[slot] = noIpAddress;
    station.Kanal_Protocol[slot] = Protocol::Snap;
    station.Kanal_Bus_Address[slot] = 0;
    station.Kanal_Modbus_Port[slot] = standardModbusPort;
    station.Kanal_Channel_Type[slot] = ChannelKind::Analog;
    station.Kanal_Description[slot] = QString();
    station.Kanal_Unit[slot] = QString();
    station.Kanal_Decimals[slot] = 0;
    // Sets the inputs, constants and code to zero; the text gets its own assignment afterwards.
    station.Kanal_Formula[slot] = {};
    station.Kanal_Formula[slot].Formula_Text = QString();
    station.Kanal_EMK[slot] = 0;
    station.Kanal_Offset_A[slot] = 0;
    station.Kanal_Offset_Active[slot] = 0;
}

// Leaves the interface, bus address, offsets and formula inputs as they are. The slot must
// therefore have been cleared, or it would mix the new sensor with settings of the old one.
void copySensorIntoSlot(Station_Record& station, int slot, const Sensor_Record& sensor) {
    station.Kanal_Active[slot] = 1;
    station.Kanal_Sensor[slot] = sensor.Sensor_Name;
    station.Kanal_Short_Name[slot] = sensor.Sensor_Short_Name;
    station.Kanal_Sensor_Setting[slot] = sensor.Sensor_Setting;
    station.Kanal_Sensor_Type[slot] = sensor.Sensor_Type;
    station.Kanal_Processing[slot] = sensor.Sensor_Processing;
    station.Kanal_Channel_Type[slot] = sensor.Sensor_Channel_Type;
    station.Kanal_Protocol[slot] = sensor.Sensor_Protocol;
    station.Kanal_Description[slot] = sensor.Sensor_Description;
    station.Kanal_Unit[slot] = sensor.Sensor_Unit;
    station.Kanal_Decimals[slot] = sensor.Sensor_Decimals;
    station.Kanal_Formula[slot].Formula_Code = sensor.Sensor_Formula_Code;
}

void Set_C_KD_From_Sensor(const Sensor_Record& sensor, bool assign) {
    Record_Buffer_Station.change([&](Station_Record& station) {
        // Clearing happens in both cases and inside the same change as the copy. Without `assign`
        // the sensor is not read.
        Clear_Prog_Channel(station, Current_Channel);
        if (assign)
            copySensorIntoSlot(station, Current_Channel, sensor);
    });
}

QString storedName(const FixedText<32>& field) {
    QString name = field.text();
    const auto isFiller = [](QChar character) { return character == u' ' || character == u'\xFF'; };
    // A field of nothing but filler ends up empty here, and the empty check stops both loops.
    // Blanks inside a name stay: "  Mast 1 " becomes "Mast 1".
    while (!name.isEmpty() && isFiller(name.back()))
        name.chop(1);
    while (!name.isEmpty() && isFiller(name.front()))
        name.remove(0, 1);
    return name;
}

QString stationName(const Station_Record& station) {
    return storedName(station.Name);
}

std::int32_t linkAddress(const Station_Record& station) {
    // Zero counts as an address, so the test is not for a positive number. With `Link_Address` 7
    // and `Station_Number` 12 the result is 7; with -1 it is 12.
    return station.Link_Address >= 0 ? station.Link_Address : station.Station_Number;
}

bool isShipMode(std::int32_t operatingMode) {
    return operatingMode == OperatingMode::Ship1Hz || operatingMode == OperatingMode::Ship2Hz;
}

bool isSlotInUse(const Station_Record& station, std::int64_t slot) {
    // The index check has to stand first, as it keeps a slot outside the table from being read.
    return isIndexOf(station.Kanal_Active, slot) && station.Kanal_Active[slot] != 0;
}

} // namespace keldra

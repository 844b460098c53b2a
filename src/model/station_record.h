#pragma once

#include "model/channel_count.h"
#include "model/communication_blocks.h"
#include "model/nmea_block.h"
#include "model/output_blocks.h"
#include "model/pdp_blocks.h"
#include "model/ship_block.h"

namespace keldra {

struct Sensor_Record;

/// The logger's serial ports COM1 to COM6.
inline constexpr int comPortCount = 6;
/// COM1 and COM2 have handshake lines.
inline constexpr int handshakePortCount = 2;
/// The entry of `Bus_Interval` behind those of the serial ports.
inline constexpr int modbusTcpBus = comPortCount;
inline constexpr int windPairCount = 2;
inline constexpr int formulaInputCount = 5;
inline constexpr int lookupTableCount = 2;
inline constexpr int lookupPointCount = 15;
/// Marks a point of a look-up table that is not in use.
inline constexpr double noLookupPoint = 99999999;
/// `Link_Address` while the logger answers to its `Station_Number`.
inline constexpr int noLinkAddress = -1;
/// `Port_Number` of a link over the network.
inline constexpr int tcpIpPortNumber = 0;
/// The sensor name of a free slot and the relay name of a free relay row.
inline constexpr char noEntryName[] = "---";
inline constexpr char noIpAddress[] = "0.0.0.0";
inline constexpr int standardModbusPort = 502;
/// `Type_Marker` of a station that the editor has saved; the import demands it.
inline constexpr Bytes<8> stationTypeMarker{{'*', 'K', 'E', 'L', 'D', 'R', 'A', '*'}};

template <typename Field>
using PerComPort = std::array<Field, comPortCount>;

/// Two channels from which the logger forms moving wind averages.
struct WindPair {
    Int32 Active;    // Wind_Pair1_Active, Wind_Pair2_Active
    Int32 Direction; // channel 1 to 60; 0: none
    Int32 Speed;     // likewise
    Int32 Calc_WR;   // index into C_BerechnungsArt_WR
    Int32 Calc_WG;   // index into C_BerechnungsArt_WG
};

/// What a virtual channel computes.
struct ChannelFormula {
    // Channel 1 to 60, or 0 for none. For Formula::SwitchingOutputState the first is a switching channel 0 to 9.
    std::array<Int32, formulaInputCount> Formula_Input;
    std::array<Double, formulaInputCount> Formula_Constant;
    Int32 Formula_Code; // Formula
    FixedText<128> Formula_Text;
};

struct LookupTable {
    std::array<Double, lookupPointCount> X; // signals: Lookup1_X, Lookup2_X
    std::array<Double, lookupPointCount> Y; // values: Lookup1_Y, Lookup2_Y
};

/// Customer and installation data.
struct KdBlock {
    ZeroText<8> KD_Order;
    ZeroText<32> KD_Customer;
    ZeroText<200> KD_Customer_Text;
    Int32 KD_Reserved; // the installation window writes 0
    ZeroText<32> KD_Diagram;
    ZeroText<232> KD_Diagram_Text;
    UInt32 Check;
};

/// The whole configuration of one logger, as stored in the station file and in exchange files.
/// Offsets: station_layout.cpp. The codes named in the comments: codes.h.
/// The reserved numbers travel to or from the logger unchanged.
struct Station_Record {
    FixedText<32> Name;       // the key
    Int32 Station_Number;     // the logger's address on the link
    Int32 Link_Address;       // 0 or more: the address to use until the logger has its new number
    Int32 Factory_Definition; // 1: can be changed in the extended mode only
    Int32 Write_Protected;
    Double Config_Date;
    FixedText<12> Serial_Number;
    FixedText<20> MAC_Address;
    FixedText<32> Firmware_Version;
    Bytes<12> RTC_Password; // as EncryptPW gives it
    Int32 reserved_132;
    Int32 reserved_136;
    Int32 Low_Power;
    Int32 Power_On_Seconds; // per minute
    Int32 reserved_148;
    Int32 reserved_152;
    std::array<Int32, 3> reserved_156;
    Int32 Transfer_Mode; // TransferMode
    Double Read_Date;    // 1 or less: never
    Double Send_Date;    // likewise
    Bytes<8> Type_Marker;
    Reserved<4> reserved_196;

    // How the PC reaches the logger
    FixedText<64> Host; // the logger or the relay hub
    Int32 TCP_Port;
    Int32 UDP_Port;
    Int32 Port_Number; // n: the PC's COMn, 0: TCP/IP
    Int32 Baud_Index;  // index into g_Baud_Table
    Int32 Handshake;
    Int32 Timeout_Index; // the link waits this many seconds and one more
    Int32 Retries;
    Int32 Multihoming;
    ZeroText<16> Local_Adapter_IP;
    Int32 Connect_Option; // not 0: TLS
    ZeroText<40> Hub_ID;
    Reserved<60> reserved_356;
    Int32 reserved_416;
    Reserved<32> reserved_420;
    Int32 reserved_452;

    // The logger's power switches, buses and modes
    Int32 Ethernet_Power;
    PerComPort<Int32> COM_Power;
    Reserved<64> reserved_484;
    std::array<Int32, comPortCount + 1> Bus_Interval; // seconds; Modbus RTU on each port, then Modbus TCP
    Int32 SDI_Interval;                               // seconds
    Int32 Modbus_TCP_Port;
    Reserved<28> reserved_584;
    Int32 Module_Count;
    Int32 Operating_Mode; // OperatingMode
    Int32 Momentary_3s;
    Int32 Average_Time; // index into C_Mittelwertzeit
    Int32 Extreme_Values;
    Int32 reserved_632;
    Bytes<12> PC_Password; // as EncryptPW gives it
    Reserved<64> reserved_648;

    // The logger's serial ports and network
    PerComPort<Int32> COM_Baud;      // index into g_Baud_Table
    PerComPort<Int32> COM_Data_Bits; // ComDataBits
    PerComPort<Int32> COM_Stop_Bits; // ComStopBits
    PerComPort<Int32> COM_Parity;    // ComParity
    PerComPort<Int32> COM_Norm;      // ComNorm
    PerComPort<Int32> COM_Handshake; // COM1 and COM2 only
    PerComPort<Int32> COM_Protocol;  // Protocol
    FixedText<16> IP_Address;
    FixedText<16> Subnet_Mask;
    FixedText<16> Gateway;
    Int32 SNAP_Port;
    Int32 Logger_UDP_Port;
    Int32 HTTP_Port;
    Int32 WAN_Mode; // WanMode
    ZeroText<16> DNS_1;
    ZeroText<16> DNS_2;
    Int32 Modbus_Server_On;
    Int32 Modbus_Server_Byte_Order; // 0: abcd, 1: dcba, 2: badc, 3: cdab
    Reserved<24> reserved_984;

    Int32 NTP_Active;
    FixedText<64> NTP_Server;
    Int32 NTP_Time_Offset;     // hours
    Int32 NTP_Update_Interval; // hours
    Int32 NTP_Time_Offset_2;   // minutes
    Reserved<64> reserved_1088;

    std::array<WindPair, windPairCount> Wind_Pairs;
    Reserved<64> reserved_1192;
    Int32 Mode_Option; // a ship station uses the maker's wind vane
    ShipBlock Ship_Block;
    std::array<RelayRow, relayRowCount> Relay_Rows;

    // The channel slots
    PerChannel<Int32> Kanal_Active;
    PerChannel<FixedText<32>> Kanal_Sensor; // a Sensor_Record; "---": free
    PerChannel<FixedText<16>> Kanal_Short_Name;
    PerChannel<Int32> Kanal_Sensor_Setting;
    PerChannel<Int32> Kanal_Vector_Partner; // channel 1 to 60; 0: none
    PerChannel<Double> Kanal_Offset_B;      // corrected value = A * value + B
    PerChannel<Int32> Kanal_Processing;     // Processing
    PerChannel<Int32> Kanal_Aux_Choice;
    PerChannel<Int32> Kanal_Sensor_Type; // SensorType
    PerChannel<Int32> Kanal_Interface;   // Interface
    PerChannel<ZeroText<16>> Kanal_Modbus_IP;
    PerChannel<Int32> Kanal_Protocol;    // Protocol
    PerChannel<Int32> Kanal_Bus_Address; // a Modbus address, or the character code of an SDI-12 address
    PerChannel<Int32> Kanal_Modbus_Port;
    PerChannel<Int32> Kanal_Channel_Type; // ChannelKind
    PerChannel<FixedText<32>> Kanal_Description;
    PerChannel<FixedText<8>> Kanal_Unit;
    PerChannel<Int32> Kanal_Decimals;
    PerChannel<ChannelFormula> Kanal_Formula;
    PerChannel<Double> Kanal_EMK; // a radiation sensor's own sensitivity
    PerChannel<Double> Kanal_Offset_A;
    PerChannel<Int32> Kanal_Offset_Active;
    Reserved<304> reserved_24664;

    Int32 OC_Selected_Channel; // the switching channel 0 to 9 that the editor showed last
    OcBlock OC1_Block;
    OcBlock OC2_Block;
    NmeaBlock NMEA_Block;
    DacBlock DAC_Block;
    GprsBlock GPRS_Block;
    ExportBlock Export_Block;
    FtpBlock FTP_Block;
    SmsBlock SMS_Block;
    EMailBlock EMail_Block;
    KdBlock KD_Block;
    std::array<Int32, lookupTableCount> Lookup_Last; // index of the last point: Lookup1_Last, Lookup2_Last
    std::array<LookupTable, lookupTableCount> Lookup_Tables;
    Pdp1Block PDP1_Block;
    Pdp2Block PDP2_Block;
    Pdp3Block PDP3_Block;
    AuxBlock AUX1_Block;
    AuxBlock AUX2_Block;
    Reserved<12> reserved_37876;
};

/// The slot 0 to 59 that the channel pages chose for the channel sensor window.
inline int Current_Channel = 0;

/// The `Port_Number` that new stations get: COM1, unless the port list knows a port of the maker's own adapter.
inline constexpr int fallbackPortNumber = 1;
inline int newStationPortNumber = fallbackPortNumber;

/// Overwrites every byte with the defaults of a new station, which has no `Type_Marker` yet.
void Init_Station(Station_Record& station);
void INIT_KD(KdBlock& block);
/// Gives the PDP and AUX blocks, which a station stored in the older, shorter layout lacks, their defaults.
void Init_Newer_Blocks(Station_Record& station);

/// Frees the slot 0 to 59.
void Clear_Prog_Channel(Station_Record& station, int slot);
/// Puts the sensor into a free slot.
void copySensorIntoSlot(Station_Record& station, int slot, const Sensor_Record& sensor);
/// Gives slot `Current_Channel` of the current station this sensor and default settings; without `assign`, frees it.
void Set_C_KD_From_Sensor(const Sensor_Record& sensor, bool assign);

/// The name under which a station, sensor or relay is stored: up to any zero byte, without the blanks and 0xFF bytes
/// around it.
QString storedName(const FixedText<32>& field);
QString stationName(const Station_Record& station);
/// The address that the logger answers to.
std::int32_t linkAddress(const Station_Record& station);
bool isShipMode(std::int32_t operatingMode);

/// False for a slot that does not exist.
bool isSlotInUse(const Station_Record& station, std::int64_t slot);

/// The switching channel 0 to 9, which lies in one of two blocks.
auto& switchingChannel(std::convertible_to<Station_Record> auto& station, int index) {
    return index < switchingChannelsPerBlock ? station.OC1_Block.Entries[index]
                                             : station.OC2_Block.Entries[index - switchingChannelsPerBlock];
}

/// The name of the payload row 0 to 59, which lies in one of two blocks.
auto& payloadName(std::convertible_to<Station_Record> auto& station, int row) {
    return row < payloadNamesInPdp2 ? station.PDP2_Block.Payload_Name[row]
                                    : station.PDP3_Block.Payload_Name[row - payloadNamesInPdp2];
}

} // namespace keldra

/*
 * Checks at compile time that the station record and three structures nested in it keep their
 * stored byte layout. Nothing here runs: a field that is added, removed, resized or moved makes
 * the first affected assertion fail and stops the build. Each offset equals the previous offset
 * plus the size of the previous field, so the list follows the declaration order without gaps. The
 * nested structures are checked on their own at the end, since an error inside one could leave the
 * station's offsets unchanged.
 */
#include "model/station_record.h"

// Where each field lies in a stored station. The fields inside its blocks: block_layout.cpp.

namespace keldra {

// The total size also covers the tail, which no later offset would check: the last field starts at
// 37876 and has 12 bytes, which gives 37888.
static_assert(Record<Station_Record> && sizeof(Station_Record) == 37888);
static_assert(offsetof(Station_Record, Name) == 0);
static_assert(offsetof(Station_Record, Station_Number) == 32);
static_assert(offsetof(Station_Record, Link_Address) == 36);
static_assert(offsetof(Station_Record, Factory_Definition) == 40);
static_assert(offsetof(Station_Record, Write_Protected) == 44);
static_assert(offsetof(Station_Record, Config_Date) == 48);
static_assert(offsetof(Station_Record, Serial_Number) == 56);
static_assert(offsetof(Station_Record, MAC_Address) == 68);
static_assert(offsetof(Station_Record, Firmware_Version) == 88);
static_assert(offsetof(Station_Record, RTC_Password) == 120);
// The number in a reserved field's name is its own offset. It must stay true, so space taken from
// a reserved area for a new field means a new name and size for what remains.
static_assert(offsetof(Station_Record, reserved_132) == 132);
static_assert(offsetof(Station_Record, reserved_136) == 136);
static_assert(offsetof(Station_Record, Low_Power) == 140);
static_assert(offsetof(Station_Record, Power_On_Seconds) == 144);
static_assert(offsetof(Station_Record, reserved_148) == 148);
static_assert(offsetof(Station_Record, reserved_152) == 152);
static_assert(offsetof(Station_Record, reserved_156) == 156);
static_assert(offsetof(Station_Record, Transfer_Mode) == 168);
// 172 is not a multiple of 8, so the 8-byte date must be a type without 8-byte alignment. With
// such alignment the compiler would insert four bytes here and shift everything that follows.
static_assert(offsetof(Station_Record, Read_Date) == 172);
static_assert(offsetof(Station_Record, Send_Date) == 180);
static_assert(offsetof(Station_Record, Type_Marker) == 188);
static_assert(offsetof(Station_Record, reserved_196) == 196);
static_assert(offsetof(Station_Record, Host) == 200);
static_assert(offsetof(Station_Record, TCP_Port) == 264);
static_assert(offsetof(Station_Record, UDP_Port) == 268);
static_assert(offsetof(Station_Record, Port_Number) == 272);
static_assert(offsetof(Station_Record, Baud_Index) == 276);
static_assert(offsetof(Station_Record, Handshake) == 280);
static_assert(offsetof(Station_Record, Timeout_Index) == 284);
static_assert(offsetof(Station_Record, Retries) == 288);
static_assert(offsetof(Station_Record, Multihoming) == 292);
static_assert(offsetof(Station_Record, Local_Adapter_IP) == 296);
static_assert(offsetof(Station_Record, Connect_Option) == 312);
static_assert(offsetof(Station_Record, Hub_ID) == 316);
static_assert(offsetof(Station_Record, reserved_356) == 356);
static_assert(offsetof(Station_Record, reserved_416) == 416);
static_assert(offsetof(Station_Record, reserved_420) == 420);
static_assert(offsetof(Station_Record, reserved_452) == 452);
static_assert(offsetof(Station_Record, Ethernet_Power) == 456);
static_assert(offsetof(Station_Record, COM_Power) == 460);
static_assert(offsetof(Station_Record, reserved_484) == 484);
// Seven entries of 4 bytes: six serial ports, then Modbus TCP at 548 + 6 * 4 = 572. The array ends
// at 576, where the SDI-12 interval follows.
static_assert(offsetof(Station_Record, Bus_Interval) == 548); // Modbus TCP at 572
static_assert(offsetof(Station_Record, SDI_Interval) == 576);
static_assert(offsetof(Station_Record, Modbus_TCP_Port) == 580);
static_assert(offsetof(Station_Record, reserved_584) == 584);
static_assert(offsetof(Station_Record, Module_Count) == 612);
static_assert(offsetof(Station_Record, Operating_Mode) == 616);
static_assert(offsetof(Station_Record, Momentary_3s) == 620);
static_assert(offsetof(Station_Record, Average_Time) == 624);
static_assert(offsetof(Station_Record, Extreme_Values) == 628);
static_assert(offsetof(Station_Record, reserved_632) == 632);
static_assert(offsetof(Station_Record, PC_Password) == 636);
static_assert(offsetof(Station_Record, reserved_648) == 648);
// From here seven tables follow, each with one 4-byte entry for each of the six ports, so they lie
// 24 bytes apart and end at 880. The baud index of COM3 is at 712 + 2 * 4 = 720.
static_assert(offsetof(Station_Record, COM_Baud) == 712);
static_assert(offsetof(Station_Record, COM_Data_Bits) == 736);
static_assert(offsetof(Station_Record, COM_Stop_Bits) == 760);
static_assert(offsetof(Station_Record, COM_Parity) == 784);
static_assert(offsetof(Station_Record, COM_Norm) == 808);
static_assert(offsetof(Station_Record, COM_Handshake) == 832);
static_assert(offsetof(Station_Record, COM_Protocol) == 856);
static_assert(offsetof(Station_Record, IP_Address) == 880);
static_assert(offsetof(Station_Record, Subnet_Mask) == 896);
static_assert(offsetof(Station_Record, Gateway) == 912);
static_assert(offsetof(Station_Record, SNAP_Port) == 928);
static_assert(offsetof(Station_Record, Logger_UDP_Port) == 932);
static_assert(offsetof(Station_Record, HTTP_Port) == 936);
static_assert(offsetof(Station_Record, WAN_Mode) == 940);
static_assert(offsetof(Station_Record, DNS_1) == 944);
static_assert(offsetof(Station_Record, DNS_2) == 960);
static_assert(offsetof(Station_Record, Modbus_Server_On) == 976);
static_assert(offsetof(Station_Record, Modbus_Server_Byte_Order) == 980);
static_assert(offsetof(Station_Record, reserved_984) == 984);
static_assert(offsetof(Station_Record, NTP_Active) == 1008);
static_assert(offsetof(Station_Record, NTP_Server) == 1012);
static_assert(offsetof(Station_Record, NTP_Time_Offset) == 1076);
static_assert(offsetof(Station_Record, NTP_Update_Interval) == 1080);
static_assert(offsetof(Station_Record, NTP_Time_Offset_2) == 1084);
static_assert(offsetof(Station_Record, reserved_1088) == 1088);
static_assert(offsetof(Station_Record, Wind_Pairs) == 1152); // the second at 1172
static_assert(offsetof(Station_Record, reserved_1192) == 1192);
static_assert(offsetof(Station_Record, Mode_Option) == 1256);
// The ship block takes 244 bytes, up to 1504. Its reserved tail can shrink in favour of new
// settings as long as this total stays the same.
static_assert(offsetof(Station_Record, Ship_Block) == 1260);
static_assert(offsetof(Station_Record, Relay_Rows) == 1504);
// The channel data is stored as one table per property, not one record per channel. Each table has
// 60 entries, so its length is 60 times the field size: 240 bytes for a number, 480 for a double,
// 960 or 1920 for texts of 16 or 32 bytes. The sensor name of slot 5 is at 2584 + 5 * 32 = 2744.
static_assert(offsetof(Station_Record, Kanal_Active) == 2344);
static_assert(offsetof(Station_Record, Kanal_Sensor) == 2584);
static_assert(offsetof(Station_Record, Kanal_Short_Name) == 4504);
static_assert(offsetof(Station_Record, Kanal_Sensor_Setting) == 5464);
static_assert(offsetof(Station_Record, Kanal_Vector_Partner) == 5704);
static_assert(offsetof(Station_Record, Kanal_Offset_B) == 5944);
static_assert(offsetof(Station_Record, Kanal_Processing) == 6424);
static_assert(offsetof(Station_Record, Kanal_Aux_Choice) == 6664);
static_assert(offsetof(Station_Record, Kanal_Sensor_Type) == 6904);
static_assert(offsetof(Station_Record, Kanal_Interface) == 7144);
static_assert(offsetof(Station_Record, Kanal_Modbus_IP) == 7384);
static_assert(offsetof(Station_Record, Kanal_Protocol) == 8344);
static_assert(offsetof(Station_Record, Kanal_Bus_Address) == 8584);
static_assert(offsetof(Station_Record, Kanal_Modbus_Port) == 8824);
static_assert(offsetof(Station_Record, Kanal_Channel_Type) == 9064);
static_assert(offsetof(Station_Record, Kanal_Description) == 9304);
static_assert(offsetof(Station_Record, Kanal_Unit) == 11224);
static_assert(offsetof(Station_Record, Kanal_Decimals) == 11704);
// Here the entries are whole structures of 192 bytes, and 60 of them fill the 11520 bytes up to
// 23464. The formula code of slot 2 is at 11944 + 2 * 192 + 60 = 12388.
static_assert(offsetof(Station_Record, Kanal_Formula) == 11944);
static_assert(offsetof(Station_Record, Kanal_EMK) == 23464);
static_assert(offsetof(Station_Record, Kanal_Offset_A) == 23944);
static_assert(offsetof(Station_Record, Kanal_Offset_Active) == 24424);
static_assert(offsetof(Station_Record, reserved_24664) == 24664);
static_assert(offsetof(Station_Record, OC_Selected_Channel) == 24968);
// From here on come whole blocks with sizes of 512, 640 or 1024 bytes. A block that grows by even
// one byte moves all blocks behind it.
static_assert(offsetof(Station_Record, OC1_Block) == 24972);
static_assert(offsetof(Station_Record, OC2_Block) == 25996);
static_assert(offsetof(Station_Record, NMEA_Block) == 27020);
static_assert(offsetof(Station_Record, DAC_Block) == 28044);
static_assert(offsetof(Station_Record, GPRS_Block) == 28556);
static_assert(offsetof(Station_Record, Export_Block) == 29068);
static_assert(offsetof(Station_Record, FTP_Block) == 29580);
static_assert(offsetof(Station_Record, SMS_Block) == 30220);
static_assert(offsetof(Station_Record, EMail_Block) == 30732);
static_assert(offsetof(Station_Record, KD_Block) == 31756);
// Two 4-byte indices lie between the blocks and the tables, which is why the tables start at 32276
// and not at 32268.
static_assert(offsetof(Station_Record, Lookup_Last) == 32268);   // the second at 32272
static_assert(offsetof(Station_Record, Lookup_Tables) == 32276); // the second at 32516
// The five blocks from here on are the ones that a station in the older, shorter layout lacks.
// What lies before them has to keep its place for both layouts to be read alike.
static_assert(offsetof(Station_Record, PDP1_Block) == 32756);
static_assert(offsetof(Station_Record, PDP2_Block) == 33780);
static_assert(offsetof(Station_Record, PDP3_Block) == 34804);
static_assert(offsetof(Station_Record, AUX1_Block) == 35828);
static_assert(offsetof(Station_Record, AUX2_Block) == 36852);
static_assert(offsetof(Station_Record, reserved_37876) == 37876);

static_assert(Record<ChannelFormula> && sizeof(ChannelFormula) == 192);
static_assert(offsetof(ChannelFormula, Formula_Input) == 0);
// Five inputs of 4 bytes end at 20, and five constants of 8 bytes end at 60. The constants also
// start off an 8-byte boundary.
static_assert(offsetof(ChannelFormula, Formula_Constant) == 20);
static_assert(offsetof(ChannelFormula, Formula_Code) == 60);
static_assert(offsetof(ChannelFormula, Formula_Text) == 64);

// The size is the distance between the two pairs, so the second one starts at 1152 + 20 = 1172.
static_assert(Record<WindPair> && sizeof(WindPair) == 20);
static_assert(offsetof(WindPair, Active) == 0);    // in the station: 1152, 1172
static_assert(offsetof(WindPair, Direction) == 4); // in the station: 1156, 1176
static_assert(offsetof(WindPair, Speed) == 8);     // in the station: 1160, 1180
static_assert(offsetof(WindPair, Calc_WR) == 12);  // in the station: 1164, 1184
static_assert(offsetof(WindPair, Calc_WG) == 16);  // in the station: 1168, 1188

// Fifteen signals come first and then fifteen values, not alternating pairs. The value of the
// third point in the second table is at 32276 + 240 + 120 + 2 * 8 = 32652.
static_assert(Record<LookupTable> && sizeof(LookupTable) == 240);
static_assert(offsetof(LookupTable, X) == 0);   // in the station: 32276, 32516
static_assert(offsetof(LookupTable, Y) == 120); // in the station: 32396, 32636

} // namespace keldra

#include "link/conversion/directions.h"
#include "link/conversion/subjects.h"
#include "model/codes.h"
#include "model/value_tables.h"
#include "shell/dates.h"

#include <span>

namespace keldra {
namespace {

void mapGeneral(auto move, auto& station, auto& record) {
    move.same(station.Station_Number, record.Station_Number);
    move.same(station.Factory_Definition, record.Factory_Definition);
    move.same(station.Write_Protected, record.Write_Protected);
    move.same(station.RTC_Password, record.RTC_Password);
    move.same(station.Module_Count, record.Module_Count);
    move.same(station.Operating_Mode, record.Operating_Mode);
    move.same(station.Mode_Option, record.Mode_Option);
    move.same(station.Momentary_3s, record.Momentary_3s);
    move.same(station.Extreme_Values, record.Extreme_Values);
    move.same(station.Low_Power, record.Low_Power);
    move.same(station.Power_On_Seconds, record.Power_On_Seconds);
    move.same(station.reserved_452, record.reserved_64);
    move.same(station.reserved_632, record.reserved_216);
}

/// The logger also has these in its identity record, which wins when it is at hand.
void mapIdentityWords(auto move, auto& station, auto& record) {
    move.same(station.reserved_132, record.reserved_220);
    move.same(station.reserved_136, record.reserved_224);
    move.same(station.reserved_156, record.reserved_236);
    move.same(station.reserved_416, record.reserved_248);
}

void mapPorts(auto move, auto& station, auto& record) {
    move.same(station.COM_Power, record.COM_Power);
    move.same(station.COM_Data_Bits, record.COM_Data_Bits);
    move.same(station.COM_Stop_Bits, record.COM_Stop_Bits);
    move.same(station.COM_Parity, record.COM_Parity);
    move.same(station.COM_Norm, record.COM_Norm);
    move.same(station.COM_Handshake, record.COM_Handshake);
    move.same(station.COM_Protocol, record.COM_Protocol);
    move.same(station.Bus_Interval, record.Bus_Interval);
    move.same(station.SDI_Interval, record.SDI_Interval);
    move.same(station.Modbus_TCP_Port, record.Modbus_TCP_Port);
}

void mapNetwork(auto move, auto& station, auto& record) {
    move.same(station.Ethernet_Power, record.Ethernet_Power);
    move.same(station.WAN_Mode, record.WAN_Mode);
    move.text(station.IP_Address, record.IP_Address);
    move.text(station.Subnet_Mask, record.Subnet_Mask);
    move.text(station.Gateway, record.Gateway);
    move.text(station.DNS_1, record.DNS_1);
    move.text(station.DNS_2, record.DNS_2);
    move.same(station.SNAP_Port, record.SNAP_Port);
    move.same(station.Logger_UDP_Port, record.Logger_UDP_Port);
    move.same(station.HTTP_Port, record.HTTP_Port);
    move.same(station.Modbus_Server_On, record.Modbus_Server_On);
    move.same(station.Modbus_Server_Byte_Order, record.Modbus_Server_Byte_Order);
    move.same(station.NTP_Active, record.NTP_Active);
    move.textTrimmedOnSending(station.NTP_Server, record.NTP_Server);
    move.same(station.NTP_Time_Offset, record.NTP_Time_Offset);
    move.same(station.NTP_Time_Offset_2, record.NTP_Time_Offset_2);
    move.same(station.NTP_Update_Interval, record.NTP_Update_Interval);
}

void mapWindPair(auto move, auto& pair, auto& record) {
    move.same(pair.Active, record.Active);
    move.choice(pair.Direction, record.Direction);
    move.choice(pair.Speed, record.Speed);
    move.same(pair.Calc_WR, record.Calc_WR);
    move.same(pair.Calc_WG, record.Calc_WG);
}

void mapShip(auto move, auto& ship, auto& record) {
    move.choice(ship.Ship_Main_Port, record.Ship_Main_Port);
    move.choice(ship.Ship_Second_Port, record.Ship_Second_Port);
    move.choice(ship.Ship_Heading, record.Ship_Heading);
    move.choice(ship.Ship_Speed, record.Ship_Speed);
    move.choice(ship.Ship_Course, record.Ship_Course);
    move.choice(ship.Ship_PT_Direction, record.Ship_PT_Direction);
    move.choice(ship.Ship_PT_Speed, record.Ship_PT_Speed);
    move.choice(ship.Ship_STB_Direction, record.Ship_STB_Direction);
    move.choice(ship.Ship_STB_Speed, record.Ship_STB_Speed);
    move.choice(ship.Ship_True_Direction, record.Ship_True_Direction);
    move.choice(ship.Ship_True_Speed, record.Ship_True_Speed);
    move.choice(ship.Ship_PTSTB_Direction, record.Ship_PTSTB_Direction);
    move.choice(ship.Ship_PTSTB_Speed, record.Ship_PTSTB_Speed);
    move.choice(ship.Ship_Type, record.Ship_Type);
    move.same(ship.Ship_Redundant, record.Ship_Redundant);
    move.same(ship.Ship_Function, record.Ship_Function);
    move.same(ship.Ship_Computer_Active, record.Ship_Computer_Active);
    move.same(ship.Ship_Correction_Active, record.Ship_Correction_Active);
    move.same(ship.Ship_ZDA_Clock, record.Ship_ZDA_Clock);
    move.same(ship.Ship_Local_Time, record.Ship_Local_Time);
    move.same(ship.Ship_Vane_Rotation, record.Ship_Vane_Rotation);
    move.same(ship.Ship_Smoothing, record.Ship_Smoothing);
    move.same(ship.Ship_Switch_Requests, record.Ship_Switch_Requests);
    move.same(ship.Ship_Switch_Threshold, record.Ship_Switch_Threshold);
    move.exactText(ship.reserved_64, record.reserved_836);
}

void mapStation(auto move, auto& station, auto& record) {
    mapGeneral(move, station, record);
    mapIdentityWords(move, station, record);
    mapPorts(move, station, record);
    mapNetwork(move, station, record);
    for (int pair = 0; pair < windPairCount; ++pair)
        mapWindPair(move, station.Wind_Pairs[pair], record.Wind_Pairs[pair]);
    mapShip(move, station.Ship_Block, record);
}

/// The editor stores -1 for a list without a selection, as after showing a value that the list lacks. A logger that got
/// this in place of, say, a protocol of a newer firmware would no longer read that port.
bool hasEveryChoice(const SR_Record& record) {
    const auto chosen = [](std::int32_t choice) { return choice >= 0; };
    const auto allChosen = [&](std::span<const Int32> choices) { return std::ranges::all_of(choices, chosen); };
    const std::array portSettings{record.COM_Data_Bits, record.COM_Stop_Bits, record.COM_Parity, record.COM_Norm,
                                  record.COM_Protocol};
    return std::ranges::all_of(portSettings, allChosen) &&
           allChosen(std::span(record.COM_Handshake).first(handshakePortCount)) && chosen(record.Operating_Mode) &&
           chosen(record.WAN_Mode) && (record.Modbus_Server_On == 0 || chosen(record.Modbus_Server_Byte_Order));
}

/// A value that the table lacks leaves the index as it is.
void findInTable(const auto& table, int value, Int32& index) {
    if (const int found = indexOf(table, value); found >= 0)
        index = found;
}

/// This protocol on COM6 stands for S.N.A.P. at the next higher baud rate, with all ports powered.
void convertTavRecOnCom6(Station_Record& station) {
    if (station.COM_Protocol.back() != Protocol::TavRec)
        return;
    constexpr int highestBaudIndex = g_Baud_Table.size() - 1;
    station.COM_Protocol.back() = Protocol::Snap;
    station.COM_Baud.back() = std::min<int>(station.COM_Baud.back(), highestBaudIndex - 1) + 1;
    station.COM_Power.fill(1);
}

} // namespace

void resetShortDnsAddresses(Station_Record& station) {
    const QString shortestAddress = noIpAddress;
    for (auto* address : {&station.DNS_1, &station.DNS_2}) {
        if (stripped(*address).size() < shortestAddress.size())
            *address = noIpAddress;
    }
}

Completeness buildStationRecord(const Station_Record& station, SR_Record& record) {
    mapStation(toLogger, station, record);
    record.Name.assignTerminated(station.Name.view());
    record.Config_Time = UT_WIN_TO_UNIX(station.Config_Date);
    record.Average_Minutes = entryAt(C_Mittelwertzeit, station.Average_Time).value_or(0);
    for (int port = 0; port < comPortCount; ++port)
        record.COM_Baud_Rate[port] = entryAt(g_Baud_Table, station.COM_Baud[port]).value_or(0);

    const bool allInTables = record.Average_Minutes != 0 && indexOf(record.COM_Baud_Rate, 0) < 0;
    return allInTables && hasEveryChoice(record) ? Completeness::Whole : Completeness::Partial;
}

void rebuildFromStationRecord(Station_Record& station, const SR_Record& record) {
    mapStation(fromLogger, station, record);
    station.Name = stripped(record.Name);
    station.Link_Address = record.Station_Number;
    station.Config_Date = UT_UNIX_TO_WIN(record.Config_Time);
    resetShortDnsAddresses(station);
    findInTable(C_Mittelwertzeit, record.Average_Minutes, station.Average_Time);
    for (int port = 0; port < comPortCount; ++port)
        findInTable(g_Baud_Table, record.COM_Baud_Rate[port], station.COM_Baud[port]);
    convertTavRecOnCom6(station);
}

void rebuildIdentity(Station_Record& station, const Ident_Record& identity, const Station_Status_Record& status) {
    station.MAC_Address = stripped(status.MAC_Address);
    station.Firmware_Version = stripped(status.Type_Text);
    station.Serial_Number = trimBlanks(identity.Serial_Number.text());

    const bool isFromMedium = status.Station_Number == 0 && station.MAC_Address.text().isEmpty();
    if (isFromMedium)
        return;
    station.reserved_132 = identity.reserved_116;
    station.reserved_136 = identity.reserved_120;
    station.reserved_148 = identity.reserved_108;
    station.reserved_152 = identity.reserved_112;
    station.reserved_156 = {identity.reserved_36, identity.reserved_40, identity.reserved_44};
    station.reserved_416 = identity.reserved_48;
}

} // namespace keldra

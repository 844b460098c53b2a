#include "link/conversion/directions.h"
#include "link/conversion/subjects.h"
#include "model/stores.h"

namespace keldra {
namespace {

void mapRow(auto move, auto& row, auto& entry) {
    move.same(row.Relay_Interface, entry.Interface);
    move.exactText(row.Relay_IP, entry.IP);
    move.same(row.Relay_RTU_Address, entry.Address);
    move.same(row.Relay_Trigger, entry.Trigger);
    move.same(row.Relay_TCP_Port, entry.Port);
}

void mapDefinition(auto move, auto& relay, auto& records, int row) {
    auto& entry = records.MB4.Relays[row];
    move.same(relay.Aktor_Factory, records.NB.Relay_Factory[row]);
    move.same(relay.Aktor_Register, entry.Register);
    move.same(relay.Aktor_Data_Type, entry.Data_Type);
    move.same(relay.Aktor_Endian, entry.Endian);
    move.same(relay.Aktor_Command, entry.Command);
    move.same(relay.Aktor_On_Value, entry.On_Value);
    move.same(relay.Aktor_Off_Value, entry.Off_Value);
}

} // namespace

Completeness buildRelays(const Station_Record& station, Cfg_Image& records) {
    Completeness result = Completeness::Whole;
    for (int index = 0; index < relayRowCount; ++index) {
        const RelayRow& row = station.Relay_Rows[index];
        records.NB.Relay_Name[index] = QString();
        if (row.Relay_Active == 0)
            continue;
        const auto relay = Read_Record_Aktor(row.Relay_Name.text());
        if (relay.failed)
            result = Completeness::Partial;
        if (!relay)
            continue;
        records.MB4.Relays[index].Used = 1;
        toLogger.text(row.Relay_Name, records.NB.Relay_Name[index]);
        mapRow(toLogger, row, records.MB4.Relays[index]);
        mapDefinition(toLogger, *relay, records, index);
    }
    return result;
}

void rebuildRelays(Station_Record& station, const Cfg_Image& records) {
    for (int index = 0; index < relayRowCount; ++index) {
        const Relay_Entry& entry = records.MB4.Relays[index];
        RelayRow& row = station.Relay_Rows[index];
        row.Relay_Active = entry.Used;
        row.Relay_Name = records.NB.Relay_Name[index];
        mapRow(fromLogger, row, entry);

        Aktor_Record relay;
        Init_Aktor(relay);
        relay.Aktor_Name = row.Relay_Name;
        relay.reserved_196 = entry.Address;
        mapDefinition(fromLogger, relay, records, index);
        Write_Record_Aktor_New(relay);
    }
}

} // namespace keldra

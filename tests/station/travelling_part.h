#pragma once

#include "model/codes.h"
#include "model/station_record.h"

// What of a station comes back from a logger.

namespace keldra::test {

/// Without what a get adds to a station, and without the few fields that do not come back from a logger.
inline Station_Record travellingPart(Station_Record station) {
    station.Read_Date = 0;
    station.Serial_Number = QString();
    station.MAC_Address = QString();
    station.Firmware_Version = QString();
    station.PDP3_Block.PDP3_Maker_Text.assign({});
    station.PDP3_Block.PDP3_Flag = 0;
    for (UInt32* check :
         {&station.NMEA_Block.Check, &station.Export_Block.Check, &station.GPRS_Block.Check, &station.FTP_Block.Check,
          &station.SMS_Block.Check, &station.EMail_Block.Check, &station.KD_Block.Check, &station.PDP1_Block.Check,
          &station.PDP2_Block.Check, &station.PDP3_Block.Check, &station.AUX1_Block.Check, &station.AUX2_Block.Check})
        *check = 0;

    for (int slot = 0; slot < channelCount; ++slot) {
        if (!isSlotInUse(station, slot))
            Clear_Prog_Channel(station, slot);
        station.Kanal_Unit[slot] = station.Kanal_Unit[slot].text().left(7); // all that a channel record holds
        if (station.Kanal_Channel_Type[slot] != ChannelKind::Virtual)
            station.Kanal_Description[slot] = QString();
    }
    for (RelayRow& row : station.Relay_Rows)
        row = row.Relay_Active ? row : RelayRow();
    return station;
}

/// Without what only the PC knows.
inline Station_Record withoutPcSettings(Station_Record station) {
    station.Send_Date = 0;
    station.PC_Password.assign({});
    station.Local_Adapter_IP.assign({});
    station.Hub_ID.assign({});
    station.UDP_Port = station.Baud_Index = station.Handshake = station.Timeout_Index = station.Retries = 0;
    station.Multihoming = 0;
    for (int slot = 0; slot < channelCount; ++slot) {
        station.Kanal_Sensor_Setting[slot] = 0;
        if (station.Kanal_Channel_Type[slot] != ChannelKind::Virtual)
            station.Kanal_Formula[slot].Formula_Code = 0;
    }
    return station;
}

} // namespace keldra::test

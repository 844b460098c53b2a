/*
 * Builds a whole station from a seed, together with the sensors and relays it refers to. The
 * operating and WAN modes come straight from the seed, and everything else from one set of dice
 * that is handed from page to page. Each page may read what earlier ones wrote: ports come before
 * channels, channels before wind pairs and ship settings, and outputs before communication. One
 * more draw anywhere shifts what is rolled after it, so a seed then stands for another station.
 */
#include "model/value_tables.h"
#include "model/vocabulary.h"
#include "shell/passwords.h"
#include "station/editor_test.h"
#include "station/interface_pages/com_ports.h"
#include "station/random_station_pages.h"

namespace keldra::test {
namespace {

void rollGeneralPage(Dice& dice, Station_Record& station) {
    station.Type_Marker = stationTypeMarker;
    station.Power_On_Seconds = 9; // what the editor stores while there is no low-power mode
    station.Station_Number = dice.between(1, 9999);
    // The record keeps the result of EncryptPW, not the word itself.
    station.RTC_Password = EncryptPW(dice.word(11));
    station.PC_Password = EncryptPW(dice.word(11));
    station.Average_Time = dice.rowOf(C_Mittelwertzeit);
    // Stays within the ordinary rates; only the modem port may go beyond them.
    station.Baud_Index = dice.between(0, OrdinaryBaudCount - 1);
    station.Timeout_Index = dice.between(0, 59);
    station.Retries = dice.between(0, 15);
    station.TCP_Port = dice.between(1, 65535);
    station.UDP_Port = dice.between(1, 65535);
    station.Local_Adapter_IP = "127.0.0.1";
    station.Hub_ID = dice.digits(32);
    dice.toss(station.Mode_Option, station.Extreme_Values, station.Momentary_3s, station.Handshake,
              station.Transfer_Mode, station.Multihoming);
    KdBlock& customer = station.KD_Block;
    dice.write(customer.KD_Order, customer.KD_Customer, customer.KD_Customer_Text, customer.KD_Diagram,
               customer.KD_Diagram_Text);
}

int rollProtocol(Dice& dice, int port) {
    // COM6 speaks Modbus in two of three cases, which gives Modbus channels and relays a serial
    // port to choose.
    if (port == COM6 && !dice.oneIn(3))
        return dice.oneOf({Protocol::ModbusSensor, Protocol::ModbusRelay});
    // Draws again until the port offers the protocol. DAC and modem are refused because the port
    // functions below assign them on their own terms. The loop ends only if each port offers at
    // least one other protocol.
    for (;;) {
        const int protocol = dice.between(0, C_Protokoll_Max);
        if (offersProtocol(port, protocol) && protocol != Protocol::Dac && protocol != Protocol::MobileModem)
            return protocol;
    }
}

/// One of the first two ports speaks NMEA, and the other has the modem if there is one.
void rollPorts(Dice& dice, Station_Record& station) {
    for (int port = COM1; port <= COM6; ++port) {
        station.COM_Protocol[port] = rollProtocol(dice, port);
        station.COM_Baud[port] = dice.between(0, OrdinaryBaudCount - 1);
        station.COM_Parity[port] = dice.between(ComParity::None, ComParity::Even);
        dice.toss(station.COM_Data_Bits[port], station.COM_Stop_Bits[port]);
        const int norm = dice.between(ComNorm::Rs232, ComNorm::Rs485);
        // A norm that the port lacks is replaced by RS-232, not drawn again.
        station.COM_Norm[port] = offersNorm(port, norm) ? norm : ComNorm::Rs232;
    }
    dice.toss(station.COM_Handshake[COM1], station.COM_Handshake[COM2]);
    station.COM_Power.fill(1);

    // Follows the loop because it overwrites the protocols rolled there. If COM2 is drawn for the
    // modem, COM1 speaks NMEA; without a mobile connection COM2 then keeps its rolled protocol.
    const int modemPort = dice.between(COM1, COM2);
    station.COM_Protocol[modemPort == COM1 ? COM2 : COM1] = Protocol::Nmea;
    if (station.WAN_Mode == WanMode::Mobile) {
        station.COM_Protocol[modemPort] = Protocol::MobileModem;
        // A modem gets at least 38400 baud and may use the fast rates at the end of the table,
        // which the loop above leaves out.
        station.COM_Baud[modemPort] = dice.between(BaudIndex::Baud38400, g_Baud_Table.size() - 1);
    }
}

/// Analogue outputs take over the last port, or the last four.
void rollDacPorts(Dice& dice, Station_Record& station) {
    DacBlock& dac = station.DAC_Block;
    dac.DAC_Option = dice.oneIn(3);
    dice.toss(dac.DAC_Mode);
    if (!dac.DAC_Option)
        return;
    const bool external = dac.DAC_Mode == DacMode::Com6;
    const int dacPort = external ? COM6 : COM3;
    // In the Com6 mode this runs once and sets COM6 to DAC with RS-485. Otherwise COM3 gets DAC
    // and COM4 to COM6 get SNAP, all with RS-232.
    for (int port = dacPort; port <= COM6; ++port) {
        station.COM_Protocol[port] = port == dacPort ? Protocol::Dac : Protocol::Snap;
        station.COM_Baud[port] = BaudIndex::Baud38400;
        station.COM_Data_Bits[port] = ComDataBits::Eight;
        station.COM_Stop_Bits[port] = ComStopBits::One;
        station.COM_Parity[port] = ComParity::None;
        station.COM_Norm[port] = external ? ComNorm::Rs485 : ComNorm::Rs232;
    }
}

void rollNetworkAndBuses(Dice& dice, Station_Record& station) {
    for (auto* address : {&station.IP_Address, &station.Subnet_Mask, &station.Gateway})
        *address = dice.ipAddress();
    station.DNS_1 = dice.ipAddress();
    station.DNS_2 = dice.ipAddress();
    for (Int32* port : {&station.SNAP_Port, &station.Logger_UDP_Port, &station.HTTP_Port, &station.Modbus_TCP_Port})
        *port = dice.between(1, 65535);
    for (Int32& interval : station.Bus_Interval)
        interval = dice.oneOf(C_Abruf_Intervall);
    station.SDI_Interval = dice.oneOf(C_SDI_Abruf_Intervall);
    station.Modbus_Server_Byte_Order = dice.between(0, 3);
    dice.toss(station.Ethernet_Power, station.Modbus_Server_On);
}

void rollWindPage(Dice& dice, Station_Record& station) {
    // Slots 0 and 1 carry wind speed and direction on every station, so both lookups find a
    // channel and no pair is left with 0.
    for (WindPair& pair : station.Wind_Pairs) {
        pair = {.Active = !dice.oneIn(4),
                .Direction = someChannel(dice, station, SensorType::WindDirection),
                .Speed = someChannel(dice, station, SensorType::WindSpeed),
                .Calc_WR = dice.rowOf(C_BerechnungsArt_WR),
                .Calc_WG = dice.rowOf(C_BerechnungsArt_WG)};
    }
}

void rollShipPage(Dice& dice, Station_Record& station) {
    ShipBlock& ship = station.Ship_Block;
    const auto rollWindSensors = [&](Int32& direction, Int32& speed) {
        direction = someChannel(dice, station, SensorType::WindDirection);
        speed = someChannel(dice, station, SensorType::WindSpeed);
    };
    dice.toss(ship.Ship_Redundant, ship.Ship_Computer_Active, ship.Ship_Function, ship.Ship_Correction_Active,
              ship.Ship_ZDA_Clock, ship.Ship_Local_Time, ship.Ship_Vane_Rotation);
    // The index counts from 0 and the ship's ports from 1, so NMEA on COM2 gives 2. A match is
    // certain, as rollPorts reserves a port for NMEA. Both fields name the first such port.
    ship.Ship_Main_Port = ship.Ship_Second_Port = indexOf(station.COM_Protocol, Protocol::Nmea) + 1;
    ship.Ship_Heading = someChannel(dice, station, SensorType::WindDirection);
    rollWindSensors(ship.Ship_Course, ship.Ship_Speed);
    rollWindSensors(ship.Ship_PT_Direction, ship.Ship_PT_Speed);
    rollWindSensors(ship.Ship_True_Direction, ship.Ship_True_Speed);
    // For other functions the second set of sensors is not rolled and keeps its earlier values.
    if (ship.Ship_Function == ShipFunction::TwoSensors) {
        rollWindSensors(ship.Ship_STB_Direction, ship.Ship_STB_Speed);
        rollWindSensors(ship.Ship_PTSTB_Direction, ship.Ship_PTSTB_Speed);
    }
    ship.Ship_Type = dice.between(0, 16);
    ship.Ship_Smoothing = dice.between(2, 20);
    ship.Ship_Switch_Requests = dice.between(2, 20);
    // Runs from 0.5 to 2.0 in steps of a tenth. The tenth is a float widened to double, slightly
    // more than 0.1, so a plain double 0.1 would give values that do not compare equal.
    ship.Ship_Switch_Threshold = dice.between(0, 15) * double{0.1F} + 0.5;
}

} // namespace

// A sensor shared by several channels is in the list once and is stored once. The station itself
// is not stored here.
void RandomStation::storeLibraries() const {
    for (const Sensor_Record& sensor : sensors)
        store(sensor);
    for (const Aktor_Record& relay : relays)
        store(relay);
}

RandomStation randomStation(unsigned seed) {
    Init_Global_Array();
    Dice dice(seed);
    // The seed stands at the front, where the cut to 32 characters cannot reach it. Sensor and
    // relay names take their first word from here.
    RandomStation made{loopbackStation(QString("%1 %2").arg(seed).arg(dice.text(32)).left(32).trimmed())};
    Station_Record& station = made.station;
    // Because 4 and 3 have no common factor, any twelve seeds in a row from 0 upwards cover each
    // pair of modes once. Seed 7 gives operating mode 3 and WAN mode 1. Both are set before the
    // first page, as many rolls depend on them.
    station.Operating_Mode = static_cast<int>(seed % 4);
    station.WAN_Mode = static_cast<int>(seed % 3);

    rollGeneralPage(dice, station);
    rollPorts(dice, station);
    rollDacPorts(dice, station);
    rollNetworkAndBuses(dice, station);
    rollChannels(dice, made);
    rollWindPage(dice, station);
    // Needs the channels and ports to be finished. In the other modes the ship block stays as
    // loopbackStation made it.
    if (isShipMode(station.Operating_Mode))
        rollShipPage(dice, station);
    rollOutputs(dice, made);
    rollCommunication(dice, station);
    return made;
}

} // namespace keldra::test

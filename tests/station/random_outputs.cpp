/*
 * Rolls what a station puts out: switching channels, Modbus relays, NMEA sentences and analogue
 * outputs. Ports, channels and wind pairs must be complete before, because the outputs refer to
 * them by number. New relay records are gathered next to the station, whose rows refer to them by
 * name. The choice made here of how the modem gets its power is read again when the communication
 * settings are rolled.
 */
#include "model/codes.h"
#include "model/value_tables.h"
#include "model/vocabulary.h"
#include "station/output_pages/dac_rules.h"
#include "station/output_pages/nmea_sentences.h"
#include "station/random_station_pages.h"
#include "support/database_test.h"

namespace keldra::test {
namespace {

void rollSwitchingChannel(Dice& dice, const Station_Record& station, OC_Entry& entry) {
    dice.toss(entry.OC_Process_Active, entry.OC_Cycle_Active, entry.OC_Error_Active, entry.OC_Range_Active);
    // Values in braces are evaluated from left to right, so hours, minutes and seconds are drawn
    // in a fixed order. As arguments of an ordinary call they could be drawn in any order, and one
    // seed could give different stations.
    for (HoursMinutesSeconds* time : {&entry.OC_Start_Time, &entry.OC_End_Time, &entry.OC_Cycle_Time, &entry.OC_Pre_Run,
                                      &entry.OC_Post_Run, &entry.OC_On_Delay, &entry.OC_Off_Delay})
        *time = {dice.between(0, 23), dice.between(0, 59), dice.between(0, 59)};
    entry.OC_Error_Delay = dice.between(0, 59);
    entry.OC_Error_Channel = dice.oneIn(4) ? 0 : someChannel(dice, station);
    // Dividing by seven gives a number that mostly has no short decimal form: 1 becomes 0.142857
    // and so on. The two numbers are not sorted.
    for (RangeCondition& range : entry.OC_Range)
        range = {dice.oneIn(4) ? 0 : someChannel(dice, station), dice.oneIn(2), dice.number(), dice.number() / 7};
}

/// A ship has no use of the logger's own relays, and a modem may need one.
void rollSwitchingChannels(Dice& dice, Station_Record& station) {
    const bool relaysTaken =
        isShipMode(station.Operating_Mode) || (station.WAN_Mode == WanMode::Mobile && dice.oneIn(2));
    // Where the relays are taken, their switching channels come first and are skipped, keeping the
    // values they had.
    for (int index = relaysTaken ? relaySwitchingChannelCount : 0; index < switchingChannelCount; ++index)
        rollSwitchingChannel(dice, station, switchingChannel(station, index));
    // Relay 1 is given to the modem only if no switching channel was rolled for it above.
    if (relaysTaken && !dice.oneIn(4))
        station.GPRS_Block.GPRS_Power = ModemPower::SwitchedByRelay1;
}

Aktor_Record rollRelay(Dice& dice, const QString& name) {
    Aktor_Record relay = aktorNamed(name);
    relay.Aktor_Command = dice.between(5, 6);
    dice.toss(relay.Aktor_Factory, relay.Aktor_Data_Type, relay.Aktor_Endian);
    // The full range of a 16-bit Modbus register.
    for (Int32* number : {&relay.Aktor_Register, &relay.Aktor_On_Value, &relay.Aktor_Off_Value})
        *number = dice.between(0, 65535);
    return relay;
}

void rollRelayRows(Dice& dice, RandomStation& made) {
    const QString owner = stationName(made.station).section(u' ', 0, 0);
    const int port = somePort(dice, made.station, Protocol::ModbusRelay);
    for (RelayRow& row : made.station.Relay_Rows) {
        // A third of the rows stay as they were.
        if (dice.oneIn(3))
            continue;
        // The first row in use must make a relay, as there is none to share yet. Later rows share
        // the latest one in half of the cases. The number in the name is the count before adding,
        // so the first relay of seed 17 starts with "17/0 ".
        if (made.relays.empty() || dice.oneIn(2))
            made.relays.push_back(
                rollRelay(dice, QString("%1/%2 %3").arg(owner).arg(made.relays.size()).arg(dice.text(24))));
        row.Relay_Active = !dice.oneIn(5);
        row.Relay_Name = made.relays.back().Aktor_Name;
        // The port was looked up once for all rows, so those that use a serial line share the same
        // one.
        row.Relay_Interface = port != Interface::None && dice.oneIn(2) ? port : Interface::ModbusTcp;
        row.Relay_IP = dice.ipAddress();
        row.Relay_RTU_Address = dice.between(1, 247);
        row.Relay_Trigger = dice.between(0, switchingChannelCount);
        row.Relay_TCP_Port = dice.between(1, 65535);
    }
}

// The sentence is constant, but its members refer to the NMEA block it was made from, so what is
// written here ends up in the station.
void rollSentence(Dice& dice, const Station_Record& station, const NmeaSentence& sentence) {
    dice.toss(sentence.output.Active, sentence.output.Rate);
    for (int port = 0; port < nmeaPortCount; ++port)
        sentence.output.Ports[port] = station.COM_Protocol[port] == Protocol::Nmea && !dice.oneIn(3);
    // The pointer is null for a sentence that has no choice of format.
    if (sentence.format)
        *sentence.format = dice.rowOf(C_NMEA_Format);
    for (const NmeaValue& value : sentence.values)
        value.channel = someChannel(dice, station);
    for (XdrSensor& sensor : sentence.transducers) {
        sensor.Channel = someChannel(dice, station);
        sensor.Type = dice.word(2);
        sensor.Unit = dice.word(2);
        sensor.ID = dice.word(3);
        sensor.Decimals = dice.between(0, 4);
    }
}

void rollNmea(Dice& dice, RandomStation& made) {
    Station_Record& station = made.station;
    NmeaBlock& nmea = station.NMEA_Block;
    // Everything is first filled without regard to type. The lines below then overwrite the
    // channels that need a certain type, and so have to come after this loop.
    for (const NmeaSentence& sentence : nmeaSentences(nmea))
        rollSentence(dice, station, sentence);
    // This sentence is on for every station, whatever was tossed for it, so the common switch can
    // be on as well.
    nmea.Any_Active = nmea.MWV.Output.Active = 1;
    dice.toss(nmea.MWV.True_Wind, nmea.MWV.Output_Unit);

    using T = SensorType;
    const auto demand = [&](auto& channels, std::initializer_list<int> types) {
        // Writes one channel per listed type, in the order of the list, and 0 for a type the
        // station lacks. The list must not be longer than the array: MHU gets two humidity
        // channels and then the dew point.
        std::ranges::transform(types, channels.begin(), [&](int type) { return someChannel(dice, station, type); });
    };
    demand(nmea.MTA.Channels, {T::Temperature});
    demand(nmea.MHU.Channels, {T::Humidity, T::Humidity, T::DewPoint});
    demand(nmea.MMB.Channels, {T::AirPressure});
    demand(nmea.MTW.Channels, {T::Temperature, T::Temperature});
    demand(nmea.CHM.Channels, {T::CloudHeight, T::CloudHeight, T::CloudHeight});
    demand(nmea.TXT.Channels, {T::WindDirection, T::WindDirection, T::State, T::State, T::State});

    const auto demandWind = [&](auto& sentence) {
        sentence.Direction_Channel = someChannel(dice, station, T::WindDirection);
        sentence.Speed_Channel = someChannel(dice, station, T::WindSpeed);
        // Finds the sensor by the name kept in the slot and uses the result at once. That requires
        // a wind speed channel, which slot 0 provides, and that the sensor of each channel is in
        // the list.
        const auto speed = std::ranges::find(made.sensors, station.Kanal_Sensor[sentence.Speed_Channel - 1],
                                             &Sensor_Record::Sensor_Name);
        sentence.Speed_Is_Metres_Per_Second = speed->Sensor_Wind_Unit == WindUnit::MetresPerSecond;
    };
    demandWind(nmea.MWV);
    demandWind(nmea.MWD);
}

void rollDacRows(Dice& dice, Station_Record& station) {
    DacBlock& dac = station.DAC_Block;
    for (int row = 0; row < dacRowCount; ++row) {
        const WindPair wind = dice.oneOf(station.Wind_Pairs);
        // The row is fed by nothing, by some channel, or by one half of a wind pair. Naming the
        // pair separately makes wind channels frequent enough for the choice below.
        dac.DAC_Channel[row] = dice.oneOf({0, someChannel(dice, station), wind.Direction, wind.Speed});
        // Only averaged wind channels offer the data types between momentary and raw; for others
        // just these two ends are allowed.
        dac.DAC_Data_Type[row] = isWindAverageChannel(station, dac.DAC_Channel[row])
                                     ? dice.between(DacDataType::Momentary, DacDataType::Raw)
                                     : dice.oneOf({DacDataType::Momentary, DacDataType::Raw});
        dac.DAC_Output_Code[row] = static_cast<std::uint8_t>(dice.oneOf(C_DAC_Ausgabeart_Code));
        for (auto* range : {&dac.DAC_Range_1, &dac.DAC_Range_2, &dac.DAC_Range_3, &dac.DAC_Range_4})
            (*range)[row] = dice.number();
    }
    // Needs all rows to be complete, since it derives the outputs from the whole block.
    deriveDacOutputs(dac, station.Operating_Mode);
}

} // namespace

void rollOutputs(Dice& dice, RandomStation& made) {
    rollSwitchingChannels(dice, made.station);
    rollRelayRows(dice, made);
    rollNmea(dice, made);
    rollDacRows(dice, made.station);
}

} // namespace keldra::test

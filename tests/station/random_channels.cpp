/*
 * Fills the channel slots of a random station with sensors and with settings that fit the kind of
 * each slot. The slots are walked upwards: a sensor is made or shared, copied into the slot, and
 * only then are the channel's own settings rolled, because they depend on what the sensor brought
 * along. The lookups for a fitting channel or port see the station as it stands at that moment, so
 * ports have to be rolled before channels, and channels before anything that refers to them. They
 * answer with numbers counted from 1, and with 0 for no match.
 */
#include "model/codes.h"
#include "model/vocabulary.h"
#include "station/random_station_pages.h"
#include "support/database_test.h"

namespace keldra::test {
namespace {

constexpr int analogueInputs = 12;
constexpr int digitalInputs = 4;
// Slots count from 0: 0 to 11 are analogue, 12 to 15 digital, 16 is the status channel, and from
// 17 on come the bus and virtual kinds.
constexpr int firstBusSlot = 17;

/// Those that the other pages ask for, and those that the logger treats specially.
constexpr std::array<int, 11> sensorTypes{SensorType::WindSpeed,   SensorType::WindDirection, SensorType::Temperature,
                                          SensorType::Humidity,    SensorType::DewPoint,      SensorType::AirPressure,
                                          SensorType::CloudHeight, SensorType::State,         SensorType::Radiation,
                                          SensorType::Other,       SensorType::Precipitation};

int rollKind(Dice& dice, int slot) {
    if (slot < analogueInputs)
        return ChannelKind::Analog;
    if (slot < firstBusSlot)
        return slot < analogueInputs + digitalInputs ? ChannelKind::Digital : ChannelKind::Status;
    // The whole span of kinds from Modbus to Virtual is open here, so those codes must stay
    // adjacent, with no kind among them that a bus slot cannot have.
    return dice.between(ChannelKind::Modbus, ChannelKind::Virtual);
}

void rollScaling(Dice& dice, Sensor_Record& sensor) {
    sensor.Sensor_Scaling = dice.rowOf(C_Skalierung);
    sensor.Sensor_Polynomial = dice.rowOf(C_Polynom);
    for (Double* limit :
         {&sensor.Sensor_Signal_Min, &sensor.Sensor_Signal_Max, &sensor.Sensor_Value_Min, &sensor.Sensor_Value_Max})
        *limit = dice.number();
    for (Double& coefficient : sensor.Sensor_Coefficient)
        coefficient = dice.number();
    // Comes last, so that it works on the limits and coefficients just rolled and its results are
    // not overwritten by them.
    deriveLinearScaling(sensor);
}

/// It has settings of the other kinds too, like a sensor whose kind was changed.
Sensor_Record rollSensor(Dice& dice, const Station_Record& station, int slot) {
    // The station's name starts with the seed, so its first word marks the owner. Seed 17 and slot
    // 3 give a name that starts with "17/3 ", which keeps the names of one station's sensors apart
    // even after the cut to 32 characters.
    const QString owner = stationName(station).section(u' ', 0, 0);
    Sensor_Record sensor = sensorNamed(QString("%1/%2 %3").arg(owner).arg(slot).arg(dice.text(32)).left(32).trimmed());
    dice.write(sensor.Sensor_Description, sensor.Sensor_Short_Name);
    // A channel record holds seven characters of a unit. Were the last of them a blank, it would not come back.
    sensor.Sensor_Unit = dice.oneIn(4) ? dice.word(8) : dice.text(7);
    dice.toss(sensor.Sensor_3s_Calculation, sensor.Sensor_SDI_Data_Type, sensor.Sensor_Live_Zero);
    sensor.Sensor_Channel_Type = rollKind(dice, slot);
    // Slot 0 takes wind speed and slot 1 wind direction, the first two entries of the table, so
    // those two must keep their places. Later lookups count on both types being there on every
    // station.
    sensor.Sensor_Type = slot < 2 ? sensorTypes.at(slot) : dice.oneOf(sensorTypes);
    sensor.Sensor_Wind_Unit = dice.rowOf(C_Einheit_WG);
    sensor.Sensor_Processing = dice.rowOf(C_Verarbeitung);
    sensor.Sensor_Underflow = dice.rowOf(C_Mini_Text);
    sensor.Sensor_Overflow = dice.rowOf(C_Maxi_Text);
    sensor.Sensor_Special_Function = dice.rowOf(C_Sonderfunktion);
    // Two codes are listed beside the random row because rollFormula treats them specially; from
    // the table alone they would turn up less often.
    sensor.Sensor_Formula_Code = dice.oneOf({Formula::Free, Formula::SwitchingOutputState, dice.rowOf(C_Formel)});
    for (Int32* small : {&sensor.Sensor_Decimals, &sensor.Sensor_Range, &sensor.Sensor_Tolerance_Bits,
                         &sensor.Sensor_MB_Data_Type, &sensor.Sensor_MB_Endian, &sensor.Sensor_Bus_Processing})
        *small = dice.between(0, 3);
    // These start at 1, which keeps the Modbus divisor from being zero.
    for (Int32* number : {&sensor.Sensor_Min_Valid, &sensor.Sensor_MB_Register, &sensor.Sensor_MB_Divisor,
                          &sensor.Sensor_SDI_Value_Position, &sensor.Sensor_SDI_Min_Position,
                          &sensor.Sensor_SDI_Max_Position, &sensor.Sensor_Protocol_Value})
        *number = dice.between(1, 99);
    for (Int16* step : {&sensor.Sensor_MB_Function, &sensor.Sensor_MB_Timeout})
        *step = static_cast<std::int16_t>(dice.between(1, 4));
    for (Double* value : {&sensor.Sensor_Limit_Min, &sensor.Sensor_Limit_Max, &sensor.Sensor_Bucket_Factor})
        *value = dice.number();
    rollScaling(dice, sensor);

    if (sensor.Sensor_Channel_Type == ChannelKind::Modbus)
        sensor.Sensor_Protocol = Protocol::ModbusSensor;
    if (sensor.Sensor_Channel_Type == ChannelKind::Serial) {
        // The protocol is taken from a port of this station, so that a port which speaks it can be
        // found for the channel later. Protocols outside the range give way to NMEA, which
        // rollPorts puts on one of the first two ports in any case.
        const int protocol = dice.oneOf(station.COM_Protocol);
        const bool hasValues = protocol > Protocol::Snap && protocol < Protocol::ModbusRelay;
        sensor.Sensor_Protocol = hasValues ? protocol : Protocol::Nmea;
    }
    return sensor;
}

/// Some channels share a sensor.
Sensor_Record sensorForSlot(Dice& dice, RandomStation& made, int slot) {
    // Sharing is open to slots 3 to 11 and from 18 on, where the slot before belongs to the same
    // group. Slot 2 is left out, as it would otherwise repeat the wind direction of slot 1.
    const bool likeTheOneBefore = (slot > 2 && slot < analogueInputs) || slot > firstBusSlot;
    // If the slot before is in use, the last sensor in the list is the one it holds, so returning
    // the last one is enough to share it. Slot 0 makes a sensor without asking about a slot before
    // it, and the list is therefore never empty at the return.
    if (!likeTheOneBefore || !isSlotInUse(made.station, slot - 1) || !dice.oneIn(5))
        made.sensors.push_back(rollSensor(dice, made.station, slot));
    return made.sensors.back();
}

void rollModbusAddress(Dice& dice, Station_Record& station, int slot) {
    const int port = somePort(dice, station, Protocol::ModbusSensor);
    // A serial port is used in half of the cases, if one speaks the protocol at all; otherwise the
    // channel goes over TCP. The IP address and TCP port are filled in either way.
    station.Kanal_Interface[slot] = port != Interface::None && dice.oneIn(2) ? port : Interface::ModbusTcp;
    station.Kanal_Modbus_IP[slot] = dice.ipAddress();
    station.Kanal_Modbus_Port[slot] = dice.between(1, 65535);
    station.Kanal_Bus_Address[slot] = dice.between(1, 247);
}

void rollFormula(Dice& dice, Station_Record& station, int slot) {
    ChannelFormula& formula = station.Kanal_Formula[slot];
    for (int input = 0; input < formulaInputCount; ++input) {
        // 0 stands for no input. The slot was copied before this runs, so a formula may also name
        // its own channel.
        formula.Formula_Input[input] = dice.oneIn(4) ? 0 : someChannel(dice, station);
        formula.Formula_Constant[input] = dice.number();
    }
    // Here the first input is the index of a switching channel, counted from 0, and not a channel
    // number. It replaces what the loop rolled and so has to follow it.
    if (formula.Formula_Code == Formula::SwitchingOutputState)
        formula.Formula_Input.front() = dice.between(0, switchingChannelCount - 1);
    if (formula.Formula_Code == Formula::Free)
        station.Kanal_Processing[slot] = dice.rowOf(C_Verarbeitung);
    // The characters are those of formulas, but in random order, so the text need not be one that
    // can be calculated.
    formula.Formula_Text = dice.text(127, u"ABC123+-*/() ");
    dice.write(station.Kanal_Description[slot]);
    // In one case of four the unit stays as the sensor left it.
    if (!dice.oneIn(4))
        station.Kanal_Unit[slot] = dice.oneIn(5) ? QString() : dice.text(6);
    station.Kanal_Decimals[slot] = dice.between(0, 4);
}

// Needs the sensor to be in the slot already: its type, kind and protocol are read from the
// station, not from the sensor record.
void rollChannelSettings(Dice& dice, Station_Record& station, int slot) {
    dice.write(station.Kanal_Short_Name[slot]);
    dice.toss(station.Kanal_Offset_Active[slot]);
    station.Kanal_Offset_A[slot] = dice.number();
    station.Kanal_Offset_B[slot] = dice.number();
    station.Kanal_Vector_Partner[slot] = dice.oneIn(4) ? someChannel(dice, station, SensorType::WindSpeed) : 0;
    // Gives 1.00 to 30.00 in steps of a hundredth; a roll of 1234 becomes 12.34.
    if (slot < analogueInputs && station.Kanal_Sensor_Type[slot] == SensorType::Radiation && !dice.oneIn(3))
        station.Kanal_EMK[slot] = dice.between(100, 3000) / 100.0;

    switch (station.Kanal_Channel_Type[slot]) {
    case ChannelKind::Modbus: rollModbusAddress(dice, station, slot); break;
    // The address is a character and is stored by its code: an "a" would become 97.
    case ChannelKind::Sdi12: station.Kanal_Bus_Address[slot] = dice.word(1).front().unicode(); break;
    case ChannelKind::Serial:
        station.Kanal_Interface[slot] = somePort(dice, station, station.Kanal_Protocol[slot]);
        break;
    case ChannelKind::Virtual: rollFormula(dice, station, slot); break;
    }
}

void rollLookupTables(Dice& dice, Station_Record& station) {
    for (int table = 0; table < lookupTableCount; ++table) {
        // This is the index of the last point, not their number. It is at least 1, so a table has
        // two points or more.
        station.Lookup_Last[table] = dice.between(1, lookupPointCount - 1);
        for (int point = 0; point <= station.Lookup_Last[table]; ++point) {
            // X rises strictly, since the random part stays below 1: point 3 lies between 3.0 and
            // 3.9, and point 4 starts at 4.0.
            station.Lookup_Tables[table].X[point] = point + dice.between(0, 9) / 10.0;
            station.Lookup_Tables[table].Y[point] = dice.number();
        }
    }
}

/// Counted from 1.
int someOf(Dice& dice, int count, const std::function<bool(int)>& fits) {
    std::vector<int> numbers;
    for (int index = 0; index < count; ++index) {
        if (fits(index))
            numbers.push_back(index + 1);
    }
    // If the indices 0 and 4 fit, the answer is 1 or 5. Without a match nothing is drawn from the
    // dice.
    return numbers.empty() ? 0 : dice.oneOf(numbers);
}

} // namespace

// The first two channels always measure the wind.
void rollChannels(Dice& dice, RandomStation& made) {
    const int percentInUse = dice.oneOf({30, 70, 100});
    for (int slot = 0; slot < channelCount; ++slot) {
        // With 100 percent no roll can exceed the limit, so every slot is filled. The two wind
        // slots skip the roll altogether.
        if (slot >= 2 && dice.between(1, 100) > percentInUse)
            continue;
        copySensorIntoSlot(made.station, slot, sensorForSlot(dice, made, slot));
        rollChannelSettings(dice, made.station, slot);
    }
    rollLookupTables(dice, made.station);
}

int someChannel(Dice& dice, const Station_Record& station, std::optional<int> type) {
    return someOf(dice, channelCount, [&](int slot) {
        return isSlotInUse(station, slot) && (!type || station.Kanal_Sensor_Type[slot] == *type);
    });
}

int somePort(Dice& dice, const Station_Record& station, int protocol) {
    return someOf(dice, comPortCount, [&](int port) { return station.COM_Protocol[port] == protocol; });
}

} // namespace keldra::test

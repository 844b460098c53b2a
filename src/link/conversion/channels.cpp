/*
 * Fills the logger's channel records from the station's slots and their sensors, and rebuilds
 * slots and sensors from such records. Shared mapping functions list the field pairs and run in
 * either direction, while the code around them handles what is not symmetric. A Modbus or SDI-12
 * channel is spread over two places, its channel record and an entry in the records of its bus,
 * tied together by `Value_Index`. Entries are handed out in slot order, so a channel's entry
 * depends on the channels of that bus before it.
 */
#include "link/conversion/directions.h"
#include "link/conversion/subjects.h"
#include "model/codes.h"

// A text that replaces another leaves the rest of that one behind its terminator. Those bytes count in the check value,
// and a logger clears its memory when a channel's check value changes: keep the order in which texts are stored.

namespace keldra {
namespace {

/// The entry with this index, counted through the records one after the other; `nullptr` when there is none.
auto* entryIn(std::int64_t index, auto& record, auto&... further) {
    // Checked before use, because a get passes whatever number the record holds. If each record
    // had ten entries, index 12 would fail on the first and be tried as 2 on the second.
    if (isIndexOf(record.Entries, index))
        return &record.Entries[index];
    if constexpr (sizeof...(further) > 0)
        return entryIn(index - std::ssize(record.Entries), further...);
    else
        return decltype(record.Entries.data()){};
}

auto* modbusEntry(auto& records, int index) {
    return entryIn(index, records.MB1, records.MB2, records.MB3, records.MB4);
}

auto* sdiEntry(auto& records, int index) {
    return entryIn(index, records.SDI1, records.SDI2);
}

// Lets a get go on when `Value_Index` points at no entry: the bus fields are then overwritten from
// an empty entry instead of keeping the station's old values.
template <typename Entry>
Entry orZeroBytes(const Entry* entry) {
    return entry ? *entry : Entry{};
}

void mapSlot(auto move, auto& station, int slot, auto& record) {
    move.text(station.Kanal_Sensor[slot], record.Sensor_Name);
    move.text(station.Kanal_Short_Name[slot], record.Short_Name);
    move.choice(station.Kanal_Vector_Partner[slot], record.Vector_Partner);
    move.same(station.Kanal_Active[slot], record.Active);
    move.same(station.Kanal_Aux_Choice[slot], record.Aux_Choice);
    move.same(station.Kanal_Offset_Active[slot], record.Offset_Active);
    move.same(station.Kanal_Offset_A[slot], record.Offset_A);
    move.same(station.Kanal_Offset_B[slot], record.Offset_B);
}

void mapSensor(auto move, auto& sensor, auto& record) {
    move.text(sensor.Sensor_Unit, record.Unit);
    move.same(sensor.Sensor_Type, record.Sensor_Type);
    move.same(sensor.Sensor_3s_Calculation, record.Calculation_3s);
    // The kind stored here decides in `add` which further fields the record gets, so this mapping
    // has to run before that switch.
    move.same(sensor.Sensor_Channel_Type, record.Channel_Type);
    move.same(sensor.Sensor_Decimals, record.Decimals);
    move.same(sensor.Sensor_Min_Valid, record.Min_Valid);
    move.same(sensor.Sensor_Limit_Min, record.Limit_Min);
    move.same(sensor.Sensor_Limit_Max, record.Limit_Max);
    move.same(sensor.Sensor_Underflow, record.Underflow);
    move.same(sensor.Sensor_Overflow, record.Overflow);
    move.same(sensor.Sensor_Special_Function, record.Special_Function);
    move.same(sensor.Sensor_Live_Zero, record.Live_Zero);
    move.same(sensor.Sensor_Protocol, record.Protocol);
    move.same(sensor.Sensor_Processing, record.Processing);
    move.same(sensor.Sensor_Wind_Unit, record.Wind_Unit);
    // Only a tipping bucket uses it, but it counts in the check value of every kind.
    move.same(sensor.Sensor_Bucket_Factor, record.Bucket_Factor);
}

/// Analogue, digital and status channels.
void mapMeasuring(auto move, auto& sensor, auto& record) {
    move.same(sensor.Sensor_Range, record.Range);
    move.same(sensor.Sensor_Setting, record.Setting);
    move.same(sensor.Sensor_Tolerance_Bits, record.Tolerance_Bits);
    move.same(sensor.Sensor_Scaling, record.Scaling);
    move.same(sensor.Sensor_Signal_Min, record.Signal_Min);
    move.same(sensor.Sensor_Signal_Max, record.Signal_Max);
    move.same(sensor.Sensor_Value_Min, record.Value_Min);
    move.same(sensor.Sensor_Value_Max, record.Value_Max);
    move.same(sensor.Sensor_Factor, record.Factor);
    move.same(sensor.Sensor_Offset, record.Offset);
    move.same(sensor.Sensor_Polynomial, record.Polynomial);
    move.same(sensor.Sensor_Coefficient, record.Coefficient);
}

void mapModbus(auto move, auto& station, int slot, auto& sensor, auto& record, auto& entry) {
    move.same(station.Kanal_Interface[slot], record.Interface);
    move.textTrimmedOnSending(station.Kanal_Modbus_IP[slot], entry.IP);
    move.same(station.Kanal_Bus_Address[slot], entry.Address);
    move.same(station.Kanal_Modbus_Port[slot], entry.Port);
    move.same(sensor.Sensor_MB_Register, entry.Register);
    move.same(sensor.Sensor_MB_Data_Type, entry.Data_Type);
    move.same(sensor.Sensor_MB_Endian, entry.Endian);
    move.same(sensor.Sensor_MB_Function, entry.Function);
    move.same(sensor.Sensor_MB_Timeout, entry.Timeout);
    move.same(sensor.Sensor_MB_Divisor, entry.Divisor);
    move.same(sensor.Sensor_Bus_Processing, entry.Processing);
}

void mapSdi(auto move, auto& sensor, auto& entry) {
    move.same(sensor.Sensor_SDI_Data_Type, entry.Data_Type);
    move.same(sensor.Sensor_SDI_Value_Position, entry.Value_Position);
    move.same(sensor.Sensor_SDI_Min_Position, entry.Min_Position);
    move.same(sensor.Sensor_SDI_Max_Position, entry.Max_Position);
    move.same(sensor.Sensor_Bus_Processing, entry.Processing);
}

void mapSerial(auto move, auto& station, int slot, auto& sensor, auto& record) {
    move.same(station.Kanal_Interface[slot], record.Interface);
    move.same(sensor.Sensor_Protocol_Value, record.Value_Index);
}

void mapVirtual(auto move, auto& station, int slot, auto& sensor, auto& record) {
    auto& formula = station.Kanal_Formula[slot];
    move.text(station.Kanal_Description[slot], record.Description);
    move.same(sensor.Sensor_Formula_Code, record.Formula_Code);
    move.same(formula.Formula_Constant, record.Formula_Constant);
    move.textTrimmedOnSending(formula.Formula_Text, record.Formula_Text);
    for (int input = 0; input < formulaInputCount; ++input)
        move.choice(formula.Formula_Input[input], record.Formula_Input[input]);
    // For this formula the first input must travel unshifted: the loop stores 3 as 2 when sending,
    // and this line puts the 3 back. The test reads the record's formula code, so the line that
    // moves it has to come earlier.
    if (record.Formula_Code == Formula::SwitchingOutputState)
        move.same(formula.Formula_Input.front(), record.Formula_Input.front());
}

// A virtual channel's own unit is stored over its sensor's, and what shows of that behind the terminator counts in the
// check value. A sensor that a get creates keeps those bytes, unseen, behind a zero byte of its own.

void keepRestOfUnit(Sensor_Record& sensor, const Kanal_Record& record) {
    // Padding zeros are dropped first, so that bytes beyond the visible text are a real remainder.
    // "V" stored over "mm/h" leaves V, a zero and "/h": four bytes against one visible, so all
    // four go into the sensor's unit. With no remainder the sensor keeps the stripped unit from
    // `mapSensor`.
    QByteArrayView bytes = record.Unit.view();
    while (bytes.endsWith('\0'))
        bytes.chop(1);
    if (bytes.size() > record.Unit.untilZero().size())
        sensor.Sensor_Unit.assign(bytes, ' ');
}

// Reads the whole field and not just the text before the first zero, so that a remainder kept by
// `keepRestOfUnit` is sent again. Trimming takes off the blanks that filled the field up.
QByteArray bytesOfUnit(const Sensor_Record& sensor) {
    return toAnsi(trimBlanks(fromAnsi(sensor.Sensor_Unit.view())));
}

/// Fills the channel records in order, and hands out the entries of the two buses as it goes.
class ChannelBuilder {
public:
    ChannelBuilder(const Station_Record& station, Cfg_Image& records) : station_(station), records_(records) {}

    void add(int slot, const Sensor_Record& sensor) {
        Kanal_Record& record = records_.Kanal[slot];
        mapSlot(toLogger, station_, slot, record);
        mapSensor(toLogger, sensor, record);
        // Done for virtual channels too, although `mapVirtual` stores their own description over
        // it: the tail of a longer sensor name stays behind the terminator and counts in the check
        // value.
        toLogger.text(sensor.Sensor_Name, record.Description);

        switch (record.Channel_Type) {
        case ChannelKind::Analog:
        case ChannelKind::Digital:
        case ChannelKind::Status: return addMeasuring(slot, sensor, record);
        case ChannelKind::Modbus: return addModbus(slot, sensor, record);
        case ChannelKind::Sdi12: return addSdi(slot, sensor, record);
        case ChannelKind::Serial: return mapSerial(toLogger, station_, slot, sensor, record);
        case ChannelKind::Virtual: return addVirtual(slot, sensor, record);
        }
    }

    Completeness completeness() const { return completeness_; }

private:
    void addMeasuring(int slot, const Sensor_Record& sensor, Kanal_Record& record) const {
        mapMeasuring(toLogger, sensor, record);
        if (sensor.Sensor_Type != SensorType::Radiation)
            return;
        record.EMK = station_.Kanal_EMK[slot];
        // An EMK of 8 gives a factor of 125 and an offset of 0 in place of the sensor's own. With
        // an EMK of 0 there is no division, and the scaling from `mapMeasuring` stays.
        if (record.EMK != 0) {
            record.Factor = 1000 / record.EMK;
            record.Offset = 0;
        }
    }

    void addModbus(int slot, const Sensor_Record& sensor, Kanal_Record& record) {
        Modbus_Entry* const entry = modbusEntry(records_, modbusCount_);
        // When the bus is full the channel keeps only its general fields, and nothing is written
        // through the null entry.
        if (!claim(entry, modbusCount_, record))
            return;
        mapModbus(toLogger, station_, slot, sensor, record, *entry);
        // Copied after `mapModbus`, which has only now set it in the record. A get reads the
        // interface from the record and not from the entry.
        entry->Interface = record.Interface;
    }

    void addSdi(int slot, const Sensor_Record& sensor, Kanal_Record& record) {
        SDI_Entry* const entry = sdiEntry(records_, sdiCount_);
        if (!claim(entry, sdiCount_, record))
            return;
        mapSdi(toLogger, sensor, *entry);
        // The station holds the address as a character code: 53 becomes the text "5".
        entry->Address.assignTerminated(QByteArray(1, static_cast<char>(station_.Kanal_Bus_Address[slot])));
        record.SDI_Data_Type = sensor.Sensor_SDI_Data_Type;
    }

    void addVirtual(int slot, const Sensor_Record& sensor, Kanal_Record& record) const {
        mapVirtual(toLogger, station_, slot, sensor, record);
        // The sensor's unit goes in first, hidden bytes included, and the channel's own unit over
        // it. Swapping the two lines or dropping the first would change the bytes behind the
        // terminator, and with them the check value.
        record.Unit.assignTerminated(bytesOfUnit(sensor));
        toLogger.text(station_.Kanal_Unit[slot], record.Unit);
        record.Decimals = station_.Kanal_Decimals[slot];
        // Other formulas keep the processing and the type that `mapSensor` took from the sensor,
        // whereas unit and decimals are the channel's own for every formula.
        if (record.Formula_Code == Formula::Free) {
            record.Processing = station_.Kanal_Processing[slot];
            record.Sensor_Type = station_.Kanal_Sensor_Type[slot];
        }
    }

    /// Links the channel to the next entry of its bus, unless the bus is full.
    bool claim(auto* entry, int& count, Kanal_Record& record) {
        if (!entry) {
            // Not set back later, so one channel too many marks the whole build as partial.
            completeness_ = Completeness::Partial;
            return false;
        }
        entry->Used = 1;
        // The caller must have looked up the entry with this same count. Both sides get the value
        // from before the increment: the third Modbus channel gets index 2, and the count becomes
        // 3.
        entry->Index = record.Value_Index = count++;
        return true;
    }

    const Station_Record& station_;
    Cfg_Image& records_;
    // Each bus counts its entries from 0 and on across its records, as `entryIn` expects.
    int modbusCount_ = 0;
    int sdiCount_ = 0;
    Completeness completeness_ = Completeness::Whole;
};

/// The slot's own copies of what its sensor defines.
void rebuildSensorCopies(Station_Record& station, int slot, const Kanal_Record& record) {
    // For a virtual channel `mapVirtual` replaces this with the channel's own description, so it
    // has to run after this function.
    station.Kanal_Description[slot] = stripped(record.Sensor_Name);
    station.Kanal_Unit[slot] = stripped(record.Unit);
    station.Kanal_Decimals[slot] = record.Decimals;
    station.Kanal_Sensor_Type[slot] = record.Sensor_Type;
    station.Kanal_Channel_Type[slot] = record.Channel_Type;
    station.Kanal_Processing[slot] = record.Processing;
    station.Kanal_Protocol[slot] = record.Protocol;
}

Sensor_Record sensorOf(const Kanal_Record& record) {
    Sensor_Record sensor;
    // Gives a starting value to the fields that the record does not carry or that belong to
    // another kind of channel.
    Init_Sensor(sensor);
    mapSensor(fromLogger, sensor, record);
    sensor.Sensor_Name = stripped(record.Sensor_Name);
    sensor.Sensor_Description = stripped(record.Description);
    sensor.Sensor_Short_Name = stripped(record.Short_Name);
    return sensor;
}

} // namespace

Completeness buildChannels(const Station_Record& station, const ChannelSensors& sensors, Cfg_Image& records) {
    ChannelBuilder builder(station, records);
    for (int slot = 0; slot < channelCount; ++slot) {
        // A slot without a sensor keeps this initial record and takes no bus entry.
        Init_Kanal_Record(records.Kanal[slot]);
        if (sensors[slot])
            builder.add(slot, *sensors[slot]);
    }
    return builder.completeness();
}

Sensor_Record rebuildChannel(Station_Record& station, int slot, const Cfg_Image& records) {
    const Kanal_Record& record = records.Kanal[slot];
    Sensor_Record sensor = sensorOf(record);
    mapSlot(fromLogger, station, slot, record);
    rebuildSensorCopies(station, slot, record);
    station.Kanal_EMK[slot] = record.EMK;

    switch (record.Channel_Type) {
    case ChannelKind::Analog:
    case ChannelKind::Digital:
    case ChannelKind::Status: mapMeasuring(fromLogger, sensor, record); break;
    case ChannelKind::Modbus: {
        const Modbus_Entry entry = orZeroBytes(modbusEntry(records, record.Value_Index));
        mapModbus(fromLogger, station, slot, sensor, record, entry);
        break;
    }
    case ChannelKind::Sdi12: {
        const SDI_Entry entry = orZeroBytes(sdiEntry(records, record.Value_Index));
        mapSdi(fromLogger, sensor, entry);
        // Goes through an unsigned byte, so that a code above 127 does not turn negative.
        station.Kanal_Bus_Address[slot] = static_cast<std::uint8_t>(entry.Address.bytes.front());
        break;
    }
    case ChannelKind::Serial: mapSerial(fromLogger, station, slot, sensor, record); break;
    case ChannelKind::Virtual:
        mapVirtual(fromLogger, station, slot, sensor, record);
        // Set only on a get; a build takes the formula code from the sensor.
        station.Kanal_Formula[slot].Formula_Code = record.Formula_Code;
        keepRestOfUnit(sensor, record);
        break;
    }
    return sensor;
}

qsizetype hiddenOfSensor(const Kanal_Record& record) {
    // A virtual channel's unit lies over as many bytes of its sensor's unit as it is long: "V"
    // counts 1, "mm/h" 4. On other kinds a nonzero EMK counts 1, because a build then replaces the
    // sensor's factor and offset. Channels with 0 are rebuilt first.
    return record.Channel_Type == ChannelKind::Virtual ? record.Unit.untilZero().size() : record.EMK != 0;
}

} // namespace keldra

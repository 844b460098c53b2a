#include "link/modbus_definition.h"

#include "model/codes.h"
#include "platform/files.h"
#include "shell/program.h"

#include <QStringList>

namespace keldra {
namespace {

constexpr int firstRealtimeRegister = 30'000;
constexpr int firstAverageRegister = 31'000;
constexpr int timeRegister = 32'500;
constexpr int registersPerValue = 4;

/// In the order of `Modbus_Server_Byte_Order`.
constexpr std::array byteOrders{
    "abcd (a= most significant byte) ",
    "dcba (a= most significant byte)    byte & word swap",
    "badc (a= most significant byte)    byte swap",
    "cdab (a= most significant byte)    word swap",
};
/// The `Sensor_MB_Data_Type` of a four-byte real in the first byte order; the other orders follow it.
constexpr std::uint32_t firstRealDataType = 4;

const QStringList gap{"   ", "   "};

QString trimmedName(const Station_Record& station) {
    return trimBlanks(station.Name.text());
}

QString shortName(const Station_Record& station, int slot) {
    return trimBlanks(station.Kanal_Short_Name[slot].text());
}

int realtimeRegister(int slot) {
    return firstRealtimeRegister + registersPerValue * slot;
}

/// Without separators in it, no station name leads out of the program folder.
QString fileStem(const Station_Record& station) {
    QString name = trimmedName(station);
    name.removeIf([](QChar character) { return QStringView(u" <>/\\:|*?\"").contains(character); });
    return "MB_DEF__" + name;
}

Sensor_Record serverSensor(const Station_Record& station, int slot, Sensor_Record sensor) {
    const QString front = "MB" + formatDigits(slot + 1, 2) + "_";
    const QString back = "_" + shortName(station, slot);
    const qsizetype room = sensor.Sensor_Name.width - front.size() - back.size();
    sensor.Sensor_Name = front + trimmedName(station).left(room) + back;
    sensor.Sensor_Short_Name = shortName(station, slot);
    sensor.Sensor_Factory = 0;
    sensor.Sensor_Channel_Type = ChannelKind::Modbus;
    sensor.Sensor_Protocol = Protocol::ModbusSensor;
    sensor.Sensor_MB_Register = realtimeRegister(slot);
    sensor.Sensor_MB_Data_Type = static_cast<std::int32_t>(firstRealDataType + station.Modbus_Server_Byte_Order);
    sensor.Sensor_MB_Endian = 3;
    sensor.Sensor_MB_Function = 4; // read input registers
    sensor.Sensor_MB_Timeout = 3;
    sensor.Sensor_MB_Divisor = 1;
    sensor.Sensor_Bus_Processing = 0;
    return sensor;
}

QString numberLine(const char* label, int number) {
    return label + (" " + QString::number(number));
}

QStringList storedValueLines(const Station_Record& station, int slot) {
    constexpr std::array labels{
        "Average value:      Register:  ", "Minimum value:      Register:  ", "Maximum value:      Register:  "};
    const int count = station.Extreme_Values != 0 ? labels.size() : 1;
    QStringList lines;
    for (int value = 0; value < count; ++value)
        lines << numberLine(labels[value], firstAverageRegister + registersPerValue * (count * slot + value));
    return lines;
}

QStringList channelLines(const Station_Record& station, int slot, const Sensor_Record& sensor) {
    QStringList lines{"Sensor:  S" + formatDigits(slot + 1, 2) + "_" + shortName(station, slot),
                      "Data format:   4 Byte Real Single"};
    if (const auto order = entryAt(byteOrders, station.Modbus_Server_Byte_Order))
        lines << QString("Byte sequence:  ") + *order;
    lines << "Unit:   " + trimBlanks(sensor.Sensor_Unit.text())
          << numberLine("Decimal places:  ", sensor.Sensor_Decimals)
          << numberLine("Realtime value:     Register:  ", realtimeRegister(slot));
    return lines + storedValueLines(station, slot) + gap;
}

QByteArray sensorFile(const Station_Record& station, const ChannelSensors& sensors) {
    QByteArray file;
    for (int slot = 0; slot < channelCount; ++slot) {
        if (sensors[slot])
            file.append(bytesOf(serverSensor(station, slot, *sensors[slot])));
    }
    return file;
}

QByteArray textFile(const Station_Record& station, const ChannelSensors& sensors) {
    QStringList lines;
    for (int slot = 0; slot < channelCount; ++slot) {
        if (!sensors[slot])
            continue;
        if (lines.isEmpty())
            lines << "Modbus definition for data logger:   " + trimmedName(station) << gap;
        lines << channelLines(station, slot, *sensors[slot]);
    }
    lines << "Time of average / extreme values  (UNIX timestamp)"
          << "Data format:   4 Byte unsigned Integer (DWORD)"
          << numberLine("Register:                    ", timeRegister) << gap;
    return toAnsi(lines.join("\r\n") + "\r\n");
}

} // namespace

bool writeModbusDefinition(const Station_Record& station, const ChannelSensors& sensors) {
    const QString stem = fileStem(station);
    return replaceFile(programFile(stem + ".SLS"), sensorFile(station, sensors)) &&
           replaceFile(programFile(stem + ".TXT"), textFile(station, sensors));
}

} // namespace keldra

/*
 * Works out which sensors a channel is offered and what belongs to a chosen one. A slot gives a
 * channel class, the class (or, for serial and virtual channels, the preselection) gives the
 * library lists, and the filter thins these out to one sorted list of names. Two further functions
 * take a single sensor and find its look-up table and its data sheet.
 */
#include "sensors/details/sensor_choice.h"

#include "model/codes.h"
#include "model/station_record.h"
#include "platform/files.h"
#include "shell/program.h"

namespace keldra {
namespace {

constexpr char dataSheetFolder[] = "SenDoc";
constexpr char defaultDataSheet[] = "DEFAULT.PDF";
constexpr int shortestDocumentName = 4;

using SensorLists = std::vector<const SensorList*>;

SensorLists preselectedLists(SensorClass preselection) {
    switch (preselection) {
    case SensorClass::None: return {&Sensor_Lib_Bus};
    case SensorClass::Modbus: return {&Sensor_Lib_Modbus};
    case SensorClass::Nmea: return {&Sensor_Lib_Serial};
    case SensorClass::Proprietary: return {&Sensor_Lib_Serial_Other};
    case SensorClass::Virtual: return {&Sensor_Lib_Virtual};
    case SensorClass::Ship: return {&Sensor_Lib_Marked};
    // With no list to draw from, the channel is offered just "---".
    default: return {};
    }
}

SensorLists listsFor(ChannelClass channel, SensorClass preselection) {
    switch (channel) {
    case ChannelClass::Analog: return {&Sensor_Lib_Analog};
    case ChannelClass::Digital: return {&Sensor_Lib_Digital};
    case ChannelClass::Status: return {&Sensor_Lib_Status};
    case ChannelClass::StatusOrPulse: return {&Sensor_Lib_Status, &Sensor_Lib_Digital_Range1};
    // The preselection counts only here; the classes above have fixed lists.
    default: return preselectedLists(preselection);
    }
}

/// Refuses the variants of the other language: "D_" and "D*" are German, "E_" and "E*" English.
bool Sensor_Filter_Language(const QString& name, std::int32_t language) {
    // Upper case makes "e_" count as "E_". A name with none of these prefixes is offered in both
    // languages.
    const QString prefix = name.left(2).toUpper();
    if (language == SensorLanguage::German)
        return prefix != u"E_" && prefix != u"E*";
    return language != SensorLanguage::English || (prefix != u"D_" && prefix != u"D*");
}

bool passes(const Sensor_Record& sensor, const SensorFilter& filter) {
    // SDI-12 sensors are dropped whatever the filter says, and marked names pass for ship stations
    // only.
    return sensor.Sensor_Channel_Type != ChannelKind::Sdi12 && (filter.shipStation || !hasMarkedName(sensor)) &&
           (!filter.mySensorsOnly || sensor.Sensor_My_Sensors != 0) &&
           Sensor_Filter_Language(sensor.Sensor_Name.text(), filter.language);
}

/// Document names also come from imported files, and must not lead out of the folder.
bool isPlainFileName(const QString& name) {
    return std::ranges::none_of(name, [](QChar character) { return QStringView(u"/\\:").contains(character); });
}

} // namespace

ChannelClass Get_KanalArt(int slot) {
    // Slots count from 0 and channels from 1: slots 0 to 11 are analog, 12 to 14 digital, 15 is
    // status or pulse and 16 is status.
    const int channel = slot + 1;
    if (channel <= 12)
        return ChannelClass::Analog;
    if (channel <= 15)
        return ChannelClass::Digital;
    if (channel == 16)
        return ChannelClass::StatusOrPulse;
    return channel == 17 ? ChannelClass::Status : ChannelClass::SerialOrVirtual;
}

QStringList offeredSensorNames(ChannelClass channel, const SensorFilter& filter) {
    QStringList names{noEntryName};
    for (const SensorList* list : listsFor(channel, filter.preselection)) {
        for (const Sensor_Record& sensor : *list) {
            if (passes(sensor, filter))
                names << padded(sensor.Sensor_Name.text(), sensor.Sensor_Name.width);
        }
    }
    // "---" is sorted along with the names. Its '-' comes before digits and letters, which keeps
    // it ahead of names that start with those.
    names.sort(Qt::CaseInsensitive);
    return names;
}

std::optional<int> lookupTableOf(const Sensor_Record& sensor) {
    switch (sensor.Sensor_Scaling) {
    case Scaling::LookupTable1: return 1;
    case Scaling::LookupTable2: return 2;
    default: return std::nullopt;
    }
}

QString dataSheetPath(const Sensor_Record& sensor) {
    const QString folder = programFile(dataSheetFolder);
    // Upper case lets "manual.pdf" pass as having its extension, while "sht1" becomes "SHT1.PDF".
    // A name of fewer than four characters leads straight to the default sheet.
    const QString document = trimBlanks(sensor.Sensor_Document.text()).toUpper();
    if (document.size() >= shortestDocumentName && isPlainFileName(document)) {
        const QString path = pathIn(folder, document.contains(u".PDF") ? document : document + ".PDF");
        if (FileExists(path))
            return path;
    }
    return pathIn(folder, defaultDataSheet);
}

} // namespace keldra

#include "model/record_import.h"

#include "model/stores.h"
#include "platform/files.h"
#include "shell/messages.h"

#include <QFile>

#include <set>

namespace keldra {
namespace {

constexpr Message Msg_Import_Unreadable{
    "Msg_Import_Unreadable", BoxIcon::Error,
    "Die Datei kann nicht gelesen werden, ist unvollständig oder keine Exportdatei dieser Art:"};

/// Far more than any database holds. A larger file is something else, and would block the program for minutes.
constexpr qint64 mostRecords = 100'000;

struct SensorImport {
    using Type = Sensor_Record;
    static constexpr auto name = &Sensor_Record::Sensor_Name;
    static constexpr auto factory = &Sensor_Record::Sensor_Factory;
    static constexpr auto read = Read_Record_Sensor;
    static constexpr auto write = Write_Record_Sensor;

    static bool admits(Owner, const Sensor_Record&) { return true; }
    static bool mayReplace(Owner, const QString&) { return true; }
};

struct StationImport {
    using Type = Station_Record;
    static constexpr auto name = &Station_Record::Name;
    static constexpr auto factory = &Station_Record::Factory_Definition;
    static constexpr auto read = Read_Record_Station;
    static constexpr auto write = Write_Record_Station;

    static bool admits(Owner owner, const Station_Record& station) {
        const bool marked = station.Type_Marker == stationTypeMarker;
        if (!marked)
            Msg_Wrong_STAT_Type(owner);
        return marked;
    }
    static bool mayReplace(Owner owner, const QString& name) { return Msg_Ask_Overwrite(owner, name) == Answer::Yes; }
};

/// Hands over the admitted records with their positions, one at a time. False: the file could not be read to its end.
template <typename Kind, typename Visit>
bool forEachInFile(Owner owner, const QString& path, Visit visit) {
    constexpr qint64 length = sizeof(typename Kind::Type);
    QFile file(path);
    if (!FileExists(path) || !file.open(QIODevice::ReadOnly))
        return false;
    const qint64 count = file.size() / length;
    if (file.size() % length != 0 || count > mostRecords)
        return false;

    for (int position = 1; position <= count; ++position) {
        const QByteArray bytes = file.read(length);
        if (bytes.size() != length)
            return false;
        const auto record = recordFrom<typename Kind::Type>(bytes);
        if (Kind::admits(owner, record))
            visit(position, record);
    }
    return true;
}

bool hasNoProperName(const ImportEntry& entry) {
    const QString name = storedName(entry.name);
    return name.isEmpty() || std::ranges::any_of(name, [](QChar character) { return character < u' '; });
}

template <typename Kind>
std::optional<ImportEntries> list(Owner owner, const QString& path) {
    ImportEntries entries;
    const bool read = forEachInFile<Kind>(owner, path, [&](int position, const auto& record) {
        entries.push_back({position, record.*Kind::name});
    });
    // Sensors have no marker, and many a foreign file is a multiple of their length; every station file is.
    if (read && 2 * std::ranges::count_if(entries, hasNoProperName) <= std::ssize(entries))
        return entries;
    Msg_Import_Unreadable(owner, path);
    return std::nullopt;
}

/// A refusal is no failure.
template <typename Kind>
StoreResult importRecord(Owner owner, typename Kind::Type record) {
    const QString name = storedName(record.*Kind::name);
    const auto stored = Kind::read(name);
    if (stored.failed)
        return StoreResult::Failed;
    if (stored && (*stored).*Kind::factory != 0 && record.*Kind::factory == 0) {
        Msg_Factory_Definition(owner, name);
        return StoreResult::Done;
    }
    return !stored || Kind::mayReplace(owner, name) ? Kind::write(record) : StoreResult::Done;
}

template <typename Kind>
void importChosen(Owner owner, const QString& path, const ImportEntries& chosen) {
    std::set<decltype(ImportEntry::name.bytes)> names;
    for (const ImportEntry& entry : chosen)
        names.insert(entry.name.bytes);

    bool failed = false;
    const bool read = forEachInFile<Kind>(owner, path, [&](int, const auto& record) {
        if (names.contains((record.*Kind::name).bytes))
            failed |= importRecord<Kind>(owner, record) == StoreResult::Failed;
    });
    if (!read)
        Msg_Import_Unreadable(owner, path);
    else if (failed)
        Msg_Data_Save_Error(owner);
    else
        Msg_Import_OK(owner);
}

} // namespace

std::optional<QString> Import_Select_File(Owner owner, Exchange_Mode mode) {
    if (mode == Exchange_Mode::Stations)
        return UT_OPENFILE_Dialog(owner, {"Station import file", {}, {}, "Station import files (*.KEL)|*.KEL", "KEL"});
    return UT_OPENFILE_Dialog(owner, {"Sensor import file", {}, {}, "Sensor import files (*.SLS)|*.SLS", "SLS"});
}

std::optional<ImportEntries> Load_Lst_Import_File(Owner owner, Exchange_Mode mode, const QString& path) {
    return mode == Exchange_Mode::Stations ? list<StationImport>(owner, path) : list<SensorImport>(owner, path);
}

void Do_Import(Owner owner, Exchange_Mode mode, const QString& path, const ImportEntries& chosen) {
    if (mode == Exchange_Mode::Stations)
        importChosen<StationImport>(owner, path, chosen);
    else
        importChosen<SensorImport>(owner, path, chosen);
}

} // namespace keldra

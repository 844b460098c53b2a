/*
 * Exports the named stations or sensors to a file that the user picks, and writes a text list of
 * the sensor names. An export asks for the path first, then reads the records one by one into a
 * Content in memory, which `write` puts on disk in one call. The `complete` flag travels with the
 * bytes, so that a database failure during reading decides at the end whether an existing file may
 * be replaced and which message appears.
 */
#include "model/record_export.h"

#include "model/codes.h"
#include "model/older_sensor.h"
#include "model/stores.h"
#include "platform/files.h"
#include "shell/messages.h"
#include "shell/program.h"

namespace keldra {
namespace {

using enum Exchange_Mode;

constexpr Message Msg_Export_Not_Written{"Msg_Export_Not_Written", BoxIcon::Error,
                                         "Die Datei kann nicht geschrieben werden:"};
constexpr Message Msg_Export_File_Kept{
    "Msg_Export_File_Kept", BoxIcon::Error,
    "Nicht alle Datensätze konnten gelesen werden. Die vorhandene Datei bleibt unverändert:"};
constexpr Message Msg_Export_Incomplete{"Msg_Export_Incomplete", BoxIcon::Warning,
                                        "Nicht alle Datensätze konnten gelesen werden. Die Datei ist unvollständig:"};
constexpr Question Msg_Ask_Replace_File{"Msg_Ask_Replace_File", BoxButtons::YesNo,
                                        "Die Datei ist bereits vorhanden. Wollen Sie sie ersetzen?"};

struct Content {
    QByteArray bytes;
    /// False when a database failure, which the user has seen, kept something out.
    bool complete = true;
    FileAccess access = FileAccess::Usual;
};

FileRequest exportRequest(Exchange_Mode mode) {
    switch (mode) {
    case Stations: return {"Station export file", "STATION.KEL", {}, "Station export files (*.KEL)|*.KEL", "KEL"};
    // KP_Browse_Export_File tests for `SEN` before it swaps the extension, so the two must change
    // together.
    case OlderSensors:
        return {"Sensor export file", "SENSOR.SEN", {}, "Sensor export files KELDRA II (*.SEN)|*.SEN", "SEN"};
    default: return {"Sensor export file", "SENSOR.SLS", {}, "Sensor export files (*.SLS)|*.SLS", "SLS"};
    }
}

std::optional<QString> KP_Browse_Export_File(Owner owner, const FileRequest& request) {
    const auto chosen = UT_SAVEFILE_Dialog(owner, request);
    if (!chosen)
        return std::nullopt;
    QString path = trimBlanks(*chosen);
    // Keeps a file of the older format from carrying the newer one's extension: `A.SLS` loses
    // three characters and becomes `A.SEN`.
    if (request.defaultExtension == u"SEN" && path.endsWith(u".SLS"))
        path = path.chopped(3) + request.defaultExtension;

    // The dialog has asked about the chosen file only.
    const Question& ask = Msg_Ask_Replace_File;
    if (path != *chosen && FileExists(path) &&
        showMessage(owner, path + "\n\n" + ask.text(), {ask.icon, ask.buttons}) != Answer::Yes)
        return std::nullopt;
    return path;
}

/// `append` adds to the bytes what the file takes of a record.
template <Record R, typename Append>
Content collect(const QStringList& names, Fetched<R> (*read)(const QString&), Append append) {
    Content content;
    for (const QString& name : names) {
        const Fetched<R> record = read(name);
        // One failed read leaves this false for good. A name that yields neither a record nor a
        // failure is skipped and does not count as incomplete.
        content.complete &= !record.failed;
        if (record)
            append(content.bytes, *record);
    }
    return content;
}

Content stations(const QStringList& names) {
    // The station is taken by value, since the marker is set on a copy; `collect` hands over a
    // const record.
    Content content = collect(names, Read_Record_Station, [](QByteArray& bytes, Station_Record station) {
        station.Type_Marker = stationTypeMarker;
        bytes.append(bytesOf(station));
    });
    content.access = FileAccess::OwnerOnly; // stations hold the loggers' passwords
    return content;
}

Content sensors(Owner owner, const QStringList& names) {
    // Asked once, before any record is read, and only in extended mode; otherwise the factory flag
    // plays no part.
    const bool factoryOnly = ExtendedMode && Msg_Ask_Export_Factory_Only(owner) == Answer::Yes;
    return collect(names, Read_Record_Sensor, [&](QByteArray& bytes, const Sensor_Record& sensor) {
        if (!factoryOnly || sensor.Sensor_Factory != 0)
            bytes.append(bytesOf(sensor));
    });
}

Content olderSensors(const QStringList& names) {
    // A sensor for which Downgrade_Sensor returns nothing is left out without clearing `complete`,
    // so the export can still end with Msg_Export_OK.
    return collect(names, Read_Record_Sensor, [](QByteArray& bytes, const Sensor_Record& sensor) {
        if (const auto older = Downgrade_Sensor(sensor))
            bytes.append(bytesOf(*older));
    });
}

/// A new file rescues what a failing database still gives. An old one may hold the last copy of the rest.
void write(Owner owner, const QString& path, const Content& content) {
    // Tested before anything is written, so after a failed read an existing file stays even if the
    // user agreed to replace it. A write failure takes precedence over the message about an
    // incomplete file.
    if (!content.complete && FileExists(path))
        Msg_Export_File_Kept(owner, path);
    else if (QString failure; !replaceFile(path, content.bytes, content.access, &failure))
        Msg_Export_Not_Written(owner, pathAndFailure(path, failure));
    else if (!content.complete)
        Msg_Export_Incomplete(owner, path);
    else
        Msg_Export_OK(owner);
}

void dropMinValidOfSdi12(Sensor_Record& sensor) {
    if (sensor.Sensor_Channel_Type == ChannelKind::Sdi12)
        sensor.Sensor_Min_Valid = 0;
}

} // namespace

void KPEXPORT_Do_Export(Owner owner, Exchange_Mode mode, const QStringList& names) {
    // Cancelling ends the export before any record is read or the factory question is asked.
    const auto path = KP_Browse_Export_File(owner, exportRequest(mode));
    if (!path)
        return;
    switch (mode) {
    case Sensors: return write(owner, *path, sensors(owner, names));
    case Stations: return write(owner, *path, stations(names));
    case OlderSensors: return write(owner, *path, olderSensors(names));
    }
}

void KPSENLISTE_Create(Owner owner) {
    const NameList names = Read_List_Sensor();
    if (names.failed)
        return;
    // `complete` stays true here, as a failed name list has already returned above.
    Content list;
    for (const QString& name : names) {
        // Runs for each name before the path is asked for, so cancelling the dialog drops only the
        // list.
        changeStoredSensor(name, dropMinValidOfSdi12);
        list.bytes += toAnsi(name) + "\r\n";
    }
    const FileRequest request{"Sensorliste", "SENSOR.TXT", {}, "Sensorliste (*.TXT)|*.TXT", "TXT"};
    if (const auto path = KP_Browse_Export_File(owner, request))
        write(owner, *path, list);
}

} // namespace keldra

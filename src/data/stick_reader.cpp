#include "data/stick_reader.h"

#include "link/configuration.h"
#include "model/sensor_library.h"
#include "platform/files.h"
#include "shell/dates.h"
#include "shell/drives.h"

#include <QDir>

#include <map>

namespace keldra {
namespace {

constexpr int averagesPerProgressReport = 200;

std::uint32_t firstTimeIn(const QString& path) {
    QFile file(path);
    return recordFrom<UInt32>(file.open(QIODevice::ReadOnly) ? file.read(sizeof(UInt32)) : QByteArray());
}

/// Oldest first, whatever their names.
QStringList dataFilesOn(const QString& drive) {
    std::multimap<std::uint32_t, QString> byTime;
    for (const QDir folder : {loggerFolderOn(drive), drive}) {
        for (const QString& name : SucheDateien(folder.path(), "*.KMH"))
            byTime.emplace(firstTimeIn(folder.filePath(name)), folder.filePath(name));
    }
    QStringList paths;
    for (const auto& [time, path] : byTime)
        paths << path;
    return paths;
}

/// A file does not tell the size of its records. Cut at the wrong size, their times are bytes of values.
bool followEachOther(const std::vector<Average_Record>& records) {
    constexpr std::uint32_t longestPause = 31 * SecondsPerDay;
    std::size_t plausibleSteps = 0;
    for (std::size_t index = 1; index < records.size(); ++index) {
        const std::uint32_t step = records[index].Time - records[index - 1].Time;
        plausibleSteps += step > 0 && step <= longestPause;
    }
    return 2 * plausibleSteps >= records.size();
}

struct DataFile {
    std::vector<Average_Record> records;
    bool damaged = false;
};

/// A file whose end was cut off gives its whole records; one of another configuration gives none.
DataFile readDataFile(const QString& path, std::size_t valueCount) {
    const std::optional<QByteArray> content = readFile(path);
    if (!content || valueCount == 0)
        return {.damaged = true};
    const qsizetype recordSize = averageRecordSize(static_cast<qsizetype>(valueCount));
    DataFile file{.damaged = content->size() % recordSize != 0};
    for (QByteArrayView rest = *content; rest.size() >= recordSize; rest = rest.sliced(recordSize))
        file.records.push_back(parseAverageRecord(rest.first(recordSize)).value());
    return content->size() == recordSize || followEachOther(file.records) ? file : DataFile{.damaged = true};
}

DataResult convert(const QStringList& files, const AverageLayout& layout, const QString& path,
                   const DataProgress& progress) {
    AverageWriter writer(path, layout, workspaceCsvFormat());
    QStringList damaged;
    for (qsizetype done = 0; done < files.size(); ++done) {
        const DataFile file = readDataFile(files[done], layout.valueCount());
        if (file.damaged)
            damaged << QFileInfo(files[done]).fileName();
        for (std::size_t index = 0; index < file.records.size(); ++index) {
            if (const std::optional<DataEnd> fault = writer.add(file.records[index]))
                return writer.finish(*fault);
            const double share = (double(done) + double(index) / double(file.records.size())) / double(files.size());
            if (index % averagesPerProgressReport == 0 && !progress(share, writer.soFar()))
                return writer.finish(DataEnd::Aborted);
        }
    }
    return writer.finish(damaged.isEmpty() ? DataEnd::Complete : DataEnd::DamagedFiles, damaged.join(", "));
}

} // namespace

DataResult KP_Lese_CF(const QString& drive, const QString& path, const DataProgress& progress) {
    const QString imagePath = configurationFileOn(drive);
    const std::optional<QByteArray> bytes = readFile(imagePath);
    if (!bytes)
        return {.end = DataEnd::NoConfiguration, .detail = imagePath};
    const auto image = recordFrom<Cfg_Image>(*bytes);
    if (bytes->size() != sizeof(Cfg_Image) || !isIntact(image))
        return {.end = DataEnd::DamagedConfiguration, .detail = imagePath};

    Station_Record station;
    Init_Station(station);
    if (Rebuild_STAT_SEN(station, image).created)
        Load_All_Sensors();
    return convert(dataFilesOn(drive), layoutOfRebuiltStation(station), path, progress);
}

} // namespace keldra

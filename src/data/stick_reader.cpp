#include "data/stick_reader.h"

#include "link/configuration.h"
#include "model/sensor_library.h"
#include "platform/files.h"
#include "shell/dates.h"
#include "shell/drives.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <map>
#include <utility>

namespace keldra {
namespace {

constexpr int averagesPerProgressReport = 200;
/// Enough averages to tell whether a file has the records of this configuration, and few enough to hold.
constexpr qsizetype averagesPerBlock = 1000;

std::uint32_t firstTimeIn(const QString& path) {
    QFile file;
    return recordFrom<UInt32>(openOrdinaryFile(file, path) ? file.read(sizeof(UInt32)) : QByteArray());
}

/// Oldest first, whatever their names. Whatever else has such a name is listed too, so that it is named as skipped.
QStringList dataFilesOn(const QString& drive) {
    std::multimap<std::uint32_t, QString> byTime;
    for (const QDir folder : {loggerFolderOn(drive), drive}) {
        for (const QString& name :
             folder.entryList({"*.KMH"}, QDir::Files | QDir::System | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
            byTime.emplace(firstTimeIn(folder.filePath(name)), folder.filePath(name));
    }
    QStringList paths;
    for (const auto& [time, path] : byTime)
        paths << path;
    return paths;
}

constexpr std::uint32_t longestPause = 31 * SecondsPerDay;
/// Steps of time in a row that no logger makes: a clock that was set makes one, bytes of anything else nearly only
/// such steps.
constexpr qsizetype implausibleRun = 16;

bool isPlausibleStep(std::uint32_t before, std::uint32_t after) {
    const std::uint32_t step = after - before;
    return step > 0 && step <= longestPause;
}

/// The first second of the count: what a hole, a block that was never written and a record of zeros hold. No clock
/// ends an average there.
constexpr std::uint32_t impossibleTime = 0;

std::uint32_t timeIn(QByteArrayView block, qsizetype recordSize, qsizetype index) {
    return recordFrom<UInt32>(block.sliced(index * recordSize)).value();
}

/// Takes out the records whose time no logger writes, and answers whether there were any.
bool dropImpossibleRecords(QByteArray& block, qsizetype recordSize) {
    qsizetype kept = 0;
    for (qsizetype index = 0; index < block.size() / recordSize; ++index) {
        if (timeIn(block, recordSize, index) == impossibleTime)
            continue;
        if (kept != index)
            std::memmove(block.data() + kept * recordSize, block.constData() + index * recordSize, recordSize);
        ++kept;
    }
    const bool dropped = kept * recordSize != block.size();
    block.truncate(kept * recordSize);
    return dropped;
}

/// A file does not tell the size of its records. Cut at the wrong size, their times are bytes of values.
bool followEachOther(QByteArrayView block, qsizetype recordSize) {
    const qsizetype count = block.size() / recordSize;
    qsizetype plausibleSteps = 0;
    for (qsizetype index = 1; index < count; ++index)
        plausibleSteps += isPlausibleStep(timeIn(block, recordSize, index - 1), timeIn(block, recordSize, index));
    return 2 * plausibleSteps >= count;
}

/// The whole averages of a data file, a block at a time, so that a file of any size takes little memory. A file
/// whose end was cut off gives its whole records; one of another configuration gives none. A file that goes on with
/// bytes that no logger wrote gives the averages before them: every step of time is looked at, and where many in a row
/// are no step that a logger's clock makes, the averages have stopped.
class StickFile {
public:
    StickFile(const QString& path, std::size_t valueCount)
        : recordSize_(averageRecordSize(static_cast<qsizetype>(valueCount))) {
        damaged_ = valueCount == 0 || !openOrdinaryFile(file_, path);
        size_ = file_.size();
    }

    /// Empty at the end.
    QByteArray nextBlock() {
        QByteArray block;
        do
            block = readBlock();
        while (block.isEmpty() && (file_.isOpen() || !held_.isEmpty()));
        return block;
    }

    qsizetype recordSize() const { return recordSize_; }
    bool damaged() const { return damaged_ || leftOut_; }
    /// The share of the file that lies before the average.
    double shareBefore(qsizetype average) const {
        return size_ > 0 ? double(average * recordSize_) / double(size_) : 1;
    }

private:
    QByteArray readBlock() {
        if (!file_.isOpen())
            return std::exchange(held_, {});
        QByteArray block = file_.read(recordSize_ * averagesPerBlock);
        const qsizetype cut = block.size() % recordSize_;
        damaged_ = cut != 0 || file_.error() != QFile::NoError;
        block.chop(cut);
        block.prepend(std::exchange(held_, {}));
        if (std::exchange(first_, false) && size_ != recordSize_ && !followEachOther(block, recordSize_)) {
            damaged_ = true;
            block.clear();
        } else {
            keepWhatFollows(block);
            leftOut_ = dropImpossibleRecords(block, recordSize_) || leftOut_;
        }
        if (!block.isEmpty())
            lastTime_ = timeIn(block, recordSize_, block.size() / recordSize_ - 1);
        if (damaged_ || file_.atEnd())
            file_.close();
        return block;
    }

    /// Cuts the block where the averages stop, and holds back a run of odd records at its end until the next block
    /// tells whether they go on. A record whose time no logger writes is odd and no step; a run that the file ends
    /// with has no average after it that would make it a clock that was set.
    void keepWhatFollows(QByteArray& block) {
        std::optional<std::uint32_t> before = lastTime_;
        qsizetype runStart = -1;
        for (qsizetype index = 0; index < block.size() / recordSize_; ++index) {
            const std::uint32_t time = timeIn(block, recordSize_, index);
            const bool possible = time != impossibleTime;
            if (possible && (!before || isPlausibleStep(*before, time)))
                runStart = -1;
            else if (runStart < 0)
                runStart = index;
            if (possible)
                before = time;
            if (runStart >= 0 && index - runStart + 1 >= implausibleRun) {
                damaged_ = true;
                block.truncate(runStart * recordSize_);
                return;
            }
        }
        if (runStart < 0)
            return;
        if (damaged_ || file_.atEnd())
            damaged_ = true;
        else
            held_ = block.sliced(runStart * recordSize_);
        block.truncate(runStart * recordSize_);
    }

    QFile file_;
    qsizetype recordSize_;
    qint64 size_ = 0;
    bool damaged_ = false; ///< and ends there
    bool leftOut_ = false; ///< records that no logger wrote, which the file goes on after
    bool first_ = true;
    std::optional<std::uint32_t> lastTime_; ///< of the last average handed on
    QByteArray held_;                       ///< averages after odd steps, which the next block judges
};

/// Answers why the conversion has to end.
std::optional<DataEnd> convertFile(StickFile& file, AverageWriter& writer, const std::function<bool(double)>& goOn) {
    qsizetype index = 0;
    for (QByteArray block = file.nextBlock(); !block.isEmpty(); block = file.nextBlock()) {
        for (QByteArrayView rest = block; !rest.isEmpty(); rest = rest.sliced(file.recordSize()), ++index) {
            if (const std::optional<DataEnd> fault =
                    writer.add(parseAverageRecord(rest.first(file.recordSize())).value()))
                return fault;
            if (index % averagesPerProgressReport == 0 && !goOn(file.shareBefore(index)))
                return DataEnd::Aborted;
        }
    }
    return std::nullopt;
}

DataResult convert(const QStringList& files, const AverageLayout& layout, const QString& path,
                   const DataProgress& progress) {
    AverageWriter writer(path, layout, workspaceCsvFormat());
    QStringList damaged;
    for (qsizetype done = 0; done < files.size(); ++done) {
        StickFile file(files[done], layout.valueCount());
        const auto goOn = [&](double shareOfFile) {
            return progress((double(done) + shareOfFile) / double(files.size()), writer.soFar());
        };
        if (const std::optional<DataEnd> end = convertFile(file, writer, goOn))
            return writer.finish(*end);
        if (file.damaged())
            damaged << QFileInfo(files[done]).fileName();
    }
    return writer.finish(damaged.isEmpty() ? DataEnd::Complete : DataEnd::DamagedFiles, damaged.join(", "));
}

/// The image has a fixed size, so a file of any other size is damaged and is not read at all.
std::optional<QByteArray> readImage(const QString& path) {
    QFile file;
    if (!openOrdinaryFile(file, path))
        return std::nullopt;
    return file.size() == sizeof(Cfg_Image) ? file.read(sizeof(Cfg_Image)) : QByteArray();
}

} // namespace

DataResult KP_Lese_CF(const QString& drive, const QString& path, const DataProgress& progress) {
    const QString imagePath = configurationFileOn(drive);
    const std::optional<QByteArray> bytes = readImage(imagePath);
    if (!bytes)
        return {.end = DataEnd::NoConfiguration, .detail = imagePath};
    const auto image = recordFrom<Cfg_Image>(*bytes);
    if (bytes->size() != sizeof(Cfg_Image) || !isIntact(image))
        return {.end = DataEnd::DamagedConfiguration, .detail = imagePath};

    Station_Record station;
    Init_Station(station);
    // The file's columns come from the records themselves; the store has shown why a library failed to reload.
    if (Rebuild_STAT_SEN(station, image).created)
        Load_All_Sensors();
    return convert(dataFilesOn(drive), layoutOfRebuiltStation(station), path, progress);
}

} // namespace keldra

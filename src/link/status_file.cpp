#include "link/status_file.h"

#include "platform/files.h"
#include "shell/program.h"

#include <QFile>

namespace keldra {
namespace {

constexpr qint64 recordSize = sizeof(Status_Record_File);
constexpr qint64 mostRecords = 10'000;
constexpr qint64 keptRecords = 5'001;

/// SD_MULTI_ACCESS on its own is no event.
constexpr std::uint32_t unstoredStatus = 8;

QString statusFilePath() {
    return programFile("KP.DAT");
}

/// The file is replaced as a whole, so that no failure can lose the history; a link to it stays a link.
bool replaceStatusFile(const QByteArray& content) {
    return replaceFile(statusFilePath(), content);
}

bool append(const Status_Record_File& record) {
    QFile file;
    if (!openFile(file, statusFilePath(), QIODevice::ReadWrite))
        return false;
    // The remains of a write that was cut short are no record, and are overwritten.
    const qint64 stored = file.size() / recordSize;
    const QByteArray bytes = bytesOf(record).toByteArray();
    if (stored < mostRecords)
        return file.seek(stored * recordSize) && file.write(bytes) == recordSize && file.flush();

    if (!file.seek((stored - keptRecords) * recordSize))
        return false;
    const QByteArray kept = file.read(keptRecords * recordSize);
    file.close();
    return kept.size() == keptRecords * recordSize && replaceStatusFile(kept + bytes);
}

} // namespace

void KP_Store_Status(std::uint32_t status, double time, std::uint16_t station, int& count) {
    if (status == unstoredStatus)
        return;
    const bool first = count++ == 0;
    if (!append({time, station, status, first ? 1 : 0}))
        qWarning("KP_Store_Status: cannot write %s", qUtf8Printable(statusFilePath()));
}

std::optional<std::vector<Status_Record_File>> readStatusFile() {
    const QString path = statusFilePath();
    // Never more than the program writes, however large the file claims or turns out to be.
    const auto content = QFile::exists(path) ? readFile(path, mostRecords * recordSize) : QByteArray();
    if (!content || content->size() > mostRecords * recordSize)
        return std::nullopt;
    std::vector<Status_Record_File> records;
    for (QByteArrayView rest = *content; rest.size() >= recordSize; rest = rest.sliced(recordSize))
        records.push_back(recordFrom<Status_Record_File>(rest));
    return records;
}

bool deleteStatusFile() {
    const QString path = statusFilePath();
    return !QFile::exists(path) || QFile::remove(path);
}

} // namespace keldra

#include "platform/store/page_count.h"

#include "platform/files.h"

#include <QFile>
#include <QFileInfo>

#include <optional>
#include <ranges>
#include <set>

namespace keldra {
namespace {

constexpr qint64 smallestPage = 512;
constexpr qint64 largestPage = 65'536;
/// The page that holds the byte at 1 GiB is never written: the engine locks the file there.
constexpr qint64 lockByte = 0x4000'0000;

quint32 bigEndian(QByteArrayView bytes, qsizetype at, qsizetype length = 4) {
    quint32 value = 0;
    for (const char byte : bytes.sliced(at, length))
        value = value << 8 | uchar(byte);
    return value;
}

quint32 littleEndian(QByteArrayView bytes, qsizetype at) {
    quint32 value = 0;
    for (const char byte : bytes.sliced(at, 4) | std::views::reverse)
        value = value << 8 | uchar(byte);
    return value;
}

bool validPageSize(qint64 size) {
    return size >= smallestPage && size <= largestPage && (size & (size - 1)) == 0;
}

/// The running check value of a write-ahead log: pairs of 32-bit words, in the byte order that the log names.
struct LogSum {
    quint32 first = 0;
    quint32 second = 0;
    bool operator==(const LogSum&) const = default;
};

LogSum addedUp(QByteArrayView bytes, bool bigEndianWords, LogSum sum) {
    const auto word = [&](qsizetype at) { return bigEndianWords ? bigEndian(bytes, at) : littleEndian(bytes, at); };
    for (qsizetype at = 0; at + 8 <= bytes.size(); at += 8) {
        sum.first += word(at) + sum.second;
        sum.second += word(at + 4) + sum.first;
    }
    return sum;
}

LogSum storedSum(QByteArrayView bytes, qsizetype at) {
    return {bigEndian(bytes, at), bigEndian(bytes, at + 4)};
}

/// Whether the engine will take pages from the log: its header is sound, and a run of sound frames of its salt ends
/// in one that commits a transaction. The engine ignores a log without one, and then overwrites it.
bool logHoldsCommittedFrames(const QString& path) {
    enum { HeaderLength = 32, SaltAt = 16, HeaderSumAt = 24, FrameHeaderLength = 24, FrameSumAt = 16 };
    constexpr quint32 magic = 0x377f'0682; // the lowest bit names the byte order of the check values
    constexpr quint32 version = 3'007'000;
    QFile log;
    if (!openOrdinaryFile(log, path + "-wal"))
        return false;
    const QByteArray header = log.read(HeaderLength);
    if (header.size() < HeaderLength || (bigEndian(header, 0) & ~1U) != magic || bigEndian(header, 4) != version)
        return false;
    const bool bigEndianWords = (bigEndian(header, 0) & 1U) != 0;
    const qint64 pageSize = bigEndian(header, 8);
    LogSum sum = addedUp(QByteArrayView(header).first(HeaderSumAt), bigEndianWords, {});
    if (!validPageSize(pageSize) || sum != storedSum(header, HeaderSumAt))
        return false;
    for (;;) {
        const QByteArray frame = log.read(FrameHeaderLength + pageSize);
        if (frame.size() < FrameHeaderLength + pageSize || bigEndian(frame, 0) == 0 ||
            frame.mid(8, 8) != header.mid(SaltAt, 8))
            return false;
        sum = addedUp(QByteArrayView(frame).first(8), bigEndianWords, sum);
        sum = addedUp(QByteArrayView(frame).sliced(FrameHeaderLength), bigEndianWords, sum);
        if (sum != storedSum(frame, FrameSumAt))
            return false;
        if (bigEndian(frame, 4) != 0) // the size of the file after a commit
            return true;
    }
}

struct Journal {
    qint64 pageSize = 0;
    qint64 originalPages = 0;
    /// Those beyond the file's whole pages that the rollback writes back.
    std::set<qint64> restored;
};

/// Reads the journal as the engine's rollback does: segment by segment, each record up to the first that is unsound.
std::optional<Journal> journalOf(const QString& path, qint64 fileSize) {
    enum { HeaderLength = 28, CountAt = 8, NonceAt = 12, PagesAt = 16, SectorAt = 20, PageSizeAt = 24 };
    constexpr qint64 largestSector = 65'536;
    constexpr quint32 toTheEnd = 0xFFFF'FFFF; // a record count that the journal's size gives
    static const QByteArray magic = QByteArray::fromHex("d9d505f920a163d7");
    QFile file;
    if (!openOrdinaryFile(file, path + "-journal"))
        return {};
    QByteArray header = file.read(HeaderLength);
    if (header.size() < HeaderLength || !header.startsWith(magic))
        return {};
    Journal journal{bigEndian(header, PageSizeAt), bigEndian(header, PagesAt), {}};
    const qint64 sector = bigEndian(header, SectorAt);
    if (!validPageSize(journal.pageSize) || sector < 32 || sector > largestSector || (sector & (sector - 1)) != 0)
        return {};
    const qint64 recordLength = 4 + journal.pageSize + 4;
    const qint64 lockPage = lockByte / journal.pageSize + 1;
    const qint64 from = fileSize / journal.pageSize;
    for (qint64 at = 0; header.size() == HeaderLength && header.startsWith(magic);) {
        const quint32 count = bigEndian(header, CountAt);
        const quint32 nonce = bigEndian(header, NonceAt);
        const qint64 records = count == toTheEnd ? (file.size() - at - sector) / recordLength : count;
        file.seek(at + sector);
        for (qint64 record = 0; record < records; ++record) {
            const QByteArray bytes = file.read(recordLength);
            if (bytes.size() < recordLength)
                return journal;
            const qint64 page = bigEndian(bytes, 0);
            quint32 sum = nonce;
            for (qint64 byte = journal.pageSize - 200; byte > 0; byte -= 200)
                sum += uchar(bytes[4 + byte]);
            if (page == 0 || page == lockPage || sum != bigEndian(bytes, recordLength - 4))
                return journal;
            if (page > from && page <= journal.originalPages)
                journal.restored.insert(page);
        }
        if (count == toTheEnd)
            break;
        at = (at + sector + records * recordLength + sector - 1) / sector * sector;
        file.seek(at);
        header = file.read(HeaderLength);
    }
    return journal;
}

} // namespace

QString shortOfItsPages(const QString& path) {
    enum { HeaderLength = 100, PageSizeAt = 16, WriteFormatAt = 18, CounterAt = 24, PagesAt = 28, ValidForAt = 92 };
    enum { WalFormat = 2 };
    QFile file;
    if (!openOrdinaryFile(file, path))
        return {};
    const QByteArray header = file.read(HeaderLength);
    const qint64 storedPageSize = header.size() < HeaderLength ? 0 : bigEndian(header, PageSizeAt, 2);
    const qint64 pageSize = storedPageSize == 1 ? largestPage : storedPageSize;
    if (!validPageSize(pageSize)) // the engine refuses such a header itself
        return {};
    const qint64 size = file.size();
    if (size % pageSize != 0)
        return QString("its %1 bytes are no whole number of its pages of %2 bytes").arg(size).arg(pageSize);
    // The count is valid only while the change counter equals the one that it was written for; otherwise the engine
    // takes the pages from the size, as this check then does.
    const qint64 pages = header.mid(CounterAt, 4) == header.mid(ValidForAt, 4) ? bigEndian(header, PagesAt) : 0;
    if (size >= pages * pageSize || (header[WriteFormatAt] == WalFormat && logHoldsCommittedFrames(path)))
        return {};
    return QString("it is %1 bytes shorter than its %2 pages of %3 bytes")
        .arg(pages * pageSize - size)
        .arg(pages)
        .arg(pageSize);
}

QString shortOfItsJournal(const QString& path) {
    const qint64 size = QFileInfo(path).size();
    if (size == 0) // the engine deletes the journal of an empty file
        return {};
    const std::optional<Journal> journal = journalOf(path, size);
    if (!journal)
        return {};
    const qint64 whole = size / journal->pageSize;
    const qint64 lockPage = lockByte / journal->pageSize + 1;
    qint64 missing = 0;
    for (qint64 page = whole + 1; page <= journal->originalPages && missing == 0; ++page)
        missing += page != lockPage && !journal->restored.contains(page) ? 1 : 0;
    if (missing == 0)
        return {};
    return QString("the rollback of its journal would fill pages beyond its %1 bytes with zeros, of the %2 pages "
                   "of %3 bytes that the file had")
        .arg(size)
        .arg(journal->originalPages)
        .arg(journal->pageSize);
}

} // namespace keldra

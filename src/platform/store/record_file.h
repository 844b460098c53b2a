#pragma once

#include "platform/store/record_status.h"

#include <QByteArrayList>
#include <QStringList>

#include <memory>

namespace keldra {

class SqlConnection;

/// A record's key is its first bytes. Keys are unique, and compared and ordered as bytes.
inline constexpr qsizetype RecordKeyLength = 32;

/// What an operation brought. The value counts only when the status is `Ok`.
template <typename T>
struct WithStatus {
    RecordStatus status = RecordStatus::Ok;
    T value{};
};

enum class RecordPart { Key, Whole };

/// Whether a row holds a record: its key has the length of one, and the record begins with it. Only damage or another
/// program leaves other rows.
bool holdsRecord(const QByteArray& key, const QByteArray& data);
/// Whether a name reaches the row of the key: the key is a record's, or it reads as the name whatever its length,
/// which only damage or another program leaves. A listing of names shows these keys.
bool reachedByName(const QByteArray& key);
/// A key as reports name it: as text without its blanks at the end, or in hexadecimal where it holds control bytes.
QString keyShown(const QByteArray& key);
/// Shown keys for a report: the first ten, and how many more there are.
QString keysShown(const QStringList& keys);

/// Entries of a listing, in key order.
struct RecordBlock {
    QByteArrayList entries;
    QByteArray lastKey;  ///< where the next block goes on; a record of another name does not lead it astray
    QStringList damaged; ///< the keys of rows that hold no record and are not among the entries, as `keyShown`
};

/// The statements in which the engines differ.
struct EngineQueries {
    /// Selects the keys that the engine orders before every key of a record: each as text, and beside it the name
    /// that reads as it, if one does.
    QString outsideKeys;
    /// A condition that holds for each row whose key reads as a name, whatever the key's length or type. Its values
    /// are the name, the name followed by "!", these two again, and the name.
    QString sameName;
    /// Reads every row of the table without its key index, so that a damaged index can be told from a damaged table.
    QString withoutIndex;
    /// Ends a select that locks the rows it finds and reads again what another connection changed meanwhile, where
    /// the engine lets a statement wait for another's change; one that locks the whole file needs none.
    QString lockingRead;
    /// Begins a transaction that writes, where the engine can take the file for it at once.
    QString beginWrite = "BEGIN";
};

/// An open record file: a table of keys and records, on the local disk or on the server. It has no current position,
/// so any operation can be repeated. A change that answers `Ok` is on the disk.
class RecordFile {
public:
    static constexpr int BlockSize = 200;

    RecordFile(std::shared_ptr<SqlConnection> connection, const QString& table, EngineQueries queries);

    RecordStatus insert(const QByteArray& record);
    RecordStatus update(const QByteArray& record);
    /// Replaces the stored record only while it still holds `stored`, in one statement; `KeyNotFound` otherwise.
    RecordStatus updateIf(const QByteArray& record, const QByteArray& stored);
    /// Also removes every other row whose key reads as the key's name.
    RecordStatus erase(const QByteArray& key);
    /// Erases the record, and every other row whose key reads as its name, only while it still holds `stored`, in one
    /// statement; `KeyNotFound` otherwise.
    RecordStatus eraseIf(const QByteArray& key, const QByteArray& stored);
    /// Whether a row other than the key's own reads as its name.
    WithStatus<bool> holdsOtherRowsOf(const QByteArray& key);

    WithStatus<QByteArray> get(const QByteArray& key, RecordPart part = RecordPart::Whole);
    /// Up to `BlockSize` rows behind the key; `EndOfFile` when there is none. An empty key stands before the first
    /// record.
    WithStatus<RecordBlock> blockAfter(const QByteArray& key, RecordPart part);
    /// Whether the table reads whole without its key index, where the engine can tell; `FileCorrupt` where it does not.
    RecordStatus readWithoutIndex();
    /// The rows that no listing by `blockAfter` meets, such as keys stored as text by another program.
    WithStatus<RecordBlock> keysOutsideRecords(RecordPart part);

    /// Makes the changes until `commit` one write: none of them is on the disk, or seen by another connection, before
    /// `commit` answers `Ok`, and `rollback` undoes them all.
    RecordStatus begin();
    RecordStatus commit();
    RecordStatus rollback();

private:
    struct Selects {
        QString one;
        QString block;
    };

    RecordStatus store(const QString& sql, const QByteArray& record);
    const Selects& selects(RecordPart part) const { return part == RecordPart::Key ? keys_ : records_; }
    static Selects selectsOf(const QString& column, const QString& table);

    std::shared_ptr<SqlConnection> connection_;
    QString insert_;
    QString update_;
    QString updateIf_;
    QString delete_;
    QString deleteIf_;
    QString otherRows_;
    Selects keys_;
    Selects records_;
    QString outsideKeys_;
    QString withoutIndex_;
    QString begin_;
};

using OpenedFile = WithStatus<std::unique_ptr<RecordFile>>;

} // namespace keldra

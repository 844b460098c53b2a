#pragma once

#include "platform/store/record_status.h"

#include <QByteArrayList>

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

/// An open record file: a table of keys and records, on the local disk or on the server. It has no current position,
/// so any operation can be repeated. A change that answers `Ok` is on the disk.
class RecordFile {
public:
    static constexpr int BlockSize = 200;

    RecordFile(std::shared_ptr<SqlConnection> connection, const QString& table);

    RecordStatus insert(const QByteArray& record);
    RecordStatus update(const QByteArray& record);
    /// Replaces the stored record only while it still holds `stored`, in one statement; `KeyNotFound` otherwise.
    RecordStatus updateIf(const QByteArray& record, const QByteArray& stored);
    RecordStatus erase(const QByteArray& key);

    WithStatus<QByteArray> get(const QByteArray& key, RecordPart part = RecordPart::Whole);
    /// Up to `BlockSize` entries behind the key, in key order; `EndOfFile` when there is none. An empty key stands
    /// before the first record.
    WithStatus<QByteArrayList> blockAfter(const QByteArray& key, RecordPart part);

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
    Selects keys_;
    Selects records_;
};

using OpenedFile = WithStatus<std::unique_ptr<RecordFile>>;

} // namespace keldra

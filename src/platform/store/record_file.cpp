#include "platform/store/record_file.h"

#include "platform/store/sql_connection.h"
#include "platform/text.h"

#include <algorithm>

namespace keldra {

bool holdsRecord(const QByteArray& key, const QByteArray& data) {
    return key.size() == RecordKeyLength && data.startsWith(key);
}

QString keyShown(const QByteArray& key) {
    const bool text = std::ranges::none_of(key, [](char byte) { return uchar(byte) < 0x20 || byte == 0x7F; });
    return text ? fromAnsi(key).trimmed() : "X'" + QString::fromLatin1(key.toHex().toUpper()) + '\'';
}

QString keysShown(const QStringList& keys) {
    constexpr qsizetype mostShown = 10;
    const QString shown = keys.first(std::min(keys.size(), mostShown)).join(", ");
    return keys.size() > mostShown ? shown + QString(" and %1 more").arg(keys.size() - mostShown) : shown;
}

RecordFile::RecordFile(std::shared_ptr<SqlConnection> connection, const QString& table, QString outsideKeys)
    : connection_(std::move(connection)), insert_("INSERT INTO " + table + " (data, key) VALUES (?, ?)"),
      update_("UPDATE " + table + " SET data = ? WHERE key = ?"),
      updateIf_("UPDATE " + table + " SET data = ? WHERE key = ? AND data = ?"),
      delete_("DELETE FROM " + table + " WHERE key = ?"),
      deleteIf_("DELETE FROM " + table + " WHERE key = ? AND data = ?"), keys_(selectsOf("key", table)),
      records_(selectsOf("data", table)), outsideKeys_(std::move(outsideKeys)) {}

RecordFile::Selects RecordFile::selectsOf(const QString& column, const QString& table) {
    // The block has the key beside each entry, so that a listing goes on from the key whatever the record holds.
    return {"SELECT " + column + " FROM " + table + " WHERE key = ?", "SELECT key, " + column + " FROM " + table +
                                                                          " WHERE key >= ? ORDER BY key LIMIT " +
                                                                          QString::number(BlockSize)};
}

RecordStatus RecordFile::insert(const QByteArray& record) {
    return store(insert_, record);
}

RecordStatus RecordFile::update(const QByteArray& record) {
    return store(update_, record);
}

RecordStatus RecordFile::updateIf(const QByteArray& record, const QByteArray& stored) {
    if (record.size() < RecordKeyLength)
        return RecordStatus::InvalidRecordLength;
    return connection_->change(updateIf_, {record, record.first(RecordKeyLength), stored});
}

RecordStatus RecordFile::store(const QString& sql, const QByteArray& record) {
    if (record.size() < RecordKeyLength)
        return RecordStatus::InvalidRecordLength;
    return connection_->change(sql, {record, record.first(RecordKeyLength)});
}

RecordStatus RecordFile::erase(const QByteArray& key) {
    return connection_->change(delete_, {key});
}

RecordStatus RecordFile::eraseIf(const QByteArray& key, const QByteArray& stored) {
    return connection_->change(deleteIf_, {key, stored});
}

WithStatus<QByteArray> RecordFile::get(const QByteArray& key, RecordPart part) {
    WithStatus<QByteArray> result{RecordStatus::KeyNotFound};
    const RecordStatus status = connection_->select(selects(part).one, {key}, [&](const QByteArray& row) {
        result = {RecordStatus::Ok, row};
    });
    return status == RecordStatus::Ok ? result : WithStatus<QByteArray>{status};
}

WithStatus<RecordBlock> RecordFile::blockAfter(const QByteArray& key, RecordPart part) {
    RecordBlock block;
    bool any = false;
    const auto take = [&](const QByteArray& rowKey, const QByteArray& entry) {
        any = true;
        block.lastKey = rowKey;
        const bool whole = part == RecordPart::Key ? rowKey.size() == RecordKeyLength : holdsRecord(rowKey, entry);
        if (whole)
            block.entries.append(entry);
        else
            block.damaged.append(keyShown(rowKey));
    };
    // The key and a zero byte is the very next value in byte order, and is never taken for NULL as an empty one is.
    const RecordStatus status = connection_->selectPairs(selects(part).block, {key + '\0'}, take);
    if (status != RecordStatus::Ok)
        return {status};
    if (!any)
        return {RecordStatus::EndOfFile};
    // Only a damaged file does not move on, and a listing of it would never end.
    return {block.lastKey > key ? RecordStatus::Ok : RecordStatus::FileCorrupt, block};
}

WithStatus<QStringList> RecordFile::keysOutsideRecords() {
    QStringList keys;
    if (outsideKeys_.isEmpty())
        return {RecordStatus::Ok, keys};
    const RecordStatus status =
        connection_->select(outsideKeys_, {}, [&](const QByteArray& shown) { keys.append(QString::fromUtf8(shown)); });
    return {status, keys};
}

} // namespace keldra

#include "platform/store/record_file.h"

#include "platform/store/sql_connection.h"

namespace keldra {

RecordFile::RecordFile(std::shared_ptr<SqlConnection> connection, const QString& table)
    : connection_(std::move(connection)), insert_("INSERT INTO " + table + " (data, key) VALUES (?, ?)"),
      update_("UPDATE " + table + " SET data = ? WHERE key = ?"),
      updateIf_("UPDATE " + table + " SET data = ? WHERE key = ? AND data = ?"),
      delete_("DELETE FROM " + table + " WHERE key = ?"), keys_(selectsOf("key", table)),
      records_(selectsOf("data", table)) {}

RecordFile::Selects RecordFile::selectsOf(const QString& column, const QString& table) {
    const QString select = "SELECT " + column + " FROM " + table;
    return {select + " WHERE key = ?", select + " WHERE key >= ? ORDER BY key LIMIT " + QString::number(BlockSize)};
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

WithStatus<QByteArray> RecordFile::get(const QByteArray& key, RecordPart part) {
    WithStatus<QByteArray> result{RecordStatus::KeyNotFound};
    const RecordStatus status = connection_->select(selects(part).one, {key}, [&](const QByteArray& row) {
        result = {RecordStatus::Ok, row};
    });
    return status == RecordStatus::Ok ? result : WithStatus<QByteArray>{status};
}

WithStatus<QByteArrayList> RecordFile::blockAfter(const QByteArray& key, RecordPart part) {
    // The key and a zero byte is the very next value in byte order, and is never taken for NULL as an empty one is.
    QByteArrayList rows;
    const RecordStatus status =
        connection_->select(selects(part).block, {key + '\0'}, [&](const QByteArray& row) { rows.append(row); });
    if (status != RecordStatus::Ok)
        return {status};
    if (rows.isEmpty())
        return {RecordStatus::EndOfFile};
    // Only a damaged file does not move on, and a listing of it would never end.
    return {rows.last().left(RecordKeyLength) > key ? RecordStatus::Ok : RecordStatus::FileCorrupt, rows};
}

} // namespace keldra

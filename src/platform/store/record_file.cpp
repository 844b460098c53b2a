/*
 * Turns record operations into parameterised SQL on one table of keys and data, and passes them to
 * a shared connection. The statements are built once, from the table name and the query fragments
 * of the engine; later calls only bind values. Single records are read and written by key, while a
 * listing fetches block after block, each starting behind the last key of the previous one. Rows
 * whose key and data disagree are reported apart from the entries, so that one bad row does not
 * stop a listing.
 */
#include "platform/store/record_file.h"

#include "platform/store/sql_connection.h"
#include "platform/text.h"

#include <algorithm>

namespace keldra {

// The data repeats its key as its first bytes, so data that is shorter than the key fails too.
bool holdsRecord(const QByteArray& key, const QByteArray& data) {
    return key.size() == RecordKeyLength && data.startsWith(key);
}

namespace {

/// The name that reads as the key: it without its blanks at the end.
QByteArray nameIn(QByteArray key) {
    // A key of nothing but blanks becomes empty here.
    while (key.endsWith(' '))
        key.chop(1);
    return key;
}

} // namespace

bool reachedByName(const QByteArray& key) {
    const qsizetype name = nameIn(key).size();
    // A key of full length passes even if it is all blanks. Another passes by what is left without
    // its end blanks, so one that is too long only by blanks is accepted, and an empty one is not.
    return key.size() == RecordKeyLength || (name > 0 && name <= RecordKeyLength);
}

QString keyShown(const QByteArray& key) {
    // One control byte turns the whole key into hexadecimal: the bytes 41 00 are shown as X'4100'.
    // Bytes from 0x80 up count as text.
    const bool text = std::ranges::none_of(key, [](char byte) { return uchar(byte) < 0x20 || byte == 0x7F; });
    return text ? fromAnsi(key).trimmed() : "X'" + QString::fromLatin1(key.toHex().toUpper()) + '\'';
}

QString keysShown(const QStringList& keys) {
    // Of 12 keys, ten are listed, followed by " and 2 more".
    constexpr qsizetype mostShown = 10;
    const QString shown = keys.first(std::min(keys.size(), mostShown)).join(", ");
    return keys.size() > mostShown ? shown + QString(" and %1 more").arg(keys.size() - mostShown) : shown;
}

// The order of the placeholders is a contract with the methods below: data comes before key in
// both insert and update, so that `store` serves either. Without `sameName`, `otherRows_` stays
// empty, which tells the methods to bind no values for that condition.
RecordFile::RecordFile(std::shared_ptr<SqlConnection> connection, const QString& table, EngineQueries queries)
    : connection_(std::move(connection)), insert_("INSERT INTO " + table + " (data, key) VALUES (?, ?)"),
      update_("UPDATE " + table + " SET data = ? WHERE key = ?"),
      updateIf_("UPDATE " + table + " SET data = ? WHERE key = ? AND data = ?"),
      delete_("DELETE FROM " + table + " WHERE key = ?" +
              (queries.sameName.isEmpty() ? QString() : " OR (" + queries.sameName + ')')),
      // The record is read locked, so that a change that another PC makes meanwhile is what is compared.
      deleteIf_("DELETE FROM " + table + " WHERE EXISTS (SELECT 1 FROM " + table + " WHERE key = ? AND data = ?" +
                (queries.lockingRead.isEmpty() ? QString() : ' ' + queries.lockingRead) + ") AND (key = ?" +
                (queries.sameName.isEmpty() ? QString() : " OR (" + queries.sameName + ')') + ')'),
      otherRows_(queries.sameName.isEmpty() ? QString()
                                            : "SELECT 1 FROM " + table + " WHERE " + queries.sameName + " LIMIT 1"),
      keys_(selectsOf("key", table)), records_(selectsOf("data", table)), outsideKeys_(std::move(queries.outsideKeys)),
      withoutIndex_(std::move(queries.withoutIndex)), begin_(std::move(queries.beginWrite)) {}

RecordFile::Selects RecordFile::selectsOf(const QString& column, const QString& table) {
    // The block has the key beside each entry, so that a listing goes on from the key whatever the record holds.
    return {"SELECT " + column + " FROM " + table + " WHERE key = ?", "SELECT key, " + column + " FROM " + table +
                                                                          " WHERE key >= ? ORDER BY key LIMIT " +
                                                                          QString::number(BlockSize)};
}

RecordStatus RecordFile::begin() {
    return connection_->execute(begin_);
}

RecordStatus RecordFile::commit() {
    return connection_->execute("COMMIT");
}

RecordStatus RecordFile::rollback() {
    return connection_->execute("ROLLBACK");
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

// The key is cut from the record itself, so the two cannot differ in the row written. The length
// is checked first because `first` must not reach beyond the record.
RecordStatus RecordFile::store(const QString& sql, const QByteArray& record) {
    if (record.size() < RecordKeyLength)
        return RecordStatus::InvalidRecordLength;
    return connection_->change(sql, {record, record.first(RecordKeyLength)});
}

RecordStatus RecordFile::erase(const QByteArray& key) {
    if (otherRows_.isEmpty())
        return connection_->change(delete_, {key});
    const QByteArray name = nameIn(key);
    const QByteArray behind = name + '!'; // the first byte after the blank, so nothing of another name is in between
    // The first value is for the exact key, the other five for `sameName`, in the order of its
    // placeholders. For the key "AB  " they are built from "AB" and "AB!".
    return connection_->change(delete_, {key, name, behind, name, behind, name});
}

WithStatus<bool> RecordFile::holdsOtherRowsOf(const QByteArray& key) {
    bool found = false;
    if (otherRows_.isEmpty())
        return {RecordStatus::Ok, found};
    const QByteArray name = nameIn(key);
    const QByteArray behind = name + '!';
    const RecordStatus status =
        connection_->select(otherRows_, {name, behind, name, behind, name}, [&](const QByteArray&) { found = true; });
    return {status, found};
}

// The key is bound twice, for the comparison and for the deletion. Rows of the same name go only
// if the row with this exact key still holds `stored`.
RecordStatus RecordFile::eraseIf(const QByteArray& key, const QByteArray& stored) {
    if (otherRows_.isEmpty())
        return connection_->change(deleteIf_, {key, stored, key});
    const QByteArray name = nameIn(key);
    const QByteArray behind = name + '!';
    return connection_->change(deleteIf_, {key, stored, key, name, behind, name, behind, name});
}

WithStatus<QByteArray> RecordFile::get(const QByteArray& key, RecordPart part) {
    // This status stands unless a row arrives; a failed select replaces it, and drops a row
    // already read.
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
        // Set for a damaged row as well, so that the next block starts behind it.
        block.lastKey = rowKey;
        // In a listing of keys the entry is the key itself, so only its form can be checked.
        const bool whole = part == RecordPart::Key ? reachedByName(rowKey) : holdsRecord(rowKey, entry);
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

// The rows are thrown away; only the status of reading them through counts.
RecordStatus RecordFile::readWithoutIndex() {
    return withoutIndex_.isEmpty() ? RecordStatus::FileCorrupt
                                   : connection_->select(withoutIndex_, {}, [](const QByteArray&) {});
}

WithStatus<RecordBlock> RecordFile::keysOutsideRecords(RecordPart part) {
    RecordBlock rows;
    if (outsideKeys_.isEmpty())
        return {RecordStatus::Ok, rows};
    const RecordStatus status =
        connection_->selectPairs(outsideKeys_, {}, [&](const QByteArray& shown, const QByteArray& name) {
            // Such a row can be listed by its name, but has no sound record to give, so a listing
            // of records counts it as damaged.
            if (part == RecordPart::Key && !name.isEmpty() && name.size() <= RecordKeyLength)
                rows.entries.append(name);
            else
                rows.damaged.append(QString::fromUtf8(shown));
        });
    return {status, rows};
}

} // namespace keldra

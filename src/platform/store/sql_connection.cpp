#include "platform/store/sql_connection.h"

#include <QSqlError>
#include <QVariant>

namespace keldra {
namespace {

QString unusedConnectionName() {
    static quint64 count = 0;
    return QString("records%1").arg(++count);
}

} // namespace

SqlConnection::SqlConnection(const QString& driver, StatusOfError statusOfError)
    : database_(QSqlDatabase::addDatabase(driver, unusedConnectionName())), statusOfError_(statusOfError) {}

SqlConnection::~SqlConnection() {
    // Qt removes a connection only when no query and no copy of it is left.
    const QString name = database_.connectionName();
    prepared_.clear();
    database_ = {};
    QSqlDatabase::removeDatabase(name);
}

RecordStatus SqlConnection::open() {
    return database_.open() ? RecordStatus::Ok : failure(database_.lastError());
}

RecordStatus SqlConnection::execute(const QString& sql) {
    QSqlQuery query(database_);
    return query.exec(sql) ? RecordStatus::Ok : failure(query.lastError());
}

RecordStatus SqlConnection::select(const QString& sql, Values values, const RowHandler& onRow) {
    return run(sql, values, [&](QSqlQuery& query) {
        while (query.next())
            onRow(query.value(0).toByteArray());
    });
}

RecordStatus SqlConnection::selectPairs(const QString& sql, Values values, const PairHandler& onRow) {
    return run(sql, values, [&](QSqlQuery& query) {
        while (query.next())
            onRow(query.value(0).toByteArray(), query.value(1).toByteArray());
    });
}

RecordStatus SqlConnection::change(const QString& sql, Values values) {
    int rows = 0;
    const RecordStatus status = run(sql, values, [&](QSqlQuery& query) { rows = query.numRowsAffected(); });
    return status == RecordStatus::Ok && rows == 0 ? RecordStatus::KeyNotFound : status;
}

RecordStatus SqlConnection::run(const QString& sql, Values values, const std::function<void(QSqlQuery&)>& takeResult) {
    auto entry = prepared_.find(sql);
    if (entry == prepared_.end()) {
        QSqlQuery fresh(database_);
        fresh.setForwardOnly(true);
        if (!fresh.prepare(sql))
            return failure(fresh.lastError());
        entry = prepared_.emplace(sql, std::move(fresh)).first;
    }

    QSqlQuery& query = entry->second;
    for (int position = 0; const QByteArray& value : values)
        query.bindValue(position++, value);
    const bool executed = query.exec();
    if (executed)
        takeResult(query);
    const QSqlError error = query.lastError();
    query.finish(); // an unfinished query would keep its lock on the file
    return executed && !error.isValid() ? RecordStatus::Ok : failure(error);
}

RecordStatus SqlConnection::failure(const QSqlError& error) const {
    // The further lines of a server's message can quote the statement, and with it a station's passwords.
    qWarning("Database %s: %s (%s)", qUtf8Printable(database_.databaseName()),
             qUtf8Printable(error.text().section('\n', 0, 0)), qUtf8Printable(error.nativeErrorCode()));
    return statusOfError_(error.nativeErrorCode());
}

} // namespace keldra

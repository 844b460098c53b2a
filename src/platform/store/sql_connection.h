#pragma once

#include "platform/store/record_status.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>
#include <initializer_list>
#include <map>

namespace keldra {

/// One connection of Qt Sql that answers in record statuses. Why a statement failed goes to the log.
class SqlConnection {
public:
    using StatusOfError = RecordStatus (*)(const QString& nativeCode);
    using Values = std::initializer_list<QByteArray>;
    using RowHandler = std::function<void(const QByteArray& firstColumn)>;
    using PairHandler = std::function<void(const QByteArray& firstColumn, const QByteArray& secondColumn)>;

    SqlConnection(const QString& driver, StatusOfError statusOfError);
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;
    ~SqlConnection();

    /// For naming the file or the server before `open`.
    QSqlDatabase& database() { return database_; }
    RecordStatus open();

    /// Runs a statement that has neither values nor rows.
    RecordStatus execute(const QString& sql);
    RecordStatus select(const QString& sql, Values values, const RowHandler& onRow);
    RecordStatus selectPairs(const QString& sql, Values values, const PairHandler& onRow);
    /// Answers `KeyNotFound` when the statement touched no row.
    RecordStatus change(const QString& sql, Values values);

private:
    RecordStatus run(const QString& sql, Values values, const std::function<void(QSqlQuery&)>& takeResult);
    RecordStatus failure(const QSqlError& error) const;

    QSqlDatabase database_;
    StatusOfError statusOfError_;
    std::map<QString, QSqlQuery> prepared_;
};

} // namespace keldra

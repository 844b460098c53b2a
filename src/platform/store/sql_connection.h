#pragma once

#include "platform/clock.h"
#include "platform/store/record_status.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

namespace keldra {

/// One connection of Qt Sql that answers in record statuses. Why a statement failed goes to the log.
class SqlConnection {
public:
    using StatusOfError = RecordStatus (*)(const QString& nativeCode);
    using Values = std::initializer_list<QByteArray>;
    using RowHandler = std::function<void(const QByteArray& firstColumn)>;
    using PairHandler = std::function<void(const QByteArray& firstColumn, const QByteArray& secondColumn)>;

    SqlConnection(const QString& driver, StatusOfError statusOfError);
    /// One whose statements run on a thread of its own, while the caller's thread goes on handling its events. A
    /// statement that the server leaves unanswered for longer than `deadline` is given up: the connection is cut, and
    /// it answers `ServerNotAnswering`. So are all that follow.
    SqlConnection(const QString& driver, StatusOfError statusOfError, Milliseconds deadline);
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

    /// Whether a statement runs on the connection's own thread, or waits there for one that runs: true only inside
    /// the wait of another statement, as in a handler that runs meanwhile.
    bool busy() const;

private:
    class Worker;

    /// On the connection's own thread, if it has one. Without one the job is called as it is, so that a statement on
    /// a local file costs no function object on the heap.
    template <typename Job>
    RecordStatus onItsThread(const Job& job);
    void watchSocket();
    RecordStatus run(const QString& sql, Values values, const std::function<void(QSqlQuery&)>& takeResult);
    RecordStatus failure(const QSqlError& error) const;

    QSqlDatabase database_;
    StatusOfError statusOfError_;
    std::map<QString, QSqlQuery> prepared_;
    std::unique_ptr<Worker> worker_;
};

} // namespace keldra

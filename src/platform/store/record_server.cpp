#include "platform/store/record_server.h"

#include "platform/store/sql_connection.h"

#include <QSqlDriver>

#include <algorithm>

namespace keldra {
namespace {

using enum RecordStatus;

// A server that has silently gone must not freeze the windows for the minutes that TCP would take to notice. These
// limits see only a line that carries no acknowledgements; a server that is stopped or hangs while its computer still
// acknowledges is left to the deadline of each statement.
const QString NetworkLimits = "tcp_user_timeout=15000;keepalives_idle=10;keepalives_interval=2;keepalives_count=3";

/// The client library's own limit for connecting, in whole seconds from 2, which the deadline cannot cut short.
QString connectLimit(Milliseconds deadline) {
    constexpr qint64 shortest = 2;
    constexpr qint64 longest = 5;
    const qint64 seconds = std::chrono::ceil<std::chrono::seconds>(deadline).count();
    return ";connect_timeout=" + QString::number(std::clamp(seconds, shortest, longest));
}

/// In quotes, for a value that may hold blanks. The driver turns every ";" of the options into a blank.
QString quotedOption(QString value) {
    return u'\'' + value.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'")) + u'\'';
}

QString tlsOptions(const ServerLogin& login) {
    switch (login.tls) {
    case ServerTls::Offered: break;
    case ServerTls::Required: return ";sslmode=require";
    case ServerTls::Verified:
        return ";sslmode=verify-full" +
               (login.certificate.isEmpty() ? QString() : ";sslrootcert=" + quotedOption(login.certificate));
    }
    return {};
}

/// A key that reads as the name: its bytes and blanks. The escaped text keeps every blank a blank, and bytea has no
/// trimming before version 14 of the server.
const QString SameName = "(key >= ? AND key < ? OR key >= ? AND key < ?) "
                         "AND rtrim(encode(key, 'escape'), ' ') = encode(?, 'escape')";

RecordStatus statusOfSqlState(const QString& sqlState) {
    static constexpr std::pair<const char*, RecordStatus> prefixes[] = {
        {"08", ConnectionLost},    // connection exception
        {"23505", DuplicateKey},   // unique violation
        {"25006", AccessDenied},   // read-only server
        {"40", ServerBusy},        // deadlock, serialisation failure
        {"42501", AccessDenied},   // insufficient privilege
        {"42703", NotARecordFile}, // undefined column
        {"42P01", FileNotOpen},    // undefined table
        {"53100", IoError},        // disk full
        {"53", ServerBusy},        // out of other resources
        {"55P03", FileLocked},     // lock time-out
        {"57P", ConnectionLost},   // shutdown, crash, session ended
        {"58", IoError},           // system error
        {"XX", FileCorrupt},       // corrupt data or index
    };
    if (sqlState.isEmpty()) // the error comes from the client library: the server did not answer
        return ConnectionLost;
    for (const auto& [prefix, status] : prefixes) {
        if (sqlState.startsWith(prefix))
            return status;
    }
    return ServerRefused;
}

} // namespace

WithStatus<std::unique_ptr<RecordServer>> RecordServer::connect(const ServerLogin& login, const QString& programName) {
    auto connection = std::make_shared<SqlConnection>("QPSQL", statusOfSqlState, login.deadline);
    QSqlDatabase& database = connection->database();
    database.setHostName(login.host);
    database.setPort(login.port);
    database.setUserName(login.user);
    database.setPassword(login.password);
    database.setDatabaseName(login.database);
    database.setConnectOptions(NetworkLimits + connectLimit(login.deadline) + ";application_name=" + programName +
                               tlsOptions(login));
    if (connection->open() != Ok || connection->execute("SET lock_timeout = '250ms'") != Ok)
        return {UnableToConnect};
    return {Ok, std::make_unique<RecordServer>(connection)};
}

OpenedFile RecordServer::open(const QString& fileName) {
    const QString table = connection_->database().driver()->escapeIdentifier(fileName.section('.', 0, 0).toLower(),
                                                                             QSqlDriver::TableName);
    // Looking first lets an account work that may use the tables but not create any.
    bool exists = false;
    RecordStatus status = connection_->select("SELECT 1 WHERE to_regclass(convert_from(?, 'UTF8')) IS NOT NULL",
                                              {table.toUtf8()}, [&](const QByteArray&) { exists = true; });
    if (status == Ok && !exists)
        status = connection_->execute("CREATE TABLE IF NOT EXISTS " + table +
                                      " (key BYTEA PRIMARY KEY, data BYTEA NOT NULL)");
    if (status != Ok)
        return {status};
    return {Ok, std::make_unique<RecordFile>(connection_, table, EngineQueries{{}, SameName, {}, "FOR UPDATE"})};
}

RecordStatus RecordServer::ping() {
    return connection_->busy() ? Ok : connection_->execute("SELECT 1");
}

} // namespace keldra

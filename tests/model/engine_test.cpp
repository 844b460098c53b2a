/*
 * Lets tests run on SQLite or PostgreSQL and reach the stored rows through a Qt connection
 * separate from the program's own. TRM_Descriptor.LanMode picks the engine: the fixture sets it
 * before opening the files, and SecondConnection reads it both when constructed and when locking,
 * so it must not change in between.
 */
#include "model/engine_test.h"

#include "model/database_report.h"
#include "model/record_access.h"
#include "shell/program.h"
#include "shell/settings.h"

#include <QSqlError>
#include <QSqlQuery>

namespace keldra::test {

SecondConnection::SecondConnection(DataFile file)
    : database_(QSqlDatabase::addDatabase(TRM_Descriptor.LanMode ? "QPSQL" : "QSQLITE", "second")) {
    if (TRM_Descriptor.LanMode) {
        // On the server each file is a table named by the part before the first dot, K_SENSOR for
        // K_SENSOR.TDF. With SQLite each file is a database of its own, and the table name is the
        // same in all of them.
        table_ = fileNameOf(file).section('.', 0, 0);
        database_.setHostName(settings().databaseHost);
        database_.setPort(settings().databasePort);
        database_.setDatabaseName(settings().databaseName);
        database_.setUserName(settings().databaseAccount);
        database_.setPassword(settings().databasePassword);
    } else {
        table_ = "records";
        database_.setDatabaseName(programFile(fileNameOf(file)));
    }
    EXPECT_TRUE(database_.open());
}

SecondConnection::~SecondConnection() {
    // Qt wants no handle left when a connection is removed by name, so the member is emptied
    // first.
    database_ = {};
    QSqlDatabase::removeDatabase("second");
}

void SecondConnection::lock() {
    // A plain LOCK TABLE takes PostgreSQL's strictest mode, which shuts out readers too. The lock
    // lasts as long as its transaction, until unlock() rolls it back.
    run(TRM_Descriptor.LanMode ? "BEGIN; LOCK TABLE %1" : "BEGIN EXCLUSIVE");
}

QString SecondConnection::run(const QString& sql) {
    QSqlQuery query(database_);
    EXPECT_TRUE(query.exec(QString(sql).replace("%1", table_))) << query.lastError().text().toStdString();
    return query.isSelect() && query.next() ? query.value(0).toString() : QString();
}

void SecondConnection::write(QByteArrayView record) {
    const QByteArray key = record.first(RecordKeyLength).toByteArray();
    erase(QString::fromLatin1(key));
    QSqlQuery query(database_);
    ASSERT_TRUE(query.prepare(QString("INSERT INTO %1 (key, data) VALUES (?, ?)").replace("%1", table_)));
    query.addBindValue(key);
    query.addBindValue(record.toByteArray());
    EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
}

// Unlike write(), this adds no row when the key is missing; the statement still succeeds then.
void SecondConnection::update(QByteArrayView record) {
    QSqlQuery query(database_);
    ASSERT_TRUE(query.prepare(QString("UPDATE %1 SET data = ? WHERE key = ?").replace("%1", table_)));
    query.addBindValue(record.toByteArray());
    query.addBindValue(record.first(RecordKeyLength).toByteArray());
    EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
}

void SecondConnection::insert(const QByteArray& key, const QByteArray& data) {
    QSqlQuery query(database_);
    ASSERT_TRUE(query.prepare(QString("INSERT INTO %1 (key, data) VALUES (?, ?)").replace("%1", table_)));
    query.addBindValue(key);
    query.addBindValue(data);
    EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
}

void SecondConnection::erase(const QString& name) {
    QSqlQuery query(database_);
    ASSERT_TRUE(query.prepare(QString("DELETE FROM %1 WHERE key = ?").replace("%1", table_)));
    // Padded with blanks to the length of the keys that write() stores, and bound as bytes because
    // SQLite never finds a BLOB equal to text.
    query.addBindValue(name.toLatin1().leftJustified(RecordKeyLength, ' '));
    EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
}

void EngineTest::SetUp() {
    TRM_Init_Database();
    if (GetParam() == Engine::PostgreSQL) {
        server.emplace();
        TRM_Descriptor.LanMode = true;
    }
    ASSERT_EQ(TRM_Open_Files(), StoreResult::Done);
}

// googletest finds this by argument-dependent lookup and builds the test names from it, so the
// texts may hold only letters, digits and underscores.
void PrintTo(Engine engine, std::ostream* out) {
    *out << (engine == Engine::SQLite ? "SQLite" : "PostgreSQL");
}

void printMessageBoxes() {
    // Static, because setUser() gets a pointer to it that must stay valid after this function
    // returns.
    static struct : User {
        Answer messageBox(Owner, const QString& text, const QString&, BoxStyle) override {
            qWarning("Box: %s", qUtf8Printable(text));
            return Answer::Ok;
        }
        std::optional<QString> chooseFileToOpen(Owner, const FileRequest&) override { return {}; }
        std::optional<QString> chooseFileToSave(Owner, const FileRequest&) override { return {}; }
        std::unique_ptr<Banner> showBanner(Owner, BannerKind) override { return {}; }
    } printingUser;
    setUser(&printingUser);
}

void storeRaw(DataFile file, QByteArrayView record) {
    EXPECT_EQ(writeRecord(file, record.toByteArray(), WhenStored::Replace), StoreResult::Done);
}

QByteArray storedBytes(DataFile file, const QString& name) {
    return readRecord(file, name).bytes;
}

} // namespace keldra::test

#pragma once

#include "model/database.h"
#include "support/database_test.h"
#include "support/lan_server.h"

#include <QSqlDatabase>

namespace keldra::test {

enum class Engine { SQLite, PostgreSQL };

/// Another program's connection to one of the record files.
class SecondConnection {
public:
    explicit SecondConnection(DataFile file);
    ~SecondConnection();

    /// Keeps everyone else from reading and writing the file.
    void lock();
    void unlock() { run("ROLLBACK"); }
    /// "%1" stands for the file's table. Answers the first value of the result, if there is one.
    QString run(const QString& sql);
    /// Stores the record in the place of the one with its key, as another PC would.
    void write(QByteArrayView record);
    /// Replaces the data of the record's row in place, as another PC's save does.
    void update(QByteArrayView record);
    void erase(const QString& name);
    /// Stores a row as another program may, with any key.
    void insert(const QByteArray& key, const QByteArray& data);

private:
    QSqlDatabase database_;
    QString table_;
};

/// Open, empty record files on each engine in turn.
class EngineTest : public ProgramTest, public testing::WithParamInterface<Engine> {
protected:
    void SetUp() override;
    void TearDown() override { TRM_Close_Files(); }

    std::optional<LanServer> server;
};

void PrintTo(Engine engine, std::ostream* out);
inline const auto bothEngines = testing::Values(Engine::SQLite, Engine::PostgreSQL);

/// For a test in which the program ends: from now on message boxes go to the standard error, where it can see them.
void printMessageBoxes();

/// Stores the bytes as they are, whatever their length.
void storeRaw(DataFile file, QByteArrayView record);
QByteArray storedBytes(DataFile file, const QString& name);

/// The line of a database report, as message boxes and the log show it.
inline QString report(const QString& status, const QString& operation, const QString& file = "K_LOGGER.TDF") {
    return "DATABASE: " + status + " | Operation: " + operation + "  |  File: " + file;
}

} // namespace keldra::test

/*
 * Gives tests record files to work on, records to put in them and ways to disturb them from
 * outside. The disturbances go through an SQLite connection of their own, beside the one the
 * program uses, and `RefusedWrites` builds on this by planting triggers in the file. Most helpers
 * report a failure to the running test and carry on.
 */
#include "support/database_test.h"

#include "model/database_report.h"
#include "shell/program.h"

#include "model/sensor_library.h"
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace keldra::test {

EmptyDatabase::EmptyDatabase() {
    TRM_Init_Database();
    EXPECT_EQ(TRM_Open_Files(), StoreResult::Done);
}

EmptyDatabase::~EmptyDatabase() {
    TRM_Close_Files();
    // The sensor library outlives this object, so it is emptied lest the next test find these
    // sensors.
    setSensorLibrary({});
}

void changeAsAnotherProgram(DataFile file, const QStringList& statements) {
    changeAsAnotherProgram(fileNameOf(file), statements);
}

void changeAsAnotherProgram(const QString& fileName, const QStringList& statements) {
    // A named connection leaves Qt's default connection alone.
    const QString connection = "another program";
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", connection);
        database.setDatabaseName(programFile(fileName));
        EXPECT_TRUE(database.open());
        for (const QString& statement : statements)
            EXPECT_TRUE(QSqlQuery(database).exec(statement)) << statement.toStdString();
    }
    // Qt wants no QSqlDatabase or QSqlQuery left on a connection when it is removed, so the block
    // above ends their lives first.
    QSqlDatabase::removeDatabase(connection);
}

namespace {

/// Runs the statement for each kind of change, which "%1" stands for.
void forEachChange(DataFile file, const QString& statement) {
    QStringList statements;
    // `arg` replaces each "%1" in the text, so "no_%1 BEFORE %1" becomes "no_INSERT BEFORE
    // INSERT", and the three triggers get different names.
    for (const char* change : {"INSERT", "UPDATE", "DELETE"})
        statements.append(statement.arg(change));
    changeAsAnotherProgram(file, statements);
}

} // namespace

RefusedWrites::RefusedWrites(DataFile file) : file_(file) {
    // A trigger belongs to the file and not to the connection that made it, so it also stops
    // writes by the program. Reading fires none.
    forEachChange(file_, "CREATE TRIGGER no_%1 BEFORE %1 ON records BEGIN SELECT RAISE(ABORT, 'refused'); END");
}

RefusedWrites::~RefusedWrites() {
    // Without this the triggers would stay in the file and go on refusing after this object is
    // gone.
    forEachChange(file_, "DROP TRIGGER no_%1");
}

Station_Record stationNamed(const QString& name) {
    Station_Record station;
    Init_Station(station);
    // The name is set after the defaults, so they cannot replace it.
    station.Name = name;
    return station;
}

Sensor_Record sensorNamed(const QString& name) {
    Sensor_Record sensor;
    Init_Sensor(sensor);
    sensor.Sensor_Name = name;
    return sensor;
}

Aktor_Record aktorNamed(const QString& name) {
    Aktor_Record aktor;
    Init_Aktor(aktor);
    aktor.Aktor_Name = name;
    return aktor;
}

void store(Station_Record station) {
    EXPECT_EQ(Write_Record_Station(station), StoreResult::Done);
}

void store(Sensor_Record sensor) {
    EXPECT_EQ(Write_Record_Sensor(sensor), StoreResult::Done);
}

void store(Aktor_Record aktor) {
    EXPECT_EQ(Write_Record_Aktor(aktor), StoreResult::Done);
}

void eraseLibraries() {
    for (const QString& name : Read_List_Sensor())
        Erase_Record_Sensor(name);
    for (const QString& name : Read_List_Aktor())
        Erase_Record_Aktor(name);
}

ImportEntries writeStationImport(const QString& path, const std::vector<Station_Record>& stations) {
    QByteArray file;
    ImportEntries chosen;
    // Works on a copy, so the marker does not reach the caller's stations.
    for (Station_Record station : stations) {
        station.Type_Marker = stationTypeMarker;
        file += bytesOf(station).toByteArray();
        // Entries count from 1: the first station finds `chosen` empty and gets 0 + 1. The records
        // lie in the file in the same order with nothing between them.
        chosen.push_back({static_cast<int>(chosen.size()) + 1, station.Name});
    }
    QFile written(path);
    // A short write counts as a failure as well.
    if (!written.open(QIODevice::WriteOnly) || written.write(file) != file.size())
        ADD_FAILURE() << "Cannot write " << path.toStdString();
    return chosen;
}

} // namespace keldra::test

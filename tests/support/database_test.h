#pragma once

#include "model/database.h"
#include "model/record_import.h"
#include "model/stores.h"
#include "support/program_test.h"

namespace keldra::test {

/// Keeps empty local record files open while it lives. The program folder must be there before it.
class EmptyDatabase {
public:
    EmptyDatabase();
    EmptyDatabase(const EmptyDatabase&) = delete;
    EmptyDatabase& operator=(const EmptyDatabase&) = delete;
    ~EmptyDatabase();
};

class DatabaseTest : public ProgramTest {
protected:
    EmptyDatabase database;
};

/// Runs the statements on a local record file, as another program would.
void changeAsAnotherProgram(const QString& fileName, const QStringList& statements);
void changeAsAnotherProgram(DataFile file, const QStringList& statements);

/// While it lives, the local record file can be read but refuses every change.
class RefusedWrites {
public:
    explicit RefusedWrites(DataFile file);
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;
    ~RefusedWrites();

private:
    DataFile file_;
};

// Records with their defaults and a name.
Station_Record stationNamed(const QString& name);
Sensor_Record sensorNamed(const QString& name);
Aktor_Record aktorNamed(const QString& name);

// These write the record, and fail the test if they cannot.
void store(Station_Record station);
void store(Sensor_Record sensor);
void store(Aktor_Record aktor);

/// Writes the stations, with the marker of an exchange file, into an import file at the path, and answers them all as
/// chosen, in the order of the file.
ImportEntries writeStationImport(const QString& path, const std::vector<Station_Record>& stations);

/// Erases every stored sensor and relay definition.
void eraseLibraries();

} // namespace keldra::test

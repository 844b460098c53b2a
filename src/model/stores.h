#pragma once

#include "model/aktor_record.h"
#include "model/sensor_record.h"
#include "model/station_record.h"
#include "model/store_result.h"
#include "shell/user.h"

#include <QStringList>

#include <functional>
#include <optional>

// The stations, sensors and relays in the database. A name is cut or filled with blanks to the 32 bytes of the key, and
// its case counts. Every failure but "not found" has been reported to the user when a call returns.

namespace keldra {

inline const QString DefaultStationName = R"(---???---)"; // raw, or "??-" would count as a trigraph

/// The record, if it was read. Without one, `failed` tells a database failure from a name that is not stored.
template <typename R>
struct Fetched : std::optional<R> {
    bool failed = false;
    /// The failure: the name leads to a row that holds no record. Erasing the name removes it.
    bool damaged = false;
};

/// Trimmed names in key order. After a failure they are only those that were read before it.
struct NameList : QStringList {
    bool failed = false;
};

/// A look-up that fails answers `Exists`, so that nothing is overwritten unasked.
enum class Existence { Exists, Missing };
/// A look-up that fails answers `Protected`; a station that is not stored is `Writeable`.
enum class Protection { Writeable, Protected };

/// What an editor knows of the stored record that it shows: the record as the editor read or last wrote it, or, with
/// nothing, that no record of the name was stored. Without a name it knows nothing, and a save does not check.
template <typename R>
struct StoredBase {
    QString name;
    std::optional<R> record;
};

enum class Saved {
    Written,
    Failed,      ///< the user has seen the database's report
    Unconfirmed, ///< the server did not answer in time and may still have stored it; the next save finds out
    Declined,    ///< the user chose to write nothing
    TakeStored,  ///< the user chose to take the stored record into the editor instead
};

template <typename R>
struct SavedOver {
    Saved outcome = Saved::Failed;
    /// What is stored, after `TakeStored`.
    std::optional<R> stored;
};

// The saves of the editors write a record of the base's name only while the stored one is still the base. When another
// PC or instance has changed or deleted it meanwhile, they ask the user what to do; nothing is overwritten unasked.

SavedOver<Station_Record> saveStationOver(Owner owner, Station_Record& station, const StoredBase<Station_Record>& base);
SavedOver<Sensor_Record> saveSensorOver(Owner owner, Sensor_Record& sensor, const StoredBase<Sensor_Record>& base);
SavedOver<Aktor_Record> saveAktorOver(Owner owner, Aktor_Record& aktor, const StoredBase<Aktor_Record>& base);

// The deletes of the editors erase the record of the name only while it is still the base, as their saves write. When
// another PC or instance has changed it meanwhile, they ask; `Written` stands for erased then, also when it was gone.

SavedOver<Station_Record> eraseStationOver(Owner owner, const QString& name, const StoredBase<Station_Record>& base);
SavedOver<Sensor_Record> eraseSensorOver(Owner owner, const QString& name, const StoredBase<Sensor_Record>& base);
SavedOver<Aktor_Record> eraseAktorOver(Owner owner, const QString& name, const StoredBase<Aktor_Record>& base);

// A write inserts or replaces, and leaves `storedName` in the caller's record. It is `Done` or `Failed`; an empty name
// writes nothing and is `Done`. The `_New` writes leave a stored record of that name alone, and are `Done` then too.

StoreResult Write_Record_Station(Station_Record& station);
/// A station of the older length is brought to the current one, also in the database.
Fetched<Station_Record> Read_Record_Station(const QString& name);
StoreResult Erase_Record_Station(const QString& name);
NameList Read_List_Station();
Existence Exist_Record_Station(const QString& name);
/// `Protected`: the stored station is a factory definition or write-protected.
Protection Writeable_Check_Station(const QString& name);
/// True when no station has the name, or when the user says yes to `ask` and the stored one is not protected; that it
/// is gets shown.
bool mayOverwriteStation(Owner owner, const QString& name, Answer (*ask)(Owner, const QString&));
/// Stores every station again, at the current length.
StoreResult Station_Resave_All();
/// Stores the station `DefaultStationName` with all defaults.
StoreResult Create_Default_Station();

StoreResult Write_Record_Sensor(Sensor_Record& sensor);
StoreResult Write_Record_Sensor_New(Sensor_Record& sensor);
Fetched<Sensor_Record> Read_Record_Sensor(const QString& name);
StoreResult Erase_Record_Sensor(const QString& name);
NameList Read_List_Sensor();
Existence Exist_Record_Sensor(const QString& name);
/// Lets `edit` change the stored sensor. One that stays the same is not written: every write waits for the disk.
StoreResult changeStoredSensor(const QString& name, const std::function<void(Sensor_Record&)>& edit);

StoreResult Write_Record_Aktor(Aktor_Record& aktor);
StoreResult Write_Record_Aktor_New(Aktor_Record& aktor);
Fetched<Aktor_Record> Read_Record_Aktor(const QString& name);
StoreResult Erase_Record_Aktor(const QString& name);
NameList Read_List_Aktor();
Existence Exist_Record_Aktor(const QString& name);

} // namespace keldra

/*
 * Keeps stations, sensors and relays in the database as raw record bytes, with one set of
 * templates for all three kinds. The public functions add the data file and the record's name
 * field, and leave the access itself to the record functions. Plain writes go through `write`, and
 * reads turn `StoredBytes` into a typed record with `fetched`. The editors take a second path,
 * `saveOver` and `eraseOver`: these try a conditional write or erase, ask the user if the stored
 * record is no longer the expected one, and try again with a new base until an outcome ends the
 * loop.
 */
#include "model/stores.h"

#include "model/record_access.h"
#include "shell/messages.h"

namespace keldra {
namespace {

using enum DataFile;

/// The length of a station before it had the MQTT and HTTPS blocks.
constexpr qsizetype olderStationLength = 32'768;

// `name` has to be the name field inside `record`, not a copy. `writeRecord` is given no separate
// name, so the key can only come from the record's bytes.
template <Record R>
StoreResult write(DataFile file, R& record, FixedText<32>& name, WhenStored whenStored) {
    const QString trimmed = storedName(name);
    // Must come before `bytesOf(record)`: the assignment changes the record itself, and bytes
    // taken earlier would carry the name as the caller typed it.
    name = trimmed;
    return trimmed.isEmpty() ? StoreResult::Done : writeRecord(file, bytesOf(record).toByteArray(), whenStored);
}

/// A record that is too short is filled with blanks, one that is too long is cut.
template <Record R>
Fetched<R> fetched(const StoredBytes& stored) {
    // A name that is not stored leaves the record empty with both flags false, which is how
    // callers tell it from a failure.
    Fetched<R> record;
    record.failed = stored.result == StoreResult::Failed;
    record.damaged = stored.damaged;
    // `emplace` makes the record in place and leaves the two flags alone. The blank is the fill
    // for bytes that a short row does not have.
    if (stored.result == StoreResult::Done)
        assignBytes(record.emplace(), stored.bytes, ' ');
    return record;
}

// Asks for the key part, as a list needs no record contents. The callback ignores the bytes and
// takes the name.
NameList names(DataFile file) {
    NameList list;
    const auto add = [&](const QByteArray&, const QString& name) { list.append(name); };
    list.failed = forEachRecord(file, RecordPart::Key, add) == StoreResult::Failed;
    return list;
}

Existence existence(DataFile file, const QString& name) {
    // Compares with `NotFound` instead of `Done`, so a failed look-up falls on the side of
    // `Exists`.
    const bool missing = readRecord(file, name, RecordPart::Key).result == StoreResult::NotFound;
    return missing ? Existence::Missing : Existence::Exists;
}

/// Asks what to do about a record that another PC changed meanwhile. Nothing: go on over it, as the new base.
template <Record R>
std::optional<SavedOver<R>> choiceOver(Owner owner, const Question& question, const QString& name,
                                       const QByteArray& storedBytes, std::optional<R>& base) {
    // The dereference needs no check: `fetched` gives a record for every `Done`, whatever the
    // length of the bytes.
    const R stored = *fetched<R>({StoreResult::Done, storedBytes});
    const Answer answer = question(owner, name);
    // No takes the stored record into the editor, Yes goes on with the write or erase, and any
    // other answer ends it with nothing changed.
    if (answer == Answer::No)
        return SavedOver<R>{Saved::TakeStored, stored};
    if (answer != Answer::Yes)
        return SavedOver<R>{Saved::Declined};
    // The next attempt is compared with the version the user was just asked about. If the record
    // changes once more in between, the user is asked again.
    base = stored;
    return std::nullopt;
}

/// Whether the stored bytes are the record that the editor read, as it reads them.
template <Record R>
bool holdsBase(const QByteArray& stored, const R& base) {
    // Both sides must have gone through the same filling and cutting. A row shorter than the
    // record would otherwise differ from its own blank-filled copy in the editor.
    return sameBytes(*fetched<R>({StoreResult::Done, stored}), base);
}

// An example: the editor read A and another PC stored B. The first attempt finds B instead of A
// and ends as `Changed`; on Yes, B becomes the base, and the second attempt writes if B is still
// there.
template <Record R>
SavedOver<R> saveOver(Owner owner, DataFile file, R& record, FixedText<32>& name, const StoredBase<R>& known) {
    const QString trimmed = storedName(name);
    // No name, or one that the editor has not looked up; its caller has asked before.
    if (trimmed.isEmpty() || trimmed != known.name)
        return {write(file, record, name, WhenStored::Replace) == StoreResult::Done ? Saved::Written : Saved::Failed};
    // Set before the loop, because each attempt takes its bytes from the record.
    name = trimmed;

    // A working copy that moves on with the user's answers; the caller's `known` stays as it was.
    std::optional<R> base = known.record;
    for (;;) {
        // True in two cases: both exist and match, or neither exists. A record that appeared under
        // a name the editor knew as free is therefore not the base.
        const auto isBase = [&](const std::optional<QByteArray>& stored) {
            return stored && base ? holdsBase(*stored, *base) : !stored && !base;
        };
        const CheckedWrite written = writeRecordOver(file, bytesOf(record).toByteArray(), isBase);
        switch (written.outcome) {
        case Overwrite::Written: return {Saved::Written};
        case Overwrite::Failed: return {Saved::Failed};
        case Overwrite::Unconfirmed: return {Saved::Unconfirmed};
        case Overwrite::Changed:
            if (auto chosen = choiceOver(owner, Msg_Record_Changed_Elsewhere, trimmed, written.stored, base))
                return *chosen;
            // Leaves the switch but not the loop, so the write is tried again with the new base.
            break;
        case Overwrite::Deleted:
            // There is no stored record to take over here, so everything but Yes means declined.
            if (Msg_Record_Deleted_Elsewhere(owner, trimmed) != Answer::Yes)
                return {Saved::Declined};
            // From now on the expected state is that no row exists. If another PC stores the name
            // again before the next attempt, that counts as a change.
            base.reset();
            break;
        }
    }
}

template <Record R>
SavedOver<R> eraseOver(Owner owner, DataFile file, const QString& name, const StoredBase<R>& known) {
    const QString trimmed = trimBlanks(name);
    // One that the editor has not read, or knew as not stored: there is nothing to compare.
    if (trimmed.isEmpty() || trimmed != known.name || !known.record)
        return {eraseRecord(file, trimmed) == StoreResult::Done ? Saved::Written : Saved::Failed};

    std::optional<R> base = known.record;
    for (;;) {
        // `base` holds a record in every round: the early return above has ruled out an empty one,
        // and `choiceOver` can only replace it with another.
        const auto isBase = [&](const QByteArray& stored) { return holdsBase(stored, *base); };
        const CheckedWrite erased = eraseRecordOver(file, trimmed, isBase);
        switch (erased.outcome) {
        case Overwrite::Written:
        // Gone already is what the user wanted, so it counts as success and no question is asked.
        case Overwrite::Deleted: return {Saved::Written};
        case Overwrite::Failed: return {Saved::Failed};
        case Overwrite::Unconfirmed: return {Saved::Unconfirmed};
        case Overwrite::Changed:
            if (auto chosen = choiceOver(owner, Msg_Record_Changed_Before_Erase, trimmed, erased.stored, base))
                return *chosen;
            break;
        }
    }
}

} // namespace

SavedOver<Station_Record> eraseStationOver(Owner owner, const QString& name, const StoredBase<Station_Record>& base) {
    return eraseOver(owner, Station, name, base);
}

SavedOver<Sensor_Record> eraseSensorOver(Owner owner, const QString& name, const StoredBase<Sensor_Record>& base) {
    return eraseOver(owner, Sensor, name, base);
}

SavedOver<Aktor_Record> eraseAktorOver(Owner owner, const QString& name, const StoredBase<Aktor_Record>& base) {
    return eraseOver(owner, Aktor, name, base);
}

// Hands over `station.Name` by reference next to the station it belongs to, so that the trimmed
// name ends up in the bytes that are written.
SavedOver<Station_Record> saveStationOver(Owner owner, Station_Record& station,
                                          const StoredBase<Station_Record>& base) {
    return saveOver(owner, Station, station, station.Name, base);
}

SavedOver<Sensor_Record> saveSensorOver(Owner owner, Sensor_Record& sensor, const StoredBase<Sensor_Record>& base) {
    return saveOver(owner, Sensor, sensor, sensor.Sensor_Name, base);
}

SavedOver<Aktor_Record> saveAktorOver(Owner owner, Aktor_Record& aktor, const StoredBase<Aktor_Record>& base) {
    return saveOver(owner, Aktor, aktor, aktor.Aktor_Name, base);
}

StoreResult Write_Record_Station(Station_Record& station) {
    return write(Station, station, station.Name, WhenStored::Replace);
}

Fetched<Station_Record> Read_Record_Station(const QString& name) {
    const StoredBytes stored = readRecord(Station, name);
    auto station = fetched<Station_Record>(stored);
    // Just the exact older length is upgraded. A row of another short length keeps the blanks that
    // `fetched` filled in.
    if (station && stored.bytes.size() == olderStationLength) {
        // Works on the record after filling and before the write, so the caller gets the
        // initialised blocks even if storing them fails.
        Init_Newer_Blocks(*station);
        Write_Record_Station(*station); // if this fails, the next read does it again
    }
    return station;
}

StoreResult Erase_Record_Station(const QString& name) {
    return eraseRecord(Station, name);
}

NameList Read_List_Station() {
    return names(Station);
}

Existence Exist_Record_Station(const QString& name) {
    return existence(Station, name);
}

// Reads without `Read_Record_Station`, so that a mere check does not rewrite a station of the
// older length.
Protection Writeable_Check_Station(const QString& name) {
    const auto station = fetched<Station_Record>(readRecord(Station, name));
    // Either flag is enough, and any value but 0 counts as set. Without a record the answer rests
    // on `failed` alone, which leaves a name that is not stored writeable.
    const bool guarded = station ? station->Factory_Definition != 0 || station->Write_Protected != 0 : station.failed;
    return guarded ? Protection::Protected : Protection::Writeable;
}

// The order matters: a free name needs no question, and the protection is read after the answer,
// so it reflects the state once the user has decided.
bool mayOverwriteStation(Owner owner, const QString& name, Answer (*ask)(Owner, const QString&)) {
    if (Exist_Record_Station(name) == Existence::Missing)
        return true;
    if (ask(owner, name) != Answer::Yes)
        return false;
    if (Writeable_Check_Station(name) == Protection::Writeable)
        return true;
    Msg_Station_Protected(owner, name);
    return false;
}

// One bad station does not stop the run. The rest are still stored, and the failure is reported at
// the end.
StoreResult Station_Resave_All() {
    const NameList all = Read_List_Station();
    bool failed = all.failed;
    for (const QString& name : all) {
        auto station = Read_Record_Station(name);
        // A station that was erased after the list was read comes back empty without `failed`, and
        // does not count as a failure.
        failed |= station ? Write_Record_Station(*station) == StoreResult::Failed : station.failed;
    }
    return failed ? StoreResult::Failed : StoreResult::Done;
}

// The three fields are set after `Init_Station`, which would otherwise overwrite them. A default
// station that is already stored gets replaced.
StoreResult Create_Default_Station() {
    Station_Record station;
    Init_Station(station);
    station.Name = DefaultStationName;
    station.Station_Number = 0;
    station.Link_Address = noLinkAddress;
    return Write_Record_Station(station);
}

StoreResult Write_Record_Sensor(Sensor_Record& sensor) {
    return write(Sensor, sensor, sensor.Sensor_Name, WhenStored::Replace);
}

StoreResult Write_Record_Sensor_New(Sensor_Record& sensor) {
    return write(Sensor, sensor, sensor.Sensor_Name, WhenStored::Keep);
}

// Has no upgrade step as stations have: a short row is filled with blanks and returned, and
// nothing is written back.
Fetched<Sensor_Record> Read_Record_Sensor(const QString& name) {
    return fetched<Sensor_Record>(readRecord(Sensor, name));
}

StoreResult Erase_Record_Sensor(const QString& name) {
    return eraseRecord(Sensor, name);
}

NameList Read_List_Sensor() {
    return names(Sensor);
}

Existence Exist_Record_Sensor(const QString& name) {
    return existence(Sensor, name);
}

// An `edit` that changes `Sensor_Name` stores the sensor under the new name, and the record under
// the old one stays.
StoreResult changeStoredSensor(const QString& name, const std::function<void(Sensor_Record&)>& edit) {
    const auto stored = Read_Record_Sensor(name);
    if (!stored)
        return stored.failed ? StoreResult::Failed : StoreResult::NotFound;
    // Edits a copy, because the record as read is needed for the comparison afterwards.
    Sensor_Record sensor = *stored;
    edit(sensor);
    return sameBytes(sensor, *stored) ? StoreResult::Done : Write_Record_Sensor(sensor);
}

StoreResult Write_Record_Aktor(Aktor_Record& aktor) {
    return write(Aktor, aktor, aktor.Aktor_Name, WhenStored::Replace);
}

StoreResult Write_Record_Aktor_New(Aktor_Record& aktor) {
    return write(Aktor, aktor, aktor.Aktor_Name, WhenStored::Keep);
}

Fetched<Aktor_Record> Read_Record_Aktor(const QString& name) {
    return fetched<Aktor_Record>(readRecord(Aktor, name));
}

StoreResult Erase_Record_Aktor(const QString& name) {
    return eraseRecord(Aktor, name);
}

NameList Read_List_Aktor() {
    return names(Aktor);
}

Existence Exist_Record_Aktor(const QString& name) {
    return existence(Aktor, name);
}

} // namespace keldra

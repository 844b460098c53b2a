#include "model/record_access.h"

#include "model/database_report.h"
#include "model/station_record.h"
#include "platform/text.h"

#include <algorithm>
#include <map>

namespace keldra {
namespace {

using enum StoreResult;

/// A conditional change loses a round only to another change between its look-up and itself.
constexpr int rounds = 3;

QByteArray keyOf(const QString& name) {
    return toAnsi(name).leftJustified(RecordKeyLength, ' ', true);
}

/// Changes whose answer did not come within the deadline, by file and key: the record sent, or nothing for an erase.
/// The server may still make them, even after a later read found the record otherwise; where it holds the record as
/// sent, that is this program's own change. An entry lasts until the record is changed again.
using Unconfirmed = std::map<std::pair<DataFile, QByteArray>, std::optional<QByteArray>>;

Unconfirmed& unconfirmed() {
    static Unconfirmed changes;
    return changes;
}

/// Whether what is stored under the key is a change of this program's that the server did not confirm in time.
bool isOwnUnconfirmed(DataFile file, const QByteArray& key, const StoredBytes& now) {
    const auto entry = unconfirmed().find({file, key});
    if (entry == unconfirmed().end())
        return false;
    return now.result == NotFound ? !entry->second : entry->second == now.bytes;
}

/// A row that holds no record is reported, with its key, and never taken for one; so is another row whose key reads
/// as the name, where the name has no record.
StoredBytes getEqual(DataFile file, const QByteArray& key, RecordPart part) {
    StoredBytes stored;
    bool otherRows = false;
    stored.result = TRM_RUN(RecordOp::GetEqual, file, [&](RecordFile& records) {
        auto [status, bytes] = records.get(key, part);
        stored.bytes = std::move(bytes);
        if (status != RecordStatus::KeyNotFound)
            return status;
        const auto [looked, found] = records.holdsOtherRowsOf(key);
        otherRows = found;
        return looked == RecordStatus::Ok ? status : looked;
    });
    const bool damaged = stored.result == NotFound
                             ? otherRows
                             : stored.result == Done && part == RecordPart::Whole && !holdsRecord(key, stored.bytes);
    if (damaged) {
        reportDamagedRows(file, RecordOp::GetEqual, keyShown(key), true);
        return {.damaged = true};
    }
    return stored;
}

/// The answer to a change was lost, so the server may have made it.
bool mayHaveBeenMade(RecordStatus status) {
    return status == RecordStatus::ConnectionLost || status == RecordStatus::ServerNotAnswering;
}

/// Runs a change of the record of the key through `TRM_RUN`: `sent` is the record written, nothing for an erase. When
/// an attempt lost its answer, the next one first reads the record: if the stored one is what was sent, the change was
/// made, and sending it again would undo another's or fail. One that the server did not answer within the deadline
/// is remembered, as it may still be made.
StoreResult changeOf(RecordOp op, DataFile file, const QByteArray& key, const std::optional<QByteArray>& sent,
                     const std::function<RecordStatus(RecordFile&)>& send) {
    bool unanswered = false;
    RecordStatus last = RecordStatus::Ok;
    const StoreResult result = TRM_RUN(op, file, [&](RecordFile& records) {
        if (unanswered) {
            const auto [status, stored] = records.get(key);
            if (status == RecordStatus::Ok ? stored == sent : status == RecordStatus::KeyNotFound && !sent)
                return RecordStatus::Ok;
            if (status != RecordStatus::Ok && status != RecordStatus::KeyNotFound)
                return status;
        }
        last = send(records);
        unanswered = mayHaveBeenMade(last);
        return last;
    });
    // A conditional change that found the record otherwise changed nothing: the late one may be what it found.
    if (result == Failed && last == RecordStatus::ServerNotAnswering)
        unconfirmed()[{file, key}] = sent;
    else if (result == Done)
        unconfirmed().erase({file, key});
    return result;
}

StoreResult change(RecordOp op, DataFile file, const QByteArray& record,
                   const std::function<RecordStatus(RecordFile&)>& send) {
    return changeOf(op, file, record.left(RecordKeyLength), record, send);
}

/// `KeyNotFound` when another has stored a record of the key since the look-up, so that the caller looks again. Any
/// other refusal stays what it is.
RecordStatus insertUnlessStoredMeanwhile(RecordFile& records, const QByteArray& record) {
    const RecordStatus status = records.insert(record);
    if (status != RecordStatus::DuplicateKey)
        return status;
    const bool storedMeanwhile = records.get(record.left(RecordKeyLength), RecordPart::Key).status == RecordStatus::Ok;
    return storedMeanwhile ? RecordStatus::KeyNotFound : status;
}

Overwrite outcomeOf(StoreResult result, DataFile file, const QByteArray& key) {
    if (result == Done)
        return Overwrite::Written;
    return mayStillBeMade(file, key) ? Overwrite::Unconfirmed : Overwrite::Failed;
}

StoreResult insert(DataFile file, const QByteArray& record) {
    return change(RecordOp::Insert, file, record, [&](RecordFile& records) { return records.insert(record); });
}

} // namespace

std::optional<QString> nameOfKey(const QByteArray& key) {
    FixedText<RecordKeyLength> field;
    field.assign(key, ' ');
    const QString name = storedName(field);
    return keyOf(name) == field.view() ? std::optional(name) : std::nullopt;
}

bool mayStillBeMade(DataFile file, const QByteArray& key) {
    return unconfirmed().contains({file, key});
}

StoredBytes readRecord(DataFile file, const QString& name, RecordPart part) {
    return getEqual(file, keyOf(name), part);
}

StoreResult writeRecord(DataFile file, const QByteArray& record, WhenStored whenStored) {
    // The whole of the stored one, so that a save never goes over a damaged row.
    StoreResult result = getEqual(file, record.left(RecordKeyLength), RecordPart::Whole).result;
    if (result == Done && whenStored == WhenStored::Replace)
        result = change(RecordOp::Update, file, record, [&](RecordFile& records) { return records.update(record); });
    // Also when someone else has deleted the record since the look-up.
    if (result == NotFound)
        result = insert(file, record);
    return result == Done ? Done : Failed;
}

CheckedWrite writeRecordOver(DataFile file, const QByteArray& record,
                             const std::function<bool(const std::optional<QByteArray>&)>& isBase) {
    StoredBytes now;
    for (int round = 0; round < rounds; ++round) {
        now = getEqual(file, record.left(RecordKeyLength), RecordPart::Whole);
        if (now.result == Failed)
            return {};
        const bool missing = now.result == NotFound;
        if (!missing && now.bytes == record)
            return {Overwrite::Written};
        // A save of ours that the server made after its deadline is what the editor last wrote, not another's change.
        const bool own = isOwnUnconfirmed(file, record.left(RecordKeyLength), now);
        if (!own && !isBase(missing ? std::nullopt : std::optional(now.bytes)))
            return {missing ? Overwrite::Deleted : Overwrite::Changed, now.bytes};
        const StoreResult result =
            missing ? change(RecordOp::Insert, file, record,
                             [&](RecordFile& records) { return insertUnlessStoredMeanwhile(records, record); })
                    : change(RecordOp::Update, file, record,
                             [&](RecordFile& records) { return records.updateIf(record, now.bytes); });
        if (result != NotFound)
            return {outcomeOf(result, file, record.left(RecordKeyLength))};
    }
    return {now.result == NotFound ? Overwrite::Deleted : Overwrite::Changed, now.bytes};
}

CheckedWrite eraseRecordOver(DataFile file, const QString& name, const std::function<bool(const QByteArray&)>& isBase) {
    const QByteArray key = keyOf(name);
    StoredBytes now;
    for (int round = 0; round < rounds; ++round) {
        now = getEqual(file, key, RecordPart::Whole);
        // Nothing of a damaged row can be compared: the user asked for the name to go, and its rows go with it.
        if (now.damaged)
            return {eraseRecord(file, name) == Done ? Overwrite::Written : Overwrite::Failed};
        if (now.result != Done)
            return {now.result == NotFound ? Overwrite::Deleted : Overwrite::Failed};
        if (!isBase(now.bytes) && !isOwnUnconfirmed(file, key, now))
            return {Overwrite::Changed, now.bytes};
        const StoreResult result = changeOf(RecordOp::Delete, file, key, std::nullopt,
                                            [&](RecordFile& records) { return records.eraseIf(key, now.bytes); });
        if (result != NotFound)
            return {outcomeOf(result, file, key)};
    }
    return {Overwrite::Changed, now.bytes};
}

StoreResult eraseRecord(DataFile file, const QString& name) {
    return TRM_RUN(RecordOp::Delete, file, [key = keyOf(name)](RecordFile& records) { return records.erase(key); });
}

StoreResult forEachRecord(DataFile file, RecordPart part,
                          const std::function<void(const QByteArray&, const QString&)>& visit) {
    bool indexDamaged = false;
    // A key index that fails where the table reads whole ends the listing, for one report with its mend below.
    const auto step = [&](RecordOp op, const std::function<RecordStatus(RecordFile&)>& read) {
        return TRM_RUN(op, file, [&](RecordFile& records) {
            const RecordStatus status = read(records);
            indexDamaged = status == RecordStatus::FileCorrupt && records.readWithoutIndex() == RecordStatus::Ok;
            return indexDamaged ? RecordStatus::EndOfFile : status;
        });
    };
    RecordBlock outside;
    StoreResult result = step(RecordOp::GetEqualOrGreater, [&](RecordFile& records) {
        auto [status, rows] = records.keysOutsideRecords(part);
        outside = std::move(rows);
        return status;
    });
    QStringList damaged = outside.damaged;
    // A listing of names hands over only keys that their name leads back to; the others are reported with the rest.
    const auto pass = [&](const QByteArray& entry) {
        const QByteArray key = entry.left(RecordKeyLength);
        if (const std::optional<QString> name = nameOfKey(key))
            visit(entry, *name);
        else
            damaged.append(keyShown(key));
    };
    if (result == Done) // the engine orders them before every key of a record
        std::ranges::for_each(outside.entries, pass);
    QByteArray lastKey;
    for (bool first = true; result == Done; first = false) {
        WithStatus<RecordBlock> block;
        result = step(first ? RecordOp::GetEqualOrGreater : RecordOp::GetNext, [&](RecordFile& records) {
            block = records.blockAfter(lastKey, part);
            return block.status;
        });
        if (result != Done) {
            result = result == NotFound && !(first && outside.entries.isEmpty()) ? Done : result;
            break;
        }
        std::ranges::for_each(std::as_const(block.value.entries), pass);
        damaged += block.value.damaged;
        lastKey = block.value.lastKey;
    }
    // Once for the whole listing, which shows every record all the same.
    if (!damaged.isEmpty())
        reportDamagedRows(file, RecordOp::GetEqualOrGreater, keysShown(damaged), false);
    if (indexDamaged) {
        reportDamagedIndex(file, lastKey.isEmpty() ? RecordOp::GetEqualOrGreater : RecordOp::GetNext);
        return Failed;
    }
    return result;
}

} // namespace keldra

#include "model/record_access.h"

#include "model/database_report.h"
#include "platform/text.h"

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

/// A row that holds no record is reported, with its key, and never taken for one.
StoredBytes getEqual(DataFile file, const QByteArray& key, RecordPart part) {
    StoredBytes stored;
    stored.result = TRM_RUN(RecordOp::GetEqual, file, [&](RecordFile& records) {
        auto [status, bytes] = records.get(key, part);
        stored.bytes = std::move(bytes);
        return status;
    });
    if (stored.result == Done && part == RecordPart::Whole && !holdsRecord(key, stored.bytes)) {
        TRM_Meldung(file, RecordOp::GetEqual, RecordStatus::FileCorrupt, keyShown(key));
        return {};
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
    if (result == Failed && last == RecordStatus::ServerNotAnswering)
        unconfirmed()[{file, key}] = sent;
    else if (result != Failed)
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

StoreResult forEachRecord(DataFile file, RecordPart part, const std::function<void(const QByteArray&)>& visit) {
    QStringList damaged;
    StoreResult result = TRM_RUN(RecordOp::GetEqualOrGreater, file, [&](RecordFile& records) {
        auto [status, keys] = records.keysOutsideRecords();
        damaged = std::move(keys);
        return status;
    });
    QByteArray lastKey;
    for (bool first = true; result == Done; first = false) {
        WithStatus<RecordBlock> block;
        result = TRM_RUN(first ? RecordOp::GetEqualOrGreater : RecordOp::GetNext, file, [&](RecordFile& records) {
            block = records.blockAfter(lastKey, part);
            return block.status;
        });
        if (result != Done) {
            result = result == NotFound && !first ? Done : result;
            break;
        }
        for (const QByteArray& entry : std::as_const(block.value.entries))
            visit(entry);
        damaged += block.value.damaged;
        lastKey = block.value.lastKey;
    }
    // Once for the whole listing, which shows every record all the same.
    if (!damaged.isEmpty())
        TRM_Meldung(file, RecordOp::GetEqualOrGreater, RecordStatus::FileCorrupt, keysShown(damaged));
    return result;
}

} // namespace keldra

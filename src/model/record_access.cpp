#include "model/record_access.h"

#include "model/database_report.h"
#include "platform/text.h"

namespace keldra {
namespace {

using enum StoreResult;

QByteArray keyOf(const QString& name) {
    return toAnsi(name).leftJustified(RecordKeyLength, ' ', true);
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

} // namespace

StoredBytes readRecord(DataFile file, const QString& name, RecordPart part) {
    return getEqual(file, keyOf(name), part);
}

StoreResult writeRecord(DataFile file, const QByteArray& record, WhenStored whenStored) {
    // The whole of the stored one, so that a save never goes over a damaged row.
    StoreResult result = getEqual(file, record.left(RecordKeyLength), RecordPart::Whole).result;
    if (result == Done && whenStored == WhenStored::Replace)
        result = TRM_RUN(RecordOp::Update, file, [&](RecordFile& records) { return records.update(record); });
    // Also when someone else has deleted the record since the look-up.
    if (result == NotFound)
        result = TRM_RUN(RecordOp::Insert, file, [&](RecordFile& records) { return records.insert(record); });
    return result == Done ? Done : Failed;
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

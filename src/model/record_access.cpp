#include "model/record_access.h"

#include "platform/text.h"

namespace keldra {
namespace {

using enum StoreResult;

QByteArray keyOf(const QString& name) {
    return toAnsi(name).leftJustified(RecordKeyLength, ' ', true);
}

StoredBytes getEqual(DataFile file, const QByteArray& key, RecordPart part) {
    StoredBytes stored;
    stored.result = TRM_RUN(RecordOp::GetEqual, file, [&](RecordFile& records) {
        auto [status, bytes] = records.get(key, part);
        stored.bytes = std::move(bytes);
        return status;
    });
    return stored;
}

} // namespace

StoredBytes readRecord(DataFile file, const QString& name, RecordPart part) {
    return getEqual(file, keyOf(name), part);
}

StoreResult writeRecord(DataFile file, const QByteArray& record, WhenStored whenStored) {
    StoreResult result = getEqual(file, record.left(RecordKeyLength), RecordPart::Key).result;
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
    QByteArray lastKey;
    for (bool first = true;; first = false) {
        WithStatus<QByteArrayList> block;
        const StoreResult result =
            TRM_RUN(first ? RecordOp::GetEqualOrGreater : RecordOp::GetNext, file, [&](RecordFile& records) {
                block = records.blockAfter(lastKey, part);
                return block.status;
            });
        if (result != Done)
            return result == NotFound && !first ? Done : result;
        for (const QByteArray& entry : std::as_const(block.value))
            visit(entry);
        lastKey = block.value.last().left(RecordKeyLength);
    }
}

} // namespace keldra

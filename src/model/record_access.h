#pragma once

#include "model/database.h"

// The steps that the three stores share, on the bytes of a record.

namespace keldra {

struct StoredBytes {
    StoreResult result = StoreResult::Failed;
    QByteArray bytes;
};

enum class WhenStored { Replace, Keep };

StoredBytes readRecord(DataFile file, const QString& name, RecordPart part = RecordPart::Whole);
StoreResult writeRecord(DataFile file, const QByteArray& record, WhenStored whenStored);
StoreResult eraseRecord(DataFile file, const QString& name);

/// Hands over every key or record in key order. `NotFound`: the file is empty. Rows that hold no record are left out
/// and reported together; the keys are checked in a listing of keys, and the records too in one of records.
StoreResult forEachRecord(DataFile file, RecordPart part, const std::function<void(const QByteArray&)>& visit);

} // namespace keldra

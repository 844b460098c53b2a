#pragma once

#include "model/database.h"

// The steps that the three stores share, on the bytes of a record.

namespace keldra {

struct StoredBytes {
    StoreResult result = StoreResult::Failed;
    QByteArray bytes;
    /// The name leads to a row that holds no record, which has been reported; erasing the name removes it.
    bool damaged = false;
};

enum class WhenStored { Replace, Keep };

StoredBytes readRecord(DataFile file, const QString& name, RecordPart part = RecordPart::Whole);
StoreResult writeRecord(DataFile file, const QByteArray& record, WhenStored whenStored);
StoreResult eraseRecord(DataFile file, const QString& name);

/// `Unconfirmed`: the server did not answer within the deadline, and may still make the change; the next operation
/// on the record finds out.
enum class Overwrite { Written, Failed, Unconfirmed, Changed, Deleted };

struct CheckedWrite {
    Overwrite outcome = Overwrite::Failed;
    /// What is stored now, after `Changed`.
    QByteArray stored;
};

/// Writes the record only while what is stored under its key passes `isBase`, which is given nothing when no record
/// is stored. Otherwise nothing is written, and the answer says what was found. A stored record that is already the
/// one to write counts as written. What this program sent and the server stored after its deadline passes as the base.
CheckedWrite writeRecordOver(DataFile file, const QByteArray& record,
                             const std::function<bool(const std::optional<QByteArray>&)>& isBase);

/// Erases the record of the name only while what is stored passes `isBase`. Otherwise nothing is erased, and the answer
/// is `Changed` with what is stored; a record that is gone already is `Deleted`.
CheckedWrite eraseRecordOver(DataFile file, const QString& name, const std::function<bool(const QByteArray&)>& isBase);

/// Whether the last change of the key was sent and not confirmed within the deadline, so that the server may still
/// have made it; reading the record tells.
bool mayStillBeMade(DataFile file, const QByteArray& key);

/// The name that a key is listed by: the one that its record is saved under, which a look-up pads to the key again.
/// Nothing for a key that no name leads to, such as one with leading blanks, a zero byte or filler of 0xFF. A key
/// shorter than a record's counts as padded with blanks, as a look-up by name reaches it.
std::optional<QString> nameOfKey(const QByteArray& key);

/// Hands over every key or record in key order. `NotFound`: the file is empty. Rows that hold no record, and records
/// whose key has no name, are left out and reported together; a listing of keys hands over every key that a name
/// reaches, and one of records checks the records too. A key index that fails where the table reads whole is reported
/// once with its mend, as `Failed`. Each entry comes with its key's name.
StoreResult forEachRecord(DataFile file, RecordPart part,
                          const std::function<void(const QByteArray&, const QString&)>& visit);

} // namespace keldra

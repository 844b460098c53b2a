#pragma once

#include "platform/named_lock.h"
#include "platform/store/record_file.h"

#include <QString>

#include <functional>

// Record files on the local disk. Each is one SQLite database.

namespace keldra {

/// Never creates the file, and changes nothing in one that is no record file. A file that is shorter than its pages
/// is corrupt, and a table that cannot hold the records as this program writes them is no record file.
OpenedFile openLocalFile(const QString& path);

/// The lock of a local record file between the instances, named after the file behind any link. A rebuild holds it
/// alone, and `DbAccessMutex` too, from the start of its copy to the end of its renames. An opening and every record
/// operation hold the mutex, or share this lock where another instance kept the mutex too long, so that none of them
/// meets the file in the middle of a rebuild or writes into the one that a rebuild has copied.
std::unique_ptr<NamedLock> recordFileLock(const QString& path);

/// How long a rebuild waits for the operations of other instances, and they for a rebuild before it is reported as a
/// locked file.
inline constexpr Milliseconds recordFileLockLimit = 1000ms;

/// Makes an empty record file that only its owner can read. It appears whole or not at all, and replaces nothing.
RecordStatus trm_Create(const QString& path);

/// How a rebuild ended; after a failure, why: the step, and the record and key where one failed.
struct Rebuilt {
    RecordStatus status = RecordStatus::Ok;
    QString why;
};

/// Copies every record into a fresh, compact file NAME.NEW, which then takes the file's place; the previous file
/// becomes NAME.OLD. The file behind a link is rebuilt in its own folder, and the link stays. The new file has the
/// mode, group, ACL and extended attributes of the old one, and its owner where this user may give it; otherwise it
/// is this user's, as long as the owner keeps its rights through the group. A file that is damaged, or holds a row
/// that is no record, is not rebuilt. After a failure the file is as it was. It holds the file's lock throughout.
/// `progress` is told each new percentage from 1 to 100.
Rebuilt trm_Rebuild(const QString& path, const std::function<void(int)>& progress);

/// Puts the previous file back if a rebuild was cut off between its two renames. Call it before taking a file for
/// missing.
RecordStatus undoInterruptedRebuild(const QString& path);

} // namespace keldra

#pragma once

#include "platform/store/record_file.h"

#include <functional>

// Record files on the local disk. Each is one SQLite database.

namespace keldra {

/// Never creates the file, and changes nothing in one that is no record file.
OpenedFile openLocalFile(const QString& path);

/// Makes an empty record file that only its owner can read. It appears whole or not at all, and replaces nothing.
RecordStatus trm_Create(const QString& path);

/// Copies every record into a fresh, compact file NAME.NEW, which then takes the file's place; the previous file
/// becomes NAME.OLD. After a failure the file is as it was. `progress` is told each new percentage from 1 to 100.
RecordStatus trm_Rebuild(const QString& path, const std::function<void(int)>& progress);

/// Puts the previous file back if a rebuild was cut off between its two renames. Call it before taking a file for
/// missing.
RecordStatus undoInterruptedRebuild(const QString& path);

} // namespace keldra

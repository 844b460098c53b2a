#pragma once

#include "model/database.h"

#include <optional>

namespace keldra {

QString fileNameOf(DataFile file);

/// Tells the user of a failure and appends it to the database log, TRM_DBG.LOG. `keys` names the damaged records.
void TRM_Meldung(std::optional<DataFile> file, RecordOp op, RecordStatus status, const QString& keys = {});
/// Reports rows that hold no record, by `keys` as `keysShown` gives them, and says how to get rid of them: met
/// `byName`, as a look-up of their name does, or in a list.
void reportDamagedRows(DataFile file, RecordOp op, const QString& keys, bool byName);
/// Reports a key index that fails where the table itself reads whole, and names the mend.
void reportDamagedIndex(DataFile file, RecordOp op);
/// Appends a line to the database log, and to the standard error.
void logDatabaseReport(const QString& report);

/// While one lives, `TRM_Meldung` only logs: a long run that the user lets go on after a failure names what failed in
/// its own report at the end.
class ReportsInLogOnly {
public:
    ReportsInLogOnly() { ++active; }
    ReportsInLogOnly(const ReportsInLogOnly&) = delete;
    ReportsInLogOnly& operator=(const ReportsInLogOnly&) = delete;
    ~ReportsInLogOnly() { --active; }

    static bool any() { return active > 0; }

private:
    static inline int active = 0;
};

} // namespace keldra

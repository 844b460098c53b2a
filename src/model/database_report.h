#pragma once

#include "model/database.h"

#include <optional>

namespace keldra {

QString fileNameOf(DataFile file);

/// Tells the user of a failure and appends it to the database log, TRM_DBG.LOG. `keys` names the damaged records.
void TRM_Meldung(std::optional<DataFile> file, RecordOp op, RecordStatus status, const QString& keys = {});
/// Appends a line to the database log, and to the standard error.
void logDatabaseReport(const QString& report);

} // namespace keldra

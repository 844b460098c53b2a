#pragma once

#include "model/database.h"

#include <optional>

namespace keldra {

QString fileNameOf(DataFile file);

/// Tells the user of a failure and appends it to the database log, TRM_DBG.LOG.
void TRM_Meldung(std::optional<DataFile> file, RecordOp op, RecordStatus status);

} // namespace keldra

#pragma once

#include "link/answer_records.h"
#include "shell/user.h"

namespace keldra {

/// Whether the logger is a KELDRA that is new enough for this program's records. If not, the user is told why.
bool acceptsFirmware(Owner owner, const Station_Status_Record& status);

/// Tells the user when the firmware is newer than this program knows.
void pointOutNewerFirmware(Owner owner, const Station_Status_Record& status);

} // namespace keldra

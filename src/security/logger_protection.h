#pragma once

#include "model/station_record.h"
#include "shell/user.h"

// Each of these is a whole operation on the station's logger, and tells the user how it went.

namespace keldra {

/// Whether the logger is protected, and whether it accepts this installation's fusion code.
void checkProtection(Owner owner, const Station_Record& station);
/// Asks first. A logger that is protected already must accept this installation's fusion code.
void setProtection(Owner owner, const Station_Record& station, const QString& menuPassword);
/// Needs no stored code, so it also frees a logger that another installation protected.
void resetProtection(Owner owner, const Station_Record& station, const QString& fusionCode);

} // namespace keldra

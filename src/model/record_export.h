#pragma once

#include "model/exchange_mode.h"
#include "shell/user.h"

#include <QStringList>

// Both ask for a file, replace it only once the new one is complete, and tell the user how that ended.

namespace keldra {

/// Writes the named records to an exchange file. A name that is no longer stored is left out silently.
void KPEXPORT_Do_Export(Owner owner, Exchange_Mode mode, const QStringList& names);

/// Writes the names of all sensors to a text file. Before that, every SDI-12 sensor loses its `Sensor_Min_Valid`.
void KPSENLISTE_Create(Owner owner);

} // namespace keldra

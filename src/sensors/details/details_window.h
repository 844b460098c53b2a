#pragma once

#include "model/station_record.h"
#include "shell/user.h"

namespace keldra {

/// Lets the user give slot `Current_Channel` of the current station a sensor and its settings. Only OK leaves the
/// station changed. `portProtocols` are the protocols that the station editor shows for COM1 to COM6, saved or not.
void KPDETAILS_SHOW(Owner owner, const PerComPort<int>& portProtocols);

} // namespace keldra

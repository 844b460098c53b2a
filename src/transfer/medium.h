#pragma once

#include "transfer/transfer_host.h"

#include <functional>

namespace keldra {

/// Saves the current station, which has passed its check, and writes its configuration image to the drive that
/// `chooseDrive` answers ("": none). Once the image is on the medium, the station is saved with its new dates.
/// The user is told how it ended.
void writeConfigurationToMedium(TransferHost& host, const std::function<QString()>& chooseDrive);

} // namespace keldra

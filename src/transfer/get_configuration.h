#pragma once

#include "model/station_record.h"
#include "transfer/transfer_host.h"

namespace keldra {

/// Gets the configuration of the logger that the current station's link reaches. It becomes the current station and is
/// saved under the logger's name for it, on top of a stored station of that name if the user agrees.
/// Answers that station. Without one the user knows why, and no stored station has changed.
[[nodiscard]] std::optional<Station_Record> getConfiguration(TransferHost& host);

} // namespace keldra

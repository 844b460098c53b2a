#pragma once

#include "transfer/transfer_host.h"

namespace keldra {

/// Warns that measurements may be erased, saves the current station, which has passed its check, and sends it.
/// Answers whether the logger has stored it; the station is then saved with its new dates. If not, the user knows why.
[[nodiscard]] bool sendConfiguration(TransferHost& host);

} // namespace keldra

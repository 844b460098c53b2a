#pragma once

#include "transfer/transfer_host.h"

namespace keldra {

/// Tells the user the number and name of whichever logger answers on the current station's link.
void showLoggerIdentity(TransferHost& host);

/// Gives the current station's logger a new menu password, if its protection is on, and tells the user how it ended.
void sendMenuPassword(Owner owner, const QString& password);

} // namespace keldra

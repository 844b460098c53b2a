#pragma once

#include "link/communication.h"
#include "shell/user.h"

namespace keldra {

enum class LoggerType { Accepted = 0, Rejected = 1 };

/// Accepts the type text of a KELDRA from version 2 on; shows `Msg_Not_KELDRA_Q7` for any other.
LoggerType Logger_Type_Check(Owner owner, const QString& typeText);

enum class StationCheck {
    Passed,    ///< the work was done
    Stopped,   ///< by the user, or with a message that says why
    PortError, ///< the link did not open: the calling window closes
};

/// Opens the current station's link and does the work on it, if the logger that answers is that very station. The work
/// may close the link.
[[nodiscard]] StationCheck Do_Get_Station(Owner owner, const std::function<void(KPKommunikationsStruktur&)>& work);

} // namespace keldra

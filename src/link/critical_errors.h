#pragma once

#include "shell/messages.h"
#include "shell/user.h"

namespace keldra {

/// The text of a logger's critical-error number. The opening check adds -1 (no answer) and 1000 (login refused).
QString Critical_Error_Text(int number);

/// The logger's state came in an answer of another form.
inline constexpr Message Msg_Unknown_Answer{"Msg_Unknown_Answer", BoxIcon::Error,
                                            "Die Antwort des Loggers ist ungültig."};

/// Reports why the opening check failed.
void Msg_Hallo_Error(Owner owner, int number);

} // namespace keldra

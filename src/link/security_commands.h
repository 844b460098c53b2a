#pragma once

#include "link/communication.h"
#include "link/exchange.h"
#include "link/security_parameter.h"

// Commands that answer `bool` tell whether the logger acknowledged. The logger's refusal of a code is final: a code
// is tried again only when it went unanswered, so that a logger that counts failed attempts counts one.

namespace keldra {

/// Switches the logger's protection on.
bool KP_Set_Security(KPKommunikationsStruktur& link, const Security_Parameter_Record& security,
                     const QString& menuPassword);
/// Opens a protected logger for the running operation.
bool KP_Set_FusionsCode(KPKommunikationsStruktur& link, const Security_Parameter_Record& security);
bool KP_Set_Operator_Password(KPKommunikationsStruktur& link, const QString& menuPassword);
/// Switches the logger's protection off.
bool KP_Reset_Security(KPKommunikationsStruktur& link, const QString& fusionCode);
/// `KP_Set_Security` and `KP_Reset_Security`, telling a refusal from an answer that never came.
Reply switchProtectionOn(KPKommunikationsStruktur& link, const Security_Parameter_Record& security,
                         const QString& menuPassword);
Reply switchProtectionOff(KPKommunikationsStruktur& link, const QString& fusionCode);

/// The states that `Critical_Error_Text` puts into words, beside the logger's own error numbers 1 to 252.
namespace loggerState {
inline constexpr int noAnswer = -1;
inline constexpr int unknownAnswer = 0;
inline constexpr int lockedAtMenu = 253;
inline constexpr int protectionActive = 254;
inline constexpr int noError = 255;
inline constexpr int fusionCodeRefused = 1000;
} // namespace loggerState

int KP_Get_Critical_Error(KPKommunikationsStruktur& link);

struct OpeningCheck {
    int stopCode = 0; ///< 0: the operation may go on; else the state for `Msg_Hallo_Error`
    bool securityActive = false;
    /// The state came in an answer of another form. That does not stop an operation, but it tells nothing about the
    /// logger's protection.
    bool stateUnreadable = false;

    bool passed() const { return stopCode == 0; }
};

/// The first thing on every link: asks for the logger's state, and gives a protected logger the fusion code.
OpeningCheck KP_Hallo_Login(KPKommunikationsStruktur& link, const Security_Parameter_Record& security);

} // namespace keldra

#pragma once

#include "link/communication.h"
#include "link/security_commands.h"
#include "shell/messages.h"
#include "shell/user.h"

namespace keldra {

/// Instead of a failure, after an abort that came once a command with an effect had gone out.
inline constexpr Message Msg_Aborted_After_Command{"Msg_Aborted_After_Command", BoxIcon::Warning,
                                                   "Der Vorgang wurde abgebrochen.\n\nDer Logger hat den zuletzt "
                                                   "gesendeten Befehl möglicherweise schon ausgeführt.\n"};

/// After the user stopped the opening check: its failure would blame the logger.
inline constexpr Message Msg_Aborted{"Msg_Aborted", BoxIcon::Information, "Der Vorgang wurde abgebrochen.\n"};

/// The frame around every use of a logger. It opens the station's link, or shows `Msg_Port_Error`, or
/// `Msg_Hub_ID_Error` for an identifier that the relay hub's header cannot carry; until it ends,
/// `Komm_Busy_Flag` is set and the owner's cancel handlers can set `Abbruch_Flag`.
///
///     LoggerOperation operation(this, station);
///     if (operation.isOpen() && operation.login().passed())
///         KP_Restart(operation.link());
class LoggerOperation {
public:
    /// The flags already work while a TCP connection is being made, since handlers run meanwhile.
    LoggerOperation(Owner owner, const Station_Record& station);
    LoggerOperation(const LoggerOperation&) = delete;
    LoggerOperation& operator=(const LoggerOperation&) = delete;
    ~LoggerOperation() { close(); }

    bool isOpen() const { return link_.channel != nullptr; }
    /// Whether `Msg_Port_Error` or `Msg_Hub_ID_Error` was shown. An opening that the user aborted shows nothing.
    bool hadPortError() const { return portError_; }
    KPKommunikationsStruktur& link() { return link_; }

    /// `KP_Hallo_Login` with this installation's codes; shows `Msg_Hallo_Error` unless the check is passed, or
    /// `Msg_Aborted` where the user stopped it.
    OpeningCheck login();

    /// Closes the link and clears both flags, before the end of the scope.
    void close();

private:
    Owner owner_;
    KPKommunikationsStruktur link_;
    bool running_ = true;
    bool portError_ = false;
};

} // namespace keldra

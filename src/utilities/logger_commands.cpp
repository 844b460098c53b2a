/*
 * Holds the table of single-command utilities and runs one of them on a freshly opened link. run
 * asks the entry's question, opens the link and hands it to perform, which logs in, sends the
 * command and reports the outcome. Commands that are merely acknowledged get their perform from
 * sending, which wraps a command function and its two messages; reading the critical error has a
 * function of its own. Both close the link before the result box appears, so it is not held open
 * while the user reads.
 */
#include "utilities/logger_commands.h"

#include "link/critical_errors.h"
#include "link/exchange.h"
#include "link/logger_operation.h"
#include "link/service_commands.h"

namespace keldra {
namespace {

/// A critical error fails the opening check, so here its verdict is the answer and no reason to stop.
void showCriticalError(Owner owner, LoggerOperation& operation) {
    const OpeningCheck check = KP_Hallo_Login(operation.link(), Security_Parameter);
    // A failed check already carries the state in stopCode; only a passed one needs the separate
    // query.
    const int state = check.passed() ? KP_Get_Critical_Error(operation.link()) : check.stopCode;
    operation.close();
    switch (state) {
    case loggerState::noError:
    case loggerState::protectionActive: return Msg_No_Critical_Error(owner);
    case loggerState::unknownAnswer: return Msg_Unknown_Answer(owner);
    case loggerState::noAnswer:
    case loggerState::lockedAtMenu:
    case loggerState::fusionCodeRefused: return Msg_Hallo_Error(owner, state);
    default: return Msg_Critical_Error(owner, Critical_Error_Text(state));
    }
}

/// Sends a command that the logger only acknowledges.
auto sending(bool (*send)(KPKommunikationsStruktur&), Message done, Message failed) {
    // Captures by value, since the closure is stored in the table and outlives the arguments of
    // this call.
    return [=](Owner owner, LoggerOperation& operation) {
        if (!operation.login().passed())
            return;
        auto banner = showBanner(owner, BannerKind::MELDUNG);
        const bool confirmed = send(operation.link());
        // Without a confirmation the command may still have taken effect, which gets a message of
        // its own instead of failed. The link is asked about this before it is closed.
        const Message& result = confirmed                                 ? done
                                : mayHaveBeenCarriedOut(operation.link()) ? Msg_Aborted_After_Command
                                                                          : failed;
        banner.reset();
        operation.close();
        result(owner);
    };
}

} // namespace

void LoggerCommand::run(Owner owner, const Station_Record& station) const {
    if (question && (*question)(owner) != Answer::Yes)
        return;
    LoggerOperation operation(owner, station);
    if (operation.isOpen())
        perform(owner, operation);
}

// The array is static because the span only points to it, and the utility window's buttons keep
// references to its entries.
std::span<const LoggerCommand> loggerCommands() {
    // clang-format off
    static const LoggerCommand commands[] = {
        {"cmdCriticalError", "Kritischen Fehler abfragen", "warning",       nullptr,
         showCriticalError},
        {"cmdRestart",       "Logger neu starten",         "restart",       nullptr,
         sending(KP_Restart,      Msg_Reboot_No_Error,  Msg_Reboot_Error)},
        {"cmdARP",           "Gratuitous ARP senden",      "network",       nullptr,
         sending(KP_ARP,          Msg_ARP_OK,           Msg_ARP_ERR)},
        {"cmdClearMemory",   "Datenspeicher löschen",      "clear",         &Msg_Ask_Clear_Memory,
         sending(KP_Clear_CF,     Msg_Clear_Memory_OK,  Msg_Clear_Memory_ERR)},
        {"cmdFactoryReset",  "Werkseinstellungen setzen",  "factory_reset", &Msg_Ask_Factory_Reset,
         sending(KP_Reset,        Msg_Factory_Reset_OK, Msg_Factory_Reset_ERR)},
        {"cmdTerminate",     "Firmware beenden",           "cancel",        &Msg_Ask_Terminate_Firmware,
         sending(KP_Terminate_QD, Msg_Terminate_OK,     Msg_Terminate_Failed)},
    };
    // clang-format on
    return commands;
}

} // namespace keldra

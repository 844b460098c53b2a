#include "security/logger_protection.h"

#include "link/critical_errors.h"
#include "link/logger_operation.h"
#include "security/user_store.h"
#include "shell/messages.h"
#include "shell/passwords.h"
#include "shell/program.h"

namespace keldra {
namespace {

constexpr Message Msg_Security_Is_Active{
    "Msg_Security_Is_Active", BoxIcon::Information,
    "Das Sicherheitssystem im Logger ist aktiv.\nDer Logger akzeptiert den gespeicherten Fusions-Code."};
constexpr Message Msg_Logger_Locked{
    "Msg_Logger_Locked", BoxIcon::Error,
    "Der Logger ist gesperrt.\nEntsperren Sie ihn an seiner Bedieneinheit und versuchen Sie es dann erneut."};
constexpr Message Msg_Other_Fusion_Code{"Msg_Other_Fusion_Code", BoxIcon::Error,
                                        "Der Logger ist geschützt und hat den gespeicherten Fusions-Code nicht "
                                        "angenommen.\nMit seinem eigenen Fusions-Code lässt sich der Schutz aufheben."};
constexpr Message Msg_Protection_Unknown{
    "Msg_Protection_Unknown", BoxIcon::Warning,
    "Der Logger hat nicht geantwortet. Ob er jetzt geschützt ist, ist nicht bekannt.\nPrüfen Sie den Schutz, sobald "
    "der Logger wieder erreichbar ist."};
constexpr Question Msg_Ask_Set_Security{"Msg_Ask_Set_Security", BoxButtons::YesNo,
                                        "Der Logger ist danach nur noch mit dem gespeicherten Fusions-Code "
                                        "erreichbar.\n\nWollen Sie den Logger der Station '%1' schützen?"};

/// A code that is not set would lock the logger with a value that nobody knows. The codes are those of the file now:
/// another instance may have replaced them, and they are what this installation will use from its next start on.
bool requireCodes(Owner owner) {
    if (!reloadUserStore(owner))
        return false;
    if (!securityCodesAreSet())
        Msg_No_PW_No_Code(owner);
    return securityCodesAreSet();
}

/// The codes go to the logger as the file holds them when they are sent, not as it held them before the question and
/// the connection. Without them the link is closed.
bool requireCodesNow(Owner owner, LoggerOperation& operation) {
    const bool readable = reloadUserStore(owner);
    if (readable && securityCodesAreSet())
        return true;
    operation.close();
    if (readable)
        Msg_No_PW_No_Code(owner);
    return false;
}

/// The opening check; when it fails, the link is closed and the reason shown.
OpeningCheck greet(Owner owner, LoggerOperation& operation) {
    const OpeningCheck check = KP_Hallo_Login(operation.link(), Security_Parameter);
    if (check.passed() || Abbruch_Flag)
        return check;
    operation.close();
    switch (check.stopCode) {
    case loggerState::lockedAtMenu: Msg_Logger_Locked(owner); break;
    case loggerState::fusionCodeRefused: Msg_Other_Fusion_Code(owner); break;
    default: Msg_Hallo_Error(owner, check.stopCode);
    }
    return check;
}

const Message& protectionVerdict(const OpeningCheck& check) {
    if (check.stateUnreadable)
        return Msg_Unknown_Answer;
    return check.securityActive ? Msg_Security_Is_Active : Msg_No_Security_System;
}

void finish(Owner owner, LoggerOperation& operation, const Message& result) {
    operation.close();
    result(owner);
}

/// What the logger's state says of a change of its protection whose answer never came.
struct Outcomes {
    const Message& ours;   ///< protected, and it takes this installation's fusion code
    const Message& others; ///< protected with another fusion code
    const Message& unprotected;
};

/// Asks the logger's state on a new link, as every operation begins, since the old one may have been cut.
const Message& protectionFound(Owner owner, const Station_Record& station, LoggerOperation& operation,
                               const Outcomes& outcomes) {
    const bool aborted = Abbruch_Flag;
    operation.close();
    if (aborted)
        return Msg_Protection_Unknown;
    LoggerOperation again(owner, station);
    if (!again.isOpen() || !reloadUserStore(owner))
        return Msg_Protection_Unknown;
    const OpeningCheck check = KP_Hallo_Login(again.link(), Security_Parameter);
    if (check.stopCode == loggerState::fusionCodeRefused)
        return outcomes.others;
    if (!check.passed() || check.stateUnreadable)
        return Msg_Protection_Unknown;
    return check.securityActive ? outcomes.ours : outcomes.unprotected;
}

} // namespace

void checkProtection(Owner owner, const Station_Record& station) {
    if (!requireCodes(owner))
        return;
    LoggerOperation operation(owner, station);
    if (!operation.isOpen() || !requireCodesNow(owner, operation))
        return;
    if (const OpeningCheck check = greet(owner, operation); check.passed())
        finish(owner, operation, protectionVerdict(check));
}

void setProtection(Owner owner, const Station_Record& station, const QString& menuPassword) {
    if (!requireCodes(owner))
        return;
    if (menuPassword.size() < MenuPasswordLength)
        return Msg_Password_Too_Short(owner);
    if (Msg_Ask_Set_Security(owner, station.Name.text()) != Answer::Yes)
        return;
    LoggerOperation operation(owner, station);
    if (!operation.isOpen() || !requireCodesNow(owner, operation) || !greet(owner, operation).passed() ||
        !requireCodesNow(owner, operation))
        return;
    switch (switchProtectionOn(operation.link(), Security_Parameter, menuPassword)) {
    case Reply::Confirmed: return finish(owner, operation, Msg_Security_Active_Ok);
    case Reply::Refused: return finish(owner, operation, Msg_Security_Active_Failed);
    case Reply::None:
        return protectionFound(owner, station, operation,
                               {Msg_Security_Active_Ok, Msg_Other_Fusion_Code, Msg_Security_Active_Failed})(owner);
    }
}

void resetProtection(Owner owner, const Station_Record& station, const QString& fusionCode) {
    if (trimBlanks(fusionCode).isEmpty())
        return Msg_Password_Too_Short(owner);
    LoggerOperation operation(owner, station);
    if (!operation.isOpen())
        return;
    switch (switchProtectionOff(operation.link(), fusionCode)) {
    case Reply::Confirmed: return finish(owner, operation, Msg_Reset_OK);
    case Reply::Refused: return finish(owner, operation, Msg_Reset_Failed);
    case Reply::None:
        return protectionFound(owner, station, operation, {Msg_Reset_Failed, Msg_Reset_Failed, Msg_Reset_OK})(owner);
    }
}

} // namespace keldra

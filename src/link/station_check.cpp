#include "link/station_check.h"

#include "link/logger_operation.h"
#include "link/value_commands.h"
#include "model/keepers.h"
#include "shell/dates.h"
#include "shell/language.h"
#include "shell/messages.h"
#include "shell/program.h"

#include <cmath>

namespace keldra {
namespace {

bool isSupportedType(QString typeText) {
    constexpr int versionLength = 4;
    constexpr double oldestVersion = 2;
    return typeText.contains(ProductWord) &&
           numericValue(typeText.remove(ProductWord + " V").left(versionLength)) >= oldestVersion;
}

/// A logger that was configured after the station's date has settings that the station lacks.
bool isLoggerOf(const Station_Record& station, const Station_Status_Record& status) {
    const double daysNewer = UT_UNIX_TO_WIN(status.Config_Time) - station.Config_Date;
    return trimBlanks(status.Name.text()) == trimBlanks(station.Name.text()) &&
           status.Station_Number == station.Station_Number && std::round(daysNewer * SecondsPerDay * 1000) < 1000;
}

QString mismatchText(const Station_Status_Record& status) {
    return messageText("KP_MITTELWERT", "msgText_2",
                       "Die angeschlossene Station ist nicht mit der aktuell angewählten Station identisch!\n"
                       "Bitte überprüfen Sie die Einstellungen!\n\n"
                       "Die angeschlossene Station hat den Namen:\n") +
           trimBlanks(status.Name.text()) + '\n' +
           messageText("KPMITTELWERT", "msgText_3", "\nSie wurde zuletzt konfiguriert am:\n") +
           UT_FORMAT_DATE(UT_UNIX_TO_WIN(status.Config_Time), "DD.MM.YYYY    HH:NN:SS") + "\n\n";
}

bool confirmStation(Owner owner, KPKommunikationsStruktur& link, const Station_Record& station) {
    const std::optional<Station_Status_Record> status = KP_Get_Station_Status(link);
    if (!status) {
        showMessage(owner, messageText("KPMITTELWERT", "msgText_4", "Die Station antwortet nicht!\n"),
                    {BoxIcon::Error});
        return false;
    }
    if (Logger_Type_Check(owner, status->Type_Text.text()) == LoggerType::Rejected)
        return false;
    if (!isLoggerOf(station, *status)) {
        showMessage(owner, mismatchText(*status), {BoxIcon::Error});
        return false;
    }
    return true;
}

} // namespace

LoggerType Logger_Type_Check(Owner owner, const QString& typeText) {
    if (isSupportedType(trimBlanks(typeText)))
        return LoggerType::Accepted;
    Msg_Not_KELDRA_Q7(owner);
    return LoggerType::Rejected;
}

StationCheck Do_Get_Station(Owner owner, const std::function<void(KPKommunikationsStruktur&)>& work) {
    const Station_Record station = Record_Buffer_Station.fetch();
    LoggerOperation operation(owner, station);
    if (operation.hadPortError())
        return StationCheck::PortError;
    if (!operation.isOpen() || !operation.login().passed() || !confirmStation(owner, operation.link(), station))
        return StationCheck::Stopped;
    work(operation.link());
    return StationCheck::Passed;
}

} // namespace keldra

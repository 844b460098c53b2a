/*
 * Words the outcome of writing averages for the user: what was saved, then why it ended there.
 * `resultText` joins the two halves, which judge the same DataResult separately, so a failed run
 * that still saved something reports an incomplete file with its count and times as well as the
 * reason.
 */
#include "data/data_texts.h"

#include "shell/language.h"
#include "shell/messages.h"

namespace keldra {
namespace {

QString reasonText(const DataResult& result) {
    // The detail is filled in after the lookup, so each text used here needs its own %1, or the
    // detail is lost.
    const auto withDetail = [&](const char* key, const char* german) {
        return dataText(key, german).arg(result.detail);
    };
    switch (result.end) {
    case DataEnd::Complete: break;
    case DataEnd::Refused: return withDetail("Refused", "Der Logger kann die Mittelwerte nicht liefern (Code %1).");
    case DataEnd::Aborted: return dataText("Aborted", "Der Vorgang wurde abgebrochen.");
    case DataEnd::NoAnswer: return Msg_No_Response.text();
    case DataEnd::LayoutChanged:
        return dataText("LayoutChanged", "Die folgenden Mittelwerte haben eine andere Kanalbelegung.");
    case DataEnd::DamagedFiles:
        return withDetail("DamagedFiles", "Diese Dateien sind beschädigt oder passen nicht zur Konfiguration:\n%1");
    case DataEnd::NoConfiguration:
        return withDetail("NoConfiguration", "Die Konfiguration des Loggers fehlt oder ist nicht lesbar:\n%1");
    case DataEnd::DamagedConfiguration:
        return withDetail("DamagedConfiguration", "Die Konfiguration auf dem Datenträger ist beschädigt:\n%1");
    case DataEnd::WriteError: return withDetail("WriteError", "Die Datei kann nicht geschrieben werden:\n%1");
    }
    return {};
}

QString savedText(const DataResult& result) {
    // An empty result is bad news only after a failure; a complete run simply found no averages.
    if (result.count == 0) {
        return result.failed() ? dataText("NothingSaved", "Es wurde nichts gespeichert.")
                               : dataText("NothingFound", "Es wurden keine Mittelwerte gefunden.");
    }
    return (result.failed() ? dataText("Incomplete", "Die gespeicherte Datei ist unvollständig!")
                            : dataText("Saved", "Die Datei wurde gespeichert.")) +
           u'\n' + averagesText(result.count, result.firstTime, result.lastTime);
}

} // namespace

QString dataText(const QString& key, const QString& german) {
    return messageText("StoredData", key, german);
}

QString momentText(double date) {
    const auto [day, time] = workspaceCsvFormat().stampTexts(date);
    return day + u' ' + time;
}

QString averagesText(int count, double firstTime, double lastTime) {
    const QString number = dataText("Averages", "Mittelwerte: %1").arg(count);
    // Without averages the two times stand for no moment, so they are not shown.
    return count == 0 ? number : number + "   (" + momentText(firstTime) + " – " + momentText(lastTime) + u')';
}

QString resultText(const DataResult& result) {
    // A complete result has no reason, and trimming then removes the two line feeds. It also
    // removes the one left at the end when a detail is empty.
    return (savedText(result) + "\n\n" + reasonText(result)).trimmed();
}

} // namespace keldra

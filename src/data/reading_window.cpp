/*
 * Reads measured-data files for the windows derived from it and hands them the finished table. The
 * remembered file at opening and the user's choice both end in load(), which reads through
 * readShowingProgress() and then either reports the fault or calls showTable(). Both run as jobs,
 * and the callback given to CsvTable::read() is where progress is shown and a stop takes effect.
 */
#include "data/reading_window.h"

#include "data/data_file.h"
#include "data/data_texts.h"
#include "platform/files.h"
#include "shell/messages.h"
#include "shell/program.h"

#include <QScopeGuard>

namespace keldra {
namespace {

QString faultText(const CsvFault& fault) {
    switch (fault.kind) {
    case CsvFault::Unreadable: return dataText("Unreadable", "Die Datei kann nicht gelesen werden:");
    case CsvFault::NoHeading: return dataText("NoHeading", "Dies ist keine Messwertdatei, ihr fehlt die Kopfzeile:");
    // Not shown to the user, since load() gives no message for a stopped reading.
    case CsvFault::Stopped: return {};
    default:
        return dataText("BadLine", "In Zeile %1 der Datei stimmen Datum, Uhrzeit oder die Anzahl der Werte nicht:")
            .arg(fault.line);
    }
}

constexpr int barSteps = 1000;
/// A file read sooner needs no progress shown.
constexpr Milliseconds moment = 300ms;

} // namespace

ReadingWindow::ReadingWindow(Owner owner, const QString& name)
    : JobWindow(owner, name), open_(toolButton("CMDOPEN", "open").tooltip("TT_Data_Open", "Messwertdatei öffnen")),
      path_(edit("TXTDATEI").readOnly().unselectedOnEntry()), bar_(progressBar("PROGRESS").width(160)),
      stopAndExit_(stopAndExit()) {
    setSize(920, 600);
    setResizable();
    path_.setAccessibleName(dataText("FileTitle", "Messwertdatei"));
    bar_.setRange(0, barSteps);
    bar_.setVisible(false);
    startsJob(open_, [this] { chooseFile(); });
    onOpened([this] {
        // A remembered file that no longer exists is passed over without a message, and the window
        // starts empty.
        if (FileExists(rememberedDataFile()))
            runJob([this] { load(rememberedDataFile()); }, &open_);
    });
}

Layout ReadingWindow::fileRow() const {
    return row({open_, path_, bar_, stopAndExit_});
}

void ReadingWindow::chooseFile() {
    const QString start = path_.text().isEmpty() ? rememberedDataFile() : path_.text();
    if (const std::optional<QString> path = UT_OPENFILE_Dialog(this, dataFileRequest(start)))
        load(*path);
}

void ReadingWindow::load(const QString& path) {
    auto table = readShowingProgress(path);
    if (const auto* fault = std::get_if<CsvFault>(&table)) {
        if (fault->kind != CsvFault::Stopped)
            showMessage(this, faultText(*fault) + u'\n' + path, {BoxIcon::Error});
        // Neither the path nor the table has been touched yet, so the window goes on showing the
        // earlier file.
        return;
    }
    path_.setText(path);
    showTable(std::get<CsvTable>(std::move(table)));
}

std::variant<CsvTable, CsvFault> ReadingWindow::readShowingProgress(const QString& path) {
    const Milliseconds start = programClock().ticks();
    // Carries the newest share from the reader's callback to the one that draws, which takes no
    // argument. A share of 0.25 puts the bar at 250 of 1000.
    double latest = 0;
    ProgressPace pace([&] {
        bar_.setVisible(true);
        bar_.setPosition(roundToInt32(latest * barSteps));
    });
    // Hides the bar however the reading ends, be it with a table, a fault or a stop.
    const auto hideBar = qScopeGuard([this] { bar_.setVisible(false); });
    return CsvTable::read(path, [&](double share) {
        latest = share;
        if (programClock().ticks() - start >= moment)
            pace.offer();
        return mayGoOn();
    });
}

} // namespace keldra

#include "data/reading_window.h"

#include "data/data_file.h"
#include "data/data_texts.h"
#include "platform/files.h"
#include "shell/messages.h"

namespace keldra {
namespace {

QString faultText(const CsvFault& fault) {
    switch (fault.kind) {
    case CsvFault::Unreadable: return dataText("Unreadable", "Die Datei kann nicht gelesen werden:");
    case CsvFault::NoHeading: return dataText("NoHeading", "Dies ist keine Messwertdatei, ihr fehlt die Kopfzeile:");
    default:
        return dataText("BadLine", "In Zeile %1 der Datei stimmen Datum, Uhrzeit oder die Anzahl der Werte nicht:")
            .arg(fault.line);
    }
}

std::variant<CsvTable, CsvFault> readWithBusyCursor(const QString& path) {
    const BusyCursor busy;
    return CsvTable::read(path);
}

} // namespace

ReadingWindow::ReadingWindow(Owner owner, const QString& name)
    : ToolWindow(owner, name), open_(toolButton("CMDOPEN", "open").tooltip("TT_Data_Open", "Messwertdatei öffnen")),
      path_(edit("TXTDATEI").readOnly().unselectedOnEntry()), exit_(exitTool()) {
    setSize(920, 600);
    setResizable();
    path_.setAccessibleName(dataText("FileTitle", "Messwertdatei"));
    open_.onClicked([this] { chooseFile(); });
    onOpened([this] {
        if (FileExists(rememberedDataFile()))
            load(rememberedDataFile());
    });
}

void ReadingWindow::chooseFile() {
    const QString start = path_.text().isEmpty() ? rememberedDataFile() : path_.text();
    if (const std::optional<QString> path = UT_OPENFILE_Dialog(this, dataFileRequest(start)))
        load(*path);
}

void ReadingWindow::load(const QString& path) {
    auto table = readWithBusyCursor(path);
    if (const auto* fault = std::get_if<CsvFault>(&table)) {
        showMessage(this, faultText(*fault) + u'\n' + path, {BoxIcon::Error});
        return;
    }
    path_.setText(path);
    showTable(std::get<CsvTable>(std::move(table)));
}

} // namespace keldra

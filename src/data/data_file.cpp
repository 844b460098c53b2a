/*
 * Keeps the path of the measured-data file in the workspace record, with a default name for an
 * empty one, and fills in a file dialog's request from a path.
 */
#include "data/data_file.h"

#include "data/data_texts.h"
#include "model/workspace_station.h"
#include "shell/program.h"
#include "shell/workspace.h"

#include <QFileInfo>

namespace keldra {

QString rememberedDataFile() {
    if (WorkspaceRecord.Data_File.text().isEmpty())
        WorkspaceRecord.Data_File = "CF.CSV";
    const QString path = WorkspaceRecord.Data_File.text();
    return QFileInfo(path).isRelative() ? programFile(path) : path;
}

void rememberDataFile(const QString& path) {
    // Storing into a trial copy of the same type shows whether the path survives; if not, the
    // record keeps its old one.
    decltype(Workspace::Data_File) stored;
    stored = path;
    if (stored.text() != path)
        return;
    WorkspaceRecord.Data_File = stored;
    GetSetArbeitsplatz_Write();
}

FileRequest dataFileRequest(const QString& path) {
    const QString title = dataText("FileTitle", "Messwertdatei");
    return {.title = title,
            .fileName = QFileInfo(path).fileName(),
            .folder = QFileInfo(path).path(),
            .filter = title + " (*.csv)|*.csv;*.CSV",
            .defaultExtension = "csv"};
}

} // namespace keldra

#include "model/workspace_station.h"

#include "model/stores.h"
#include "shell/workspace.h"

namespace keldra {
namespace {

/// A database failure says nothing about the station, so it stays remembered then.
void forgetMissingStation() {
    const QString name = trimBlanks(WorkspaceRecord.Current_Station.text());
    if (name.isEmpty() || Exist_Record_Station(name) == Existence::Exists)
        return;
    WorkspaceRecord.Current_Station = QString();
    writeWorkspace();
}

} // namespace

void GetSetArbeitsplatz_Read() {
    readWorkspace();
    forgetMissingStation();
}

bool GetSetArbeitsplatz_Write() {
    const bool saved = writeWorkspace();
    forgetMissingStation();
    return saved;
}

} // namespace keldra

#include "model/reorganisation.h"

#include "model/database.h"
#include "model/database_report.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/store/local_files.h"
#include "shell/language.h"
#include "shell/messages.h"
#include "shell/program.h"

namespace keldra {
namespace {

struct RebuiltFile {
    const char* shortName;
    bool mayBeMissing = false;
};

// The program does not create a modem file; only an installation that was taken over can have one.
constexpr RebuiltFile rebuiltFiles[] = {{"K_AKTOR"}, {"K_LOGGER"}, {"K_MODEM", true}, {"K_SENSOR"}};

/// The short names of the files, each with a line break; those that failed with why.
struct RebuiltFiles {
    QString failures;
    QString done;
};

RebuiltFiles rebuildFiles(const ReorganisationDisplay& display) {
    RebuiltFiles files;
    for (const RebuiltFile& file : rebuiltFiles) {
        const QString name = file.shortName;
        const QString path = pathIn(TRM_Descriptor.Data_Path, name + ".TDF");
        // In LAN mode the records are on the server, and local files are only those left from before.
        if ((file.mayBeMissing || TRM_Descriptor.LanMode) && !FileExists(path))
            continue;
        qInfo("%s", file.shortName);
        display.showFile(name);
        const Rebuilt rebuilt =
            trm_Rebuild(path, [&](int percent) { display.showStatus(QString("%1: %2 %").arg(name).arg(percent)); });
        if (rebuilt.status != RecordStatus::Ok) {
            const QString why = statusText(rebuilt.status) + " (" + rebuilt.why + ')';
            logDatabaseReport("REORGANISATION: " + name + ".TDF not rebuilt  |  " + why);
            files.failures += name + ": " + why + '\n';
        } else {
            files.done += name + '\n';
        }
    }
    return files;
}

} // namespace

void Do_Reorganisation(Owner owner, const ReorganisationDisplay& display) {
    TRM_Close_Files();
    if (const RebuiltFiles rebuilt = rebuildFiles(display); rebuilt.failures.isEmpty()) {
        display.showStatus(UT_GET_IniText("PackData", "HelpStr1", "Reorganisation durchgeführt."));
        if (TRM_Descriptor.LanMode && rebuilt.done.isEmpty())
            Msg_Server_Not_Reorganised(owner);
        else if (TRM_Descriptor.LanMode)
            Msg_Server_Not_Reorganised_Local_Done(owner, rebuilt.done.trimmed());
    } else {
        display.showStatus({});
        Msg_No_Reorganisation(owner, rebuilt.failures);
    }
    if (TRM_Open_Files() != StoreResult::Done) {
        Msg_CX_Terminated(owner);
        endProgramAtOnce();
    }
}

} // namespace keldra

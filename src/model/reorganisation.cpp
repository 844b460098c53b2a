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

/// Answers the short names of the files that failed, each with why and a line break.
QString rebuildFiles(const ReorganisationDisplay& display) {
    QString failures;
    for (const RebuiltFile& file : rebuiltFiles) {
        const QString name = file.shortName;
        const QString path = pathIn(TRM_Descriptor.Data_Path, name + ".TDF");
        if (file.mayBeMissing && !FileExists(path))
            continue;
        qInfo("%s", file.shortName);
        display.showFile(name);
        const Rebuilt rebuilt =
            trm_Rebuild(path, [&](int percent) { display.showStatus(QString("%1: %2 %").arg(name).arg(percent)); });
        if (rebuilt.status != RecordStatus::Ok) {
            const QString why = statusText(rebuilt.status) + " (" + rebuilt.why + ')';
            logDatabaseReport("REORGANISATION: " + name + ".TDF not rebuilt  |  " + why);
            failures += name + ": " + why + '\n';
        }
    }
    return failures;
}

} // namespace

void Do_Reorganisation(Owner owner, const ReorganisationDisplay& display) {
    TRM_Close_Files();
    if (const QString failures = rebuildFiles(display); failures.isEmpty()) {
        display.showStatus(UT_GET_IniText("PackData", "HelpStr1", "Reorganisation durchgeführt."));
    } else {
        display.showStatus({});
        Msg_No_Reorganisation(owner, failures);
    }
    if (TRM_Open_Files() != StoreResult::Done) {
        Msg_CX_Terminated(owner);
        endProgramAtOnce();
    }
}

} // namespace keldra

/*
 * Takes the program from its settings to the start window. WINMAIN settles the language first,
 * then the start modes and the single instance, and only then lets runWithDatabase open the record
 * files and show the window. Several steps can end the start early, and the returned Ending tells
 * the caller whether to exit, report a failure or restart.
 */
#include "app/start_up.h"

#include "app/language_window.h"
#include "model/database.h"
#include "model/stores.h"
#include "model/vocabulary.h"
#include "model/workspace_station.h"
#include "platform/files.h"
#include "platform/forms/look.h"
#include "platform/named_lock.h"
#include "platform/system.h"
#include "security/user_store.h"
#include "shell/language.h"
#include "shell/messages.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "shell/workspace.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QScopeGuard>
#include <QTranslator>

namespace keldra {
namespace {

constexpr Message Msg_Saves_Cut_Off{"Msg_Saves_Cut_Off", BoxIcon::Warning,
                                    "Das Speichern dieser Dateien wurde unterbrochen, als sie geschrieben wurden.\n"
                                    "Ihr bisheriger Inhalt ist aufbewahrt:"};

/// The buttons of message boxes and the file dialog are Qt's own, and English unless told otherwise.
void translateStandardTexts(QTranslator& translator) {
    if (isGerman() && translator.load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

/// A successor is never stopped, but it takes over the lock, so that it goes on stopping others.
bool mayRun(NamedLock& singleInstance, const StartModes& modes, Start start) {
    if (modes.multipleInstances && start == Start::ByUser)
        return true;
    // The lock is tried before the kind of start is looked at, so a successor asks for it too.
    // Only a timeout stops a user's start; other results let it run.
    return singleInstance.acquire(0ms) != NamedLock::Result::TimedOut || start == Start::Successor;
}

void applyModes(const StartModes& modes) {
    ExtendedMode = modes.extendedMode;
    ExtDacEnabled = modes.extDacEnabled;
    ModbusRtuOnRs232 = modes.modbusRtuOnRs232;
    MouseWheelEnabled = modes.mouseWheelEnabled;
}

Ending runWithDatabase(const StartModes& modes) {
    TRM_Init_Database();
    TRM_Descriptor.LanMode = modes.lanMode;
    if (TRM_Open_Files() != StoreResult::Done) {
        Msg_CX_Terminated(nullptr);
        return Ending::Failed;
    }
    // Set up only after a successful open, and from here on the files are closed on each way out,
    // also when the security parameters cannot be had.
    const QScopeGuard closeFiles(TRM_Close_Files);

    GetSetArbeitsplatz_Read();
    WorkspaceRecord.Current_Station = DefaultStationName;
    if (const QStringList cutOff = savesCutOff(); !cutOff.isEmpty())
        Msg_Saves_Cut_Off(nullptr, cutOff.join(u'\n'));
    return Get_Security_Parameter() ? KPSTART_SHOW(modes) : Ending::Failed;
}

} // namespace

Ending WINMAIN(const QStringList& words, Start start) {
    ignoreFileSizeLimitSignal();
    loadSettings();
    // Without a stored language the user picks one first: a saved choice restarts the program, a
    // cancelled one is a normal exit.
    if (!GetSetLanguage_Read())
        return SPRACHE_SHOW(nullptr) ? Ending::Restart : Ending::Exit;
    // Has to live until the windows are gone, because Qt keeps only a pointer to an installed
    // translator.
    QTranslator standardTexts;
    translateStandardTexts(standardTexts);

    const StartModes modes = parseCommandLine(words, qEnvironmentVariable("ID"), settings());
    NamedLock singleInstance(SingleInstanceLockName);
    if (!mayRun(singleInstance, modes, start)) {
        Msg_Prg_Running(nullptr);
        return Ending::Failed;
    }
    if (modes.showUsage) {
        UT_MESSAGEBOX_Centered(nullptr, UsageText, UsageCaption, {BoxIcon::Information});
        return Ending::Exit;
    }
    Init_Global_Array();
    applyModes(modes);
    return runWithDatabase(modes);
}

} // namespace keldra

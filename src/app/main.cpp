#include "app/app_info.h"
#include "app/start_up.h"
#include "platform/forms/look.h"
#include "platform/system.h"
#include "shell/program.h"
#include "shell/windows/desktop_user.h"

#include <QApplication>
#include <QProcess>

using namespace keldra;

namespace {

/// Tells the instance that takes over after a change of language from one that a user started with MULTI_INST.
constexpr char successorVariable[] = "KELDRA_SUCCESSOR";

bool startSuccessor(const QStringList& words) {
    qputenv(successorVariable, "1");
    qputenv("KELDRA_HOME", ProgramFolder().toLocal8Bit()); // a relative one would not survive the change of directory
    return QProcess::startDetached(QApplication::applicationFilePath(), restartWords(words), ProgramFolder());
}

} // namespace

int main(int argc, char** argv) {
    ignoreFileSizeLimitSignal(); // before Qt starts, whose first messages may go to a file
    const QApplication application(argc, argv);
    QApplication::setApplicationName(ProgramName);
    QApplication::setApplicationVersion(AppInfo.fileVersion());
    applyLook();
    const DesktopUser user;

    const QStringList words = QApplication::arguments().mid(1);
    const Ending ending =
        WINMAIN(words, qEnvironmentVariableIsSet(successorVariable) ? Start::Successor : Start::ByUser);
    const bool failed = ending == Ending::Failed || (ending == Ending::Restart && !startSuccessor(words));
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

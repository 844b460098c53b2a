/*
 * Works out the program's folder and the paths in it afresh at each call, and offers an exit that
 * skips the normal clean-up.
 */
#include "shell/program.h"

#include "platform/files.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdlib>

namespace keldra {

QString ProgramFolder() {
    const QString home = qEnvironmentVariable("KELDRA_HOME");
    // An empty KELDRA_HOME counts as unset. The fallback needs the application object to exist
    // already.
    const QString folder = QDir(home.isEmpty() ? QCoreApplication::applicationDirPath() : home).absolutePath();
    // A root folder such as "/" already ends in a slash and must not get a second one.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString programFile(const QString& name) {
    return pathIn(ProgramFolder(), name);
}

void endProgramAtOnce() {
    // Runs no destructors of static objects and no atexit handlers, so whatever must be kept has
    // to be written before.
    std::_Exit(EXIT_FAILURE);
}

} // namespace keldra

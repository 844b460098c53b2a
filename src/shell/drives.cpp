/*
 * Collects the folders to treat as removable drives and derives the path of the logger's folder
 * and configuration file below a given drive.
 */
#include "shell/drives.h"

#include "platform/files.h"
#include "platform/system.h"
#include "shell/program.h"
#include "shell/settings.h"

#include <QDir>

namespace keldra {

QStringList Get_Removable_Drives() {
    QStringList drives = mountedRemovableMedia();
    // Entries that are not an existing folder are skipped; the rest become absolute, so that
    // removeDuplicates can match them with mounted media.
    for (const QString& folder : settings().removableFolders) {
        if (QFileInfo(folder).isDir())
            drives << QDir(folder).absolutePath();
    }
    drives.sort();
    drives.removeDuplicates();
    return drives;
}

QString loggerFolderOn(const QString& drive) {
    return pathIn(drive, ProductWord.toLower());
}

QString configurationFileOn(const QString& drive) {
    return pathIn(loggerFolderOn(drive), ProductWord.toLower() + ".cfg");
}

} // namespace keldra

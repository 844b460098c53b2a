#pragma once

#include <QStringList>

#include <vector>

namespace keldra {

/// Where USB sticks, memory cards and other removable media are mounted. Optical discs and the disk that the system
/// runs from do not count. `root` is the folder that holds proc/ and sys/.
QStringList mountedRemovableMedia(const QString& root = "/");

/// A write beyond the size limit of files then fails as one on a full disk does, where the system would end the
/// program.
void ignoreFileSizeLimitSignal();

/// Returns when everything written to the folder's file system is on the medium, so that it can be pulled out. It may
/// be a file in the folder, where the folder itself cannot be opened, such as one that others may write but not list.
[[nodiscard]] bool flushFolder(const QString& folder);

/// A text that is this machine's own and outlasts restarts and updates; empty when the system has none.
QString machineIdentifier();

struct Component {
    QString name;    ///< the file name under which it was loaded
    QString path;    ///< of the file itself, with links resolved
    QString version; ///< empty when it is not known
};

/// The program file, with the application's version, and then the shared libraries that are loaded now.
std::vector<Component> loadedComponents();

} // namespace keldra

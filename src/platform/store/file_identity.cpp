/*
 * Reads a file's device and inode numbers through stat, so a link has its target's identity.
 */
#include "platform/store/file_identity.h"

#include <sys/stat.h>

namespace keldra {

std::optional<FileIdentity> identityOf(const QByteArray& path) {
    struct stat status {};
    if (stat(path.constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

} // namespace keldra

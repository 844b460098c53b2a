#pragma once

#include <QByteArray>

#include <optional>

namespace keldra {

/// Which file a path names. Another program that replaces the file gives the path another identity.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;

    bool operator==(const FileIdentity&) const = default;
};

/// Nothing when the path names no file. The path is in the system's encoding, as `QFile::encodeName` gives it.
std::optional<FileIdentity> identityOf(const QByteArray& path);

} // namespace keldra

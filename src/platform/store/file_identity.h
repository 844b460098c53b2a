#pragma once

#include <QString>

#include <optional>

namespace keldra {

/// Which file a path names. Another program that replaces the file gives the path another identity.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;

    bool operator==(const FileIdentity&) const = default;
};

/// Nothing when the path names no file.
std::optional<FileIdentity> identityOf(const QString& path);

} // namespace keldra

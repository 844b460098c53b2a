#pragma once

#include "link/communication.h"
#include "shell/user.h"

#include <functional>

// Brings new firmware or a new FTP client into a logger.

namespace keldra {

enum class UploadKind { Firmware, FtpClient };

/// The content of a file that can be sent; nothing if it is unreadable, empty or too long for the length field.
std::optional<QByteArray> readUploadFile(const QString& path);

/// Only `Installed` and `Unconfirmed` have sent the command that installs.
enum class UploadResult { Installed, Unconfirmed, NotStarted, TransferFailed, Aborted };

struct UploadObserver {
    /// What the logger runs so far, before the first byte is sent.
    std::function<void(const QString& version)> identified = [](const QString&) {};
    /// The bytes acknowledged so far, starting with 0. Once that is all of them, the logger is told to install.
    std::function<void(qsizetype bytes)> progressed = [](qsizetype) {};
};

/// Opens the station's link, checks the logger's type, sends the content and has it installed. Why it did not start
/// is told in a message box.
UploadResult upload(Owner owner, const Station_Record& station, UploadKind kind, QByteArrayView content,
                    const UploadObserver& observer = {});

} // namespace keldra

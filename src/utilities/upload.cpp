#include "utilities/upload.h"

#include "link/exchange.h"
#include "link/logger_operation.h"
#include "link/service_commands.h"
#include "link/station_check.h"
#include "link/value_commands.h"
#include "platform/files.h"
#include "shell/messages.h"
#include "shell/program.h"

#include <QFileInfo>

#include <limits>

namespace keldra {
namespace {

constexpr qsizetype blockSize = 1024;

bool isSendable(qint64 length) {
    return length > 0 && length <= std::numeric_limits<std::int32_t>::max();
}

/// The version of what is to be replaced, or nothing if the logger must not get the file.
std::optional<QString> identify(Owner owner, KPKommunikationsStruktur& link, UploadKind kind) {
    const std::optional<Station_Status_Record> status = KP_Get_Station_Status(link);
    if (!status && !Abbruch_Flag)
        Msg_No_Response(owner);
    if (!status || Logger_Type_Check(owner, status->Type_Text.text()) == LoggerType::Rejected)
        return std::nullopt;
    if (kind == UploadKind::Firmware)
        return trimBlanks(status->Type_Text.text());
    const std::optional<std::uint32_t> version = KP_Get_Version_Number(link);
    return version ? QString::number(*version) : "?";
}

/// How one pass of the upload ended.
enum class Pass { Installed, Unconfirmed, Failed, Aborted };

/// Blocks carry no number, and the logger appends each one that it takes. So a block counts only by its own
/// acknowledgement, and where a block's fate is unknown or refused nothing is sent behind it: the pass ends, and the
/// next one starts the file anew with its length, which makes the logger drop what it received.
Pass sendOnce(KPKommunikationsStruktur& link, UploadKind kind, QByteArrayView content, const UploadObserver& observer) {
    if (!KP_Load_Start(link, static_cast<std::int32_t>(content.size())))
        return Abbruch_Flag ? Pass::Aborted : Pass::Failed;
    observer.progressed(0);
    for (qsizetype sent = 0; sent < content.size();) {
        const QByteArrayView block = content.sliced(sent, std::min(blockSize, content.size() - sent));
        if (!KP_Load_Data(link, block))
            return Abbruch_Flag ? Pass::Aborted : Pass::Failed;
        sent += block.size();
        observer.progressed(sent);
    }
    if (Abbruch_Flag)
        return Pass::Aborted;
    const auto install = kind == UploadKind::Firmware ? KP_Flash : KP_Update_FTP;
    switch (install(link)) {
    case Reply::Confirmed: return Pass::Installed;
    case Reply::Refused: return Pass::Failed;
    case Reply::None: return Pass::Unconfirmed; // it may be installing
    }
    return Pass::Unconfirmed;
}

/// The passes that a link allows, each from the beginning of the file.
UploadResult transfer(KPKommunikationsStruktur& link, UploadKind kind, QByteArrayView content,
                      const UploadObserver& observer) {
    for (int pass = 0; pass < triesOf(link); ++pass) {
        switch (sendOnce(link, kind, content, observer)) {
        case Pass::Installed: return UploadResult::Installed;
        case Pass::Unconfirmed: return UploadResult::Unconfirmed;
        case Pass::Aborted: return UploadResult::Aborted;
        case Pass::Failed: break;
        }
    }
    return UploadResult::TransferFailed;
}

} // namespace

std::optional<QByteArray> readUploadFile(const QString& path) {
    if (!FileExists(path) || !isSendable(QFileInfo(path).size()))
        return std::nullopt;
    return readFile(path);
}

UploadResult upload(Owner owner, const Station_Record& station, UploadKind kind, QByteArrayView content,
                    const UploadObserver& observer) {
    if (!isSendable(content.size()))
        return UploadResult::NotStarted;
    LoggerOperation operation(owner, station);
    if (!operation.isOpen() || !operation.login().passed())
        return UploadResult::NotStarted;
    const std::optional<QString> version = identify(owner, operation.link(), kind);
    if (!version)
        return UploadResult::NotStarted;
    observer.identified(*version);

    return transfer(operation.link(), kind, content, observer);
}

} // namespace keldra

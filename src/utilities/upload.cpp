#include "utilities/upload.h"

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

bool transfer(KPKommunikationsStruktur& link, QByteArrayView content, const UploadObserver& observer) {
    if (!KP_Load_Start(link, static_cast<std::int32_t>(content.size())))
        return false;
    observer.progressed(0);
    for (qsizetype sent = 0; sent < content.size();) {
        const QByteArrayView block = content.sliced(sent, std::min(blockSize, content.size() - sent));
        if (!KP_Load_Data(link, block))
            return false;
        sent += block.size();
        observer.progressed(sent);
    }
    return true;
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

    const bool complete = transfer(operation.link(), content, observer);
    if (Abbruch_Flag)
        return UploadResult::Aborted;
    if (!complete)
        return UploadResult::TransferFailed;
    const auto install = kind == UploadKind::Firmware ? KP_Flash : KP_Update_FTP;
    return install(operation.link()) ? UploadResult::Installed : UploadResult::Unconfirmed;
}

} // namespace keldra

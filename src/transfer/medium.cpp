#include "transfer/medium.h"

#include "platform/files.h"
#include "platform/system.h"
#include "shell/dates.h"
#include "shell/drives.h"
#include "shell/messages.h"
#include "transfer/outgoing.h"

#include <QDir>
#include <QLoggingCategory>

namespace keldra {
namespace {

Q_LOGGING_CATEGORY(mediumLog, "keldra.medium", QtInfoMsg)

/// On a medium the station record ends in its byte sum, where a logger on the line gets a CRC-32.
void dateImage(Cfg_Image& image, double time) {
    image.SR.Config_Time = UT_WIN_TO_UNIX(time);
    image.SR.Check = Build_Record_Sum(bytesOf(image.SR));
    sealImage(image);
}

void trace(const Cfg_Image& image) {
    for (int channel = 0; channel < channelCount; ++channel)
        qCDebug(mediumLog, "==> Kanal  KP.Kanal(Index)    %d %zu", channel, sizeof(Kanal_Record));
    qCDebug(mediumLog, "==> KP.ChkChkSum  %u", image.ChkChkSum.value());
    qCDebug(mediumLog, "==> KP.ChkSum  %u", image.ChkSum.value());
    qCDebug(mediumLog, "==> KP   %zu", sizeof image);
}

/// Where the file cannot be written, `failure` says why.
bool writeImage(const QString& drive, const Cfg_Image& image, QString& failure) {
    if (drive.isEmpty())
        return false;
    // Not mkpath: that would make up the folder of a drive that has been pulled out.
    const QString folder = loggerFolderOn(drive);
    const QString file = configurationFileOn(drive);
    // The image holds the FTP and e-mail passwords. Its own file system is flushed through it, also where its folder
    // cannot be listed.
    return makeFolder(folder) && replaceFile(file, bytesOf(image), FileAccess::OwnerOnly, &failure) &&
           flushFolder(file);
}

} // namespace

void writeConfigurationToMedium(TransferHost& host, const std::function<QString()>& chooseDrive) {
    std::optional outgoing = saveAndBuild(host);
    if (!outgoing)
        return;
    const double configuredAt = UT_NOW();
    dateImage(outgoing->records, configuredAt);
    trace(outgoing->records);

    QString failure;
    if (Msg_InsertMedium(host.owner()) == Answer::Ok && writeImage(chooseDrive(), outgoing->records, failure)) {
        saveAsSent(host, outgoing->station, configuredAt);
        Msg_CFG_to_USB_OK(host.owner());
    } else if (failure.isEmpty()) {
        Msg_CFG_to_USB_Not_OK(host.owner());
    } else {
        Msg_CFG_to_USB_Not_OK(host.owner(), failure);
    }
}

} // namespace keldra

/*
 * Presets the communication blocks and derives texts from what was entered. Each Init function
 * assigns the whole block, so fields that it does not name lose their earlier content, Check among
 * them.
 */
#include "model/communication_blocks.h"

#include "model/codes.h"
#include "shell/settings.h"

namespace keldra {

void Init_GPRS_Record(GprsBlock& block) {
    block = {.GPRS_Power = ModemPower::NotSwitched,
             .GPRS_Port = 5016,
             .GPRS_Heartbeat = 300,
             .GPRS_Off_Pause = 120,
             .GPRS_Auto_DNS = 1,
             .GPRS_Fixed_1 = 1,
             .GPRS_Start_Pause = 15};
}

void Init_Export_Record(ExportBlock& block) {
    block = {};
    // Zero would select slot 0 as a column.
    block.Export_Channel.fill(-1);
}

void Init_FTP_Record(FtpBlock& block) {
    block = {.FTP_Port = 21, .FTP_Interval = 60};
}

void Init_SMS_Record(SmsBlock& block) {
    block = {};
    block.SMS_Trigger.fill(-1);
}

void Init_EMail_Record(EMailBlock& block) {
    block = {.EMail_Interval = 60, .EMail_Format = ExportFormat::CsvDecimalPoint};
}

QString tidiedFtpPath(const QString& entered) {
    // Blanks go first, so " data\logs" becomes "/data/logs"; empty input becomes "/".
    const QString path = trimBlanks(entered).replace(u'\\', u'/');
    return path.startsWith(u'/') ? path : QString(u'/' + path);
}

std::optional<QString> loginHubId(const GprsBlock& block) {
    if (!isDataRelayHost(block.GPRS_Host.text()))
        return std::nullopt;
    return trimBlanks(block.GPRS_Hub_ID.text());
}

void deriveLoginText(GprsBlock& block) {
    QString login = trimBlanks(block.GPRS_Login_Name.text());
    // Tests for presence, not content: on the relay hub a blank identifier still adds "{}".
    if (const std::optional<QString> id = loginHubId(block))
        login += '{' + *id + '}';
    block.GPRS_Login_Text = login;
}

} // namespace keldra

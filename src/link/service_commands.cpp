#include "link/service_commands.h"

#include "link/config_layouts.h"
#include "link/exchange.h"

namespace keldra {

bool KP_Restart(KPKommunikationsStruktur& link) {
    return KP_SendKonfiguration(link, command::Restart);
}

bool KP_Reset(KPKommunikationsStruktur& link) {
    return KP_SendKonfiguration(link, command::Reset);
}

bool KP_Clear_CF(KPKommunikationsStruktur& link) {
    return KP_SendKonfiguration(link, command::Clear_CF);
}

bool KP_Terminate_QD(KPKommunikationsStruktur& link) {
    return KP_SendKonfiguration(link, command::Terminate_QD);
}

bool KP_Write_CFG(KPKommunikationsStruktur& link) {
    return KP_SendKonfiguration(link, command::Write_CFG);
}

bool KP_ARP(KPKommunikationsStruktur& link) {
    return KP_SendKonfiguration(link, command::ARP);
}

std::optional<std::int32_t> KP_Get_StationsNummer(KPKommunikationsStruktur& link) {
    link.Logger_Address = 0;
    const std::optional record = KP_GetKonfiguration<SR_Record>(link, command::Get_Station);
    if (!record)
        return std::nullopt;
    return record->Station_Number;
}

std::optional<std::uint32_t> KP_Get_Version_Number(KPKommunikationsStruktur& link) {
    const std::optional<QByteArray> answer = exchange(link, command::Get_Version_Number);
    if (!answer)
        return std::nullopt;
    return recordFrom<UInt32>(*answer);
}

bool KP_Load_Start(KPKommunikationsStruktur& link, std::int32_t fileLength) {
    return KP_SendKonfiguration(link, command::Load_Start, bytesOf(Int32(fileLength)));
}

bool KP_Load_Data(KPKommunikationsStruktur& link, QByteArrayView block) {
    return KP_SendKonfiguration(link, command::Load_Data, block);
}

bool KP_Flash(KPKommunikationsStruktur& link) {
    return KP_SendKonfiguration(link, command::Flash);
}

bool KP_Update_FTP(KPKommunikationsStruktur& link) {
    return KP_SendKonfiguration(link, command::Update_FTP);
}

bool KP_SDI_Init(KPKommunikationsStruktur& link) {
    return KP_SendKonfiguration(link, command::SDI_Init);
}

namespace {

std::optional<QString> sensorAnswer(const QByteArray& answer) {
    const QString text = trimBlanks(fromAnsi(answer));
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QByteArray sdiRequest(const QString& sensorCommand) {
    return toAnsi(sensorCommand).append('\0');
}

} // namespace

std::optional<QString> KP_SDI_Dialog(KPKommunikationsStruktur& link, const QString& sensorCommand) {
    return sensorAnswer(exchange(link, command::SDI_Dialog, sdiRequest(sensorCommand)).value_or(QByteArray()));
}

std::optional<QString> askSdiBus(KPKommunikationsStruktur& link, const QString& sensorCommand, AnswerPace& pace) {
    const int tries = std::max(link.Retries, 0) + 1;
    return sensorAnswer(askPaced(link, command::SDI_Dialog, sdiRequest(sensorCommand), tries, pace).payload);
}

bool KP_SDI_Exit(KPKommunikationsStruktur& link) {
    return KP_SendKonfiguration(link, command::SDI_Exit);
}

} // namespace keldra

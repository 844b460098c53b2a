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
    return askPaced(link, command::Load_Start, bytesOf(Int32(fileLength)), 1).reply == Reply::Confirmed;
}

bool KP_Load_Data(KPKommunikationsStruktur& link, QByteArrayView block) {
    return askPaced(link, command::Load_Data, block, 1).reply == Reply::Confirmed;
}

Reply KP_Flash(KPKommunikationsStruktur& link) {
    return askPaced(link, command::Flash, {}, triesOf(link)).reply;
}

Reply KP_Update_FTP(KPKommunikationsStruktur& link) {
    return askPaced(link, command::Update_FTP, {}, triesOf(link)).reply;
}

bool KP_SDI_Init(KPKommunikationsStruktur& link) {
    return KP_SendKonfiguration(link, command::SDI_Init);
}

std::optional<QString> KP_SDI_Dialog(KPKommunikationsStruktur& link, const QString& sensorCommand) {
    const QByteArray request = toAnsi(sensorCommand).append('\0');
    const QString text = trimBlanks(fromAnsi(askPaced(link, command::SDI_Dialog, request, triesOf(link)).payload));
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

bool KP_SDI_Exit(KPKommunikationsStruktur& link) {
    return KP_SendKonfiguration(link, command::SDI_Exit);
}

} // namespace keldra

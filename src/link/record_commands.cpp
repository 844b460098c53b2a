#include "link/record_commands.h"

#include "link/exchange.h"

namespace keldra {
namespace {

QByteArray indexByte(const RecordKind& kind, int index) {
    return kind.count > 1 ? QByteArray(1, static_cast<char>(index)) : QByteArray();
}

bool setOne(KPKommunikationsStruktur& link, const SetRecords& set, const Cfg_Image& image, int index) {
    const QByteArray data = indexByte(set.kind, index).append(recordBytes(image, set.kind.slot(index)));
    return KP_SendKonfiguration(link, set.command, data);
}

bool getOne(KPKommunikationsStruktur& link, const GetRecords& get, Cfg_Image& image, int index) {
    const int slot = get.kind.slot(index);
    QByteArray data = indexByte(get.kind, index);
    if (get.requestCarriesRecord)
        data.append(recordBytes(image, slot));
    const std::optional<QByteArray> answer = exchange(link, get.command, data, shorterThan(get.kind.size));
    if (!answer || answer->size() < get.kind.size)
        return false;
    setRecordBytes(image, slot, *answer);
    return true;
}

} // namespace

bool SetRecords::operator()(KPKommunikationsStruktur& link, const Cfg_Image& image) const {
    for (int index = 0; index < kind.count; ++index) {
        if (!setOne(link, *this, image, index))
            return false;
    }
    return true;
}

bool GetRecords::operator()(KPKommunikationsStruktur& link, Cfg_Image& image) const {
    for (int index = 0; index < kind.count; ++index) {
        if (!getOne(link, *this, image, index))
            return false;
    }
    return true;
}

bool KP_Set_Kanal(KPKommunikationsStruktur& link, const Cfg_Image& image, int channel) {
    return isIndexOf(image.Kanal, channel) && setOne(link, {command::Set_Kanal, cfg::Kanal}, image, channel);
}

bool KP_Get_Kanal(KPKommunikationsStruktur& link, Cfg_Image& image, int channel) {
    return isIndexOf(image.Kanal, channel) && getOne(link, {command::Get_Kanal, cfg::Kanal}, image, channel);
}

std::optional<Ident_Record> KP_Get_Identitat(KPKommunikationsStruktur& link) {
    return KP_GetKonfiguration<Ident_Record>(link, command::Get_Identitat);
}

std::optional<Record_CRC_List> KP_Get_CFG_Records_CRC(KPKommunikationsStruktur& link) {
    // A status request that had to be repeated can be answered twice. Taken for the list, the second answer would make
    // every channel look changed, and a Smart send would erase the logger's measurements; so would the blanks that
    // filled a shorter answer.
    const auto isStatus = [](const SNAP_Frame& answer) {
        return answer.payload.size() == qsizetype{sizeof(Station_Status_Record)};
    };
    return getFilledWithBlanks<Record_CRC_List>(link, command::Get_CFG_Records_CRC, sizeof(Record_CRC_List), isStatus);
}

} // namespace keldra

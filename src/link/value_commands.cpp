#include "link/value_commands.h"

#include "link/clock_commands.h"
#include "link/config_records.h"
#include "link/exchange.h"

namespace keldra {
namespace {

constexpr qsizetype wordSize = sizeof(UInt32);
constexpr qsizetype valueSize = sizeof(Double);
constexpr qsizetype mostAverageValues = 180;
/// A status holds the logger's number, name and configuration time, and its type text begins: anything shorter is the
/// answer to another request.
constexpr qsizetype shortestStatus = offsetof(Station_Status_Record, Type_Text) + 1;
/// Values come without their channels, so a logger may send fewer than the record holds; their time it always sends.
constexpr qsizetype shortestValues = wordSize;

/// A damaged average is no answer: its request is tried again, as one that was lost would be.
bool isIntactAverage(QByteArrayView answer) {
    if (errorCodeIn(answer) || ChkSumRecord(answer))
        return true;
    qWarning("Mittelwertfehler");
    return false;
}

std::optional<Average_Record> averageIn(QByteArrayView answer) {
    const std::optional<QByteArrayView> record = ChkSumRecord(answer);
    return record ? parseAverageRecord(*record) : std::nullopt;
}

std::optional<QByteArray> exchangeForAverage(KPKommunikationsStruktur& link, const Command& command,
                                             QByteArrayView data = {}) {
    return exchange(link, command, data, {}, isIntactAverage);
}

std::optional<AverageAnswer> askForAverage(KPKommunikationsStruktur& link, const Command& command,
                                           QByteArrayView data = {}) {
    const std::optional<QByteArray> answer = exchangeForAverage(link, command, data);
    if (!answer)
        return std::nullopt;
    if (const std::optional<int> code = errorCodeIn(*answer)) {
        // The code 0 would pass for a delivered record.
        return *code != 0 ? std::optional(AverageAnswer{.errorCode = *code}) : std::nullopt;
    }
    const std::optional<Average_Record> record = averageIn(*answer);
    return record ? std::optional(AverageAnswer{.record = *record}) : std::nullopt;
}

} // namespace

std::optional<Station_Status_Record> KP_Get_Station_Status(KPKommunikationsStruktur& link) {
    return getFilledWithBlanks<Station_Status_Record>(link, command::Get_Station_Status, shortestStatus);
}

std::optional<Live_Value_Record> KP_Get_Momentanwert(KPKommunikationsStruktur& link) {
    return getFilledWithBlanks<Live_Value_Record>(link, command::Get_Momentanwert, shortestValues);
}

std::optional<Live_Value_Record> KP_Get_Rohwert(KPKommunikationsStruktur& link) {
    return getFilledWithBlanks<Live_Value_Record>(link, command::Get_Rohwert, shortestValues);
}

std::optional<Wind_Data_Record> KP_Get_WindDaten(KPKommunikationsStruktur& link) {
    return getFilledWithBlanks<Wind_Data_Record>(link, command::Get_WindDaten, shortestValues);
}

std::optional<Average_Record> KP_Get_LastMittelwert(KPKommunikationsStruktur& link) {
    const std::optional<QByteArray> answer = exchangeForAverage(link, command::Get_LastMittelwert);
    return answer && !errorCodeIn(*answer) ? averageIn(*answer) : std::nullopt;
}

std::optional<AverageAnswer> KP_Get_Mittelwert(KPKommunikationsStruktur& link, double time) {
    return askForAverage(link, command::Get_Mittelwert, bytesOf(KP_Clock_To_Unix(time)));
}

std::optional<AverageAnswer> KP_Get_Next_Mittelwert(KPKommunikationsStruktur& link) {
    return askForAverage(link, command::Get_Next_Mittelwert);
}

std::optional<QByteArrayView> ChkSumRecord(QByteArrayView answer) {
    if (answer.size() < wordSize || recordFrom<UInt32>(answer.last(wordSize)) != Build_Record_Sum(answer))
        return std::nullopt;
    return answer.chopped(wordSize);
}

qsizetype averageRecordSize(qsizetype values) {
    return wordSize + values * valueSize + wordSize;
}

std::optional<Average_Record> parseAverageRecord(QByteArrayView bytes) {
    if (bytes.size() < averageRecordSize(1) || bytes.size() > averageRecordSize(mostAverageValues))
        return std::nullopt;
    Average_Record record{.Time = recordFrom<UInt32>(bytes), .Status = recordFrom<UInt32>(bytes.last(wordSize))};
    const QByteArrayView values = bytes.sliced(wordSize).chopped(wordSize);
    for (qsizetype at = 0; at + valueSize <= values.size(); at += valueSize)
        record.Values.push_back(recordFrom<Double>(values.sliced(at)));
    return record;
}

} // namespace keldra

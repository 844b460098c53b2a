#pragma once

#include "link/answer_records.h"
#include "link/communication.h"

#include <vector>

namespace keldra {

// Any answer gives one of these records: a long one is cut, a short one is filled with blanks.
std::optional<Station_Status_Record> KP_Get_Station_Status(KPKommunikationsStruktur& link);
std::optional<Live_Value_Record> KP_Get_Momentanwert(KPKommunikationsStruktur& link);
std::optional<Live_Value_Record> KP_Get_Rohwert(KPKommunikationsStruktur& link);
std::optional<Wind_Data_Record> KP_Get_WindDaten(KPKommunikationsStruktur& link);

/// The averages of one interval.
struct Average_Record {
    std::uint32_t Time = 0;     ///< seconds since 1970 on the logger's wall clock
    std::vector<double> Values; ///< 1 to 180
    std::uint32_t Status = 0;
};

struct AverageAnswer {
    int errorCode = 0; ///< 1 to 255: the logger has no record to give, and `record` is empty
    Average_Record record;
};

/// The newest average.
std::optional<Average_Record> KP_Get_LastMittelwert(KPKommunikationsStruktur& link);
/// The average of a date value.
std::optional<AverageAnswer> KP_Get_Mittelwert(KPKommunikationsStruktur& link, double time);
/// The average after the one that was delivered last.
std::optional<AverageAnswer> KP_Get_Next_Mittelwert(KPKommunikationsStruktur& link);

/// The bytes before the 32-bit byte sum that ends the answer, if that sum is right.
std::optional<QByteArrayView> ChkSumRecord(QByteArrayView answer);
/// The bytes of an average with so many values, without a byte sum.
qsizetype averageRecordSize(qsizetype values);
/// Reads a time, the values and a status word; refuses fewer than 16 and more than 1448 bytes.
std::optional<Average_Record> parseAverageRecord(QByteArrayView bytes);

} // namespace keldra

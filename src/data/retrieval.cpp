#include "data/retrieval.h"

#include "link/clock_commands.h"
#include "model/keepers.h"
#include "shell/dates.h"
#include "shell/program.h"

namespace keldra {
namespace {

using MaybeAnswer = std::optional<AverageAnswer>;

/// A time that a logger's clock cannot show counts as the nearest that it can.
std::uint32_t loggerSeconds(double date) {
    return UT_WIN_TO_UNIX(std::clamp(date, UnixEpoch, UT_UNIX_TO_WIN(std::numeric_limits<std::uint32_t>::max())));
}

bool deliversAfter(const MaybeAnswer& answer, std::uint32_t time) {
    return answer && answer->errorCode == 0 && answer->record.Time > time;
}

/// Asked for by its time, the logger answers with the first average that it holds from then on. One from before
/// answers no such request; one from further on may follow a gap in the logger's data, or answer an earlier request,
/// so the question is asked once more.
MaybeAnswer averageAt(KPKommunikationsStruktur& link, std::uint32_t time, std::uint32_t interval) {
    const auto isFrom = [&](const MaybeAnswer& answer) { return answer->record.Time >= time; };
    const MaybeAnswer answer = KP_Get_Mittelwert(link, UT_UNIX_TO_WIN(time));
    if (!answer || answer->errorCode != 0 || (isFrom(answer) && answer->record.Time - time < interval))
        return answer;
    const MaybeAnswer again = KP_Get_Mittelwert(link, UT_UNIX_TO_WIN(time));
    if (!again || again->errorCode != 0)
        return again;
    return isFrom(again) ? again : std::nullopt;
}

/// The logger moves on even when its answer is lost, so a repeated "next" skips an average. Anything but the very next
/// one is therefore checked by asking for that one's time, as the first average is.
MaybeAnswer averageAfter(KPKommunikationsStruktur& link, std::uint32_t previous, std::uint32_t interval) {
    const MaybeAnswer next = KP_Get_Next_Mittelwert(link);
    if (deliversAfter(next, previous) && next->record.Time - previous <= interval)
        return next;
    const MaybeAnswer byTime = averageAt(link, previous + interval, interval);
    if (deliversAfter(byTime, previous))
        return byTime;
    if (!next || !byTime || byTime->errorCode == 0)
        return std::nullopt;
    return deliversAfter(next, previous) ? next : byTime;
}

} // namespace

DataResult Do_MittelWert(KPKommunikationsStruktur& link, Period period, const QString& path,
                         const DataProgress& progress) {
    const AverageLayout layout = layoutOfStoredStation(Record_Buffer_Station.fetch());
    const std::uint32_t interval = layout.intervalMinutes * 60;
    const std::uint32_t from = loggerSeconds(period.from);
    const std::uint32_t to = loggerSeconds(period.to);
    AverageWriter writer(path, layout, workspaceCsvFormat());

    // Only the newest average tells the error answer that ends the data from one that withholds some.
    const std::optional<Average_Record> newest = KP_Get_LastMittelwert(link);
    bool hasNewest = newest && newest->Time < from;

    // Moved on to the end of its interval, the first time can lie beyond the last second of the logger's clock.
    const std::uint32_t first = loggerSeconds(KP_ClockDate_MW(from, layout.intervalMinutes));
    MaybeAnswer answer = averageAt(link, first, interval);
    for (; answer && answer->errorCode == 0; answer = averageAfter(link, answer->record.Time, interval)) {
        const std::uint32_t time = loggerSeconds(layout.timeOf(answer->record));
        hasNewest = newest && answer->record.Time >= newest->Time;
        if (time < from)
            continue;
        if (time > to)
            return writer.finish(DataEnd::Complete);
        if (const std::optional<DataEnd> fault = writer.add(answer->record))
            return writer.finish(*fault);
        if (to - time < interval)
            return writer.finish(DataEnd::Complete);
        if (!progress(double(time - from) / (to - from), writer.soFar()))
            return writer.finish(DataEnd::Aborted);
    }
    if (!answer)
        return writer.finish(Abbruch_Flag ? DataEnd::Aborted : DataEnd::NoAnswer);
    return writer.finish(hasNewest ? DataEnd::Complete : DataEnd::Refused, QString::number(answer->errorCode));
}

} // namespace keldra

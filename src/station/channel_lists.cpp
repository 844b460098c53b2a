#include "station/channel_lists.h"

namespace keldra {

void refillChannelLists(const std::vector<List*>& lists, const Station_Record& station, const QString& firstEntry) {
    QStringList entries = channelEntries(station);
    entries.front() = firstEntry;
    for (List* list : lists)
        list->replaceItems(entries);
}

} // namespace keldra

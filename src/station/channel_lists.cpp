/*
 * Fills all registered lists from one set of entries.
 */
#include "station/channel_lists.h"

namespace keldra {

List& ChannelLists::add(List& list) {
    lists_.push_back(&list);
    return list.withoutSelectionStores(NoSelection);
}

void ChannelLists::refill(const Station_Record& station, const QString& firstEntry) {
    entries_ = channelEntries(station);
    // Replaces only the text at index 0, so every index remains its channel's number.
    entries_.front() = firstEntry;
    for (List* list : lists_)
        list->replaceItems(entries_);
}

} // namespace keldra

#pragma once

#include "model/channel_texts.h"
#include "platform/forms/lists.h"

namespace keldra {

/// The lists of a page that choose a measuring channel. An index is a channel number.
class ChannelLists {
public:
    /// A bound field gets `NoSelection` from the list while nothing is selected.
    List& add(List& list);
    int count() const { return static_cast<int>(lists_.size()); }

    /// Gives each list the station's `channelEntries`. A list stays on its channel, whatever sensor that has now.
    void refill(const Station_Record& station, const QString& firstEntry = noEntryName);
    /// As they were last filled.
    const QStringList& entries() const { return entries_; }

private:
    std::vector<List*> lists_;
    QStringList entries_;
};

} // namespace keldra

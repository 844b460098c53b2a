#pragma once

#include "model/channel_texts.h"
#include "platform/forms/lists.h"

namespace keldra {

/// Gives each list the station's `channelEntries`. A list stays on its channel, whatever sensor that has now.
void refillChannelLists(const std::vector<List*>& lists, const Station_Record& station,
                        const QString& firstEntry = noEntryName);

} // namespace keldra

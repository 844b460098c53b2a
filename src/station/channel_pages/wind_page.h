#pragma once

#include "platform/forms/bindings.h"
#include "station/channel_lists.h"

namespace keldra {

/// The two sensor pairs of which the logger forms moving wind averages.
class TMWIND final : public RecordPage<Station_Record> {
public:
    explicit TMWIND(Form& host);

    /// Gives the channel lists the sensor names of the current station; the chosen channels stay.
    void Wind_Gleitende_Mittelwerte();
    /// The entries of the channel lists as they were last filled.
    const QStringList& listedChannels() const { return channelLists_.entries(); }

private:
    void declarePair(int pair);

    ChannelLists channelLists_;
};

} // namespace keldra

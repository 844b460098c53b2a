#pragma once

#include "platform/forms/bindings.h"
#include "station/channel_lists.h"

#include <set>

namespace keldra {

/// The ten logic switching channels of the current station, one at a time.
class TMOC1 final : public Page {
public:
    explicit TMOC1(Form& host);

    /// Turns to switching channel 1, with which every station opens. What the page showed is dropped.
    void showFirstChannel();
    /// Shows the selected channel and notes it in the station as `OC_Selected_Channel`.
    void SHOW_OC();
    /// Writes the page into the channel that it showed last.
    void READ_OC() const;

    /// Says that a ship station cannot use channels 1 and 2.
    void setShipNoticeVisible(bool visible);

private:
    using Time = HoursMinutesSeconds OC_Entry::*;

    void declareTimeControl();
    void declareErrorMonitoring();
    void declareRangeMonitoring();
    void declareRange(int range);
    void declareRangeLimit(Edit& field, int range, Double RangeCondition::*limit);
    void declareTimeHeadings(const QString& name, int x, int y);
    void declareTime(const QString& prefix, int index, Time time, int x, int y, int largestHour);
    Edit& timeField(const QString& name, int largest);

    void channelChosen();
    void erase();

    Bindings<OC_Entry> entry_;
    List* channel_ = nullptr;
    ChannelLists errorChannel_;
    ChannelLists rangeChannels_;
    std::set<const Edit*> editedLimits_; ///< the others keep their stored value, which may have more decimals
    Label* shipNotice_ = nullptr;
};

} // namespace keldra

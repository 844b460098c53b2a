#pragma once

#include "live/channel_values_page.h"
#include "live/wind_data_page.h"
#include "model/keepers.h"

namespace keldra {

/// The part of the live-values window that the cycles write to: the two pages, the time and the activity square.
class LiveDisplay {
public:
    /// Declares its controls in the window.
    explicit LiveDisplay(Form& window);

    /// Prepares the display for a cycle and answers the cycle's channels. Nothing of another station stays in sight.
    ChannelList beginCycle(const Station_Record& station, ValueKind kind);
    void showWindNames(const WindNames& names) { windPage_.showNames(names); }

    bool windPageInFront() const { return tabs_.index() != 0; }
    /// The strip of the two pages, which alone scrolls on a screen too short for the window.
    Tabs& tabs() const { return tabs_; }

    void showChannelValues(const Reading& reading);
    void showWindValues(const Reading& reading);
    /// Gives the activity square its other colour.
    void blink();

private:
    TMMOMENTAN channelPage_;
    TMWINDDATEN windPage_;
    Tabs& tabs_;
    Label& time_;
    Label& activity_;
    Keeper<Station_Record> shownStation_;
    bool brightNext_ = true;
};

} // namespace keldra

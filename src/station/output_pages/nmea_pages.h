#pragma once

#include "station/output_pages/live_protocols.h"
#include "station/output_pages/nmea_page.h"

namespace keldra {

/// The three pages with the NMEA sentences of the current station, which are shown, read and erased together.
class NmeaPages {
public:
    NmeaPages(Form& host, LiveProtocols protocols);

    Page& page(NmeaPart part) { return pages_[static_cast<int>(part)]; }

    void Show_NMEA_Pages();
    /// Rewrites the whole block: what no control shows is derived, or becomes zero.
    void Read_Tem_NMEA();

    /// The entries that the channel lists got when the pages were last shown.
    const QStringList& listedChannels() const { return pages_.front().listedChannels(); }

private:
    NmeaPage makePage(Form& host, NmeaPart part);
    void erase();

    LiveProtocols protocols_;
    NmeaBlock block_{}; ///< what the controls are tied to, on its way between them and the station
    std::array<NmeaPage, 3> pages_;
};

} // namespace keldra

/*
 * Carries the NMEA settings between the station buffer and the three pages by way of one shared
 * block. Showing copies the station's block in before the controls are filled; reading gathers all
 * pages before the buffer is changed.
 */
#include "station/output_pages/nmea_pages.h"

#include "model/keepers.h"

namespace keldra {

NmeaPages::NmeaPages(Form& host, LiveProtocols protocols)
    : protocols_(std::move(protocols)), pages_{makePage(host, NmeaPart::One), makePage(host, NmeaPart::Two),
                                               makePage(host, NmeaPart::Three)} {}

NmeaPage NmeaPages::makePage(Form& host, NmeaPart part) {
    return {host, part, block_, [this] { erase(); }};
}

void NmeaPages::Show_NMEA_Pages() {
    const Station_Record station = Record_Buffer_Station.fetch();
    block_ = station.NMEA_Block;
    for (NmeaPage& page : pages_)
        page.showBlock(station, protocols_());
}

void NmeaPages::Read_Tem_NMEA() {
    block_ = {};
    for (const NmeaPage& page : pages_)
        page.readBlock();
    Record_Buffer_Station.change([this](Station_Record& station) {
        station.NMEA_Block = block_;
        // Comes after the assignment, because it reads and completes the station's own block.
        deriveNmeaFlags(station);
    });
}

void NmeaPages::erase() {
    // The pages are shown from the buffer, so the reset has to reach it first.
    Record_Buffer_Station.change([](Station_Record& station) { Init_NMEA_Record(station.NMEA_Block); });
    Show_NMEA_Pages();
}

} // namespace keldra

/*
 * Builds one group of controls for each wind sensor pair and binds them to the matching entry of
 * `Wind_Pairs`. Direction and speed offer the station's channels, so their lists are refilled
 * whenever a record is shown or `Wind_Gleitende_Mittelwerte` is called; the two calculation lists
 * have fixed entries.
 */
#include "station/channel_pages/wind_page.h"

#include "model/keepers.h"
#include "model/vocabulary.h"

namespace keldra {

TMWIND::TMWIND(Form& host) : RecordPage(host, "TMWIND") {
    frame("frmGleiDu", "Gleitende Mittelwerte Wind").at(4, 5, 476, 352);
    // Registered before `declarePair` adds its bindings; keep it so, as a list needs its entries
    // before a stored channel can be selected.
    onShow([this](const Station_Record& station) { channelLists_.refill(station); });
    for (int pair = 0; pair < windPairCount; ++pair)
        declarePair(pair);
}

void TMWIND::declarePair(int pair) {
    const QString number = QString::number(pair + 1);
    int y = 30 + 164 * pair;
    auto& active = checkBox("chkWGleiDu" + number, QString("Gleitende Winddaten Sensor-Paar %1 aktiv").arg(number));
    bind(active.at(24, y, 273, 21), &Station_Record::Wind_Pairs, pair, &WindPair::Active);

    const auto setting = [&](const QString& key, const char* german, const QString& name,
                             Int32 WindPair::*field) -> List& {
        // `y` is shared by all four calls, so their order is the order on the page: 57, 84, 111
        // and 138 for the first pair, 164 more for the second.
        y += 27;
        label(key, german).named(pair == 0 ? key : "lbl" + name + number).at(36, y, 144, 21);
        auto& choice = list("cbo" + name + number).withoutSelectionStores(NoSelection).at(184, y, 280, 21);
        return bind(choice, &Station_Record::Wind_Pairs, pair, field);
    };
    channelLists_.add(setting("Label1", "Windrichtung:", "WGleiWR", &WindPair::Direction));
    channelLists_.add(setting("Label3", "Windgeschwindigkeit:", "WGleiWG", &WindPair::Speed));
    setting("Label4", "Berechnungsart WR:", "WGleiBerWR", &WindPair::Calc_WR).items(C_BerechnungsArt_WR);
    setting("Label5", "Berechnungsart WG:", "WGleiBerWG", &WindPair::Calc_WG).items(C_BerechnungsArt_WG);
}

void TMWIND::Wind_Gleitende_Mittelwerte() {
    channelLists_.refill(Record_Buffer_Station.fetch());
}

} // namespace keldra

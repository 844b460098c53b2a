/*
 * Lays out a frame for each wind pair with two sensor groups in it, then fills their cells. The
 * constructor adds the groups in ascending order, so names_ gets one label per group and values_
 * one per row of windRows. The other methods find their labels by that order alone.
 */
#include "live/wind_data_page.h"

#include "live/value_painter.h"

namespace keldra {
namespace {

struct WindRow {
    const char* suffix;
    const char* caption;
    int y; ///< below the group's name
};

constexpr std::array<WindRow, windValueCount> windRows{{
    {"AVR2", "2 Minuten Mittelwert:", 31},
    {"MIN2", "2 Minuten Minimum:", 54},
    {"MAX2", "2 Minuten Maximum:", 77},
    {"AVR10", "10 Minuten Mittelwert:", 105},
    {"MIN10", "10 Minuten Minimum:", 128},
    {"MAX10", "10 Minuten Maximum:", 151},
}};

int frameX(int pair) {
    // Frames are 265 wide, so the step of 279 leaves a gap of 14: pair 0 starts at 12, pair 1 at
    // 291.
    return 12 + 279 * pair;
}

} // namespace

TMWINDDATEN::TMWINDDATEN(Form& host) : Page(host, "TMWINDDATEN", "TMWindDaten") {
    setHelpContext(4000);
    for (int pair = 0; pair < windPairCount; ++pair) {
        const QString number = QString::number(pair + 1);
        frame("frGruppe" + number, "Windsensor-Paar " + number)
            .named(indexed("FRGRUPPE", pair))
            .at(frameX(pair), 12, 265, 406);
    }
    for (int group = 0; group < windGroupCount; ++group)
        addGroup(group);
}

void TMWINDDATEN::addGroup(int group) {
    const int x = frameX(group / 2) + 10;
    // An even group takes the upper half, whose last row ends at 37 + 151 + 20 = 208, above the
    // odd group's 225.
    const int y = group % 2 == 0 ? 37 : 225;
    names_.push_back(&fixedLabel(indexed("SENSOR", group)).at(x, y, 235, 21));
    for (const WindRow& row : windRows) {
        const QString key = QString("LBLINFO") + row.suffix;
        label(key, row.caption).named(indexed(key, group)).at(x, y + row.y, 131, 20);
        values_.push_back(
            &display(indexed(QString("WERT") + row.suffix, group)).at(x + 133, y + row.y, 112, 20).rightAligned());
    }
}

void TMWINDDATEN::showNames(const WindNames& names) {
    for (int group = 0; group < windGroupCount; ++group) {
        if (names[group])
            names_[group]->setText(*names[group]);
    }
}

void TMWINDDATEN::showValues(const std::vector<ValueCell>& cells) {
    // The index runs on across the groups: MIN10 of group 1 is 1 * 6 + 4 = 10.
    for (const ValueCell& cell : cells)
        paintValue(*values_[cell.index], cell.value);
}

void TMWINDDATEN::clear() {
    for (const auto& cells : {names_, values_}) {
        for (Label* cell : cells)
            emptyCell(*cell);
    }
}

} // namespace keldra

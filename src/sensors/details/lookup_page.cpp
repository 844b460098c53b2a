/*
 * Edits one look-up table of the station as rows of signal and value. `setTable` picks the table,
 * `showTable` fills the rows from it, and `readTable` writes them back sorted, together with the
 * index of the last point in use. Empty rows hold `noLookupPoint` in both fields.
 */
#include "sensors/details/lookup_page.h"

#include "shell/input_checks.h"
#include "shell/messages.h"

#include <cmath>

namespace keldra {
namespace {

constexpr int signalX = 124;
constexpr int valueX = 260;
constexpr int fieldWidth = 120;
constexpr Rgb rowNumberColor{253, 254, 226};

struct Point {
    double signal;
    double value;
};

/// A signal that is no number goes behind all others.
bool MY_LUT_Sort(const Point& a, const Point& b) {
    return std::isnan(b.signal) ? !std::isnan(a.signal) : a.signal < b.signal;
}

} // namespace

TCSLOOKUP::TCSLOOKUP(Form& host)
    : RecordPage(host, "TCSLOOKUP", "TCSLookUp"),
      tableNumber_(fixedLabel("LBLTABLE").id(1031).font(9).at(523, 4, 31, 16)) {
    for (int index = 0; index < lookupPointCount; ++index)
        declareRow(index);
    iconButton("CMDERASE", "clear")
        .id(1030)
        .at(4, 26, 80, 46)
        .tooltip("TT_Erase_LuT", "'Look Up Tabelle' löschen")
        .onClicked([this] { erase(); });
    label("Label3", "Look Up Tabelle:").id(1032).font(9).at(413, 4, 106, 16);
    label("Label2", "Wert:").id(1048).font(9).at(valueX, 4, fieldWidth, 16);
    label("Label1", "Signal:").id(1049).font(9).at(signalX, 4, fieldWidth, 16);

    onShow([this](const Station_Record& station) { showTable(station); });
    onRead([this](Station_Record& station) { readTable(station); });
}

void TCSLOOKUP::declareRow(int index) {
    const int y = 24 + 24 * index;
    const auto field = [&](const char* name, int identifier, int x) {
        auto& number = edit(indexed(name, index)).id(identifier).font(9).at(x, y, fieldWidth, 21);
        return DecimalEdit(number.maxTyped(14).filter(UT_NUM_EditFilter).selectOnFocus());
    };
    // Row 0 has the ids 1000 and 1001, row 1 has 1002 and 1003. The numbering has room for 15
    // rows: a sixteenth would take 1030 from "CMDERASE" and, for its row number, 1048 from
    // "Label2".
    rows_.push_back({field("TXTSIGNAL", 1000 + 2 * index, signalX), field("TXTWERT", 1001 + 2 * index, valueX)});

    auto& number = fixedLabel(indexed("LBLROW", index), QString::number(index + 1)).id(1033 + index).font(9);
    number.bordered().centered().background(rowNumberColor).at(96, y + 1, 22, 19);
    // The row is looked up by index at the click, so it doesn't matter that `rows_` may move its
    // elements while it grows.
    number.onDoubleClicked([this, index] { rows_[index].clear(); });
}

void TCSLOOKUP::setTable(int number) {
    // Only the index changes here. The rows keep the old table's points until the next showing.
    table_ = number - 1;
    tableNumber_.setText(QString::number(number));
}

void TCSLOOKUP::showTable(const Station_Record& station) {
    const LookupTable& table = station.Lookup_Tables[table_];
    for (int index = 0; index < lookupPointCount; ++index)
        rows_[index].show(table.X[index], table.Y[index]);
}

void TCSLOOKUP::readTable(Station_Record& station) const {
    std::vector<Point> points;
    for (const Row& row : rows_)
        points.push_back({row.signal.value(), row.value.value()});
    // Signal and value move as a pair, and points with equal signals keep their row order.
    std::ranges::stable_sort(points, MY_LUT_Sort);

    LookupTable& table = station.Lookup_Tables[table_];
    std::ranges::transform(points, table.X.begin(), &Point::signal);
    std::ranges::transform(points, table.Y.begin(), &Point::value);
    // Counts neither empty rows nor signals that are no number. The signals 5, 1 and otherwise
    // empty rows become 1, 5, and the last index is 1; with no point at all it is -1.
    const auto used = std::ranges::count_if(points, [](const Point& point) { return point.signal < noLookupPoint; });
    station.Lookup_Last[table_] = static_cast<int>(used) - 1;
}

void TCSLOOKUP::erase() {
    // Clears the fields only; the station's table changes when the page is read back.
    if (Msg_Ask_Erase_Look_Up(this) == Answer::Yes)
        std::ranges::for_each(rows_, &Row::clear);
}

void TCSLOOKUP::Row::show(double newSignal, double newValue) {
    signal.setValue(newSignal);
    value.setValue(newValue);
}

} // namespace keldra

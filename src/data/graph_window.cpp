/*
 * Plots up to two value columns of a measured-data file for one day. A table that has been read
 * arrives in showTable(), which replaces the table and its time index, refills the series and day
 * lists and goes to the last day. Choices in the lists and the day buttons all end in plot(),
 * which draws from what the lists show at that moment.
 */
#include "data/graph_window.h"

#include "data/csv_format.h"
#include "data/day_chart.h"
#include "data/reading_window.h"
#include "model/station_record.h"

namespace keldra {
namespace {

class GRAFIK final : public ReadingWindow {
public:
    explicit GRAFIK(Owner owner);

private:
    void showTable(CsvTable table) override;
    void offerSeries();
    void goToDay(int index);
    void plot();

    CsvTable table_;
    // Built from table_, so it has to be declared after it. It holds row numbers but no table,
    // which is why queries are given the table again.
    RowsByTime rows_{table_};
    std::array<List*, 2> Grafik_Zeitreihe{&list("CBREIHE1").width(230), &list("CBREIHE2").width(230)};
    Button& previous_ = iconButton("CMDPREVIOUS", "previous", 16).tooltip("TT_Day_Previous", "Vorheriger Tag");
    /// The value of an item is its date value.
    List& day_ = list("CBTAG").width(110);
    Button& next_ = iconButton("CMDNEXT", "next", 16).tooltip("TT_Day_Next", "Nächster Tag");
    CustomControl& chart_ = add<CustomControl>("CHART", std::make_unique<DayChart>());
};

GRAFIK::GRAFIK(Owner owner) : ReadingWindow(owner, "GRAFIK") {
    setCaption("Grafische Darstellung");
    chart_.setAccessibleName(title());
    for (List* choice : {Grafik_Zeitreihe[0], Grafik_Zeitreihe[1], &day_})
        choice->onChosen([this] { plot(); });
    previous_.onClicked([this] { goToDay(day_.index() - 1); });
    next_.onClicked([this] { goToDay(day_.index() + 1); });
    layOut(column({fileRow(),
                   row({label("Label1", "Linke Achse:"), *Grafik_Zeitreihe[0], gap(8), label("Label2", "Rechte Achse:"),
                        *Grafik_Zeitreihe[1], stretch(), label("Label3", "Tag:"), previous_, day_, next_}),
                   chart_}));
    // No file is loaded yet, so this hands the chart no series.
    plot();
}

void GRAFIK::showTable(CsvTable table) {
    table_ = std::move(table);
    // Row numbers of the old table would point at wrong rows of the new one, so the index is
    // rebuilt before anything searches it.
    rows_ = RowsByTime(table_);
    offerSeries();
    const std::vector<int> days = daysIn(table_, rows_);
    QStringList dates;
    for (const int day : days)
        dates << workspaceCsvFormat().dateText(day);
    day_.setItems(dates, days);
    // The days ascend, so of 5 days this selects index 4, the newest; without days the index is
    // -1.
    goToDay(day_.count() - 1);
}

/// The second series can be none. Choices that the new file has too stay.
void GRAFIK::offerSeries() {
    const QStringList headings = table_.headings().mid(CsvTable::firstValueColumn);
    const auto offer = [](List& series, const QStringList& items, int proposal) {
        const QString chosen = series.text();
        series.setItems(items);
        if (!series.selectText(chosen))
            series.select(proposal);
    };
    offer(*Grafik_Zeitreihe[0], headings, 0);
    // With a single heading, proposal 1 falls on the entry for none; with more, it is the second
    // series.
    offer(*Grafik_Zeitreihe[1], headings + QStringList(noEntryName), 1);
}

void GRAFIK::goToDay(int index) {
    day_.select(index);
    plot();
}

void GRAFIK::plot() {
    std::vector<DaySeries> Grafik_Werte;
    for (const List* series : Grafik_Zeitreihe) {
        const int column = CsvTable::firstValueColumn + series->index();
        // The entry for none stands behind the last heading: with 3 series its index is 3, its
        // column equals the number of headings, and it is left out here.
        if (day_.value() && series->index() != NoSelection && column < table_.headings().size())
            Grafik_Werte.push_back(daySeries(table_, rows_, column, *day_.value()));
    }
    static_cast<DayChart&>(chart_.widget()).showSeries(std::move(Grafik_Werte));
    previous_.setEnabled(day_.index() > 0);
    // On the last of 3 days, 2 + 1 < 3 fails and the button is off, so it cannot ask goToDay() for
    // a day past the end.
    next_.setEnabled(day_.index() + 1 < day_.count());
}

} // namespace

void GRAFIK_SHOW(Owner owner) {
    GRAFIK(owner).showModal();
}

} // namespace keldra

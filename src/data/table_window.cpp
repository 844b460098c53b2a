/*
 * Shows a measured-data file as a table and watches the file while it is shown. The window takes
 * its summary from the opened table and then moves the table through the view into the model,
 * which fetches and splits a line when one of its cells is asked for. Once a second a timer asks
 * whether the file has changed. The first change makes the model read its lines again, stops the
 * timer and replaces the summary by a notice.
 */
#include "data/table_window.h"

#include "data/data_texts.h"
#include "data/reading_window.h"
#include "link/value_texts.h"
#include "platform/clock.h"
#include "shell/windows/channel_colors.h"

#include <QHeaderView>
#include <QTableView>

namespace keldra {
namespace {

constexpr Rgb statusBackground{255, 236, 214};

/// Splits only the lines that the view asks for.
class CsvModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setTable(CsvTable table) {
        beginResetModel();
        // The table is replaced between the two reset calls, so the view drops its indexes into
        // the old one. The remembered row must go as well: if row 0 was split last, row 0 of the
        // new file would otherwise show the old fields.
        table_ = std::move(table);
        splitRow_ = -1;
        endResetModel();
    }

    bool fileHasChanged() const { return table_.hasChanged(); }
    /// Reads the shown lines again, so that those that the file no longer holds show empty.
    void reread() {
        splitRow_ = -1;
        // The row count stays as it was; the signal only makes the view ask for its visible cells
        // again. An empty table has no last row to build the corner index from, hence the test.
        if (table_.rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(table_.rowCount() - 1, int(table_.headings().size()) - 1));
    }

    int rowCount(const QModelIndex&) const override { return table_.rowCount(); }
    int columnCount(const QModelIndex&) const override { return static_cast<int>(table_.headings().size()); }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return {};
        // Puts the unit on a line of its own: "Temp [C]" becomes "Temp" above "[C]".
        if (section >= CsvTable::firstValueColumn)
            return QString(table_.headings()[section]).replace(" [", "\n[");
        return section == 0 ? dataText("Date", "Datum") : dataText("TimeOfDay", "Uhrzeit");
    }

    QVariant data(const QModelIndex& cell, int role) const override {
        const bool isValue = cell.column() >= CsvTable::firstValueColumn;
        switch (role) {
        // One cell is asked for its text up to three times, for display and for both colours; the
        // remembered row in textOf keeps that cheap.
        case Qt::DisplayRole: return textOf(cell);
        case Qt::TextAlignmentRole: return int(Qt::AlignVCenter | (isValue ? Qt::AlignRight : Qt::AlignHCenter));
        case Qt::ForegroundRole: return isStatusText(textOf(cell)) ? toQColor(statusWordColor) : QVariant();
        case Qt::BackgroundRole: return isStatusText(textOf(cell)) ? toQColor(statusBackground) : QVariant();
        default: return {};
        }
    }

private:
    QString textOf(const QModelIndex& cell) const {
        // The exchange stores the wanted row and yields the previous one, so a line is split once
        // for all cells asked in succession. Asking for row 7, columns 0 to 5, splits once; going
        // on to row 8 splits again. The column is used unchecked, so a line must yield a field for
        // each heading.
        if (std::exchange(splitRow_, cell.row()) != cell.row())
            splitFields_ = table_.fields(cell.row());
        return splitFields_[cell.column()];
    }

    CsvTable table_;
    // Row and fields belong together and are mutable because data() is const; -1 matches no row
    // and forces the next split.
    mutable int splitRow_ = -1;
    mutable QStringList splitFields_;
};

class CsvView final : public QTableView {
public:
    // The view is the model's Qt parent and deletes it, so the reference needs no owner of its
    // own.
    CsvView() : model_(*new CsvModel(this)) {
        constexpr int lineHeight = 21;
        constexpr int narrowestColumn = 84;
        setModel(&model_);
        setAlternatingRowColors(true);
        setSelectionBehavior(SelectRows);
        setSelectionMode(SingleSelection);
        setHorizontalScrollMode(ScrollPerPixel);
        setTabKeyNavigation(false);
        setWordWrap(false);
        horizontalHeader()->setMinimumSectionSize(narrowestColumn);
        horizontalHeader()->setHighlightSections(false);
        verticalHeader()->setMinimumSectionSize(lineHeight);
        verticalHeader()->setDefaultSectionSize(lineHeight);
        verticalHeader()->hide();
    }

    void showTable(CsvTable table) {
        constexpr int headingPadding = 12;
        model_.setTable(std::move(table));
        // The widths come from the headings alone, so no line has to be read for them. This has to
        // follow setTable, which brings the new number of columns.
        for (int column = 0; column < horizontalHeader()->count(); ++column)
            setColumnWidth(column, horizontalHeader()->sectionSizeHint(column) + headingPadding);
        scrollToTop();
    }

    /// Whether the file has changed since it was shown; its lines are then read again.
    bool noticeChange() {
        if (!model_.fileHasChanged())
            return false;
        model_.reread();
        return true;
    }

private:
    CsvModel& model_;
};

class KPSHOWCSV final : public ReadingWindow {
public:
    explicit KPSHOWCSV(Owner owner) : ReadingWindow(owner, "KPSHOWCSV") {
        setCaption("Datenlisten");
        minimizeWithMainWindow();
        view_.setAccessibleName(title());
        layOut(column({fileRow(), view_, summary_}));
    }

private:
    void showTable(CsvTable table) override {
        const int count = table.rowCount();
        summary_.setText(count == 0 ? averagesText(0, 0, 0)
                                    : averagesText(count, table.time(0), table.time(count - 1)));
        view().showTable(std::move(table));
        changeWatch_.every(changeCheckInterval, [this] { noticeChange(); });
    }

    /// Another program may change the file while it is shown; the summary then no longer tells what it holds.
    void noticeChange() {
        if (!view().noticeChange())
            return;
        // Once the notice stands, there is nothing more to watch for. Showing another table starts
        // the timer again and brings back a summary.
        changeWatch_.stop();
        summary_.setText(dataText("FileChanged", "Die Datei wurde geändert, seit sie geöffnet wurde. Zeilen, die sie "
                                                 "nicht mehr so enthält, bleiben leer. Bitte öffnen Sie sie erneut."));
    }

    // The cast holds because view_ is created with a CsvView; both must change together.
    CsvView& view() { return static_cast<CsvView&>(view_.widget()); }

    static constexpr Milliseconds changeCheckInterval = 1s;

    CustomControl& view_ = add<CustomControl>("TABELLE", std::make_unique<CsvView>());
    Label& summary_ = label("LBLSUMMARY", "Bitte öffnen Sie eine Messwertdatei.");
    Timer changeWatch_;
};

} // namespace

void KPSHOWCSV_SHOW(Owner owner) {
    KPSHOWCSV(owner).showModal();
}

} // namespace keldra

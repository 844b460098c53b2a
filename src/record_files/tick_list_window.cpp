/*
 * Implements the common part of windows that list records to tick and act on. showRows() fills the
 * grid from rows_; after that the grid holds the current ticks, and rows() and anyTicked() read
 * them back by row index. Handlers set by the derived window run when ticks change and when the
 * action button is clicked.
 */
#include "record_files/tick_list_window.h"

namespace keldra {
namespace {

constexpr int tickColumn = 0;
constexpr int nameColumn = 1;

} // namespace

TickListWindow::TickListWindow(Owner owner, const QString& name)
    : Window(owner, name), grid_(grid("GRID", {{.kind = Grid::Column::Ticked, .width = 30}, {}})) {
    setSize(414, 691);
    // The member is read at each call, so a handler that the derived window sets later still takes
    // effect.
    grid_.at(4, 52, 406, 636).titleHeight(46).onTicked([this] { ticksChanged_(); });
    iconButton("BTNNONE", "select_none")
        .tooltip("TT_SelectNone", "Keinen Datensatz auswählen")
        .at(82, 0, 80, 47)
        .onClicked([this] { tickAll(false); });
    leave_ = &exitButton("BTNEXIT").at(242, 0, 80, 47);
    iconButton("BTNALL", "select_all")
        .tooltip("TT_SelectAll", "Alle Datensätze auswählen")
        .at(2, 0, 80, 47)
        .onClicked([this] { tickAll(true); });
    action_ = &iconButton("BTNSAVE", "save").at(162, 0, 80, 47);
    showRows({});
}

void TickListWindow::setSubject(bool stations, const QString& germanTitle) {
    setTitle(text(stations ? "Title_STAT" : "Title_SEN", germanTitle));
    setNameTitle(stations ? text("ColStation", "Station") : text("ColSensor", "Sensor"));
}

void TickListWindow::setNameTitle(const QString& title) {
    grid_.setTitle(nameColumn, title);
}

void TickListWindow::showRows(std::vector<Row> rows) {
    rows_ = std::move(rows);
    // An empty list still gets one grid row, with a blank number. It has no counterpart in rows_,
    // so ticking it does not count in anyTicked() or rows().
    grid_.resetRows(std::max(1, static_cast<int>(rows_.size())));
    QStringList numbers;
    for (int index = 0; const Row& row : rows_) {
        numbers << QString::number(row.number);
        grid_.setTicked(index, tickColumn, row.ticked);
        grid_.setText(index++, nameColumn, row.name);
    }
    grid_.setRowNumbers(rows_.empty() ? QStringList{""} : numbers);
    grid_.setFocus();
}

std::vector<TickListWindow::Row> TickListWindow::rows() const {
    std::vector<Row> rows = rows_;
    for (int index = 0; Row & row : rows)
        row.ticked = grid_.isTicked(index++, tickColumn);
    return rows;
}

bool TickListWindow::anyTicked() const {
    for (int index = 0; index < std::ssize(rows_); ++index) {
        if (grid_.isTicked(index, tickColumn))
            return true;
    }
    return false;
}

void TickListWindow::onTicksChanged(Handler handler) {
    ticksChanged_ = std::move(handler);
}

void TickListWindow::onAction(Handler handler) {
    action_->onClicked([this, handler = std::move(handler)] {
        // The cursor stays busy until the handler has returned and the grid has the focus again.
        const BusyCursor busy;
        handler();
        grid_.setFocus();
    });
}

void TickListWindow::tickAll(bool ticked) {
    for (int row = 0; row < grid_.rowCount(); ++row)
        grid_.setTicked(row, tickColumn, ticked);
    grid_.setFocus();
    // Called after the loop, so that the handler sees the rows in their final state.
    ticksChanged_();
}

} // namespace keldra

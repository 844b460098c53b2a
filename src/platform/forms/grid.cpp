/*
 * A table whose cells are shown, typed, ticked or chosen, by the kind of their column. The grid
 * hands its column descriptions to one delegate, which paints the marks, creates the editors and
 * writes their results into the table's model. Text lies in the display role and a tick in a role
 * of its own. Calls from the program go straight to the model, but reading a text first commits an
 * open editor.
 */
#include "platform/forms/grid.h"

#include "platform/forms/event_tap.h"
#include "platform/forms/typed_line.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolTip>

namespace keldra {
namespace {

using Column = Grid::Column;

constexpr int lineHeight = 21;
constexpr int rowNumberWidth = 40;
// A role of our own instead of `Qt::CheckStateRole`, for which the base delegate would draw a
// second check box beside the one from `paint`.
constexpr int tickRole = Qt::UserRole;

// Serves the whole table. It looks up a cell's column by index, so `columns` must be filled before
// cells are painted or opened.
class CellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    std::vector<Column> columns;
    // Does nothing by default, so that `editorEvent` can call it without a check.
    Handler ticked = [] {};

private:
    const Column& columnOf(const QModelIndex& cell) const { return columns.at(cell.column()); }

    /// A text that its column cuts off is shown whole under the pointer.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& cell) override {
        // A cell with a tool tip of its own keeps it. Otherwise a text that needs 130 pixels in a
        // cell of 100 counts as cut.
        const bool cut = event->type() == QEvent::ToolTip && !cell.data(Qt::ToolTipRole).isValid() &&
                         sizeHint(option, cell).width() > option.rect.width();
        if (!cut)
            return QStyledItemDelegate::helpEvent(event, view, option, cell);
        // With the cell's rectangle given, the tip goes away once the pointer leaves the cell.
        QToolTip::showText(event->globalPos(), cell.data(Qt::DisplayRole).toString(), view, option.rect);
        return true;
    }

    // A null editor means that the view opens nothing, which keeps shown and ticked cells from
    // being edited as text.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& cell) const override {
        switch (columnOf(cell).kind) {
        case Column::Typed: return textEditor(parent, columnOf(cell).maxTyped);
        case Column::Chosen: return choiceEditor(parent, columnOf(cell).choices);
        default: return nullptr;
        }
    }

    static QWidget* textEditor(QWidget* parent, int maxTyped) {
        auto* line = new TypedLine(parent);
        // With a `maxTyped` of 3, a character typed into a text of 2 is added; at 3 the text stays
        // as it is and the rule answers false.
        line->rule = [maxTyped](Typing& typing, QChar typed) {
            const bool fits = typing.text().size() < maxTyped;
            if (fits)
                typing.before += typed;
            return fits;
        };
        return line;
    }

    QWidget* choiceEditor(QWidget* parent, const QStringList& choices) const {
        auto* list = new QComboBox(parent);
        list->setMaxVisibleItems(20);
        list->addItems(choices);
        // The cell stays open after a pick, and passes under the pointer when the user scrolls on.
        tapEvents(*list, *list, [](QEvent& event) {
            if (event.type() != QEvent::Wheel)
                return false;
            // The true answer keeps the wheel from changing the choice, and the ignored event goes
            // on to the parent, so the table scrolls instead.
            event.ignore();
            return true;
        });
        // `activated` comes from the user's pick, not from `setCurrentIndex`, so filling the
        // editor writes nothing back. The cast is needed because `createEditor` is const and the
        // signal is not.
        connect(list, &QComboBox::activated, this,
                [self = const_cast<CellDelegate*>(this), list] { Q_EMIT self->commitData(list); });
        return list;
    }

    // `createEditor` makes just these two kinds of editor, so what is not a combo box is a
    // `TypedLine`. A text that is missing from the choices gives index -1, a list with nothing
    // selected.
    void setEditorData(QWidget* editor, const QModelIndex& cell) const override {
        if (auto* list = qobject_cast<QComboBox*>(editor))
            list->setCurrentIndex(list->findText(cell.data().toString()));
        else
            static_cast<TypedLine*>(editor)->showText(cell.data().toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& cell) const override {
        const auto* list = qobject_cast<QComboBox*>(editor);
        // Index -1 means that the stored text is not among the choices and nothing was picked.
        // Writing then would replace that text with an empty one.
        if (!list || list->currentIndex() >= 0)
            model->setData(cell, list ? list->currentText() : static_cast<TypedLine*>(editor)->text());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& cell) const override {
        // The base paints background and text first, so that the mark lies on top.
        QStyledItemDelegate::paint(painter, option, cell);
        QStyleOptionButton mark;
        mark.palette = option.palette;
        mark.state = option.state & QStyle::State_Enabled;
        if (columnOf(cell).kind == Column::Ticked) {
            mark.state |= cell.data(tickRole).toBool() ? QStyle::State_On : QStyle::State_Off;
            mark.rect = QStyle::alignedRect(option.direction, Qt::AlignCenter, {14, 14}, option.rect);
            QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &mark, painter);
        } else if (columnOf(cell).kind == Column::Chosen) {
            // In a cell 100 pixels wide the arrow starts at 84 and ends 6 before the right edge,
            // which makes it 10 wide.
            mark.rect = option.rect.adjusted(option.rect.width() - 16, 5, -6, -5);
            QApplication::style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &mark, painter);
        }
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem&,
                     const QModelIndex& cell) override {
        const bool click =
            event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        const bool space = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        // A cell that was never ticked has no data in this role and reads as false, so its first
        // click ticks it. Other columns and events answer false and are left to the view.
        if (columnOf(cell).kind != Column::Ticked || !(click || space) ||
            !model->setData(cell, !cell.data(tickRole).toBool(), tickRole))
            return false;
        // Called after the model has changed, so the handler reads the new state from `isTicked`.
        ticked();
        return true;
    }
};

class Table final : public QTableWidget {
public:
    // The table is the delegate's QObject parent and deletes it; `setItemDelegate` does not take
    // ownership.
    Table() : cells(*new CellDelegate(this)) {
        setItemDelegate(&cells);
        setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
        setSelectionMode(NoSelection);
        // The Tab key leaves the table for the next control instead of moving from cell to cell.
        setTabKeyNavigation(false);
        setAlternatingRowColors(true);
        setWordWrap(false);
        horizontalHeader()->setStretchLastSection(true);
        horizontalHeader()->setMinimumSectionSize(lineHeight);
        verticalHeader()->setMinimumSectionSize(lineHeight);
        verticalHeader()->setDefaultSectionSize(lineHeight);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setFixedWidth(rowNumberWidth);
        verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
        connect(this, &QTableWidget::clicked, this, &Table::openCell);
    }

    void commitOpenCell() {
        // `indexWidget` also finds an open editor; without one it is null and nothing happens. The
        // commit writes the value but leaves the editor open.
        if (QWidget* editor = indexWidget(currentIndex()))
            commitData(editor);
    }

    QVariant cell(int row, int column, int role) const { return model()->index(row, column).data(role); }

    // The model creates a missing item by itself, so a cell that was empty so far can be set
    // directly.
    void setCell(int row, int column, int role, const QVariant& value) {
        model()->setData(model()->index(row, column), value, role);
    }

    CellDelegate& cells;

private:
    void openCell(const QModelIndex& cell) {
        // A single click is enough to open a cell, and a list of choices drops down in the same
        // step.
        edit(cell, AllEditTriggers, nullptr);
        if (auto* list = qobject_cast<QComboBox*>(indexWidget(cell)))
            list->showPopup();
    }
};

Table& qt(const Grid& grid) {
    return static_cast<Table&>(grid.widget());
}

} // namespace

Grid::Grid(Form& form, const QString& name, std::vector<Column> columns) : Declared(form, name, new Table) {
    Table& table = qt(*this);
    table.setColumnCount(static_cast<int>(columns.size()));
    for (int index = 0; const Column& column : columns) {
        // Each column gets a title item here, which `setTitle` relies on when it fetches the item
        // and changes its text.
        table.setHorizontalHeaderItem(index, new QTableWidgetItem(column.title));
        table.setColumnWidth(index++, column.width);
    }
    // Moved last, since the loop above still reads the titles and widths.
    table.cells.columns = std::move(columns);
}

int Grid::rowCount() const {
    return qt(*this).rowCount();
}

void Grid::resetRows(int count) {
    // A new row count alone would keep the contents of the rows that remain.
    qt(*this).clearContents();
    qt(*this).setRowCount(count);
}

void Grid::setRowNumbers(const QStringList& numbers) {
    // Qt drops labels beyond the current row count, so the rows must be set first.
    qt(*this).setVerticalHeaderLabels(numbers);
}

void Grid::setTitle(int column, const QString& title) {
    qt(*this).horizontalHeaderItem(column)->setText(title);
}

void Grid::setChoices(int column, const QStringList& choices) {
    // An editor that is already open keeps its old list, because the choices are copied into it
    // when it is created.
    qt(*this).cells.columns.at(column).choices = choices;
}

QString Grid::text(int row, int column) const {
    qt(*this).commitOpenCell();
    return qt(*this).cell(row, column, Qt::DisplayRole).toString();
}

void Grid::setText(int row, int column, const QString& text) {
    qt(*this).setCell(row, column, Qt::DisplayRole, text);
}

void Grid::setCellColor(int row, int column, Rgb text) {
    qt(*this).setCell(row, column, Qt::ForegroundRole, toQColor(text));
}

bool Grid::isTicked(int row, int column) const {
    return qt(*this).cell(row, column, tickRole).toBool();
}

void Grid::setTicked(int row, int column, bool ticked) {
    qt(*this).setCell(row, column, tickRole, ticked);
}

Grid& Grid::onTicked(Handler handler) {
    // Takes the place of an earlier handler. `setTicked` does not call it.
    qt(*this).cells.ticked = guarded(std::move(handler));
    return *this;
}

Grid& Grid::titleHeight(int height) {
    qt(*this).horizontalHeader()->setFixedHeight(height);
    return *this;
}

Grid& Grid::withoutTitles() {
    qt(*this).horizontalHeader()->hide();
    return *this;
}

Grid& Grid::withoutRowNumbers() {
    qt(*this).verticalHeader()->hide();
    return *this;
}

} // namespace keldra

/*
 * Turns a tree of `Layout` values into Qt layouts. The free functions only build values; no Qt
 * layout exists until `installOn` walks the tree, where `build` picks a box or a grid for a node
 * and is called again for nested arrangements. The values hold plain pointers to widgets, so the
 * controls have to live until the tree is installed.
 */
#include "platform/forms/layout.h"

#include "platform/forms/form.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QWidget>

namespace keldra {
namespace {

constexpr int spacing = 6;

/// Qt would centre a widget of fixed width in a wider cell.
Qt::Alignment alignmentOf(const QWidget& widget) {
    // `setFixedWidth` makes both bounds equal, while by default they are far apart. The empty
    // alignment lets a widget fill its cell.
    return widget.minimumWidth() == widget.maximumWidth() ? Qt::AlignLeft : Qt::Alignment();
}

} // namespace

Layout::Layout(const Control& control) : kind_(Kind::Widget), widget_(&control.widget()) {}

Layout::Layout(const Form& page) : kind_(Kind::Widget), widget_(&page.widget()) {}

Layout::Layout(Kind kind, std::vector<Layout> items) : kind_(kind), items_(std::move(items)) {}

void Layout::installOn(QWidget& parent, int margin) const {
    // A lone widget has no items, so `build` would make an empty box of it; a column around it
    // gives the box something to hold.
    QLayout* layout = kind_ == Kind::Widget ? column({*this}).build() : build();
    layout->setContentsMargins(margin, margin, margin, margin);
    // The parent takes ownership of the layout and must not have one yet, since Qt refuses a
    // second.
    parent.setLayout(layout);
}

QLayout* Layout::build() const {
    QLayout* layout = kind_ == Kind::Table ? buildTable() : buildBox();
    layout->setSpacing(spacing);
    return layout;
}

QLayout* Layout::buildBox() const {
    auto* box = new QBoxLayout(kind_ == Kind::Row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (const Layout& item : items_) {
        switch (item.kind_) {
        case Kind::Gap: box->addSpacing(item.pixels_); break;
        case Kind::Stretch: box->addStretch(1); break;
        // The factor 0 leaves the spare room to any stretch in the same box, which has 1.
        case Kind::Widget: box->addWidget(item.widget_, 0, alignmentOf(*item.widget_)); break;
        default: box->addLayout(item.build());
        }
    }
    return box;
}

QLayout* Layout::buildTable() const {
    auto* grid = new QGridLayout;
    for (int line = 0; const Layout& cells : items_) {
        for (int place = 0; const Layout& cell : cells.items_) {
            if (cell.kind_ == Kind::Widget)
                grid->addWidget(cell.widget_, line, place, 1, cell.columns_, alignmentOf(*cell.widget_));
            else if (cell.kind_ == Kind::Gap)
                grid->addItem(new QSpacerItem(cell.pixels_, cell.pixels_, QSizePolicy::Minimum, QSizePolicy::Fixed),
                              line, place);
            else
                grid->addLayout(cell.build(), line, place, 1, cell.columns_);
            // An item that spans moves the next one on: after `span(2, x)` at place 0 the next
            // cell is at place 2.
            place += cell.columns_;
        }
        ++line;
    }
    grid->setColumnStretch(grid->columnCount() - 1, 1);
    return grid;
}

Layout row(std::vector<Layout> items) {
    return {Layout::Kind::Row, std::move(items)};
}

Layout column(std::vector<Layout> items) {
    return {Layout::Kind::Column, std::move(items)};
}

Layout table(const std::vector<std::vector<Layout>>& rows) {
    Layout layout(Layout::Kind::Table, {});
    // Each line of cells is wrapped in a row only to hold them. `buildTable` reads its items
    // directly and never builds the row as a box.
    for (const std::vector<Layout>& cells : rows)
        layout.items_.push_back(row(cells));
    return layout;
}

Layout stretch() {
    return {Layout::Kind::Stretch, {}};
}

Layout gap(int pixels) {
    // A default `Layout` is already a gap, of 0 pixels.
    Layout layout;
    layout.pixels_ = pixels;
    return layout;
}

Layout span(int columns, Layout item) {
    item.columns_ = columns;
    return item;
}

} // namespace keldra

#pragma once

#include <vector>

class QLayout;
class QWidget;

namespace keldra {

class Control;
class Form;

/// An arrangement of controls without fixed places, made with `row`, `column` and `table`.
class Layout {
public:
    /// An empty cell of a table.
    Layout() = default;
    Layout(const Control& control);
    Layout(const Form& page);

    void installOn(QWidget& parent, int margin) const;

    friend Layout row(std::vector<Layout> items);
    friend Layout column(std::vector<Layout> items);
    friend Layout table(const std::vector<std::vector<Layout>>& rows);
    friend Layout stretch();
    friend Layout gap(int pixels);
    friend Layout span(int columns, Layout item);

private:
    enum class Kind { Gap, Stretch, Widget, Row, Column, Table };

    Layout(Kind kind, std::vector<Layout> items);

    QLayout* build() const;
    QLayout* buildBox() const;
    QLayout* buildTable() const;

    Kind kind_ = Kind::Gap;
    QWidget* widget_ = nullptr;
    std::vector<Layout> items_;
    int pixels_ = 0;
    int columns_ = 1;
};

Layout row(std::vector<Layout> items);
Layout column(std::vector<Layout> items);
/// Rows whose items line up in columns. The last column takes any spare width.
Layout table(const std::vector<std::vector<Layout>>& rows);
/// Takes the spare room of a row or column.
Layout stretch();
Layout gap(int pixels);
/// An item of a table that is several columns wide.
Layout span(int columns, Layout item);

} // namespace keldra

/*
 * Gives a cell its text and colours together, so that a number does not keep the colours of a
 * status word before it.
 */
#include "live/value_painter.h"

namespace keldra {

void colorCell(Label& cell, const CellColors& colors) {
    cell.setTextColor(colors.text);
    cell.setBackground(colors.background);
}

void emptyCell(Label& cell) {
    cell.setText({});
    colorCell(cell, {});
}

void paintValue(Label& cell, const std::optional<ValueText>& value) {
    if (!value)
        return emptyCell(cell);
    colorCell(cell, value->status ? statusWordColors : numberColors);
    cell.setText(value->text);
}

} // namespace keldra

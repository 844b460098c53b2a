#pragma once

#include "link/value_texts.h"
#include "platform/forms/labels.h"

namespace keldra {

struct CellColors {
    std::optional<Rgb> text;
    std::optional<Rgb> background;
};

inline constexpr CellColors captionColors{Rgb{0, 0, 0}, Rgb{252, 254, 211}};
inline constexpr CellColors numberColors{Rgb{0, 0, 0}, Rgb{128, 255, 128}};
inline constexpr CellColors statusWordColors{Rgb{255, 255, 0}, Rgb{128, 0, 0}};

void colorCell(Label& cell, const CellColors& colors);
/// No text, and the colours of the page.
void emptyCell(Label& cell);
/// Shows a number or a status word in its colours; no value empties the cell.
void paintValue(Label& cell, const std::optional<ValueText>& value);

} // namespace keldra

/*
 * Gives the editor's input pages their common place, hidden at first, and blanks out list rows
 * without removing them.
 */
#include "sensors/editor/input_page.h"

namespace keldra {

InputPage::InputPage(Form& host, const QString& name) : Page(host, name, host.name()) {
    placeAt(20, 248, 800, 248);
    setVisible(false);
}

QStringList notAvailableAt(QStringList texts, std::initializer_list<int> rows) {
    // Each row must exist in `texts`.
    for (const int row : rows)
        texts[row] = "n/a";
    return texts;
}

} // namespace keldra

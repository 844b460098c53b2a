/*
 * Builds a menu from entries and opens it without waiting: `popUpMenu` returns while the menu is
 * still open, and Qt deletes the menu after it closes.
 */
#include "platform/forms/menu.h"

#include "platform/forms/control.h"

#include <QMenu>

namespace keldra {

void popUpMenu(const Control& beside, const std::vector<MenuEntry>& entries) {
    QWidget& anchor = beside.widget();
    auto* menu = new QMenu(&anchor);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const MenuEntry& entry : entries) {
        if (entry.text.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(entry.text);
        action->setData(entry.command);
        // The anchor is the receiver, since the menu may be gone when the queued call runs.
        QObject::connect(action, &QAction::triggered, &anchor, withErrorTail(beside.name(), entry.action),
                         Qt::QueuedConnection);
    }
    const QPoint corner = anchor.mapToGlobal(QPoint(anchor.width() + 1, 0));
    menu->popup({std::max(corner.x(), 0), std::max(corner.y(), 0)});
}

} // namespace keldra

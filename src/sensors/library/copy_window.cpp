/*
 * Builds a small window that proposes a name for a copy, hands the typed name to a callback and
 * closes on success.
 */
#include "sensors/library/copy_window.h"

#include "platform/forms/bindings.h"
#include "sensors/library/library.h"

namespace keldra {

CopyWindow::CopyWindow(Owner owner, const QString& name, const QString& germanCaption, const QString& sourceName,
                       Copy copy)
    : Window(owner, name) {
    setCaption(germanCaption);
    setSize(542, 110);
    setPlacement(Placement::Centered);
    removeCloseButton();

    auto& ok = iconButton("CMDOK", "accept").tooltip("TT_OK", "Ausführen").at(2, 0, 80, 46);
    iconButton("CMDCANCEL", "cancel").tooltip("TT_Cancel", "Abbrechen").at(82, 0, 80, 46).onClicked([this] {
        close();
    });
    label("Label1", "Kopiere: ").at(4, 56, 72, 20);
    fixedLabel("LBLSOURCE", sourceName).centered().at(80, 56, 456, 20);
    label("Label2", "nach:").at(4, 80, 72, 21);
    auto& target = edit("TXTTARGET").maxTyped(definitionNameLength).filter(ansiOnly).at(80, 80, 456, 21);
    // The prefix takes six characters of the allowed length, so the end of a long source name is
    // cut off.
    target.setText(QString("Kopie " + sourceName).left(definitionNameLength));

    // The callback is moved into the handler because that runs after the constructor has ended.
    ok.onClicked([this, &target, copy = std::move(copy)] {
        if (copy(this, target.text()))
            close();
    });
    ok.setFocus();
}

} // namespace keldra

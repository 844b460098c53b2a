#include "support/help_viewer.h"

#include "shell/language.h"

#include <QDesktopServices>
#include <QFile>
#include <QScopeGuard>
#include <QTextBrowser>

namespace keldra::test {

QStringList contextsOpenedByF1(const WindowDriver& ui) {
    QFile(HelpFilePath()).open(QIODevice::WriteOnly);

    QStringList contexts;
    QTextBrowser viewer; // a handler is called by its name, and this class has a signal that takes an address
    QObject::connect(&viewer, &QTextBrowser::anchorClicked, [&](const QUrl& topic) { contexts << topic.fragment(); });
    QDesktopServices::setUrlHandler("file", &viewer, "anchorClicked");
    const auto restore = qScopeGuard([] { QDesktopServices::unsetUrlHandler("file"); });

    ui.press(Qt::Key_F1);
    return contexts;
}

} // namespace keldra::test

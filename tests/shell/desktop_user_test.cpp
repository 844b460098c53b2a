/*
 * Opens a message box with and without a visible banner and checks that it stays on top just while
 * the banner exists.
 */
#include "shell/windows/desktop_user.h"

#include "support/program_test.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace keldra::test {
namespace {

using Desktop = ProgramTest;

bool boxStaysOnTop(User& desktop) {
    bool onTop = false;
    // messageBox blocks until the box is closed, so the look at it is queued beforehand and runs
    // in the event loop of the box, which it also closes.
    QTimer::singleShot(0, [&onTop] {
        QWidget* box = QApplication::activeModalWidget();
        onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        box->close();
    });
    desktop.messageBox(nullptr, "Text", "Caption", {});
    return onTop;
}

TEST_F(Desktop, AMessageIsNotCoveredByABannerThatStaysOnTop) {
    DesktopUser desktop;
    EXPECT_FALSE(boxStaysOnTop(desktop));
    const auto banner = showBanner(nullptr, BannerKind::BITTEWARTEN);
    EXPECT_TRUE(boxStaysOnTop(desktop));
}

} // namespace
} // namespace keldra::test

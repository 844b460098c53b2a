/*
 * Replaces the modal loop of windows, so that a queued script acts on a window in place of a user.
 * Windows must open in the order in which they were announced, since only the front of the queue
 * is compared. Qt's messages meanwhile pass through a handler that turns some of them into test
 * failures.
 */
#include "support/modal_windows.h"

#include "support/window_driver.h"

#include <gtest/gtest.h>

namespace keldra::test {
namespace {

void failOnFaults(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message.startsWith("Missing icon") || message.startsWith("***  Runtime Error"))
        ADD_FAILURE() << message.toStdString();
    else if (!message.startsWith("This plugin does not support")) // the offscreen platform's small talk
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

} // namespace

ModalWindows::ModalWindows() : previousHandler_(qInstallMessageHandler(failOnFaults)) {
    TopLevelWindow::replaceModalLoop([this](TopLevelWindow& window) {
        if (expected_.empty() || expected_.front().first != window.name()) {
            ADD_FAILURE() << window.name().toStdString() << " was not expected to open";
        } else {
            // Taken off the queue before it runs, so that a script whose actions open another
            // window finds that window's entry at the front.
            const Script script = std::move(expected_.front().second);
            expected_.pop_front();
            WindowDriver driver(window);
            script(driver);
            EXPECT_FALSE(window.isOpen()) << window.name().toStdString() << " is still open";
        }
        window.close();
    });
}

ModalWindows::~ModalWindows() {
    for (const auto& [name, script] : expected_)
        ADD_FAILURE() << name.toStdString() << " never opened";
    // The loop holds a pointer to this object, so it must go first.
    TopLevelWindow::replaceModalLoop({});
    qInstallMessageHandler(previousHandler_);
}

} // namespace keldra::test

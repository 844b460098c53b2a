#include "platform/forms/top_level_window.h"

#include "platform/clock.h"
#include "platform/forms/event_tap.h"
#include "platform/forms/placement.h"

#include <QEvent>
#include <QEventLoop>
#include <QLayout>
#include <QPushButton>

namespace keldra {
namespace {

std::function<void(TopLevelWindow&)> replacedModalLoop;

QPushButton* buttonForEnter(const QWidget& window) {
    if (auto* focused = qobject_cast<QPushButton*>(window.focusWidget()))
        return focused;
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isVisible())
            return button;
    }
    return nullptr;
}

} // namespace

TopLevelWindow::TopLevelWindow(const Form* owner, const QString& name, const QString& section)
    : Form(name, section, nullptr), owner_(owner), closeRequest_([this] { close(); }) {
    widget().setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    tapEvents(widget(), context(), [this](QEvent& event) {
        if (event.type() != QEvent::Close)
            return handleKey(pressedKey(event));
        // Qt drops further close requests while it delivers one, and the handler may wait for long.
        QMetaObject::invokeMethod(&context(), closeRequest_, Qt::QueuedConnection);
        event.ignore();
        return true;
    });
}

int TopLevelWindow::showModal() {
    widget().setWindowModality(owner_ ? Qt::WindowModal : Qt::NonModal);
    open();
    if (open_ && replacedModalLoop) {
        replacedModalLoop(*this);
    } else if (open_) {
        QEventLoop loop;
        leaveLoop_ = [&loop] { loop.quit(); };
        loop.exec();
        leaveLoop_ = nullptr;
    }
    return result_;
}

void TopLevelWindow::open() {
    applySize();
    place();
    if (owner_)
        keepInFrontOf(widget(), &owner_->widget());
    open_ = true;
    widget().show();
    UT_DOEVENTS();
    for (const Handler& handler : opened_) {
        if (open_)
            handler();
    }
}

void TopLevelWindow::close(int result) {
    if (!std::exchange(open_, false))
        return;
    result_ = result;
    const bool wasActive = widget().isActiveWindow();
    widget().hide();
    if (owner_ && wasActive)
        owner_->widget().activateWindow();
    if (leaveLoop_)
        leaveLoop_();
}

QString TopLevelWindow::title() const {
    return widget().windowTitle();
}

void TopLevelWindow::setTitle(const QString& title) {
    widget().setWindowTitle(title);
}

QPoint TopLevelWindow::position() const {
    return widget().pos();
}

void TopLevelWindow::minimize() {
    widget().showMinimized();
}

void TopLevelWindow::restore() {
    if (open_ && widget().isMinimized())
        widget().showNormal();
}

void TopLevelWindow::replaceModalLoop(std::function<void(TopLevelWindow&)> loop) {
    replacedModalLoop = std::move(loop);
}

void TopLevelWindow::setSize(int width, int height) {
    widget().resize(width, height);
}

void TopLevelWindow::setBackground(Rgb color) {
    QPalette palette;
    palette.setColor(QPalette::Window, toQColor(color));
    widget().setPalette(palette);
}

void TopLevelWindow::removeCloseButton() {
    widget().setWindowFlag(Qt::WindowCloseButtonHint, false);
}

void TopLevelWindow::removeTitleBar() {
    widget().setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    widget().setAttribute(Qt::WA_ShowWithoutActivating);
}

void TopLevelWindow::addMinimizeButton() {
    widget().setWindowFlags((widget().windowFlags() & ~Qt::WindowType_Mask) | Qt::Window |
                            Qt::WindowMinimizeButtonHint);
}

void TopLevelWindow::keepOnTop() {
    widget().setWindowFlag(Qt::WindowStaysOnTopHint);
}

void TopLevelWindow::onOpened(Handler handler) {
    opened_.push_back(withErrorTail(name() + "_WM_CREATE", std::move(handler)));
}

void TopLevelWindow::onCloseRequest(Handler handler) {
    closeRequest_ = withErrorTail(name() + "_CUSTOM", std::move(handler));
}

void TopLevelWindow::onMinimized(Handler handler) {
    addStateHandler(true, std::move(handler));
}

void TopLevelWindow::onRestored(Handler handler) {
    addStateHandler(false, std::move(handler));
}

void TopLevelWindow::addStateHandler(bool minimized, Handler handler) {
    tapEvents(widget(), context(), [this, minimized, handler = std::move(handler)](QEvent& event) {
        if (event.type() == QEvent::WindowStateChange && widget().isMinimized() == minimized)
            handler();
        return false;
    });
}

void TopLevelWindow::applySize() {
    const bool sized = widget().testAttribute(Qt::WA_Resized);
    const QSize size = sized ? widget().size().expandedTo(widget().minimumSizeHint()) : widget().sizeHint();
    if (resizable_) {
        widget().setWindowFlag(Qt::WindowMaximizeButtonHint);
        widget().resize(size);
    } else {
        widget().setFixedSize(size);
    }
}

void TopLevelWindow::place() {
    const QRect reference = windowFrameOf(owner_ ? &owner_->widget() : nullptr);
    if (position_)
        widget().move(*position_);
    else if (placement_ == Placement::Beside && owner_)
        widget().move(positionBeside(reference, desktopBounds().width()));
    else
        widget().move(positionCentered(reference, widget().size()));
}

bool TopLevelWindow::handleKey(int key) {
    if (key == Qt::Key_Escape && closeOnEscape_) {
        closeRequest_();
        return true;
    }
    QPushButton* button = key == Qt::Key_Return || key == Qt::Key_Enter ? buttonForEnter(widget()) : nullptr;
    if (button)
        button->click();
    return button != nullptr;
}

} // namespace keldra

#include "platform/forms/top_level_window.h"

#include "platform/clock.h"
#include "platform/forms/event_tap.h"
#include "platform/forms/placement.h"

#include <QEvent>
#include <QEventLoop>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace keldra {
namespace {

std::function<void(TopLevelWindow&)> replacedModalLoop;

/// At a scale such as 150 % the desktop's frame and the window's size are rounded to whole pixels of the screen.
constexpr QMargins roundingSlack{0, 0, 1, 1};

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
    // The desktop tells the size of its frame once the window is on the screen, and moves it when it does.
    tapEvents(widget(), context(), [this](QEvent& event) {
        if (event.type() == QEvent::Move && open_ && frameMargins() != assumedFrame_)
            QMetaObject::invokeMethod(
                &context(), [this] { fitAndPlace(); }, Qt::QueuedConnection);
        return false;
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
    fitAndPlace();
    if (owner_)
        keepInFrontOf(widget(), &owner_->widget());
    open_ = true;
    widget().show();
    UT_DOEVENTS();
    if (frameMargins() != assumedFrame_)
        fitAndPlace();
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
    if (scroller_)
        return;
    const bool sized = widget().testAttribute(Qt::WA_Resized);
    contentSize_ = sized ? widget().size().expandedTo(widget().minimumSizeHint()) : widget().sizeHint();
    if (resizable_)
        widget().setWindowFlag(Qt::WindowMaximizeButtonHint);
}

QMargins TopLevelWindow::frameMargins() const {
    return frameMarginsOf(widget(), owner_ ? &owner_->widget() : nullptr);
}

void TopLevelWindow::fitAndPlace() {
    const QRect reference = windowFrameOf(owner_ ? &owner_->widget() : nullptr);
    const QRect area = freeAreaAt(position_ ? *position_ : reference.center());
    assumedFrame_ = frameMargins();
    showSize(area.marginsRemoved(assumedFrame_ + roundingSlack).size());
    const QRect frame(intendedPosition(reference), widget().size().grownBy(assumedFrame_));
    widget().move(keptInside(frame, area));
}

/// A content larger than the room scrolls, and the window keeps a scroll bar's room beside it where it can.
void TopLevelWindow::showSize(const QSize& room) {
    if (contentSize_.width() <= room.width() && contentSize_.height() <= room.height())
        return takeSize(contentSize_);
    letContentScroll();
    QSize size = contentSize_;
    if (size.height() > room.height())
        size.rwidth() += scroller_->verticalScrollBar()->sizeHint().width() + roundingSlack.right();
    if (size.width() > room.width())
        size.rheight() += scroller_->horizontalScrollBar()->sizeHint().height() + roundingSlack.bottom();
    takeSize(size.boundedTo(room));
}

void TopLevelWindow::takeSize(const QSize& size) {
    if (resizable_)
        widget().resize(size);
    else
        widget().setFixedSize(size);
}

/// Moves the controls and any layout into a scroll area that fills the window; their places inside stay as they are.
void TopLevelWindow::letContentScroll() {
    if (scroller_)
        return;
    std::vector<std::pair<QWidget*, bool>> children; // and whether each was hidden on purpose
    for (QWidget* child : widget().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            children.emplace_back(child, child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide));
    }
    QWidget* focused = widget().focusWidget();
    auto* content = new QWidget;
    // The layout goes first, since a widget that leaves its parent also leaves the parent's layout.
    if (QLayout* layout = widget().layout())
        content->setLayout(layout);
    for (const auto& [child, hidden] : children) {
        child->setParent(content);
        child->setVisible(!hidden);
    }
    if (focused) // a widget that changes its parent loses the focus
        focused->setFocus();
    content->setMinimumSize(contentSize_);
    scroller_ = new QScrollArea;
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus); // the keys belong to the controls
    scroller_->setWidgetResizable(true);
    scroller_->setWidget(content);
    auto* filling = new QVBoxLayout(&widget());
    filling->setContentsMargins({});
    filling->addWidget(scroller_);
}

QPoint TopLevelWindow::intendedPosition(const QRect& reference) const {
    if (position_)
        return *position_;
    if (placement_ == Placement::Beside && owner_)
        return positionBeside(reference, desktopBounds().width());
    return positionCentered(reference, widget().size());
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

#include "platform/forms/top_level_window.h"

#include "platform/clock.h"
#include "platform/forms/event_tap.h"
#include "platform/forms/look.h"
#include "platform/forms/placement.h"

#include <QEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>
#include <numeric>

namespace keldra {
namespace {

std::function<void(TopLevelWindow&)> replacedModalLoop;

/// At a scale such as 150 % the desktop's frame and the window's size are rounded to whole pixels of the screen.
constexpr QMargins roundingSlack{0, 0, 1, 1};
/// Controls up to this height hold a line of text.
constexpr int lineHeight = 30;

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
    // The desktop tells the size of its frame once the window is on the screen, and moves it when it does. A window
    // moved onto another screen fits itself to that one, where it is.
    tapEvents(widget(), context(), [this](QEvent& event) {
        if (event.type() == QEvent::Move && open_ && frameMargins() != assumedFrame_)
            QMetaObject::invokeMethod(
                &context(), [this] { fitAndPlace(); }, Qt::QueuedConnection);
        else if (event.type() == QEvent::Move && open_ && freeAreaAt(widget().frameGeometry().center()) != fittedArea_)
            QMetaObject::invokeMethod(
                &context(), [this] { fitInPlace(); }, Qt::QueuedConnection);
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
    const QSize frame = fitTo(area);
    widget().move(keptInside(QRect(intendedPosition(reference), frame), area));
}

void TopLevelWindow::fitInPlace() {
    const QRect area = freeAreaAt(widget().frameGeometry().center());
    if (!open_ || area == fittedArea_)
        return;
    const QSize frame = fitTo(area);
    widget().move(keptInside(QRect(widget().frameGeometry().topLeft(), frame), area));
}

QSize TopLevelWindow::fitTo(const QRect& area) {
    assumedFrame_ = frameMargins();
    fittedArea_ = area;
    showSize(area.marginsRemoved(assumedFrame_ + roundingSlack).size());
    return widget().size().grownBy(assumedFrame_);
}

/// A content larger than the room first gives up the space between its rows of controls, then its spacing or its
/// scrolling part, where the window allows it; what is still too large scrolls, and the window keeps a scroll bar's
/// room beside it where it can.
void TopLevelWindow::showSize(const QSize& room) {
    QSize size = contentSize_;
    const int scrollBar = QScrollBar(Qt::Vertical).sizeHint().width();
    const int deficit = size.height() - room.height();
    restorePlaces();
    // Once the band scrolls, its controls are no longer among the declared places that gaps and spacing move.
    if (deficit > 0 && !band_ && closeGaps(deficit)) {
        size.rheight() -= deficit;
    } else if (deficit > 0 && !band_ && squeezeInto(room.height())) {
        size.setHeight(room.height());
    } else if ((scrollingTabs_ || scrollingTop_) && size.width() + scrollBar <= room.width()) {
        size.rheight() -= shrinkScrollingPart(std::max(0, deficit));
        if (partShrink_ > 0) // the part keeps its width beside its scroll bar
            size.rwidth() += scrollBar;
    }
    if (size.width() <= room.width() && size.height() <= room.height())
        return takeSize(size);
    // A layout gives way down to the least that its controls need, a table or a chart taking the loss.
    if (const QLayout* layout = widget().layout(); layout && !scroller_) {
        const QSize least = layout->totalMinimumSize();
        if (least.width() <= room.width() && least.height() <= room.height())
            return takeSize(size.boundedTo(room));
    }
    letContentScroll(size);
    if (size.height() > room.height())
        size.rwidth() += scroller_->verticalScrollBar()->sizeHint().width() + roundingSlack.right();
    if (size.width() > room.width())
        size.rheight() += scroller_->horizontalScrollBar()->sizeHint().height() + roundingSlack.bottom();
    takeSize(size.boundedTo(room));
}

void TopLevelWindow::rememberPlaces() {
    if (!declaredPlaces_.empty() || widget().layout())
        return;
    for (QWidget* child : widget().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        const auto* button = qobject_cast<QAbstractButton*>(child);
        const auto* label = qobject_cast<QLabel*>(child);
        declaredPlaces_.push_back(
            {child, child->geometry(), button ? button->iconSize() : QSize(), label ? label->pixmap() : QPixmap()});
    }
}

void TopLevelWindow::restorePlaces() {
    partShrink_ = 0;
    if (band_)
        band_->setGeometry(0, *scrollingTop_, contentSize_.width(), contentSize_.height() - *scrollingTop_);
    for (const auto& [child, bounds, iconSize, picture] : declaredPlaces_) {
        child->setGeometry(bounds);
        if (auto* button = qobject_cast<QAbstractButton*>(child); button && iconSize.isValid())
            button->setIconSize(iconSize);
        if (auto* label = qobject_cast<QLabel*>(child); label && !picture.isNull())
            label->setPixmap(picture);
    }
}

/// Narrows the strips across the window in which no control lies, each down to a few pixels, and moves what lies
/// below them up. A frame is behind its controls, so only its caption and its foot cover a strip, and it grows
/// shorter with the strips inside it. Controls keep their sizes and never overlap. Answers false, and moves nothing,
/// where the strips cannot give as much as the deficit.
bool TopLevelWindow::closeGaps(int deficit) {
    constexpr int leastGap = 2;
    constexpr int frameFoot = 4;
    rememberPlaces();
    const auto isFrame = [](const QWidget* child) { return qobject_cast<const QGroupBox*>(child) != nullptr; };
    std::vector<std::pair<int, int>> rows; // the spans of height that controls cover
    for (const auto& [child, bounds, iconSize, picture] : declaredPlaces_) {
        if (isFrame(child)) {
            rows.emplace_back(bounds.top(), bounds.top() + child->fontMetrics().height() + 1);
            rows.emplace_back(bounds.bottom() + 1 - frameFoot, bounds.bottom() + 1);
        } else {
            rows.emplace_back(bounds.top(), bounds.bottom() + 1);
        }
    }
    std::ranges::sort(rows);
    std::vector<std::pair<int, int>> gaps; // where each begins, and what it can give
    int covered = 0;
    for (const auto& [top, bottom] : rows) {
        if (top - covered > leastGap)
            gaps.emplace_back(covered, top - covered - leastGap);
        covered = std::max(covered, bottom);
    }
    if (contentSize_.height() - covered > leastGap)
        gaps.emplace_back(covered, contentSize_.height() - covered - leastGap);
    const int available =
        std::accumulate(gaps.begin(), gaps.end(), 0, [](int sum, auto gap) { return sum + gap.second; });
    if (available < deficit || declaredPlaces_.empty())
        return false;
    int remaining = deficit;
    for (auto& [start, gives] : gaps) {
        gives = std::min(remaining, int(std::ceil(double(gives) * deficit / available)));
        remaining -= gives;
    }
    const auto shiftAt = [&gaps](int y) {
        int shift = 0;
        for (const auto& [start, gives] : gaps)
            shift += start < y ? gives : 0;
        return shift;
    };
    for (const auto& [child, bounds, iconSize, picture] : declaredPlaces_) {
        const int top = bounds.top() - shiftAt(bounds.top());
        const int footTop = bounds.bottom() + 1 - (isFrame(child) ? frameFoot : bounds.height());
        child->setGeometry(bounds.left(), top, bounds.width(),
                           footTop - shiftAt(footTop) - top + (bounds.bottom() + 1 - footTop));
    }
    return true;
}

/// Places every control at its declared place shrunk in height by the same factor, so that buttons stay whole and
/// their icons shrink with them. Answers false, and changes nothing, where that takes a factor below the window's
/// least.
bool TopLevelWindow::squeezeInto(int height) {
    const double factor = double(height) / contentSize_.height();
    if (factor < leastSqueeze_ || widget().layout())
        return false;
    rememberPlaces();
    const auto scaled = [factor](int y) { return int(std::floor(y * factor)); };
    for (const auto& [child, bounds, iconSize, picture] : declaredPlaces_) {
        // A line of text keeps its height and moves with its middle; taller controls shrink.
        const bool line = bounds.height() <= lineHeight;
        const int shrunk = line ? bounds.height() : scaled(bounds.bottom() + 1) - scaled(bounds.top());
        const int top =
            line ? int(std::lround(bounds.center().y() * factor - bounds.height() / 2.0)) : scaled(bounds.top());
        child->setGeometry(bounds.left(), std::max(top, 0), bounds.width(), shrunk);
        if (auto* button = qobject_cast<QAbstractButton*>(child); button && iconSize.isValid()) {
            const int side = std::max(1, std::min(iconSize.height(), shrunk - bounds.height() + iconSize.height()));
            button->setIconSize(iconSize.scaled(iconSize.width(), side, Qt::KeepAspectRatio));
        }
        if (auto* label = qobject_cast<QLabel*>(child); label && !picture.isNull() && shrunk < bounds.height()) {
            const QSize room = QSize(bounds.width(), shrunk) * picture.devicePixelRatio();
            QPixmap shown = picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            shown.setDevicePixelRatio(picture.devicePixelRatio());
            label->setPixmap(shown);
        }
    }
    return true;
}

/// Shortens the scrolling part by as much as wanted, down to a third of its height, and moves what lies below it up.
/// Answers by how much it is shorter than declared.
int TopLevelWindow::shrinkScrollingPart(int wanted) {
    if (widget().layout())
        return 0;
    rememberPlaces();
    QRect part;
    if (scrollingTabs_) {
        part = scrollingTabs_->widget().geometry();
        if (wanted > 0)
            scrollingTabs_->letPagesScroll();
    } else {
        part = QRect(0, *scrollingTop_, contentSize_.width(), contentSize_.height() - *scrollingTop_);
        if (wanted > 0)
            letBandScroll();
    }
    partShrink_ = std::min(wanted, part.height() * 2 / 3);
    const int scrollBar = partShrink_ > 0 ? QScrollBar(Qt::Vertical).sizeHint().width() : 0;
    for (const auto& [child, bounds, iconSize, picture] : declaredPlaces_) {
        if (scrollingTabs_ && child == &scrollingTabs_->widget())
            child->setGeometry(bounds.adjusted(0, 0, scrollBar, -partShrink_));
        else if (bounds.top() > part.bottom())
            child->setGeometry(bounds.translated(0, -partShrink_));
        else if (bounds.left() > part.right())
            child->setGeometry(bounds.translated(scrollBar, 0));
    }
    if (band_)
        band_->setGeometry(part.adjusted(0, 0, scrollBar, -partShrink_));
    return partShrink_;
}

/// Moves the controls below the band's top into a scroll area in the band's place; their places inside stay.
void TopLevelWindow::letBandScroll() {
    if (band_)
        return;
    auto* content = new QWidget;
    QWidget* focused = widget().focusWidget();
    for (auto& [child, bounds, iconSize, picture] : declaredPlaces_) {
        if (bounds.top() < *scrollingTop_)
            continue;
        const bool hidden = hiddenOnPurpose(*child);
        child->setParent(content);
        child->setVisible(!hidden);
        bounds.translate(0, -*scrollingTop_);
        child->setGeometry(bounds);
    }
    std::erase_if(declaredPlaces_, [content](const Place& place) { return place.widget->parent() == content; });
    if (focused)
        focused->setFocus();
    content->setMinimumSize(contentSize_.width(), contentSize_.height() - *scrollingTop_);
    band_ = plainScrollArea(content, &widget());
    band_->show();
}

void TopLevelWindow::takeSize(const QSize& size) {
    if (resizable_)
        widget().resize(size);
    else
        widget().setFixedSize(size);
}

/// Moves the controls and any layout into a scroll area that fills the window; their places inside stay as they are.
void TopLevelWindow::letContentScroll(const QSize& contentSize) {
    if (scroller_)
        return scroller_->widget()->setMinimumSize(contentSize);
    std::vector<std::pair<QWidget*, bool>> children; // and whether each was hidden on purpose
    for (QWidget* child : widget().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            children.emplace_back(child, hiddenOnPurpose(*child));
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
    content->setMinimumSize(contentSize);
    scroller_ = plainScrollArea(content);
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

/*
 * Binds a Qt widget to a form and gives the control classes their common state, colours and event
 * handlers. The constructor makes the widget a child of the form's, which then deletes it, while
 * the control itself owns just a context object that connections and queued calls hang on.
 * Visibility and enablement are read back from the widget's own attributes; colours are kept here
 * and turned into a palette when they change. Handlers pass through guarded, which labels them
 * with the form's and the control's name.
 */
#include "platform/forms/control.h"

#include "platform/forms/event_tap.h"
#include "platform/forms/form.h"

#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QWidget>

namespace keldra {
namespace {

constexpr int firstIdentifier = 1000;
constexpr qsizetype longestTooltip = 79;

} // namespace

Control::Control(Form& form, const QString& name, QWidget* widget)
    : form_(form), widget_(widget), context_(std::make_unique<QObject>()),
      identifier_(firstIdentifier + static_cast<int>(form.controls().size())) {
    widget->setParent(&form.widget());
    widget->setObjectName(name);
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true); // the neighbours in a layout stay where they are
    widget->setSizePolicy(policy);
}

// Defined here because the header only declares QObject, which the context's deletion needs in
// full.
Control::~Control() = default;

QString Control::name() const {
    return widget_->objectName();
}

bool hiddenOnPurpose(const QWidget& widget) {
    // A child that has not been shown yet counts as hidden too; the second attribute tells an
    // explicit call from that initial state.
    return widget.isHidden() && widget.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

bool Control::isVisible() const {
    return !hiddenOnPurpose(*widget_);
}

bool Control::isEnabled() const {
    // Qt sets this attribute for a widget disabled by its own setEnabled, whereas isEnabled would
    // also be false under a disabled parent.
    return !widget_->testAttribute(Qt::WA_ForceDisabled);
}

bool Control::isOnScreen() const {
    return widget_->isVisible();
}

void Control::setVisible(bool visible) {
    widget_->setVisible(visible);
}

void Control::setEnabled(bool enabled) {
    widget_->setEnabled(enabled);
}

void Control::setAvailable(bool available) {
    setEnabled(available);
    setVisible(available);
}

bool Control::hasFocus() const {
    // The window remembers its focus widget while another window is active, so the answer does not
    // change then. A control made of several widgets has the focus when one of its children does.
    const QWidget* focused = widget_->window()->focusWidget();
    return focused == widget_ || widget_->isAncestorOf(focused);
}

void Control::setFocus() {
    widget_->setFocus();
}

void Control::takeFocusBack() {
    // Shared by all controls. When field A takes the focus back from B, B's own focus handler may
    // call this function too; it finds the flag set and returns, which ends the exchange.
    static bool taking = false;
    if (taking)
        return;
    const auto take = [this] {
        const QScopedValueRollback guard(taking, true);
        if (isOnScreen())
            setFocus();
    };
    // The move that is under way has to end first.
    QMetaObject::invokeMethod(&context(), take, Qt::QueuedConnection);
}

void Control::setTextColor(std::optional<Rgb> color) {
    if (std::exchange(textColor_, color) != color)
        applyColors();
}

void Control::setBackground(std::optional<Rgb> color) {
    if (std::exchange(background_, color) != color)
        applyColors();
}

void Control::applyColors() {
    // Starts from an empty palette, so a role that is not set here falls back to the inherited
    // colour. That is how std::nullopt restores the usual one.
    QPalette palette;
    if (textColor_) {
        palette.setColor(QPalette::WindowText, toQColor(*textColor_));
        // The disabled group is left out so that disabled fields and buttons keep their greyed
        // look. WindowText above is set for all groups.
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Text, toQColor(*textColor_));
            palette.setColor(group, QPalette::ButtonText, toQColor(*textColor_));
        }
    }
    if (background_) {
        palette.setColor(QPalette::Window, toQColor(*background_));
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Base, toQColor(*background_));
            palette.setColor(group, QPalette::Button, toQColor(*background_));
        }
    }
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(background_.has_value());
}

void Control::setTooltip(const QString& text) {
    // Only the visible tip is cut; the accessible name gets the whole text and replaces one set
    // earlier.
    widget_->setToolTip(text.left(longestTooltip));
    setAccessibleName(text);
}

void Control::setAccessibleName(const QString& name) {
    widget_->setAccessibleName(name);
}

Handler Control::guarded(Handler handler) const {
    // The label is built when the handler is added, so a later change of name does not reach it.
    return withErrorTail(form_.name() + u'_' + name(), std::move(handler));
}

void Control::setName(const QString& name) {
    widget_->setObjectName(name);
}

void Control::setBounds(int x, int y, int width, int height) {
    widget_->setGeometry(x, y, width, height);
}

void Control::setWidth(int width) {
    widget_->setFixedWidth(width);
}

void Control::setHeight(int height) {
    widget_->setFixedHeight(height);
}

void Control::setFont(int points, Weight weight) {
    widget_->setFont(interfaceFont(points, weight));
}

void Control::setTranslatedTooltip(const QString& key, const QString& german) {
    setTooltip(form_.translate("ToolTips", key, german));
}

void Control::addFocusHandler(bool gained, Handler handler) {
    tapEvents(*widget_, context(), [gained, handler = guarded(std::move(handler))](QEvent& event) {
        if (event.type() != (gained ? QEvent::FocusIn : QEvent::FocusOut))
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent&>(event).reason();
        // Opening a menu or switching windows also sends focus events; these two reasons sort them
        // out.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            handler();
        return false;
    });
}

void Control::addMouseHandler(int eventType, Handler handler) {
    tapEvents(*widget_, context(),
              [this, eventType, handler = guarded(notReentrant(std::move(handler)))](QEvent& event) {
                  if (event.type() != eventType || !widget_->isEnabled())
                      return false;
                  const auto& mouse = static_cast<QMouseEvent&>(event);
                  // Qt sends the release to the widget that was pressed, wherever the pointer is.
                  // On a control 80 pixels wide, a release at x = 95 therefore does nothing.
                  if (mouse.button() != Qt::LeftButton || !widget_->rect().contains(mouse.pos()))
                      return false;
                  handler();
                  return true;
              });
}

CustomControl::CustomControl(Form& form, const QString& name, std::unique_ptr<QWidget> widget)
    : Declared(form, name, widget.release()) {}

} // namespace keldra

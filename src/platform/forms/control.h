#pragma once

#include "platform/forms/handler.h"
#include "platform/forms/look.h"

#include <memory>
#include <optional>

class QEvent;
class QObject;
class QWidget;

namespace keldra {

class Form;

/// A control of a form, which owns it. Handlers run for what the user does, never for what the program sets, and a
/// hidden or disabled control keeps its value.
class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    QString name() const;
    /// Counts from 1000 in the order of declaration, unless `id` gave another.
    int identifier() const { return identifier_; }
    QWidget& widget() const { return *widget_; }

    /// The control's own state, whatever that of its page.
    bool isVisible() const;
    bool isEnabled() const;
    /// Whether it is shown, and its page and window are too.
    bool isOnScreen() const;
    void setVisible(bool visible);
    void setEnabled(bool enabled);
    /// Shown and enabled, or hidden and disabled.
    void setAvailable(bool available);

    bool hasFocus() const;
    void setFocus();
    /// For a field that refuses to be left. Two such fields do not fight, and one that went out of reach lets go.
    void takeFocusBack();

    /// `std::nullopt` is the usual colour.
    void setTextColor(std::optional<Rgb> color);
    void setBackground(std::optional<Rgb> color);
    std::optional<Rgb> textColor() const { return textColor_; }
    std::optional<Rgb> backgroundColor() const { return background_; }

    /// Also the accessible name.
    void setTooltip(const QString& text);
    /// What a screen reader says for a control without a caption or a tooltip.
    void setAccessibleName(const QString& name);

protected:
    /// The widget becomes a child of the form's.
    Control(Form& form, const QString& name, QWidget* widget);

    Form& form() const { return form_; }
    /// Ends connections and event taps when the control goes.
    QObject& context() const { return *context_; }
    Handler guarded(Handler handler) const;

    void setName(const QString& name);
    void setIdentifier(int identifier) { identifier_ = identifier; }
    void setBounds(int x, int y, int width, int height);
    void setWidth(int width);
    void setHeight(int height);
    void setFont(int points, Weight weight);
    void setTranslatedTooltip(const QString& key, const QString& german);
    void addFocusHandler(bool gained, Handler handler);
    void addMouseHandler(int eventType, Handler handler);

private:
    void applyColors();

    Form& form_;
    QWidget* widget_;
    std::unique_ptr<QObject> context_;
    int identifier_;
    std::optional<Rgb> textColor_;
    std::optional<Rgb> background_;
};

/// What can be said of any control where it is declared; each call answers the control itself.
template <typename Self, typename Base = Control>
class Declared : public Base {
public:
    /// A fixed place in the form, in pixels at 96 DPI.
    Self& at(int x, int y, int width, int height) { return this->setBounds(x, y, width, height), self(); }
    /// Fixed measures for a control in a layout.
    Self& width(int width) { return this->setWidth(width), self(); }
    Self& height(int height) { return this->setHeight(height), self(); }

    /// For a control whose name is not its language key.
    Self& named(const QString& name) { return this->setName(name), self(); }
    Self& id(int identifier) { return this->setIdentifier(identifier), self(); }

    Self& hidden() { return this->setVisible(false), self(); }
    Self& disabled() { return this->setEnabled(false), self(); }
    Self& font(int points, Weight weight = Weight::Normal) { return this->setFont(points, weight), self(); }
    Self& color(Rgb color) { return this->setTextColor(color), self(); }
    /// The text's colour while the control has the focus.
    Self& focusColor(Rgb color) {
        onFocusGained([this, color] { this->setTextColor(color); });
        return onFocusLost([this] { this->setTextColor(std::nullopt); });
    }
    Self& background(Rgb color) { return this->setBackground(color), self(); }
    /// The key is in the section "ToolTips".
    Self& tooltip(const QString& key, const QString& german) { return this->setTranslatedTooltip(key, german), self(); }

    /// Only moves of the focus within the window count, not a menu or another window coming up.
    Self& onFocusGained(Handler handler) { return this->addFocusHandler(true, std::move(handler)), self(); }
    Self& onFocusLost(Handler handler) { return this->addFocusHandler(false, std::move(handler)), self(); }

protected:
    using Base::Base;

    Self& self() { return static_cast<Self&>(*this); }
};

/// Whether the program hid the widget, not merely its window or page. A widget that changes its parent is hidden too,
/// and only one hidden on purpose stays so there.
bool hiddenOnPurpose(const QWidget& widget);

/// A widget that the form layer has no control for, such as a chart.
class CustomControl final : public Declared<CustomControl> {
public:
    CustomControl(Form& form, const QString& name, std::unique_ptr<QWidget> widget);
};

} // namespace keldra

#pragma once

#include "platform/forms/buttons.h"
#include "platform/forms/date_picker.h"
#include "platform/forms/edits.h"
#include "platform/forms/grid.h"
#include "platform/forms/labels.h"
#include "platform/forms/layout.h"
#include "platform/forms/lists.h"
#include "platform/forms/tabs.h"

namespace keldra {

class Page;

/// A window or a page. Its constructor declares its controls; their order is the order of the Tab key.
/// Where a control has a caption, `key` is both its name and its language key in the form's section.
class Form {
public:
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form();

    QString name() const;
    QWidget& widget() const { return *widget_; }
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    const std::vector<Page*>& pages() const { return pages_; }

    /// A disabled form makes all its controls inert; each remembers its own state.
    void setEnabled(bool enabled);
    bool isEnabled() const;

    Label& label(const QString& key, const QString& german);
    /// A label that is the same in every language, or that the program fills.
    Label& fixedLabel(const QString& name, const QString& text = {});
    /// A sunken label that shows a value.
    Label& display(const QString& name);
    Frame& frame(const QString& key, const QString& german);
    Frame& fixedFrame(const QString& name, const QString& caption = {});
    Button& button(const QString& key, const QString& german);
    Button& fixedButton(const QString& name, const QString& caption);
    Button& iconButton(const QString& name, const QString& icon, int iconSize = 32);
    CheckBox& checkBox(const QString& key, const QString& german);
    CheckBox& fixedCheckBox(const QString& name, const QString& caption = {});
    RadioGroup& radioGroup();
    Edit& edit(const QString& name);
    NumberField& numberField(const QString& name, NumberMask mask);
    IpAddressField& ipAddressField(const QString& name);
    TextBox& textBox(const QString& name);
    List& list(const QString& name);
    ListBox& listBox(const QString& name);
    DatePicker& datePicker(const QString& name, Picks picks);
    Grid& grid(const QString& name, std::vector<Grid::Column> columns);
    ProgressBar& progressBar(const QString& name);
    Tabs& tabs(const QString& name);

    template <typename T, typename... Arguments>
    T& add(Arguments&&... arguments) {
        controls_.push_back(std::make_unique<T>(*this, std::forward<Arguments>(arguments)...));
        return static_cast<T&>(*controls_.back());
    }

    /// Arranges the controls that have no fixed place.
    void layOut(const Layout& layout, int margin = 10);

    /// The text of a key in the form's section.
    QString text(const QString& key, const QString& german) const { return translate(section_, key, german); }
    virtual QString translate(const QString& section, const QString& key, const QString& german) const = 0;
    virtual void showHelp(int context) const = 0;

protected:
    /// The section is the form's name unless another is given.
    Form(const QString& name, const QString& section, QWidget* parent);

    /// What F1 opens. A page without a context leaves the key to its host.
    void setHelpContext(int context);
    void setHelpContext(std::function<int()> context);

    QObject& context() const { return *context_; }

private:
    friend class Page;

    QWidget* widget_;
    std::unique_ptr<QWidget> ownedWidget_;
    std::unique_ptr<QObject> context_;
    QString section_;
    std::vector<Page*> pages_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::unique_ptr<RadioGroup>> radioGroups_;
    std::function<int()> helpContext_;
};

/// A form inside another, usually behind a tab. It is a member of its host and lives as long.
class Page : public Form {
public:
    Page(Form& host, const QString& name, const QString& section = {});
    ~Page() override;

    /// For a page that is neither behind a tab nor in a layout.
    void placeAt(int x, int y, int width, int height);
    void setVisible(bool visible);
    bool isVisible() const;

    QString translate(const QString& section, const QString& key, const QString& german) const override;
    void showHelp(int context) const override;

private:
    Form& host_;
};

/// The name of one of a row of like controls: "cboBaud(2)".
QString indexed(const QString& name, int index);

} // namespace keldra

#pragma once

#include "platform/forms/control.h"

namespace keldra {

class Page;

/// A strip of tabs, each with a page that fills the area below it.
class Tabs final : public Declared<Tabs> {
public:
    Tabs(Form& form, const QString& name);

    /// The n-th page's caption has the key "Tab_<n>", in which "_" stands for a blank.
    Tabs& page(Page& page, const QString& german);

    int count() const;
    int index() const;
    void select(int index);
    /// Whether the user can turn to that tab.
    void setTabEnabled(int index, bool enabled);

    /// Puts each page into a scroll area of its own, so that the strip can be shorter than its pages.
    void letPagesScroll();

    Tabs& onChanged(const std::function<void(int left, int entered)>& handler);

private:
    int shown_ = 0;
    int left_ = 0;
    bool setByProgram_ = false;
};

} // namespace keldra

#pragma once

#include "platform/forms/form.h"

namespace keldra::test {

/// The text of any control that has one.
QString shownText(const Control& control);

/// Whether a label, display or field shows the whole of its text, a value as much as a caption.
bool showsWhole(const Control& control);

/// A frame or a tab strip, which other controls lie on.
bool holdsOthers(const Control& control);

/// What is wrong with the look of the form's own visible controls, one line for each fault.
QStringList faultsOf(const Form& form);

} // namespace keldra::test

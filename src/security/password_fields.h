#pragma once

#include "platform/forms/form.h"

namespace keldra {

inline constexpr int LongestPassword = 64;

Edit& passwordField(Form& form, const QString& name);
/// For a code that goes to a logger: it takes only the characters of the logger's code page.
Edit& codeField(Form& form, const QString& name);
/// A few lines of explanation.
Label& note(Form& form, const QString& name, const QString& text, int lines);
/// What the policy asks of a new password, in two lines.
QString policyText();

} // namespace keldra

/*
 * Builds the masked fields, the notes and the policy text that the security windows share, with
 * each control created on the form passed in.
 */
#include "security/password_fields.h"

#include "security/user_store.h"
#include "shell/language.h"

namespace keldra {

Edit& passwordField(Form& form, const QString& name) {
    return form.edit(name).masked().maxTyped(LongestPassword).width(200);
}

Edit& codeField(Form& form, const QString& name) {
    // A typed character is kept only if it comes back unchanged from the conversion to ANSI;
    // others are dropped as they are typed.
    return passwordField(form, name).filter([](const QString&, QChar typed) {
        return fromAnsi(toAnsi(QString(typed))) == typed ? std::optional(typed) : std::nullopt;
    });
}

Label& note(Form& form, const QString& name, const QString& text, int lines) {
    constexpr int lineHeight = 16;
    constexpr Rgb grey{80, 90, 102};
    return form.fixedLabel(name, text).wrapped().color(grey).height(lines * lineHeight);
}

QString policyText() {
    // The numbers are those of the loaded store at the time of the call.
    const PasswordPolicy& policy = userStore().policy;
    return UT_GET_IniText("NEUPW", "Policy",
                          "Mindestens %1 Zeichen aus %2 der 4 Gruppen: Großbuchstaben, Kleinbuchstaben, Ziffern, "
                          "Sonderzeichen.")
        .arg(policy.Minimum_Password_Length.value())
        .arg(policy.Required_Groups.value());
}

} // namespace keldra

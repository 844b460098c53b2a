/*
 * Lets the password policy be edited in one field per rule and saved into the user store. The
 * rules table drives both the constructor, which builds and binds a field for each entry, and
 * save(), which checks the fields against the same entries by index. Each edit compares the
 * entries with the loaded store and enables the save button only if they differ.
 */
#include "security/policy_page.h"

#include "security/password_fields.h"
#include "shell/messages.h"

namespace keldra {
namespace {

constexpr Message Msg_Policy_Range{"Msg_Policy_Range", BoxIcon::Error, "Dieser Wert ist nicht zulässig:"};

// A greater minimum could not be typed into a password field, which takes no more than 64
// characters.
static_assert(MinimumLengthRange.most == LongestPassword);

struct Rule {
    const char* name;
    const char* key;
    const char* german;
    Int32 PasswordPolicy::*field;
    NumberRange range;
};

constexpr Rule rules[] = {
    {"TXTLENGTH",
     "lblLength",
     "Minimale Passwortlänge:",
     &PasswordPolicy::Minimum_Password_Length,
     {MinimumLengthRange.least, MinimumLengthRange.most}},
    {"TXTGROUPS",
     "lblGroups",
     "Geforderte Zeichengruppen:",
     &PasswordPolicy::Required_Groups,
     {RequiredGroupsRange.least, RequiredGroupsRange.most}},
    {"TXTDAYS",
     "lblDays",
     "Gültigkeit in Tagen (0 = unbegrenzt):",
     &PasswordPolicy::Validity_Days,
     {ValidityDaysRange.least, ValidityDaysRange.most}},
    {"TXTLOGINS",
     "lblLogins",
     "Maximale  Logins  mit Fehler:",
     &PasswordPolicy::Maximum_Failed_Logins,
     {FailedLoginsRange.least, FailedLoginsRange.most}},
};

} // namespace

PolicyPage::PolicyPage(Form& host) : RecordPage(host, "TCPOLICY") {
    std::vector<std::vector<Layout>> rows;
    for (const Rule& rule : rules) {
        Edit& field =
            bind(edit(rule.name).digitsOnly().maxTyped(4).range(rule.range).rightAligned().width(60), rule.field);
        // save_ is assigned only after this loop, so no field may report an edit before then.
        field.onEdited([this] { save_->setEnabled(hasUnsavedChanges()); });
        fields_.push_back(&field);
        rows.push_back(
            {label(rule.key, rule.german), field, fixedLabel(QString(rule.key) + "Range", rule.range.text())});
    }
    const QString explanation =
        text("Note", "Länge und Zeichengruppen gelten für Passworte, die von jetzt an festgelegt werden. Die "
                     "Gruppen sind Großbuchstaben, Kleinbuchstaben, Ziffern und Sonderzeichen.");
    save_ = &button("CMDSAVE", "Speichern").icon("save", 20).disabled().onClicked([this] { save(); });
    layOut(column({table(rows), gap(4), note(*this, "lblNote", explanation, 2), stretch(), row({stretch(), *save_})}));
    showRecord(userStore().policy);
}

// Starts from a default policy: a member without a rule would keep its default here and overwrite
// the stored value on saving.
PasswordPolicy PolicyPage::entered() const {
    PasswordPolicy policy;
    readRecord(policy);
    return policy;
}

bool PolicyPage::save() {
    for (std::size_t index = 0; index < fields_.size(); ++index) {
        if (const Rule& rule = rules[index]; !fields_[index]->inRange()) {
            Msg_Policy_Range(this, text(rule.key, rule.german) + u' ' + rule.range.text());
            return false;
        }
    }
    const PasswordPolicy policy = entered();
    // Only the policy is replaced; accounts and codes come from the file, which is read again for
    // this. On failure the entries stay in the fields.
    if (!changeUserStore(this, [&](UserStore& store) { store.policy = policy; }))
        return false;
    showRecord(policy);
    save_->setEnabled(false);
    return true;
}

} // namespace keldra

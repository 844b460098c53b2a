/*
 * Shows the stored accounts with fields for a name and a new password, and turns the buttons into
 * calls that add, change or remove an account or switch the login off. `showUsers` fills the page
 * from the user store, and a successful action ends there, directly or through `refresh`. The name
 * field links the parts: its text selects the list entry, which decides what may be clicked and
 * whose account is changed or removed.
 */
#include "security/users_page.h"

#include "platform/forms/bindings.h"
#include "security/accounts.h"
#include "security/password_fields.h"
#include "security/user_store.h"
#include "shell/messages.h"
#include "shell/program.h"

namespace keldra {
namespace {

constexpr Question Msg_Ask_Erase_User{"Msg_Ask_Erase_User", BoxButtons::YesNo, "Wollen Sie den Benutzer '%1' löschen?"};
constexpr Question Msg_Ask_Login_Off{
    "Msg_Ask_Login_Off", BoxButtons::YesNo,
    "Ohne Anmeldung kann jeder das Programm bedienen, und ab dem nächsten Start sind die Sicherheitseinstellungen "
    "nicht mehr erreichbar.\n\n"
    "Um die Anmeldung dann wieder einzuschalten, beenden Sie das Programm und löschen diese Datei:\n%1\n"
    "Benutzer, Richtlinie, Fusions-Code und Generalschlüssel müssen danach neu eingegeben werden.\n\n"
    "Wollen Sie die Anmeldung ausschalten?",
    BoxIcon::Warning};

} // namespace

UsersPage::UsersPage(Form& host)
    : Page(host, "TCUSERS"), users_(listBox("LSTUSERS").width(150)),
      name_(edit("TXTNAME").maxTyped(LongestUserName).filter(ansiOnly).width(200)),
      password_(passwordField(*this, "TXTPASSWORD")), repeated_(passwordField(*this, "TXTREPEAT")),
      policy_(note(*this, "lblPolicy", {}, 2)), add_(button("CMDNEW", "Anlegen").icon("new", 20)),
      setPassword_(button("CMDPASSWORD", "Passwort setzen").icon("key", 20)),
      remove_(button("CMDDELETE", "Löschen").icon("delete", 20)), loginState_(fixedLabel("lblLoginState")),
      loginOff_(button("CMDLOGINOFF", "Anmeldung ausschalten ...").icon("unlocked", 20)) {
    users_.onChosen([this] { showUsers(users_.text()); });
    name_.onEdited([this] { showChosenUser(); });
    add_.onClicked([this] { addNewUser(); });
    setPassword_.onClicked([this] { replacePassword(); });
    remove_.onClicked([this] { removeChosenUser(); });
    loginOff_.onClicked([this] { switchOff(); });

    const Layout fields = table({{label("lblName", "Name:"), name_},
                                 {label("lblPassword", "Passwort:"), password_},
                                 {label("lblRepeat", "Wiederholung:"), repeated_}});
    layOut(column({row({users_, gap(6), column({fields, policy_, row({add_, setPassword_, remove_}), stretch()})}),
                   gap(4), row({loginState_, stretch(), loginOff_})}));
    showUsers(AdministratorName);
}

void UsersPage::showUsers(const QString& selected) {
    // A choice in the list also comes through here. Then the names are normally the same, and the
    // list is left as it is.
    if (const QStringList names = userStore().userNames(); names != users_.texts())
        users_.setItems(names);
    name_.setText(selected);
    // A password typed for one user must not stay in the fields when another is chosen from the
    // list.
    password_.setText({});
    repeated_.setText({});
    showChosenUser();
    policy_.setText(policyText());

    const bool loginIsOn = Security_Parameter.Policy_Flag != 0;
    loginOff_.setEnabled(loginIsOn);
    loginState_.setText(loginIsOn ? text("LoginOn", "Die Anmeldung ist eingeschaltet.")
                                  : text("LoginOff", "Ein Administrator-Passwort schaltet die Anmeldung ein."));
}

/// The name field decides: a known name is that user, any other a new one.
void UsersPage::showChosenUser() {
    // The buttons act on `users_.text()`, the entry as it is listed, and not on the typed name.
    // They may therefore be enabled only while an entry matches.
    const bool known = users_.selectText(name_.text());
    setPassword_.setEnabled(known);
    // The administrator's password can be replaced, but the account has to stay, since the store
    // relies on it being there.
    remove_.setEnabled(known && users_.text() != AdministratorName);
}

void UsersPage::addNewUser() {
    const QString name = trimBlanks(name_.text());
    // `addUser` runs only after the two passwords were accepted. If either step fails, the fields
    // keep what was typed, so that it can be corrected.
    if (acceptNewPassword(this, password_.text(), repeated_.text()) && addUser(this, name, password_.text()))
        showUsers(name);
}

void UsersPage::replacePassword() {
    if (!acceptNewPassword(this, password_.text(), repeated_.text()))
        return;
    Msg_Store_Password(this);
    if (setPassword(this, users_.text(), password_.text()))
        refresh();
}

void UsersPage::removeChosenUser() {
    // The removed name is no longer in the list, so the page goes back to an account that is.
    if (Msg_Ask_Erase_User(this, users_.text()) == Answer::Yes && removeUser(this, users_.text()))
        showUsers(AdministratorName);
}

void UsersPage::switchOff() {
    if (Msg_Ask_Login_Off(this, programFile(UserStoreFileName)) == Answer::Yes && switchLoginOff(this))
        refresh();
}

} // namespace keldra

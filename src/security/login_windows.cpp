/*
 * Asks a user to log in and, when needed, to replace the password, reporting through shared flags
 * instead of return values. LOGIN writes the chosen name to Current_User, and NEUPW works on that
 * user, so the name has to be set before NEUPW is built. A correct password that is not due sets
 * Login_OK. One that is due or not set leads to Login_New_Password instead, and Login_OK stays
 * false until NEUPW has stored a new password. Both windows close after one password check,
 * whatever its result.
 */
#include "security/login_windows.h"

#include "security/accounts.h"
#include "security/password_fields.h"
#include "security/user_store.h"
#include "shell/messages.h"
#include "shell/program.h"
#include "shell/windows/tool_window.h"
#include "shell/workspace.h"

namespace keldra {
namespace {

constexpr Message Msg_Password_Expired{"Msg_Password_Expired", BoxIcon::Information,
                                       "Ihr Passwort ist abgelaufen. Bitte legen Sie ein neues fest."};
constexpr Message Msg_Password_Unchanged{"Msg_Password_Unchanged", BoxIcon::Information,
                                         "Das neue Passwort muss sich vom bisherigen unterscheiden."};

constexpr int loginFieldWidth = 250;

// Returns a copy, because reading the store again replaces the accounts that find() points into.
// An unknown user gets a default StoredPassword, which counts as not set.
StoredPassword currentPassword() {
    const Account* account = userStore().find(Current_User);
    return account ? account->Password : StoredPassword();
}

void admitCurrentUser() {
    Login_OK = true;
    WorkspaceRecord.Login_User_Name = Current_User;
}

/// A picture, fields beside it, and buttons below.
class PasswordDialog : public ToolWindow {
protected:
    PasswordDialog(Owner owner, const QString& name) : ToolWindow(owner, name) { setPlacement(Placement::Centered); }

    void arrange(const QString& icon, const Layout& fields, std::vector<Layout> buttons, Handler accept) {
        auto& picture = fixedLabel("imgSymbol").icon(icon, 48, 48).width(48).height(48);
        buttons.push_back(okAndCancel(std::move(accept)));
        layOut(column({row({column({picture, stretch()}), gap(8), fields}), gap(4), row(buttons)}));
    }
};

class LOGIN final : public PasswordDialog {
public:
    explicit LOGIN(Owner owner) : PasswordDialog(owner, "LOGIN") {
        setCaption("Anmeldung");
        change_.onClicked([this] { askForNewPassword(); });
        arrange("user",
                table({{label("lblUser", "Benutzer:"), users_},
                       {label("lblPassword", "Passwort:"), password_},
                       {span(2, firstLogin_)}}),
                {change_}, [this] { logIn(); });

        // Both start out false, so cancelling the window leaves the caller with neither a login
        // nor a wish for a new password.
        Login_OK = Login_New_Password = false;
        users_.items(userStore().userNames()).onChosen([this] { showUser(); });
        if (!users_.selectText(WorkspaceRecord.Login_User_Name.text()))
            users_.select(0);
        showUser();
        if (password_.isEnabled())
            password_.setFocus();
    }

private:
    // A user without a password has nothing to type or change, so both controls are disabled and
    // OK leads through logIn() to NEUPW. Clearing the field drops what was typed for another user.
    void showUser() {
        Current_User = users_.text();
        const bool hasPassword = currentPassword().isSet();
        password_.setText({});
        password_.setEnabled(hasPassword);
        change_.setEnabled(hasPassword);
        firstLogin_.setVisible(!hasPassword);
    }

    void logIn() {
        if (!verifyPassword(this, Current_User, password_.text()))
            return close();
        // A password that is not set is due whatever the validity, so a first login goes on below
        // as well, but without the message about expiry.
        if (!currentPassword().isDue(Security_Parameter.Validity_Days)) {
            admitCurrentUser();
            return close();
        }
        if (currentPassword().isSet())
            Msg_Password_Expired(this);
        askForNewPassword();
    }

    void askForNewPassword() {
        Login_New_Password = true;
        close();
    }

    List& users_ = list("CBUSER").width(loginFieldWidth);
    Edit& password_ = passwordField(*this, "TXTPASSWORD").width(loginFieldWidth);
    Label& firstLogin_ =
        note(*this, "lblFirstLogin", text("FirstLogin", "Erste Anmeldung: Mit OK Passwort festlegen."), 1);
    Button& change_ = button("CMDNEUPW", "Passwort ändern ...").icon("key", 20);
};

class NEUPW final : public PasswordDialog {
public:
    explicit NEUPW(Owner owner) : PasswordDialog(owner, "NEUPW") {
        setCaption("Neues Passwort");
        arrange("key",
                table({{label("lblUser", "Benutzer:"), fixedLabel("txtUser", Current_User).font(8, Weight::Bold)},
                       {label("lblOld", "Bisheriges Passwort:"), old_},
                       {label("lblNew", "Neues Passwort:"), new_},
                       {label("lblRepeat", "Wiederholung:"), repeated_},
                       {span(2, note(*this, "lblPolicy", policyText(), 2))}}),
                {}, [this] { changePassword(); });
        old_.setEnabled(currentPassword().isSet());
        (old_.isEnabled() ? old_ : new_).setFocus();
    }

private:
    // A new password that is refused or unchanged keeps the window open, since the old one has not
    // been checked yet. Once verifyPassword() has run, the window closes even on failure.
    void changePassword() {
        if (!acceptNewPassword(this, new_.text(), repeated_.text()))
            return typeAgain();
        if (new_.text() == old_.text()) {
            Msg_Password_Unchanged(this);
            return typeAgain();
        }
        // The new password is stored only after the old one was verified, and the user is admitted
        // only after it was stored.
        if (verifyPassword(this, Current_User, old_.text()) && setPassword(this, Current_User, new_.text()))
            admitCurrentUser();
        close();
    }

    void typeAgain() {
        new_.setText({});
        repeated_.setText({});
        new_.setFocus();
    }

    Edit& old_ = passwordField(*this, "TXTOLD");
    Edit& new_ = passwordField(*this, "TXTNEW");
    Edit& repeated_ = passwordField(*this, "TXTREPEAT");
};

} // namespace

void LOGIN_SHOW(Owner owner) {
    LOGIN(owner).showModal();
}

void NEUPW_SHOW(Owner owner) {
    NEUPW(owner).showModal();
}

} // namespace keldra

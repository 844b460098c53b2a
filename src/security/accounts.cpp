/*
 * Checks and changes the accounts in the user store and tells the user the reason for a refusal.
 * Changes go through changeUserStore(), whose callback edits the store. Flags set in the callback
 * carry out what it found, because a successful save does not show whether the account existed or
 * the name was free. refuse() shows a message and answers false, so it can end a condition.
 */
#include "security/accounts.h"

#include "security/user_store.h"
#include "shell/messages.h"
#include "shell/passwords.h"

namespace keldra {
namespace {

constexpr Message Msg_User_Name_Invalid{"Msg_User_Name_Invalid", BoxIcon::Error,
                                        "Der Benutzername ist leer oder enthält unzulässige Zeichen."};
constexpr Message Msg_User_Exists{"Msg_User_Exists", BoxIcon::Error,
                                  "Ein Benutzer mit diesem Namen existiert bereits!"};

bool refuse(Owner owner, const Message& reason) {
    reason(owner);
    return false;
}

bool storePassword(Owner owner, const QString& name, const StoredPassword& password) {
    bool known = false;
    const bool saved = changeUserStore(owner, [&](UserStore& store) {
        if (Account* account = store.find(name)) {
            account->Password = password;
            known = true;
        }
    });
    return saved && (known || refuse(owner, Msg_Data_Save_Error));
}

} // namespace

bool acceptNewPassword(Owner owner, const QString& password, const QString& repeated) {
    const PasswordPolicy& policy = userStore().policy;
    if (password != repeated)
        return refuse(owner, Msg_Password_Not_The_Same);
    // Asking for 0 groups first tests the length without the groups, so that a short password gets
    // its own message.
    if (!UT_ANALYZE_Password(password, policy.Minimum_Password_Length, 0))
        return refuse(owner, Msg_Password_Too_Short);
    if (!UT_ANALYZE_Password(password, policy.Minimum_Password_Length, policy.Required_Groups))
        return refuse(owner, Msg_Passwort_Invalid);
    return true;
}

bool verifyPassword(Owner owner, const QString& name, const QString& password) {
    if (!reloadUserStore(owner))
        return false;
    // The account is looked up after the reload. An unknown name and a wrong password give the
    // same message.
    const Account* account = userStore().find(name);
    return (account && account->Password.matches(password)) || refuse(owner, Msg_No_Valid_Password);
}

bool addUser(Owner owner, const QString& name, const QString& password) {
    Account account;
    account.Name = name;
    // The name must come back unchanged from the account's field, or the account would be stored
    // under a different name.
    if (name.isEmpty() || account.Name.text() != name)
        return refuse(owner, Msg_User_Name_Invalid);
    account.Password = StoredPassword::of(password);

    bool taken = false;
    const bool saved = changeUserStore(owner, [&](UserStore& store) {
        // "SERVICE" is refused when "Service" exists. The test runs on the store that is being
        // changed.
        taken = store.userNames().contains(name, Qt::CaseInsensitive);
        if (!taken)
            store.accounts.push_back(account);
    });
    return saved && (!taken || refuse(owner, Msg_User_Exists));
}

bool removeUser(Owner owner, const QString& name) {
    if (name == AdministratorName)
        return refuse(owner, Msg_Record_Protection);
    // A name without an account removes nothing, and the answer is still that of the save.
    return changeUserStore(owner, [&](UserStore& store) {
        std::erase_if(store.accounts, [&](const Account& account) { return account.Name.text() == name; });
    });
}

bool setPassword(Owner owner, const QString& name, const QString& password) {
    return storePassword(owner, name, StoredPassword::of(password));
}

bool switchLoginOff(Owner owner) {
    return storePassword(owner, AdministratorName, {.Rounds = StoredPassword::loginOff});
}

} // namespace keldra

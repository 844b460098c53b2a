#pragma once

#include "platform/forms/form.h"

namespace keldra {

/// The accounts, and switching the login off.
class UsersPage final : public Page {
public:
    explicit UsersPage(Form& host);

    /// Shows the store and the policy as they are now.
    void refresh() { showUsers(users_.text()); }

private:
    void showUsers(const QString& selected);
    void showChosenUser();
    void addNewUser();
    void replacePassword();
    void removeChosenUser();
    void switchOff();

    ListBox& users_;
    Edit& name_;
    Edit& password_;
    Edit& repeated_;
    Label& policy_;
    Button& add_;
    Button& setPassword_;
    Button& remove_;
    Label& loginState_;
    Button& loginOff_;
};

} // namespace keldra

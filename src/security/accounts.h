#pragma once

#include "shell/user.h"

// Whatever answers false here has told the user why, and has changed nothing.

namespace keldra {

/// Whether a password that was typed twice is the same both times and meets the policy.
bool acceptNewPassword(Owner owner, const QString& password, const QString& repeated);
/// Against the store as it is in the file now: a login window can wait for days.
bool verifyPassword(Owner owner, const QString& name, const QString& password);

/// The name must differ from all others in more than its case.
bool addUser(Owner owner, const QString& name, const QString& password);
/// The administrator stays.
bool removeUser(Owner owner, const QString& name);
/// Giving the administrator a password switches the login on.
bool setPassword(Owner owner, const QString& name, const QString& password);
bool switchLoginOff(Owner owner);

} // namespace keldra

#pragma once

#include "shell/user.h"

namespace keldra {

/// `LOGIN` ended with the need, or the wish, for a new password.
inline bool Login_New_Password = false;

// One showing of either window checks one password at most, so that the caller can count the tries.

/// Sets `Current_User`, `Login_OK` and `Login_New_Password`.
void LOGIN_SHOW(Owner owner);
/// Replaces the password of `Current_User`, who has to know the present one. Success sets `Login_OK`.
void NEUPW_SHOW(Owner owner);

} // namespace keldra

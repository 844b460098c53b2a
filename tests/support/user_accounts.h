#pragma once

#include "security/accounts.h"
#include "security/user_store.h"

#include <gtest/gtest.h>

// The user store of the program folder, with hashes that take no time to speak of.

namespace keldra::test {

inline const QString AdministratorPassword = "Wind+Regen7";

inline void prepareFreshStore() {
    PasswordRounds = 2;
    ASSERT_TRUE(Get_Security_Parameter());
}

inline void prepareStoreWithPassword() {
    prepareFreshStore();
    ASSERT_TRUE(setPassword(nullptr, AdministratorName, AdministratorPassword));
}

inline void prepareStoreWithoutLogin() {
    prepareFreshStore();
    ASSERT_TRUE(switchLoginOff(nullptr));
}

} // namespace keldra::test

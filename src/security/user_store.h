#pragma once

#include "link/security_parameter.h"
#include "security/stored_password.h"
#include "shell/user.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace keldra {

inline const QString UserStoreFileName = "RIVIZUDI.PARF";
inline const QString AdministratorName = "Administrator";

struct Account {
    ZeroText<20> Name;
    StoredPassword Password;
};
inline constexpr int LongestUserName = decltype(Account::Name)::width - 1;

struct PasswordPolicy {
    Int32 Minimum_Password_Length = 8;
    Int32 Validity_Days = 0; ///< 0: passwords never expire
    Int32 Required_Groups = 3;
    Int32 Maximum_Failed_Logins = 3;
};

/// What the policy page accepts for each value of the policy.
struct PolicyRange {
    std::int32_t least;
    std::int32_t most;

    constexpr bool contains(std::int32_t value) const { return value >= least && value <= most; }
};
inline constexpr PolicyRange MinimumLengthRange{1, 64}; // the longest password
inline constexpr PolicyRange RequiredGroupsRange{1, 4};
inline constexpr PolicyRange ValidityDaysRange{0, 9999};
inline constexpr PolicyRange FailedLoginsRange{0, 99};
/// Whether the page could have set it; a store with another policy is damaged.
bool isSettable(const PasswordPolicy& policy);

struct UserStore {
    PasswordPolicy policy;
    std::int64_t fusionCodeHash = hashNotSet;
    std::int64_t masterKeyHash = hashNotSet;
    /// The administrator's is always there, and the first.
    std::vector<Account> accounts;

    QStringList userNames() const;
    /// `nullptr` for an unknown name.
    const Account* find(const QString& name) const;
    Account* find(const QString& name);
};

/// Loads the store and `Security_Parameter`. A missing file is created; one that is damaged or another machine's is
/// renamed first. False: the user has been told that it cannot be read or created, and nobody may be let in.
[[nodiscard]] bool Get_Security_Parameter();

/// As it was loaded or changed last.
const UserStore& userStore();

/// Reads the file again, since another instance may have written it. False: the user has been told that it is
/// missing or unusable; it is not rebuilt.
[[nodiscard]] bool reloadUserStore(Owner owner);

/// Changes the store as it is in the file now. False: the user has been told that the change could not be saved.
bool changeUserStore(Owner owner, const std::function<void(UserStore&)>& change);

/// What is kept of a logger code. It is no protection against reading: the logger needs the CRC-32 back.
std::int64_t Password_Hash(const QString& code);
/// Blanks at the ends do not count, as they do not when a logger's protection is reset.
bool Set_Security_Codes(Owner owner, const QString& fusionCode, const QString& masterKey);
bool securityCodesAreSet();

} // namespace keldra

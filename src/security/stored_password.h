#pragma once

#include "platform/fields.h"

namespace keldra {

/// The cost of the passwords that are stored from now on. Each keeps its own, so this can be raised at any time.
inline constexpr std::int32_t ProgramPasswordRounds = 210'000;
inline std::int32_t PasswordRounds = ProgramPasswordRounds;
/// A count far above the program's own would hold a login for hours: only a damaged store names one.
inline constexpr std::int32_t MostPasswordRounds = 100 * ProgramPasswordRounds;

/// What is kept of a user's password: its salted PBKDF2-HMAC-SHA512.
struct StoredPassword {
    // In place of a hash
    static constexpr std::int32_t notSet = -1;
    static constexpr std::int32_t loginOff = -2;

    Int32 Rounds = notSet;
    Bytes<16> Salt;
    Bytes<32> Hash;
    Double Set_At; ///< a date value

    static StoredPassword of(const QString& password);

    bool isSet() const { return Rounds != notSet; }
    /// Whether its cost is one that the program could have stored.
    bool isPlausible() const {
        return Rounds == notSet || Rounds == loginOff || (Rounds >= 1 && Rounds <= MostPasswordRounds);
    }
    /// While none is set, the password is the empty text.
    bool matches(const QString& password) const;
    /// Whether it has to be replaced before a login. With 0 days only one that is not set has.
    bool isDue(int validityDays) const;
};
static_assert(Record<StoredPassword> && sizeof(StoredPassword) == 60);

} // namespace keldra

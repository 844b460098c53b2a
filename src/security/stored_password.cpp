/*
 * Hashes a password with PBKDF2 under a random salt and checks later entries with the salt and
 * rounds kept in the record.
 */
#include "security/stored_password.h"

#include "shell/dates.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace keldra {
namespace {

QByteArray hashOf(const QString& password, const StoredPassword& stored) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha512, password.toUtf8(),
                                              stored.Salt.view().toByteArray(), stored.Rounds, stored.Hash.width);
}

} // namespace

StoredPassword StoredPassword::of(const QString& password) {
    StoredPassword stored{.Rounds = PasswordRounds, .Set_At = UT_NOW()};
    std::ranges::generate(stored.Salt.bytes, [] { return static_cast<char>(QRandomGenerator::system()->generate()); });
    // hashOf() reads the salt and the rounds from the record, so both must be set first.
    stored.Hash.assign(hashOf(password, stored));
    return stored;
}

bool StoredPassword::matches(const QString& password) const {
    if (!isSet())
        return password.isEmpty();
    // A login that is switched off has -2 rounds, so no password matches it.
    return Rounds > 0 && hashOf(password, *this) == Hash.view().toByteArray();
}

// With 90 days, a password set at 45000.5 is due from 45090.5 on.
bool StoredPassword::isDue(int validityDays) const {
    return !isSet() || (validityDays > 0 && UT_NOW() - Set_At >= validityDays);
}

} // namespace keldra

/*
 * Turns a password into a scrambled field of fixed width and back, by XOR with one key byte from
 * the settings, and judges whether a password is varied enough; a field can be read only with the
 * key it was written with.
 */
#include "shell/passwords.h"

#include "shell/settings.h"

#include <set>

namespace keldra {
namespace {

/// Scrambling twice gives the plain bytes again.
QByteArray scrambled(QByteArray bytes) {
    for (char& byte : bytes)
        byte = static_cast<char>(byte ^ settings().scrambleKey);
    return bytes;
}

enum class CharacterGroup { Special, Digit, UpperCase, LowerCase };

std::optional<CharacterGroup> groupOf(QChar character) {
    // Blanks, control characters and characters beyond ASCII, such as "ä", belong to no group,
    // though UT_ANALYZE_Password still counts them towards the length when they are not trimmed
    // away.
    if (character.unicode() <= u' ' || character.unicode() > 0x7F)
        return std::nullopt;
    if (character.isDigit())
        return CharacterGroup::Digit;
    if (character.isLetter())
        return character.isUpper() ? CharacterGroup::UpperCase : CharacterGroup::LowerCase;
    return CharacterGroup::Special;
}

} // namespace

ScrambledPassword EncryptPW(const QString& password) {
    ScrambledPassword field;
    // Trimming comes before filling, so " abc " becomes "abc" and eight blanks. The last argument
    // cuts longer text to 11 bytes, which leaves the twelfth for the zero byte.
    field.assign(scrambled(toAnsi(trimBlanks(password)).leftJustified(LongestStationPassword, ' ', true)));
    return field;
}

QString DecryptPW(const ScrambledPassword& field) {
    // The closing zero byte is left out, because XOR would turn it into the key's own character.
    return trimBlanks(fromAnsi(scrambled(field.view().first(LongestStationPassword).toByteArray())));
}

bool UT_ANALYZE_Password(const QString& password, int minimumLength, int requiredGroups) {
    std::set<CharacterGroup> groups;
    for (const QChar character : password) {
        if (const auto group = groupOf(character))
            groups.insert(*group);
    }
    // With a minimum length of 6, "abc123" passes for two groups and fails for three.
    return trimBlanks(password).size() >= minimumLength && std::ssize(groups) >= requiredGroups;
}

} // namespace keldra

/*
 * Keeps accounts, password policy and code hashes in one file and in memory.
 * Get_Security_Parameter() loads the file or creates it, and makeCurrent() copies the result to
 * both loadedStore and Security_Parameter, so that the two agree. Changes go through
 * changeUserStore(), which reads the file again, alters a copy and writes it whole; memory follows
 * once the file has been replaced. decode() accepts just what encode() would write on this
 * machine. A file that it refuses is set aside by Get_Security_Parameter() but only reported by
 * reloadUserStore().
 */
#include "security/user_store.h"

#include "platform/files.h"
#include "platform/system.h"
#include "shell/crc32.h"
#include "shell/messages.h"
#include "shell/program.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace keldra {
namespace {

constexpr Message Msg_User_Store_Unreadable{"Msg_User_Store_Unreadable", BoxIcon::Error,
                                            "Die Benutzerdatei kann nicht gelesen werden:"};
constexpr Message Msg_User_Store_Not_Saved{"Msg_User_Store_Not_Saved", BoxIcon::Error,
                                           "Die Benutzerdatei kann nicht gespeichert werden:"};
constexpr Message Msg_User_Store_Set_Aside{
    "Msg_User_Store_Set_Aside", BoxIcon::Warning,
    "Die Benutzerdatei ist beschädigt oder gehört zu einem anderen Rechner.\n"
    "Benutzer, Fusions-Code und Generalschlüssel müssen neu eingegeben werden.\n\n"
    "Die bisherige Datei heißt jetzt:"};

/// Many more accounts than anyone keeps; a larger file is damaged, and no more of it is read.
constexpr qint64 mostBytes = 4 << 20;

constexpr std::array<char, 8> signature{'K', 'Q', '7', 'U', 'S', 'E', 'R', '1'};

/// The accounts follow, and then the CRC-32 of all that.
struct Header {
    Bytes<8> Signature;
    UInt32 Machine_Fingerprint;
    PasswordPolicy Policy;
    Int64 Fusion_Code_Hash;
    Int64 Master_Key_Hash;
};
// 8 + 4 + 16 + 8 + 8 = 44 bytes, so the header has no padding. With another size, existing files
// would fail in decode().
static_assert(sizeof(Header) == 44 && sizeof(Account) == 80);

UserStore loadedStore;

// Goes into the header and into both code hashes, which ties them to this machine.
std::uint32_t machineFingerprint() {
    return UT_CRC32(machineIdentifier().toUtf8());
}

QByteArray encode(const UserStore& store) {
    const Header header{{signature}, machineFingerprint(), store.policy, store.fusionCodeHash, store.masterKeyHash};
    QByteArray bytes = bytesOf(header).toByteArray();
    for (const Account& account : store.accounts)
        bytes.append(bytesOf(account));
    return bytes.append(bytesOf(UInt32(UT_CRC32(bytes))));
}

std::optional<UserStore> decode(const QByteArray& bytes) {
    const auto header = recordFrom<Header>(bytes);
    UserStore store{header.Policy, header.Fusion_Code_Hash, header.Master_Key_Hash, {}};
    // The 4 bytes of the CRC are too short for an account, so they are not taken for one. With two
    // accounts the file has 44 + 160 + 4 = 208 bytes; the loop reads at 44 and 124 and stops at
    // 204.
    for (qsizetype at = sizeof(Header); at + qsizetype{sizeof(Account)} <= bytes.size(); at += sizeof(Account))
        store.accounts.push_back(recordFrom<Account>(QByteArrayView(bytes).sliced(at)));
    // Writing it again checks the signature, the fingerprint, the length and the CRC at once.
    // Only the administrator's password can be switched off.
    const auto plausible = [&](const Account& account) {
        // The first account is recognised by its address, so the parameter has to stay a
        // reference.
        return account.Password.isPlausible() &&
               (account.Password.Rounds != StoredPassword::loginOff || &account == &store.accounts.front());
    };
    // The check of the first name also refuses a store without accounts, whose front()
    // makeCurrent() would otherwise read.
    if (encode(store) != bytes || store.userNames().value(0) != AdministratorName || !isSettable(store.policy) ||
        !std::ranges::all_of(store.accounts, plausible))
        return std::nullopt;
    return store;
}

} // namespace

bool isSettable(const PasswordPolicy& policy) {
    return MinimumLengthRange.contains(policy.Minimum_Password_Length) &&
           ValidityDaysRange.contains(policy.Validity_Days) && RequiredGroupsRange.contains(policy.Required_Groups) &&
           FailedLoginsRange.contains(policy.Maximum_Failed_Logins);
}

namespace {

UserStore freshStore() {
    UserStore store;
    store.accounts.emplace_back().Name = AdministratorName;
    return store;
}

void makeCurrent(const UserStore& store) {
    loadedStore = store;
    // Policy_Flag is 0 only while the administrator's login is switched off.
    Security_Parameter = {.Policy_Flag = store.accounts.front().Password.Rounds == StoredPassword::loginOff ? 0 : 1,
                          .Minimum_Password_Length = store.policy.Minimum_Password_Length,
                          .Validity_Days = store.policy.Validity_Days,
                          .Required_Groups = store.policy.Required_Groups,
                          .Maximum_Failed_Logins = store.policy.Maximum_Failed_Logins,
                          .Machine_Fingerprint = machineFingerprint(),
                          .Master_Key_Hash = store.masterKeyHash,
                          .Fusion_Code_Hash = store.fusionCodeHash};
}

bool save(Owner owner, const UserStore& store, const QString& path) {
    // Its next load would refuse it, and set the users and codes aside.
    if (!isSettable(store.policy)) {
        Msg_User_Store_Not_Saved(owner, pathAndFailure(path, "Its password policy is outside the ranges that the "
                                                             "security settings offer."));
        return false;
    }
    if (QString failure; !replaceFile(path, encode(store), FileAccess::OwnerOnly, &failure)) {
        Msg_User_Store_Not_Saved(owner, pathAndFailure(path, failure));
        return false;
    }
    // Reached only when the file has been written, so after a failure memory still holds the
    // former state.
    makeCurrent(store);
    return true;
}

/// Never takes the place of a file that was set aside earlier.
bool setAside(const QString& path) {
    QString aside;
    bool moved = false;
    // An occupied name gives EEXIST, and the next number is tried: with .1 taken, the file becomes
    // .2. Any other error ends the loop, as a further number would not help.
    for (int number = 1; !moved && (number == 1 || errno == EEXIST); ++number) {
        aside = path + u'.' + QString::number(number);
        moved = renameToFreeName(path, aside);
    }
    if (!moved) {
        Msg_User_Store_Not_Saved(nullptr, path);
        return false;
    }
    Msg_User_Store_Set_Aside(nullptr, aside);
    return true;
}

} // namespace

QStringList UserStore::userNames() const {
    QStringList names;
    for (const Account& account : accounts)
        names << account.Name.text();
    return names;
}

const Account* UserStore::find(const QString& name) const {
    const qsizetype index = userNames().indexOf(name);
    return index < 0 ? nullptr : &accounts[index];
}

Account* UserStore::find(const QString& name) {
    return const_cast<Account*>(std::as_const(*this).find(name));
}

bool Get_Security_Parameter() {
    const QString path = programFile(UserStoreFileName);
    if (!QFileInfo::exists(path))
        return save(nullptr, freshStore(), path);
    const std::optional<QByteArray> bytes = readFile(path, mostBytes);
    // A file that cannot be read stays where it is, since its content may be intact.
    if (!bytes) {
        Msg_User_Store_Unreadable(nullptr, path);
        return false;
    }
    const std::optional<UserStore> store = decode(*bytes);
    // The rename has to succeed before a fresh store is written, or the old file would be
    // overwritten.
    if (!store)
        return setAside(path) && save(nullptr, freshStore(), path);
    makeCurrent(*store);
    return true;
}

const UserStore& userStore() {
    return loadedStore;
}

bool reloadUserStore(Owner owner) {
    const QString path = programFile(UserStoreFileName);
    // An unreadable file becomes empty bytes, which decode() refuses, as even a store without
    // accounts encodes to 48 bytes. The loaded store then stays as it was.
    const std::optional<UserStore> store = decode(readFile(path, mostBytes).value_or(QByteArray()));
    if (store)
        makeCurrent(*store);
    else
        Msg_User_Store_Unreadable(owner, path);
    return store.has_value();
}

bool changeUserStore(Owner owner, const std::function<void(UserStore&)>& change) {
    if (!reloadUserStore(owner))
        return false;
    UserStore store = userStore();
    change(store);
    return save(owner, store, programFile(UserStoreFileName));
}

std::int64_t Password_Hash(const QString& code) {
    // The sum is made in 64 bits, so it cannot wrap: 4294967295 + 1 gives 4294967296 and not 0.
    return std::int64_t{UT_CRC32(toAnsi(code))} + machineFingerprint();
}

bool Set_Security_Codes(Owner owner, const QString& fusionCode, const QString& masterKey) {
    return changeUserStore(owner, [&](UserStore& store) {
        store.fusionCodeHash = Password_Hash(trimBlanks(fusionCode));
        store.masterKeyHash = Password_Hash(trimBlanks(masterKey));
    });
}

// Tells the state of the last load or save, so a caller that needs the codes now in the file has
// to reload first.
bool securityCodesAreSet() {
    return Security_Parameter.Fusion_Code_Hash != hashNotSet && Security_Parameter.Master_Key_Hash != hashNotSet;
}

} // namespace keldra

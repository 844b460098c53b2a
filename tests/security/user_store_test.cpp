/*
 * Checks the user store RIVIZUDI.PARF by writing, cutting and patching its bytes, loading it with
 * Get_Security_Parameter and looking at messages, parameters and folder. The patches depend on the
 * layout: a header of 44 bytes, then the accounts, and a CRC in the last 4 bytes. A file whose
 * content does not fit is moved to the next free numbered name and the program goes on with a
 * fresh store, while one that cannot be read stays put and the load fails. Changes start from what
 * the file holds at that moment, not from memory.
 */
#include "security/user_store.h"

#include "shell/crc32.h"
#include "support/file_size_limit.h"
#include "support/program_test.h"
#include "support/user_accounts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace keldra::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using UserStoreFile = ProgramTest;

// Replaces the CRC in the last 4 bytes by one that fits the rest. A patched file then passes the
// checksum and is judged by the patched field alone.
QByteArray resealed(QByteArray bytes) {
    bytes.chop(4);
    return bytes.append(bytesOf(UInt32(UT_CRC32(bytes))));
}

TEST_F(UserStoreFile, AFreshOneHasTheLoginOnAndNoSecretAndIsItsOwnersOnly) {
    // There is no file yet; the load creates it without a message.
    ASSERT_TRUE(Get_Security_Parameter());
    EXPECT_THAT(user.takeMessages(), IsEmpty());
    EXPECT_THAT(userStore().userNames(), ElementsAre("Administrator"));
    EXPECT_FALSE(userStore().accounts[0].Password.isSet());
    EXPECT_EQ(Security_Parameter.Policy_Flag, 1);
    EXPECT_EQ(Security_Parameter.Fusion_Code_Hash, -1);
    EXPECT_EQ(Security_Parameter.Master_Key_Hash, -1);
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_FALSE(QFile::permissions(folder.path("RIVIZUDI.PARF")) & others);
}

TEST_F(UserStoreFile, KeepsTheCodesSoThatTheirCrcComesBack) {
    prepareStoreWithPassword();
    ASSERT_TRUE(Set_Security_Codes(nullptr, " 123456789 ", "a"));
    // Emptied, so that the values below can come only from the file.
    Security_Parameter = {};
    ASSERT_TRUE(Get_Security_Parameter());
    // The blanks around the code do not count: less the fingerprint, the value is 0xCBF43926, the
    // CRC-32 of "123456789" alone. The one below is the CRC-32 of "a".
    EXPECT_EQ(Security_Parameter.Fusion_Code_Hash - Security_Parameter.Machine_Fingerprint, 0xCBF43926);
    EXPECT_EQ(Security_Parameter.Master_Key_Hash - Security_Parameter.Machine_Fingerprint, 0xE8B7BE43);
    EXPECT_FALSE(folder.read(UserStoreFileName).contains("123456789"));
    EXPECT_FALSE(folder.read(UserStoreFileName).contains(AdministratorPassword.toUtf8()));
}

TEST_F(UserStoreFile, PasswordsAreSaltedPbkdf2AndKeepTheirOwnCost) {
    // The record carries its own number of rounds, so it can be checked whatever PasswordRounds
    // says for new passwords.
    StoredPassword known{.Rounds = 1000};
    known.Salt.assign("0123456789abcdef");
    known.Hash.assign(QByteArray::fromHex("fc9efe97af6780427f6f03ec8d7bee9756d0b2bf1e1e1d5961a4b0b539e86e8b"));
    EXPECT_TRUE(known.matches("Böe"));
    EXPECT_FALSE(known.matches("böe"));

    PasswordRounds = 2;
    // Each call takes a new salt, so the same password gives two different hashes.
    EXPECT_NE(StoredPassword::of("same").Hash, StoredPassword::of("same").Hash);
    // The marker for a login switched off stands in place of the rounds; not even an empty
    // password matches it.
    EXPECT_FALSE(StoredPassword{.Rounds = StoredPassword::loginOff}.matches(""));
}

TEST_F(UserStoreFile, OneThatDoesNotMatchIsSetAsideAndNeverLost) {
    prepareStoreWithoutLogin();
    const QByteArray good = folder.read(UserStoreFileName);
    // Flips the lowest bit of one byte, 0x41 to 0x40 for example, so the byte always differs from
    // the good one.
    const auto flipped = [&](qsizetype at) { return QByteArray(good).replace(at, 1, QByteArray(1, good[at] ^ 1)); };
    // The first four fail by length or checksum. The resealed ones have a fitting CRC and fail by
    // the content named beside them. In the last, resealed drops 4 of the 48 bytes, which leaves
    // the bare header.
    const QList<QByteArray> mismatches{
        "",
        good.chopped(1),
        good + 'x',
        flipped(30),                  // a code
        resealed(flipped(0)),         // the signature
        resealed(flipped(8)),         // another machine
        resealed(flipped(44)),        // the administrator's name
        resealed(good.first(44 + 4)), // no account
    };
    for (const QByteArray& mismatch : mismatches) {
        folder.write(UserStoreFileName, mismatch);
        ASSERT_TRUE(Get_Security_Parameter());
        EXPECT_EQ(Security_Parameter.Policy_Flag, 1);
        EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("RIVIZUDI.PARF.")));
    }
    // The numbers follow the order of the loop above. Each mismatch still has its own file with
    // its exact bytes, so none replaced an earlier one.
    for (int number = 1; const QByteArray& mismatch : mismatches)
        EXPECT_EQ(folder.read("RIVIZUDI.PARF." + QString::number(number++)), mismatch);
}

TEST_F(UserStoreFile, OneThatNamesFarMoreRoundsThanTheProgramWouldIsSetAside) {
    constexpr qsizetype administratorRounds = 44 + 20; // behind the header and the name
    prepareStoreWithPassword();
    const QByteArray good = folder.read(UserStoreFileName);
    const auto withRounds = [&](std::int32_t rounds) {
        return resealed(QByteArray(good).replace(administratorRounds, 4, bytesOf(Int32(rounds)).toByteArray()));
    };
    // The limit itself, 21,000,000 rounds, is still accepted; 21,000,001 below is the first count
    // too many.
    folder.write(UserStoreFileName, withRounds(100 * 210'000));
    ASSERT_TRUE(Get_Security_Parameter());
    EXPECT_THAT(user.takeMessages(), IsEmpty());
    EXPECT_EQ(userStore().accounts[0].Password.Rounds, 100 * 210'000);

    for (const std::int32_t rounds : {100 * 210'000 + 1, std::numeric_limits<std::int32_t>::max(), 0, -3, -7}) {
        folder.write(UserStoreFileName, withRounds(rounds));
        ASSERT_TRUE(Get_Security_Parameter());
        EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("beschädigt"))) << rounds;
        // The account without a password belongs to the fresh store; the patched account is only
        // in the file set aside.
        EXPECT_FALSE(userStore().accounts[0].Password.isSet()) << rounds;
    }
}

TEST_F(UserStoreFile, OneWhosePolicyTheSecurityWindowCouldNotSetIsSetAside) {
    prepareStoreWithPassword();
    const QByteArray good = folder.read(UserStoreFileName);
    struct Case {
        qsizetype at; // behind the signature and the fingerprint
        std::int32_t value;
        bool settable;
    };
    // Offsets of four neighbouring fields of 4 bytes each, from 12 to 27; a change of the header's
    // layout must be followed here.
    const auto minimumLength = 12, validityDays = 16, groups = 20, failedLogins = 24;
    // The cases lie close to the limits: 99 failed logins load and 100 do not, and 0 is allowed
    // for them but not for the length or the groups.
    for (const Case& shape :
         {Case{failedLogins, 99, true}, Case{failedLogins, 0, true},
          Case{failedLogins, std::numeric_limits<std::int32_t>::max(), false}, Case{failedLogins, 100, false},
          Case{failedLogins, -7, false}, Case{minimumLength, 64, true}, Case{minimumLength, 100'000, false},
          Case{minimumLength, 0, false}, Case{groups, 5, false}, Case{groups, 0, false}, Case{validityDays, 9999, true},
          Case{validityDays, -1, false}}) {
        folder.write(UserStoreFileName,
                     resealed(QByteArray(good).replace(shape.at, 4, bytesOf(Int32(shape.value)).toByteArray())));
        ASSERT_TRUE(Get_Security_Parameter());
        EXPECT_EQ(user.takeMessages().size(), shape.settable ? 0 : 1) << shape.at << " " << shape.value;
        EXPECT_EQ(userStore().accounts[0].Password.isSet(), shape.settable) << shape.at << " " << shape.value;
        if (!shape.settable) {
            // 3 is the fresh store's value, which shows that nothing of the refused policy was
            // taken over.
            EXPECT_EQ(Security_Parameter.Maximum_Failed_Logins, 3);
        }
    }
}

// Its next load would set the users and codes aside.
TEST_F(UserStoreFile, APolicyThatTheSecurityWindowCouldNotSetIsNotSaved) {
    prepareStoreWithPassword();
    const QByteArray before = folder.read(UserStoreFileName);
    struct Case {
        Int32 PasswordPolicy::*field;
        std::int32_t value;
    };
    // 9999 days still load in the test above, so 10,000 is the first value that must not be saved.
    for (const Case& shape :
         {Case{&PasswordPolicy::Validity_Days, 10'000}, Case{&PasswordPolicy::Validity_Days, 65'535},
          Case{&PasswordPolicy::Maximum_Failed_Logins, 100}, Case{&PasswordPolicy::Minimum_Password_Length, 0},
          Case{&PasswordPolicy::Required_Groups, 5}}) {
        EXPECT_FALSE(changeUserStore(nullptr, [&](UserStore& store) { store.policy.*shape.field = shape.value; }))
            << shape.value;
        EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("ranges"))) << shape.value;
        EXPECT_EQ(folder.read(UserStoreFileName), before) << shape.value;
    }
    // A new load without a message shows that the file is still acceptable and keeps its account.
    ASSERT_TRUE(Get_Security_Parameter());
    EXPECT_TRUE(userStore().accounts[0].Password.isSet());
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

TEST_F(UserStoreFile, AFarTooLargeOneIsSetAsideUnread) {
    prepareStoreWithPassword();
    QFile file(folder.path(UserStoreFileName));
    // 1 << 30 bytes are 1 GiB; the good store at the front makes size the reason for the refusal.
    ASSERT_TRUE(file.open(QIODevice::Append) && file.resize(1 << 30));
    file.close();
    // Created after the file has grown, so that it measures the load alone.
    const ResidentPeak peak;
    ASSERT_TRUE(Get_Security_Parameter());
    EXPECT_LT(peak.growth(), 64 << 20); // the whole file would take several gigabytes
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("RIVIZUDI.PARF.1")));
    // The file keeps its full size under the new name, so nothing of it was cut off.
    EXPECT_EQ(QFileInfo(folder.path("RIVIZUDI.PARF.1")).size(), 1 << 30);
}

// A damaged one goes to a name that nothing has: not over an earlier one, and not through a link that leads nowhere.
TEST_F(UserStoreFile, ADamagedOneIsSetAsideUnderAFreeNameAndThroughNoLink) {
    folder.write(UserStoreFileName, "no store");
    ASSERT_TRUE(QDir().mkdir(folder.path("elsewhere")));
    // The target does not exist, so a test for existence that follows links would call this name
    // free, and writing there would create the file elsewhere. With .1 a link and .2 taken, .3 is
    // the first free name.
    ASSERT_TRUE(QFile::link(folder.path("elsewhere/made"), folder.path("RIVIZUDI.PARF.1")));
    folder.write("RIVIZUDI.PARF.2", "earlier");
    ASSERT_TRUE(Get_Security_Parameter());
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("RIVIZUDI.PARF.3")));
    EXPECT_EQ(folder.read("RIVIZUDI.PARF.3"), "no store");
    EXPECT_FALSE(QFileInfo::exists(folder.path("elsewhere/made")));
    EXPECT_TRUE(QFileInfo(folder.path("RIVIZUDI.PARF.1")).isSymLink());
    EXPECT_EQ(folder.read("RIVIZUDI.PARF.2"), "earlier");
}

TEST_F(UserStoreFile, OneThatCannotBeReadIsReportedAndLeftAlone) {
    prepareStoreWithPassword();
    QFile::remove(folder.path(UserStoreFileName));
    // A directory with the store's name exists but cannot be read as a file, whatever rights the
    // user has.
    QDir().mkdir(folder.path(UserStoreFileName));

    EXPECT_FALSE(Get_Security_Parameter());
    EXPECT_FALSE(Set_Security_Codes(nullptr, "fusion", "master"));
    EXPECT_FALSE(securityCodesAreSet());
    // Three calls but two messages: securityCodesAreSet answers false without reporting anything.
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("nicht gelesen"), HasText("nicht gelesen")));
    EXPECT_THAT(QDir(folder.path({})).entryList({"RIVIZUDI*"}), ElementsAre("RIVIZUDI.PARF"));
}

TEST_F(UserStoreFile, OneThatCannotBeCreatedIsReported) {
    // With the folder gone there is nothing to load and no place to create a store.
    QDir(folder.path({})).removeRecursively();
    EXPECT_FALSE(Get_Security_Parameter());
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("nicht gespeichert")));
}

TEST_F(UserStoreFile, OnAFullDiskAChangeIsReportedAndTheOldOneStaysWhole) {
    prepareStoreWithPassword();
    const QByteArray before = folder.read(UserStoreFileName);
    {
        // Half the old size is too little for the new store. The limit ends with the block, before
        // the checks below.
        const FileSizeLimit belowTheStore(before.size() / 2);
        EXPECT_FALSE(addUser(nullptr, "Anna", "x"));
    }
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("nicht gespeichert")));
    EXPECT_EQ(folder.read(UserStoreFileName), before);
    // The user who could not be saved must not remain in memory either.
    EXPECT_THAT(userStore().userNames(), ElementsAre("Administrator"));
}

TEST_F(UserStoreFile, AChangeKeepsWhatAnotherInstanceWrote) {
    prepareStoreWithPassword();
    ASSERT_TRUE(addUser(nullptr, "Anna", "x"));
    const QByteArray withAnna = folder.read(UserStoreFileName);
    ASSERT_TRUE(removeUser(nullptr, "Anna"));
    // The file now holds a user that this instance has removed from memory, as if another instance
    // had added it.
    folder.write(UserStoreFileName, withAnna);

    // The addition must start from the file; starting from memory would lose that user.
    ASSERT_TRUE(addUser(nullptr, "Bert", "y"));
    // Names that differ only in case count as the same, so this one is taken, though memory alone
    // had dropped it before.
    EXPECT_FALSE(addUser(nullptr, "ANNA", "z"));
    EXPECT_FALSE(removeUser(nullptr, AdministratorName));
    EXPECT_THAT(userStore().userNames(), ElementsAre("Administrator", "Anna", "Bert"));
}

} // namespace
} // namespace keldra::test

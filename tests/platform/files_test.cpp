#include "platform/files.h"
#include "platform/named_lock.h"

#include "support/child_process.h"
#include "support/file_size_limit.h"
#include "support/program_test.h"
#include "support/scratch_user.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <grp.h>
#include <map>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace keldra::test {
namespace {

using testing::Contains, testing::ElementsAre, testing::Not;

/// The texts of the warnings that are logged while it lives.
class LoggedWarnings {
public:
    LoggedWarnings() : previous_(qInstallMessageHandler(keep)) { texts().clear(); }
    ~LoggedWarnings() { qInstallMessageHandler(previous_); }

    LoggedWarnings(const LoggedWarnings&) = delete;
    LoggedWarnings& operator=(const LoggedWarnings&) = delete;

    static QStringList& texts() {
        static QStringList logged;
        return logged;
    }

private:
    static void keep(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg || type == QtCriticalMsg)
            texts() << text;
    }

    QtMessageHandler previous_;
};

QByteArray name(const QString& path) {
    return QFile::encodeName(path);
}

struct stat statusOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(name(path).constData(), &status), 0) << path.toStdString();
    return status;
}

/// Every extended attribute, the ACL included.
std::map<std::string, QByteArray> attributesOf(const QString& path) {
    std::map<std::string, QByteArray> attributes;
    QByteArray names(::listxattr(name(path).constData(), nullptr, 0), 0);
    names.resize(std::max<ssize_t>(0, ::listxattr(name(path).constData(), names.data(), names.size())));
    for (const QByteArray& attribute : names.split('\0')) {
        if (attribute.isEmpty())
            continue;
        QByteArray value(::getxattr(name(path).constData(), attribute.constData(), nullptr, 0), 0);
        value.resize(std::max<ssize_t>(
            0, ::getxattr(name(path).constData(), attribute.constData(), value.data(), value.size())));
        attributes[attribute.toStdString()] = value;
    }
    return attributes;
}

/// An access list that lets one more user read and write.
QByteArray aclAlsoFor(uid_t user) {
    struct Entry {
        std::uint16_t tag, permissions;
        std::uint32_t id;
    };
    constexpr std::uint32_t version = 2, anyone = ~0U;
    constexpr std::uint16_t owner = 1, named = 2, group = 4, mask = 0x10, other = 0x20, read = 4, readWrite = 6;
    const Entry entries[] = {{owner, readWrite, anyone},
                             {named, readWrite, user},
                             {group, read, anyone},
                             {mask, readWrite, anyone},
                             {other, read, anyone}};
    QByteArray bytes(reinterpret_cast<const char*>(&version), sizeof version);
    return bytes.append(reinterpret_cast<const char*>(entries), sizeof entries);
}

/// Gives the file a note and an ACL; answers whether the file system keeps them.
bool annotate(const QString& path, uid_t aclUser) {
    const QByteArray acl = aclAlsoFor(aclUser);
    return ::setxattr(name(path).constData(), "user.origin", "station 7", 9, 0) == 0 &&
           ::setxattr(name(path).constData(), "system.posix_acl_access", acl.constData(), acl.size(), 0) == 0;
}

/// All names in the folder, hidden ones included.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

using Files = ProgramTest;

/// Saves 64 MiB over the file in a child process, kills it at the first event of the kind at the watched path, and
/// answers how it ended, as waitpid says.
int killedSaveInPlace(const QString& path, const QString& watched, std::uint32_t event, bool unnamedFiles = true) {
    const int events = ::inotify_init1(IN_CLOEXEC);
    EXPECT_GE(::inotify_add_watch(events, name(watched).constData(), event), 0);
    const pid_t saver = ::fork();
    if (saver == 0) {
        if (!unnamedFiles)
            withoutUnnamedFiles();
        FileReplacement file(path);
        const bool saved = file.open() && file.write(QByteArray(64 << 20, 'n')) && file.commit();
        ::_exit(saved ? 0 : 1);
    }
    EXPECT_GT(saver, 0);
    pollfd seen{.fd = events, .events = POLLIN, .revents = 0};
    EXPECT_EQ(::poll(&seen, 1, 60'000), 1) << "the save never got there";
    ::kill(saver, SIGKILL);
    int status = 0;
    ::waitpid(saver, &status, 0);
    ::close(events);
    return status;
}

TEST_F(Files, AreFoundWhateverTheirCaseAndFoldersAreNoFiles) {
    const QString here = QFileInfo(folder.path("any")).path();
    for (const char* name : {"english.ini", "DANSK.INI", "Kp.dat", "kp.DAT", "other.inix"})
        folder.write(name, "");
    ASSERT_TRUE(QDir(here).mkdir("folder.ini"));

    EXPECT_EQ(pathIn(here, "ENGLISH.INI"), folder.path("english.ini"));
    EXPECT_EQ(pathIn(here, "kp.DAT"), folder.path("kp.DAT"));
    EXPECT_EQ(pathIn(here, "New.txt"), folder.path("New.txt"));
    EXPECT_THAT(SucheDateien(here, "*.INI"), testing::ElementsAre("DANSK.INI", "english.ini"));
    EXPECT_FALSE(FileExists(folder.path("folder.ini")));
    EXPECT_FALSE(readFile(folder.path("folder.ini")));
}

// A file with another name is written in place, and has to be made owner-only itself.
// A writer waits in its opening of a FIFO until a reader opens it: a file opened there for a look, however short,
// would let it go on and then break its pipe.
TEST_F(Files, SpecialFilesAreRefusedWithoutBeingOpened) {
    const QString fifo = folder.path("CF.CSV");
    ASSERT_EQ(::mkfifo(name(fifo).constData(), 0600), 0);
    auto writer = std::async(std::launch::async, [&] { return ::open(name(fifo).constData(), O_WRONLY); });
    ASSERT_EQ(writer.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout); // it waits in its opening
    for (const int flags : {O_RDONLY, O_RDWR, O_WRONLY | O_CREAT}) {
        errno = 0;
        EXPECT_EQ(openPath(fifo, flags, FileUse::Read), -1) << flags;
        EXPECT_EQ(errno, EINVAL) << flags;
    }
    QFile file;
    EXPECT_FALSE(openOrdinaryFile(file, fifo));
    EXPECT_EQ(writer.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout) << "the FIFO was opened";

    const int reader = ::open(name(fifo).constData(), O_RDONLY | O_NONBLOCK); // lets the writer end
    const int written = writer.get();
    EXPECT_GE(written, 0);
    ::close(written);
    ::close(reader);
    EXPECT_EQ(openPath("/dev/null", O_RDONLY, FileUse::Read), -1);
}

TEST_F(Files, SecretIsForItsOwnerOnlyEvenWhenTheOldFileWasNot) {
    for (const bool otherName : {false, true}) {
        folder.write("secret", "old");
        if (otherName) {
            ASSERT_EQ(::link(name(folder.path("secret")).constData(), name(folder.path("other")).constData()), 0);
        }
        ASSERT_TRUE(
            QFile::setPermissions(folder.path("secret"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        ASSERT_TRUE(replaceFile(folder.path("secret"), "new", FileAccess::OwnerOnly)) << otherName;
        EXPECT_EQ(folder.read("secret"), "new") << otherName;
        EXPECT_FALSE(QFile::permissions(folder.path("secret")) & (QFile::ReadGroup | QFile::ReadOther)) << otherName;
    }
    // Another name could be in a folder that others may read, so the secret goes into a file of its own.
    EXPECT_EQ(folder.read("other"), "old");
    EXPECT_EQ(statusOf(folder.path("secret")).st_nlink, 1U);
}

// A file with another name is written in place, which has to put the old content back after a failure.
TEST_F(Files, FullDiskIsReportedAndLeavesTheOldFile) {
    for (const bool otherName : {false, true}) {
        folder.write("data", "old");
        if (otherName) {
            ASSERT_EQ(::link(name(folder.path("data")).constData(), name(folder.path("other")).constData()), 0);
        }
        // The small content fails only when its buffer is flushed; in place, the large one fails in the temporary
        // folder.
        for (const int size : {100, 100'000, 20 << 20}) {
            const LoggedWarnings warnings;
            const bool replaced = [&] {
                const FileSizeLimit tenBytes(10);
                return replaceFile(folder.path("data"), QByteArray(size, 'x'));
            }();
            EXPECT_FALSE(replaced) << size;
            EXPECT_EQ(folder.read("data"), "old") << size;
            EXPECT_THAT(warnings.texts(), ElementsAre(HasText(std::strerror(EFBIG)))) << size;
        }
        EXPECT_EQ(entriesOf(folder.path(".")), otherName ? QStringList({"data", "other"}) : QStringList({"data"}));
    }
}

TEST_F(Files, WrittenInPartsReplaceTheOldFileOnlyWhenAllReachedTheDisk) {
    folder.write("data", "old");
    const QByteArray part(1000, 'x');
    for (const int limit : {2500, 100'000}) {
        FileReplacement file(folder.path("data"));
        const bool replaced = [&] {
            const FileSizeLimit limited(limit);
            return file.open() && file.write(part) && file.write(part) && file.write(part) && file.commit();
        }();
        EXPECT_EQ(replaced, limit > 3 * part.size()) << limit;
        EXPECT_EQ(folder.read("data"), replaced ? part + part + part : "old") << limit;
    }
    {
        FileReplacement unfinished(folder.path("data"));
        ASSERT_TRUE(unfinished.open() && unfinished.write("cut"));
    }
    EXPECT_EQ(folder.read("data"), part + part + part);
    EXPECT_EQ(entriesOf(folder.path(".")), QStringList({"data"}));
}

TEST_F(Files, ReplacedFileKeepsItsModeAclAndAttributes) {
    const QString path = folder.path("data.csv");
    folder.write("data.csv", "old");
    ASSERT_EQ(::chmod(name(path).constData(), 0640), 0);
    if (!annotate(path, ::getuid() + 1))
        GTEST_SKIP() << "this file system keeps no ACL or extended attributes";
    const struct stat before = statusOf(path);
    const auto attributes = attributesOf(path);

    ASSERT_TRUE(replaceFile(path, "new"));
    EXPECT_EQ(folder.read("data.csv"), "new");
    EXPECT_EQ(statusOf(path).st_mode, before.st_mode);
    EXPECT_NE(statusOf(path).st_ino, before.st_ino);
    EXPECT_EQ(attributesOf(path), attributes);
}

TEST_F(Files, HardLinkedFileKeepsItsOtherName) {
    folder.write("data.csv", "old");
    ASSERT_EQ(::link(name(folder.path("data.csv")).constData(), name(folder.path("copy.csv")).constData()), 0);
    ASSERT_TRUE(replaceFile(folder.path("data.csv"), "new"));
    EXPECT_EQ(folder.read("copy.csv"), "new");
    EXPECT_EQ(statusOf(folder.path("data.csv")).st_nlink, 2U);
    EXPECT_EQ(entriesOf(folder.path(".")), QStringList({"copy.csv", "data.csv"}));
}

// Each block of the content is numbered, so that one out of place shows.
TEST_F(Files, LargeFileWrittenInPlaceTakesLittleMemory) {
    if (!AddressSpaceLimit::isUsable())
        GTEST_SKIP() << "The address sanitizer needs more address space than the limit leaves";
    constexpr int blockSize = 64 << 10, blockCount = 4096; // 256 MiB
    const auto block = [](int index, char fill) {
        return QByteArray(blockSize, fill).replace(0, 8, QByteArray::number(index).rightJustified(8));
    };
    const auto save = [&](char fill) {
        FileReplacement file(folder.path("data.csv"));
        bool saved = file.open();
        for (int index = 0; saved && index < blockCount; ++index)
            saved = file.write(block(index, fill));
        return saved && file.commit();
    };
    ASSERT_TRUE(save('o'));
    ASSERT_EQ(::link(name(folder.path("data.csv")).constData(), name(folder.path("copy.csv")).constData()), 0);

    const ResidentPeak peak;
    const bool saved = [&] {
        const AddressSpaceLimit aLittleMore(128 << 20);
        return save('n');
    }();
    EXPECT_LT(peak.growth(), 16 << 20);

    ASSERT_TRUE(saved);
    QFile other(folder.path("copy.csv"));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.size(), qint64(blockSize) * blockCount);
    for (int index = 0; index < blockCount; ++index)
        ASSERT_TRUE(other.read(blockSize) == block(index, 'n')) << "block " << index;
}

// Large new content is kept in the temporary folder, where it has no name even on a file system without unnamed files.
// A temporary folder that cannot take it fails the save before the file is touched; the old content goes elsewhere.
TEST_F(Files, SaveInPlaceKeepsLargeContentInTheTemporaryFolder) {
    const QByteArray large(12 << 20, 'l');
    ASSERT_TRUE(QDir().mkdir(folder.path("temporary")));
    folder.write("data.csv", "");
    ASSERT_EQ(::link(name(folder.path("data.csv")).constData(), name(folder.path("copy.csv")).constData()), 0);
    for (const bool usable : {true, false}) {
        for (const bool largeIsNew : {true, false}) {
            const QByteArray old = largeIsNew ? "old" : large, fresh = largeIsNew ? large : "new";
            folder.write("data.csv", old);
            const int saved = inChildProcess([&] {
                qputenv("TMPDIR", name(folder.path(usable ? "temporary" : "missing")));
                withoutUnnamedFiles();
                return replaceFile(folder.path("data.csv"), fresh) ? 0 : 1;
            });
            const bool savable = usable || !largeIsNew;
            EXPECT_EQ(saved, savable ? 0 : 1) << usable << largeIsNew;
            EXPECT_TRUE(folder.read("copy.csv") == (savable ? fresh : old)) << usable << largeIsNew;
        }
    }
    EXPECT_EQ(entriesOf(folder.path("temporary")), QStringList());
}

TEST_F(Files, NamesOfTheLongestLengthCanBeReplaced) {
    // 255 bytes, the most that a name may have; the second cut in the middle of a character would split it.
    for (const QString& longest : {QString(255, u'n'), "x" + QString(127, u'ä')}) {
        ASSERT_EQ(name(longest).size(), 255);
        for (const char* content : {"first", "second", "third"})
            EXPECT_TRUE(replaceFile(folder.path(longest), content)) << content;
        EXPECT_EQ(folder.read(longest), "third");
        EXPECT_EQ(entriesOf(folder.path(".")), QStringList({longest}));
        ASSERT_TRUE(QFile::remove(folder.path(longest)));
    }
}

TEST_F(Files, FileBehindALinkIsReplacedAndTheLinkKept) {
    ASSERT_TRUE(QDir().mkdir(folder.path("target")));
    folder.write("target/data.csv", "old");
    ASSERT_TRUE(QFile::link("target/data.csv", folder.path("data.csv")));
    ASSERT_TRUE(replaceFile(folder.path("data.csv"), "new"));
    EXPECT_TRUE(QFileInfo(folder.path("data.csv")).isSymLink());
    EXPECT_EQ(folder.read("target/data.csv"), "new");
    EXPECT_EQ(entriesOf(folder.path("target")), QStringList({"data.csv"}));
}

// Where the file system has no unnamed files, the working copy has a name until it takes the file's place.
TEST_F(Files, WorkingCopyLeftByAKilledSaveGoesWithTheNextSave) {
    const QString path = folder.path("data.csv");
    folder.write("data.csv", "old");
    const int killed = inChildProcess([&] {
        withoutUnnamedFiles();
        FileReplacement file(path);
        if (file.open() && file.write(QByteArray(5'000'000, 'x')))
            std::raise(SIGKILL);
        return 1;
    });
    ASSERT_EQ(killed, -SIGKILL);
    ASSERT_EQ(entriesOf(folder.path(".")).size(), 2);
    EXPECT_TRUE(replaceFile(path, "new"));
    EXPECT_EQ(folder.read("data.csv"), "new");
    EXPECT_EQ(entriesOf(folder.path(".")), QStringList({"data.csv"}));
}

TEST_F(Files, WorkingCopyOfASaveThatStillRunsIsKept) {
    const QString path = folder.path("data.csv");
    folder.write("data.csv", "old");
    int toParent[2], toChild[2];
    ASSERT_TRUE(::pipe(toParent) == 0 && ::pipe(toChild) == 0);
    auto running = std::async(std::launch::async, [&] {
        return inChildProcess([&] {
            withoutUnnamedFiles();
            FileReplacement file(path);
            const bool begun = file.open() && file.write(QByteArray(5'000'000, 'y'));
            char go = 0;
            return begun && ::write(toParent[1], "b", 1) == 1 && ::read(toChild[0], &go, 1) == 1 && file.commit() ? 0
                                                                                                                  : 1;
        });
    });
    // Without a hang where the child fails to begin.
    pollfd begun{.fd = toParent[0], .events = POLLIN, .revents = 0};
    EXPECT_EQ(::poll(&begun, 1, 30'000), 1);
    EXPECT_TRUE(replaceFile(path, "new"));
    EXPECT_EQ(folder.read("data.csv"), "new");
    EXPECT_EQ(entriesOf(folder.path(".")).size(), 2);

    EXPECT_EQ(::write(toChild[1], "c", 1), 1);
    EXPECT_EQ(running.get(), 0);
    EXPECT_EQ(folder.read("data.csv"), QByteArray(5'000'000, 'y'));
    EXPECT_EQ(entriesOf(folder.path(".")), QStringList({"data.csv"}));
    for (const int end : {toParent[0], toParent[1], toChild[0], toChild[1]})
        ::close(end);
}

// Killed while it writes the new content over the old, a save in place has left the old content where the next start
// and the next save of the file find it.
TEST_F(Files, SaveInPlaceKilledDuringItsCommitLeavesTheOldContentInANamedCopy) {
    const QString path = folder.path("data.csv");
    const QByteArray old(64 << 20, 'o');
    folder.write("data.csv", old);
    ASSERT_EQ(::link(name(path).constData(), name(folder.path("other.csv")).constData()), 0);
    ASSERT_TRUE(WIFSIGNALED(killedSaveInPlace(path, path, IN_MODIFY))) << "the save ended before it was killed";

    const QStringList cutOff = savesCutOff();
    ASSERT_EQ(cutOff.size(), 1);
    const QString kept = cutOff[0].section(": ", 1);
    EXPECT_EQ(cutOff[0].section(": ", 0, 0), QFileInfo(path).canonicalFilePath());
    EXPECT_EQ(readFile(kept), old);
    EXPECT_EQ(statusOf(kept).st_mode & 0777, 0600U);

    const LoggedWarnings warnings;
    EXPECT_TRUE(replaceFile(path, "new"));
    EXPECT_THAT(warnings.texts(), Contains(HasText(kept)));
    EXPECT_EQ(folder.read("other.csv"), "new");
    EXPECT_EQ(savesCutOff(), cutOff) << "a copy stays until the user has seen to it";
}

TEST_F(Files, WorkingCopyOfASecretIsForItsOwnerOnlyFromItsFirstByte) {
    for (const bool existing : {false, true}) {
        const QString path = folder.path("secret");
        if (existing) {
            folder.write("secret", "old");
            ASSERT_EQ(::chmod(name(path).constData(), 0644), 0);
        }
        const int events = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(::inotify_add_watch(events, name(folder.path(".")).constData(), IN_CREATE | IN_ATTRIB | IN_MODIFY),
                  0);
        EXPECT_EQ(inChildProcess([&] {
                      withoutUnnamedFiles();
                      return replaceFile(path, "new", FileAccess::OwnerOnly) ? 0 : 1;
                  }),
                  0);
        std::vector<std::uint32_t> untilTheFirstByte;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t size; (size = ::read(events, buffer, sizeof buffer)) > 0;) {
            for (const char* at = buffer; at < buffer + size;) {
                const auto& event = *reinterpret_cast<const inotify_event*>(at);
                if (std::strcmp(event.name, "secret") != 0 &&
                    (untilTheFirstByte.empty() || untilTheFirstByte.back() != IN_MODIFY))
                    untilTheFirstByte.push_back(event.mask);
                at += sizeof(inotify_event) + event.len;
            }
        }
        ::close(events);
        EXPECT_THAT(untilTheFirstByte, ElementsAre(IN_CREATE, IN_MODIFY)) << existing;
        EXPECT_EQ(statusOf(path).st_mode & 0777, 0600U) << existing;
        EXPECT_EQ(folder.read("secret"), "new");
        ASSERT_TRUE(QFile::remove(path));
    }
}

// Such a folder's entries come back to the group's bits of a file that keeps them when the group is given more.
TEST_F(Files, NewSecretKeepsNoneOfTheAclThatItsFolderGivesNewFiles) {
    const QString shared = folder.path("shared");
    ASSERT_TRUE(QDir().mkdir(shared));
    const QByteArray acl = aclAlsoFor(12345);
    if (::setxattr(name(shared).constData(), "system.posix_acl_default", acl.constData(), acl.size(), 0) != 0)
        GTEST_SKIP() << "this file system keeps no ACL";
    for (const bool unnamed : {true, false}) {
        const QString path = shared + "/secret" + QString::number(unnamed);
        EXPECT_EQ(inChildProcess([&] {
                      if (!unnamed)
                          withoutUnnamedFiles();
                      return replaceFile(path, "new", FileAccess::OwnerOnly) ? 0 : 1;
                  }),
                  0);
        EXPECT_EQ(attributesOf(path).count("system.posix_acl_access"), 0U) << unnamed;
        EXPECT_EQ(statusOf(path).st_mode & 07777, 0600U) << unnamed;
        EXPECT_EQ(readFile(path), "new");
    }
    ASSERT_TRUE(replaceFile(shared + "/usual", "new"));
    EXPECT_EQ(attributesOf(shared + "/usual").count("system.posix_acl_access"), 1U) << "other files keep it";
}

/// Tests that write as a second user, in folders of the program folder that let them in.
class FilesOfOthers : public Files {
protected:
    void SetUp() override {
        if (!writer.unavailable().isEmpty())
            GTEST_SKIP() << writer.unavailable().toStdString();
        ASSERT_EQ(::chmod(name(folder.path(".")).constData(), 0755), 0);
    }

    QString makeFolder(const QString& folderName, uid_t owner, gid_t group, mode_t mode) const {
        const QString path = folder.path(folderName);
        EXPECT_TRUE(QDir().mkdir(path));
        EXPECT_EQ(::chown(name(path).constData(), owner, group), 0);
        EXPECT_EQ(::chmod(name(path).constData(), mode), 0);
        return path;
    }

    QString makeFile(const QString& path, uid_t owner, gid_t group, mode_t mode) const {
        EXPECT_TRUE(replaceFile(path, "old"));
        EXPECT_EQ(::chown(name(path).constData(), owner, group), 0);
        EXPECT_EQ(::chmod(name(path).constData(), mode), 0);
        return path;
    }

    bool writerReplaces(const QString& path) const {
        return asWriter([&] { return replaceFile(path, "new"); });
    }

    /// With the writer's own folder of the program, which keeps the old content of a save in place.
    bool asWriter(const std::function<bool()>& work) const {
        const QString own = folder.path("writer's own");
        if (!QFileInfo::exists(own) && makeFolder("writer's own", writer.uid(), writer.ownGroup(), 0700).isEmpty())
            return false;
        return writer.runs([&] {
            qputenv("KELDRA_LOCK_DIR", name(own));
            return work();
        });
    }

    /// The folders that several users write: a sticky one that everyone may write, such as /tmp, and one of a group,
    /// whose new entries take its group.
    std::vector<std::pair<const char*, QString>> sharedFolders() const {
        return {{"sticky", makeFolder("sticky", 0, 0, 01777)},
                {"group", makeFolder("group", 0, writer.sharedGroup(), 02775)}};
    }

    bool placeLinkAsWriter(const QString& target, const QString& link) const {
        return writer.runs([&] { return QFile::link(target, link); });
    }

    ScratchUser writer;
};

TEST_F(FilesOfOthers, SavedFileKeepsItsOwnerGroupAndAcl) {
    const QString shared = makeFolder("shared", 0, writer.sharedGroup(), 0775);
    for (const uid_t owner : {writer.uid(), uid_t{0}}) {
        const QString path =
            makeFile(shared + "/b" + QString::number(owner) + ".csv", owner, writer.sharedGroup(), 0664);
        if (!annotate(path, owner == 0 ? writer.uid() : 0))
            GTEST_SKIP() << "this file system keeps no ACL or extended attributes";
        const struct stat before = statusOf(path);
        const auto attributes = attributesOf(path);

        ASSERT_TRUE(writerReplaces(path)) << owner;
        EXPECT_EQ(readFile(path), "new") << owner;
        const struct stat after = statusOf(path);
        EXPECT_EQ(after.st_uid, before.st_uid) << owner;
        EXPECT_EQ(after.st_gid, before.st_gid) << owner;
        EXPECT_EQ(after.st_mode, before.st_mode) << owner;
        EXPECT_EQ(attributesOf(path), attributes) << owner;
    }
    EXPECT_EQ(entriesOf(shared).size(), 2);
}

TEST_F(FilesOfOthers, FileThatMayBeWrittenIsSavedWhereItsFolderTakesNoNewFile) {
    struct Case {
        const char* folder;
        mode_t folderMode;
        bool writersFolder;
        mode_t fileMode;
        bool writersFile;
    };
    for (const Case& shape : {Case{"theirs", 0755, false, 0666, false}, Case{"sticky", 01777, false, 0666, false},
                              Case{"closed", 0555, true, 0644, true}}) {
        const uid_t folderOwner = shape.writersFolder ? writer.uid() : 0;
        const uid_t fileOwner = shape.writersFile ? writer.uid() : 0;
        const QString here = makeFolder(shape.folder, folderOwner, 0, shape.folderMode);
        const QString path = makeFile(here + "/data.csv", fileOwner, 0, shape.fileMode);

        EXPECT_TRUE(writerReplaces(path)) << shape.folder;
        EXPECT_EQ(readFile(path), "new") << shape.folder;
        EXPECT_EQ(statusOf(path).st_uid, fileOwner) << shape.folder;
        EXPECT_EQ(entriesOf(here), QStringList({"data.csv"})) << shape.folder;
    }
}

// As before, so that a file that root left in the user's folder does not stop the user's saves.
// Neither may be read by the writer: a file of root that others may write, and the writer's own write-only file with a
// note, whose note a new file could not be given.
TEST_F(FilesOfOthers, FileThatMayBeWrittenButNotReadIsWrittenAsAPlainWriteWould) {
    const QString theirs = makeFolder("theirs", 0, 0, 0755);
    const QString others = makeFile(theirs + "/data.csv", 0, 0, 0622);
    const QString own = makeFolder("own", writer.uid(), writer.ownGroup(), 0755);
    const QString writeOnly = makeFile(own + "/data.csv", writer.uid(), writer.ownGroup(), 0200);
    const bool noted = ::setxattr(name(writeOnly).constData(), "user.origin", "station 7", 9, 0) == 0;
    for (const QString& path : {others, writeOnly}) {
        const struct stat before = statusOf(path);
        EXPECT_TRUE(writerReplaces(path)) << path.toStdString();
        EXPECT_EQ(readFile(path), "new") << path.toStdString();
        EXPECT_EQ(statusOf(path).st_ino, before.st_ino) << path.toStdString();
        EXPECT_EQ(statusOf(path).st_mode, before.st_mode) << path.toStdString();
    }
    if (noted) {
        EXPECT_EQ(attributesOf(writeOnly).count("user.origin"), 1U);
    }
}

TEST_F(FilesOfOthers, FileThatOnlyItsFolderLetsTheUserReplaceBecomesTheUsers) {
    const QString own = makeFolder("own", writer.uid(), writer.ownGroup(), 0755);
    const QString path = makeFile(own + "/data.csv", 0, 0, 0644);
    ASSERT_TRUE(writerReplaces(path));
    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(statusOf(path).st_uid, writer.uid());
    EXPECT_EQ(statusOf(path).st_mode & 0777, 0644U);
}

TEST_F(FilesOfOthers, SaveIsReportedAsSavedWhereItsFolderCannotBeOpenedToSyncIt) {
    const QString unlisted = makeFolder("unlisted", 0, 0, 0733);
    const QString path = makeFile(unlisted + "/data.csv", writer.uid(), writer.ownGroup(), 0644);
    EXPECT_TRUE(writerReplaces(path));
    EXPECT_EQ(readFile(path), "new");
}

TEST_F(FilesOfOthers, FileBehindALinkHasTheFolderOfItsTargetSynced) {
    const QString links = makeFolder("links", 0, 0, 0711);
    const QString target = makeFolder("target", writer.uid(), writer.ownGroup(), 0755);
    makeFile(target + "/data.csv", writer.uid(), writer.ownGroup(), 0644);
    ASSERT_TRUE(QFile::link(target + "/data.csv", links + "/data.csv"));

    // The folder of the link may be passed but not opened, so only the target's can be synced.
    EXPECT_TRUE(asWriter([&] {
        const LoggedWarnings warnings;
        return replaceFile(links + "/data.csv", "new") && warnings.texts().isEmpty();
    }));
    EXPECT_TRUE(QFileInfo(links + "/data.csv").isSymLink());
    EXPECT_EQ(readFile(target + "/data.csv"), "new");
}

// Root's saves in a shared folder such as /tmp: another user's links there, to an existing file or to none, lead
// nowhere, as the system's protection of such folders has it; root's own links are followed.
TEST_F(FilesOfOthers, AnotherUsersLinkInAStickySharedFolderLeadsNowhere) {
    const QString shared = makeFolder("shared", 0, 0, 01777);
    const QString kept = makeFolder("kept", 0, 0, 0755);
    const QString rootsFile = makeFile(kept + "/passwd", 0, 0, 0644);
    const bool annotated = ::setxattr(name(rootsFile).constData(), "user.origin", "root", 4, 0) == 0;
    struct Case {
        const char* link;
        QString target;
        bool writersLink;
    };
    for (const Case& shape : {Case{"CF.CSV", rootsFile, true}, Case{"RIVIZUDI.PARF", kept + "/made", true},
                              Case{"K_PLT.WRK", kept + "/own", false}}) {
        const QString link = shared + '/' + shape.link;
        const auto placeLink = [&] { return QFile::link(shape.target, link); };
        ASSERT_TRUE(shape.writersLink ? writer.runs(placeLink) : placeLink()) << shape.link;
        EXPECT_EQ(linkTarget(link), shape.writersLink ? link : shape.target) << shape.link;
        const bool replaced = replaceFile(link, "new");
        EXPECT_EQ(replaced, !shape.writersLink) << shape.link;
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << shape.link;
        if (!shape.writersLink) {
            EXPECT_EQ(readFile(shape.target), "new") << shape.link;
        }
    }
    EXPECT_EQ(readFile(rootsFile), "old");
    EXPECT_EQ(statusOf(rootsFile).st_mode & 0777, 0644U);
    if (annotated) {
        EXPECT_EQ(attributesOf(rootsFile).count("user.origin"), 1U);
    }
    EXPECT_EQ(entriesOf(kept), QStringList({"own", "passwd"}));
}

// Another user who puts a link to a file or a missing name in the place of a missing file and takes it away again,
// over and over, finds no moment at which the save has looked at the place but not yet opened it.
TEST_F(FilesOfOthers, ALinkThatAnotherUserPutsThereWhileTheSaveLooksLeadsNowhere) {
    const QString shared = makeFolder("shared", 0, 0, 01777);
    const QString kept = makeFolder("kept", 0, 0, 0755);
    const QString rootsFile = makeFile(kept + "/passwd", 0, 0, 0644);
    const QByteArray link = name(shared + "/CF.CSV");
    const pid_t toggler = ::fork();
    ASSERT_GE(toggler, 0);
    if (toggler == 0) {
        const gid_t group = writer.ownGroup();
        if (::setgroups(1, &group) != 0 || ::setresgid(group, group, group) != 0 ||
            ::setresuid(writer.uid(), writer.uid(), writer.uid()) != 0)
            ::_exit(1);
        const QByteArray targets[] = {name(rootsFile), name(kept + "/made")};
        for (int turn = 0;; turn ^= 1) {
            ::symlink(targets[turn].constData(), link.constData());
            ::unlink(link.constData());
        }
    }
    for (int save = 0; save < 3000; ++save) {
        if (replaceFile(QFile::decodeName(link), "new"))
            ::unlink(link.constData()); // root's file there would keep the other user from placing a link
    }
    ::kill(toggler, SIGKILL);
    ::waitpid(toggler, nullptr, 0);
    EXPECT_EQ(readFile(rootsFile), "old");
    EXPECT_EQ(entriesOf(kept), QStringList({"passwd"}));
}

// Root's saves, reads, appends and new folders through another user's link on a folder of the path: in a sticky folder
// only a link of root's own or of the folder's owner is followed, and in a group's folder one to where its owner could
// have written himself.
TEST_F(FilesOfOthers, AnotherUsersLinkOnAFolderOfThePathLeadsOnlyWhereHeCouldGo) {
    const QString roots = makeFolder("roots", 0, 0, 0700);
    const QString rootsFile = makeFile(roots + "/v2", 0, 0, 0600);
    const QString writers = makeFolder("writers", writer.uid(), writer.ownGroup(), 0755);
    for (const auto& [kind, shared] : sharedFolders()) {
        struct Case {
            QString target;
            bool followed;
        };
        for (const Case& shape : {Case{roots, false}, Case{writers, QByteArrayView(kind) == "group"}}) {
            const QString link = shared + "/exp";
            ASSERT_TRUE(placeLinkAsWriter(shape.target, link)) << kind;
            const QString where = QString(kind) + " to " + shape.target;
            EXPECT_EQ(replaceFile(link + "/v2", "new"), shape.followed) << where.toStdString();
            EXPECT_EQ(replaceFile(link + "/CF.CSV", "new"), shape.followed) << where.toStdString();
            EXPECT_EQ(keldra::makeFolder(link + "/keldra"), shape.followed) << where.toStdString();
            QFile appended;
            EXPECT_EQ(openFile(appended, link + "/TRM_DBG.LOG", QIODevice::Append), shape.followed)
                << where.toStdString();
            EXPECT_EQ(readFile(link + "/v2").has_value(), shape.followed) << where.toStdString();
            EXPECT_EQ(linkTarget(link + "/v2"), shape.followed ? shape.target + "/v2" : link + "/v2")
                << where.toStdString();
            ASSERT_TRUE(QFile::remove(link));
            for (const char* made : {"v2", "CF.CSV", "TRM_DBG.LOG"})
                QFile::remove(writers + '/' + made);
            QDir(writers).rmdir("keldra");
        }
    }
    EXPECT_EQ(readFile(rootsFile), "old");
    EXPECT_EQ(entriesOf(roots), QStringList({"v2"}));
}

// Another user puts a link to root's folder on a folder of the path and takes it away again, over and over.
TEST_F(FilesOfOthers, ALinkSwappedInOnAFolderOfThePathNeverLeadsRootsSaveToRootsFile) {
    const QString roots = makeFolder("roots", 0, 0, 0700);
    const QString rootsFile = makeFile(roots + "/v2", 0, 0, 0600);
    for (const auto& [kind, shared] : sharedFolders()) {
        const QByteArray link = name(shared + "/exp");
        const QByteArray inIt = link + "/v2";
        const pid_t toggler = ::fork();
        ASSERT_GE(toggler, 0);
        if (toggler == 0) {
            const gid_t groups[] = {writer.sharedGroup()};
            if (::setgroups(1, groups) != 0 || ::setresgid(writer.ownGroup(), writer.ownGroup(), writer.ownGroup()) ||
                ::setresuid(writer.uid(), writer.uid(), writer.uid()) != 0)
                ::_exit(1);
            // The link takes turns with a folder of the writer's own, into which root's saves go.
            for (;;) {
                ::symlink(name(roots).constData(), link.constData());
                ::unlink(link.constData());
                ::mkdir(link.constData(), 0777);
                ::unlink(inIt.constData());
                ::rmdir(link.constData());
            }
        }
        int saved = 0;
        for (int save = 0; save < 400; ++save)
            saved += replaceFile(QFile::decodeName(link) + "/v2", "new") ? 1 : 0;
        ::kill(toggler, SIGKILL);
        ::waitpid(toggler, nullptr, 0);
        EXPECT_EQ(readFile(rootsFile), "old") << kind << ", after " << saved << " saves into the writer's folder";
        EXPECT_EQ(entriesOf(roots), QStringList({"v2"})) << kind;
    }
}

// A secret, such as the image on a medium, goes into a file of the saver's own, owner-only: another user's file in a
// shared folder, or a name of another user's file, is replaced where the folder lets the saver, and refused elsewhere.
TEST_F(FilesOfOthers, ASecretGoesIntoNoFileThatAnotherUserCanRead) {
    const QString writers = makeFolder("writers", writer.uid(), writer.ownGroup(), 0755);
    for (const auto& [kind, shared] : sharedFolders()) {
        const QString his = shared + "/keldra.cfg";
        const QString linked = shared + "/linked.cfg";
        const QString hisOwn = writers + "/" + kind + ".cfg";
        ASSERT_TRUE(writer.runs([&] {
            return replaceFile(his, "his") && replaceFile(hisOwn, "his own") &&
                   ::link(name(hisOwn).constData(), name(linked).constData()) == 0;
        })) << kind;
        for (const QString& path : {his, linked}) {
            ASSERT_TRUE(replaceFile(path, "secret", FileAccess::OwnerOnly)) << path.toStdString();
            EXPECT_EQ(readFile(path), "secret") << path.toStdString();
            EXPECT_EQ(statusOf(path).st_uid, 0U) << path.toStdString();
            EXPECT_EQ(statusOf(path).st_mode & 0777, 0600U) << path.toStdString();
            EXPECT_EQ(statusOf(path).st_nlink, 1U) << path.toStdString();
        }
        EXPECT_EQ(readFile(hisOwn), "his own") << kind;
    }
    // The writer may not take the place of root's file in the sticky folder, and says why.
    const QString sticky = folder.path("sticky/roots.cfg");
    makeFile(sticky, 0, 0, 0666);
    EXPECT_TRUE(asWriter([&] {
        QString failure;
        return !replaceFile(sticky, "secret", FileAccess::OwnerOnly, &failure) &&
               failure.contains("another user's file");
    }));
    EXPECT_EQ(readFile(sticky), "old");
}

// Two instances that save one file in place at once, as with a file of other names or another user's: the second
// commits just as the first begins to write the file, and waits for it, so that the file holds all of one save and
// none of the other.
TEST_F(FilesOfOthers, TwoSavesInPlaceOfOneFileNeverMix) {
    const QString shared = makeFolder("group", 0, writer.sharedGroup(), 02775);
    const QString path = makeFile(shared + "/data.csv", 0, writer.sharedGroup(), 0664);
    ASSERT_EQ(::link(name(path).constData(), name(shared + "/other.csv").constData()), 0);
    // Beyond what is kept in memory, so that each is written in blocks.
    const QByteArray longer(64 << 20, 'a'), shorter(16 << 20, 'b');
    for (int round = 0; round < 10; ++round) {
        ASSERT_EQ(::truncate(name(path).constData(), 0), 0); // so that the second has little old content to keep
        int ready[2], go[2];
        ASSERT_TRUE(::pipe(ready) == 0 && ::pipe(go) == 0);
        auto second = std::async(std::launch::async, [&] {
            return asWriter([&] {
                FileReplacement file(path);
                char start = 0;
                return file.open() && file.write(shorter) && ::write(ready[1], "r", 1) == 1 &&
                       ::read(go[0], &start, 1) == 1 && file.commit();
            });
        });
        pollfd prepared{.fd = ready[0], .events = POLLIN, .revents = 0};
        ASSERT_EQ(::poll(&prepared, 1, 30'000), 1);
        const int events = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(::inotify_add_watch(events, name(path).constData(), IN_MODIFY), 0);
        auto first = std::async(std::launch::async,
                                [&] { return inChildProcess([&] { return replaceFile(path, longer) ? 0 : 1; }); });
        pollfd modified{.fd = events, .events = POLLIN, .revents = 0};
        EXPECT_EQ(::poll(&modified, 1, 30'000), 1) << "the first save never wrote the file";
        EXPECT_EQ(::write(go[1], "g", 1), 1);
        EXPECT_EQ(first.get(), 0) << round;
        EXPECT_TRUE(second.get()) << round;
        for (const int end : {ready[0], ready[1], go[0], go[1], events})
            ::close(end);
        const QByteArray content = readFile(path).value_or(QByteArray());
        EXPECT_TRUE(content == longer || content == shorter)
            << round << ": " << content.count('a') << " bytes of one save, " << content.count('b') << " of the other";
    }
}

// Another user who takes the name of this user's folder in the temporary folder first sends it to the home folder,
// where the user's own folder "kept" does not stop the saves in place.
TEST_F(FilesOfOthers, PrivateFolderTakenByAnotherUserStopsNoSaveInPlace) {
    const QString temporary = makeFolder("tmp", 0, 0, 01777);
    const QString home = makeFolder("home", 0, 0, 0755);
    ASSERT_TRUE(QDir().mkdir(home + "/kept"));
    ASSERT_TRUE(writer.runs([&] { return QDir().mkdir(temporary + "/keldra-0"); }));
    const QString path = makeFile(folder.path("data.csv"), 0, 0, 0644);
    ASSERT_EQ(::link(name(path).constData(), name(folder.path("other.csv")).constData()), 0);
    EXPECT_EQ(inChildProcess([&] {
                  qunsetenv("KELDRA_LOCK_DIR");
                  qputenv("TMPDIR", name(temporary));
                  qputenv("HOME", name(home));
                  return replaceFile(path, "new") && !privateFolder().startsWith(temporary) ? 0 : 1;
              }),
              0);
    EXPECT_EQ(readFile(folder.path("other.csv")), "new");
}

// Killed while it copies the old content aside, a save in place has not yet touched the file, and the next start
// announces no copy; a copy that it announces is whole.
TEST_F(Files, KeptCopyIsAnnouncedOnlyOnceItIsWhole) {
    const QString path = folder.path("data.csv");
    const QByteArray old(64 << 20, 'o');
    folder.write("data.csv", old);
    ASSERT_EQ(::link(name(path).constData(), name(folder.path("other.csv")).constData()), 0);
    const QString kept = QDir(privateFolder()).filePath("kept");
    ASSERT_TRUE(QDir().mkpath(kept));
    ASSERT_EQ(::chmod(name(kept).constData(), 0700), 0);
    for (int kill = 0; kill < 6; ++kill) {
        // The file that names the saved file is written just before the copy, which has a name of its own while it
        // is written where the file system has no unnamed files.
        killedSaveInPlace(path, kept, IN_CLOSE_WRITE, kill % 2 == 0);
        for (const QString& cutOff : savesCutOff()) {
            const QString copy = cutOff.section(": ", 1);
            EXPECT_TRUE(readFile(copy) == old) << kill << ": " << cutOff.toStdString();
            QFile::remove(copy); // as the user would, once he has seen to it
            QFile::remove(copy.chopped(3) + "path");
        }
        EXPECT_TRUE(folder.read("other.csv") == old) << kill;
        // The next save that completes takes away what the killed one left.
        ASSERT_TRUE(replaceFile(path, old));
        EXPECT_THAT(entriesOf(kept), testing::IsEmpty()) << kill;
    }
}

} // namespace
} // namespace keldra::test

/*
 * Makes a temporary system user and runs work under its identity, to test how files behave between
 * users. Construction either fills in the user and group ids or leaves a reason in unavailable_,
 * which a test has to look at before it uses the object. Work runs in a child process, while
 * folders are prepared and results checked in the parent, which stays root. The destructor removes
 * the accounts that were made.
 */
#include "support/scratch_user.h"

#include "support/child_process.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace keldra::test {
namespace {

/// Answers what went wrong, or nothing.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit)
        return program + ": " + process.errorString();
    // The program's name makes the answer non-empty even if the program printed nothing, so a
    // failure is not taken for success.
    if (process.exitCode() != 0)
        return program + ": " + QString::fromLocal8Bit(process.readAll()).trimmed();
    return {};
}

} // namespace

ScratchUser::ScratchUser() {
    if (::geteuid() != 0)
        unavailable_ = "only root can make a second user for this test";
    else
        make();
}

ScratchUser::ScratchUser(Joining joining) {
    if (!joining.other.unavailable().isEmpty())
        unavailable_ = joining.other.unavailable();
    else
        make(&joining.other);
}

ScratchUser::~ScratchUser() {
    if (!name_.isEmpty()) {
        run("userdel", {name_});
        run("groupdel", {name_}); // where userdel keeps the user's own group
    }
    // Only the user that made the shared group has its name here; one that joined leaves the group
    // alone.
    if (!sharedName_.isEmpty())
        run("groupdel", {sharedName_});
}

// In process 4321 the first user is kt4321-1u with the shared group kt4321-1g. A second one that
// joins it is kt4321-2u, in the same shared group.
void ScratchUser::make(const ScratchUser* joined) {
    static int made = 0;
    const QString stem = "kt" + QString::number(::getpid()) + '-' + QString::number(++made);
    // Each name is kept as soon as it exists, so that the destructor removes it whatever fails later.
    const QString sharedName = joined ? joined->sharedName_ : stem + 'g';
    if (!joined) {
        unavailable_ = run("groupadd", {sharedName});
        if (!unavailable_.isEmpty())
            return;
        sharedName_ = sharedName;
    }
    unavailable_ = run("useradd", {"--no-create-home", "--user-group", "--groups", sharedName, "--shell",
                                   "/usr/sbin/nologin", stem + 'u'});
    if (!unavailable_.isEmpty())
        return;
    name_ = stem + 'u';
    const passwd* user = ::getpwnam(qPrintable(name_));
    const group* shared = ::getgrnam(qPrintable(sharedName));
    if (user == nullptr || shared == nullptr) {
        unavailable_ = "the new user " + name_ + " cannot be found";
        return;
    }
    // The ids are copied at once, because the records belong to the C library and a later lookup
    // may overwrite them.
    uid_ = user->pw_uid;
    ownGroup_ = user->pw_gid;
    sharedGroup_ = shared->gr_gid;
}

bool ScratchUser::runs(const std::function<bool()>& work) const {
    // A process that has given up root this way cannot take it back, hence the child. False means
    // that the work failed or that the identity could not be changed.
    return inChildProcess([&] {
               // The user id goes last: without root the process could no longer change its
               // groups. The list replaces all the supplementary groups that root had.
               const gid_t groups[] = {sharedGroup_};
               if (::setgroups(1, groups) != 0 || ::setgid(ownGroup_) != 0 || ::setuid(uid_) != 0)
                   return 2;
               // Another user has lock files of its own, and cannot open those of this one.
               qunsetenv("KELDRA_LOCK_DIR");
               return work() ? 0 : 1;
           }) == 0;
}

void ScratchUser::inEachSharedFolder(const QString& folder, const std::function<void(const char*)>& check) const {
    struct Kind {
        const char* name;
        mode_t mode;
        gid_t group;
    };
    const QByteArray path = QFile::encodeName(folder);
    // In the sticky folder everybody may create files, but only a file's owner, the folder's owner
    // or root may remove them. In the group folder the members of the shared group may write, and
    // new files take over that group.
    for (const Kind& kind : {Kind{"sticky", 01777, 0}, Kind{"group", 02775, sharedGroup_}}) {
        ASSERT_EQ(::chown(path.constData(), 0, kind.group), 0) << kind.name;
        ASSERT_EQ(::chmod(path.constData(), kind.mode), 0) << kind.name;
        check(kind.name);
    }
}

// Calls write four times, for two kinds of folder and two link targets, one existing and one
// missing. Afterwards root's file must be unchanged and the missing one must not have been
// created.
void ScratchUser::linksToRootsFiles(const QString& folder, const QString& name, const QByteArray& rootsContent,
                                    const std::function<void(const char*)>& write) const {
    const QTemporaryDir roots;
    const QString rootsFile = roots.filePath("root-only");
    ASSERT_TRUE(replaceFile(rootsFile, rootsContent));
    ASSERT_EQ(::chmod(QFile::encodeName(rootsFile).constData(), 0600), 0);
    const QString link = QDir(folder).filePath(name);
    inEachSharedFolder(folder, [&](const char* kind) {
        for (const QString& target : {rootsFile, roots.filePath("missing")}) {
            ASSERT_TRUE(runs([&] { return QFile::link(target, link); })) << kind;
            write(kind);
            // Clears the name for the next target. This removes the link itself, or an ordinary
            // file that write put in its place, but not the target.
            ASSERT_TRUE(QFile::remove(link)) << kind;
        }
    });
    EXPECT_EQ(readFile(rootsFile), rootsContent);
    EXPECT_FALSE(QFileInfo::exists(roots.filePath("missing")));
}

} // namespace keldra::test

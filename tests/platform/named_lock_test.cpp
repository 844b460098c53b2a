/*
 * Tests the file-based NamedLock against real competitors made with fork, and checks how it times
 * out, reports waiters, nests and picks its folder. The children answer through a stop, an exit
 * status or a pipe, because a failed expectation in a forked child would not reach the parent's
 * test result. KELDRA_LOCK_DIR names the folder of the lock file.
 */
#include "platform/named_lock.h"

#include "support/program_test.h"

#include <QDir>
#include <QScopeGuard>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace keldra::test {
namespace {

using Result = NamedLock::Result;

using NamedLocks = ProgramTest;

/// The lock file under another path gets a descriptor of its own, which competes as that of another process would.
bool isFreeForOthers() {
    // Each call appends once more, so a second call in the same test uses yet another spelling of
    // the same folder.
    qputenv("KELDRA_LOCK_DIR", qgetenv("KELDRA_LOCK_DIR") + "/.");
    return NamedLock("db").acquire(0ms) == Result::Acquired;
}

TEST_F(NamedLocks, KeepOtherProcessesOutUntilTheHolderIsKilled) {
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    // The child stops itself only once it holds the lock, so the stop also tells the parent that
    // the lock is taken. If acquire fails, the child exits and the WIFSTOPPED check ends the test.
    if (holder == 0) {
        NamedLock lock("db");
        if (lock.acquire(0ms) == Result::Acquired)
            raise(SIGSTOP);
        _exit(1);
    }
    int status = 0;
    // WUNTRACED is needed because a stopped child has not exited, and a plain waitpid would go on
    // waiting.
    waitpid(holder, &status, WUNTRACED);
    ASSERT_TRUE(WIFSTOPPED(status));

    NamedLock lock("db");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(lock.acquire(50ms), Result::TimedOut);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
    EXPECT_EQ(NamedLock("other").acquire(0ms), Result::Acquired);

    // SIGKILL ends even a stopped process and runs none of its destructors, so only the system's
    // closing of its descriptors can free the lock. The 60 s are just an upper limit.
    kill(holder, SIGKILL);
    EXPECT_EQ(lock.acquire(60s), Result::Acquired);
    waitpid(holder, nullptr, 0);
}

TEST_F(NamedLocks, AProcessThatWaitsForTheLockSaysSoUntilItHasItOrGivesUp) {
    NamedLock lock("db");
    ASSERT_EQ(lock.acquire(0ms), Result::Acquired);
    EXPECT_FALSE(lock.othersWaiting());
    const pid_t waiter = fork();
    ASSERT_GE(waiter, 0);
    if (waiter == 0) {
        qputenv("KELDRA_LOCK_DIR", qgetenv("KELDRA_LOCK_DIR") + "/."); // a descriptor of its own, as in a new process
        NamedLock theirs("db");
        const bool got = theirs.acquire(10s) == Result::Acquired;
        // Exit status 0 needs the long wait to succeed and then two more acquires on the same
        // object, one without and one with a time limit.
        _exit(got && theirs.acquire(0ms) == Result::Acquired && theirs.acquire(50ms) == Result::Acquired ? 0 : 1);
    }
    const auto since = std::chrono::steady_clock::now();
    // The poll gives up after 5 s, well within the waiter's 10 s, so the waiter cannot have timed
    // out first.
    while (!lock.othersWaiting() && std::chrono::steady_clock::now() - since < 5s)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(lock.othersWaiting());
    lock.release();
    int status = 0;
    waitpid(waiter, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(lock.othersWaiting());

    // One that gives up says so no longer either.
    ASSERT_EQ(lock.acquire(0ms), Result::Acquired);
    const pid_t quitter = fork();
    ASSERT_GE(quitter, 0);
    if (quitter == 0) {
        qputenv("KELDRA_LOCK_DIR", qgetenv("KELDRA_LOCK_DIR") + "/.");
        _exit(NamedLock("db").acquire(100ms) == Result::TimedOut ? 0 : 1);
    }
    waitpid(quitter, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(lock.othersWaiting());
}

TEST_F(NamedLocks, AProgramThatTheHolderStartedDoesNotKeepItAfterTheHolderCrashed) {
    // The viewer is a grandchild of the test, so its process id has to come back through this
    // pipe.
    int viewerPid[2];
    ASSERT_EQ(pipe(viewerPid), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        NamedLock lock("db");
        if (lock.acquire(0ms) != Result::Acquired)
            _exit(1);
        // Until the viewer has replaced itself with the program, it still holds the copy that fork gave it;
        // the end of this pipe that closes on exec says when that is over.
        int started[2];
        if (pipe2(started, O_CLOEXEC) != 0)
            _exit(1);
        const pid_t viewer = fork();
        if (viewer == 0) {
            execlp("sleep", "sleep", "60", nullptr);
            _exit(1);
        }
        // The read below returns 0 only when no write end is left open. Without this close the
        // holder's own end would keep it waiting.
        close(started[1]);
        char none = 0;
        const bool execed = viewer > 0 && read(started[0], &none, 1) == 0;
        const bool told = write(viewerPid[1], &viewer, sizeof viewer) == sizeof viewer;
        _exit(execed && told ? 0 : 1); // without releasing, as a crash would
    }
    pid_t viewer = 0;
    ASSERT_EQ(read(viewerPid[0], &viewer, sizeof viewer), static_cast<ssize_t>(sizeof viewer));
    const auto endViewer = qScopeGuard([viewer] { kill(viewer, SIGKILL); });
    int status = 0;
    waitpid(holder, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The sleep program is still running here, so the lock is free only if that program kept no
    // copy of its descriptor.
    EXPECT_EQ(NamedLock("db").acquire(0ms), Result::Acquired);
}

TEST_F(NamedLocks, AreReentrantAndFreeAfterTheLastRelease) {
    NamedLock lock("db");
    ASSERT_EQ(lock.acquire(0ms), Result::Acquired);
    {
        NamedLock second("db");
        // A release without an acquire must not take away the hold of the other object.
        second.release();
        EXPECT_EQ(second.acquire(0ms), Result::Acquired);
        const NamedLock::Guard guard(lock, 0ms);
        EXPECT_EQ(guard.result(), Result::Acquired);
    }
    // The holds of second and guard ended with the block, but the first acquire of lock still
    // counts.
    EXPECT_FALSE(isFreeForOthers());
    lock.release();
    EXPECT_TRUE(isFreeForOthers());
}

TEST_F(NamedLocks, FailWhenTheirFileCannotBeMade) {
    folder.write("file", "");
    // The folder is a plain file, so no lock file can be made in it. The result must be Failed,
    // not TimedOut.
    qputenv("KELDRA_LOCK_DIR", folder.path("file").toLocal8Bit());
    EXPECT_EQ(NamedLock("db").acquire(60s), Result::Failed);
}

TEST_F(NamedLocks, AvoidAFolderThatSomeoneElseCouldHavePlanted) {
    const QByteArray temp = qgetenv("TMPDIR"), home = qgetenv("HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("TMPDIR", temp);
        qputenv("HOME", home);
    });
    const QDir here(folder.path("."));
    ASSERT_TRUE(here.mkdir("home") && here.mkdir("planted"));
    // The link has the name "keldra-" plus the effective user id and leads to the planted folder.
    // A lock that followed it would leave its file there, which the last check would find even if
    // hidden.
    ASSERT_TRUE(QFile::link(folder.path("planted"), folder.path("keldra-" + QString::number(geteuid()))));
    qunsetenv("KELDRA_LOCK_DIR");
    qputenv("TMPDIR", here.path().toLocal8Bit());
    qputenv("HOME", folder.path("home").toLocal8Bit());

    EXPECT_EQ(NamedLock("db").acquire(0ms), Result::Acquired);
    EXPECT_TRUE(QDir(folder.path("planted")).isEmpty(QDir::Files | QDir::Hidden));
}

} // namespace
} // namespace keldra::test

/*
 * Sets up LAN mode's database server with `scripts/lan-server` and checks what a start leaves
 * behind: the settings with their password, owner and permissions, the exit code and error text,
 * and whether the program then connects. The first tests go through LanServer, loadSettings and
 * TRM_Open_Files; the later ones run the script as a process, with KELDRA_HOME naming the
 * settings' folder. Where two users matter, a ScratchUser places files or links that root's start
 * then meets, and the test is skipped if there is no such user. Tests that change the program
 * folder's owner or mode put it back at their end.
 */
#include "model/engine_test.h"

#include "platform/files.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "support/scratch_user.h"
#include "support/source_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <grp.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace keldra::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Not;

/// The server of LAN mode as `scripts/lan-server start` sets it up for someone who gives it no account.
class LanSetUp : public ProgramTest {
protected:
    // Runs before the test's body, so TRM_Open_Files finds LAN mode switched on. A test emplaces
    // `server` itself, or leaves it empty if it brings its own.
    LanSetUp() {
        TRM_Init_Database();
        TRM_Descriptor.LanMode = true;
    }
    // The body of a destructor runs before the members are destroyed, so the connection is closed
    // while `server` still exists, even if an ASSERT ended the test early.
    ~LanSetUp() override { TRM_Close_Files(); }

    /// Made for the name of the test's servers, but by nobody that they trust.
    QString anotherCertificate() const {
        const QString path = folder.path("other.crt");
        // EXPECT and not ASSERT, since ASSERT returns without a value and so cannot stand in a
        // function that returns one.
        EXPECT_EQ(QProcess::execute("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt",
                                                "ec_paramgen_curve:prime256v1", "-nodes", "-days", "1", "-subj",
                                                "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1",
                                                "-keyout", folder.path("other.key"), "-out", path}),
                  0);
        return path;
    }

    // Optional, so that a test can write keldra.conf before the server is set up, or drop the
    // server and set up a second one.
    std::optional<LanServer> server;
};

TEST_F(LanSetUp, MakesARandomPasswordWhichOnlyItsOwnerCanReadAndTheProgramConnectsOverTls) {
    // The password's key differs in case and spacing from the usual form and must still be found;
    // the other key, the line ends and the section after it must survive the rewriting.
    folder.write("keldra.conf", "ScrambleKey=0x55\r\ndatabasepassword = QERN\r\n[Other]\r\nDatabaseHost=kept\r\n");
    server.emplace(LanServer::Account::AsTheScriptMakesIt);
    const QString written = folder.read("keldra.conf");
    // The `\r` ties the search to the end of a line, where the old password stood.
    EXPECT_THAT(written, AllOf(HasText("ScrambleKey=0x55\r\n"), HasText("[Other]\r\nDatabaseHost=kept\r\n"),
                               Not(HasText("QERN\r"))));
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_FALSE(QFile::permissions(folder.path("keldra.conf")) & others);

    // The program reads the file that the script wrote, so both must agree on the names and the
    // form of the settings.
    loadSettings();
    EXPECT_EQ(settings().scrambleKey, 0x55);
    EXPECT_NE(settings().databasePassword, "QERN");
    EXPECT_GE(settings().databasePassword.size(), 32);
    EXPECT_EQ(settings().databaseTls, ServerTls::Verified);
    EXPECT_EQ(settings().databaseCertificate, server->certificate());
    ASSERT_EQ(TRM_Open_Files(), StoreResult::Done);
    // The query lists the encryption of the connections under ProgramName. A lone `true` therefore
    // means one connection, encrypted; two would read `true,true`, and one in clear text `false`.
    EXPECT_EQ(SecondConnection(DataFile::Station)
                  .run("SELECT string_agg(ssl::text, ',') FROM pg_stat_ssl JOIN pg_stat_activity USING (pid) "
                       "WHERE application_name = '" +
                       ProgramName + "'"),
              "true");
}

TEST_F(LanSetUp, AServerWhoseCertificateIsNotTheOneNamedIsRefused) {
    server.emplace(LanServer::Account::AsTheScriptMakesIt);
    loadSettings();
    // Changes the setting in memory; keldra.conf goes on naming the server's own certificate.
    settings().databaseCertificate = anotherCertificate();
    EXPECT_EQ(TRM_Open_Files(), StoreResult::Failed);
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("Unable to connect")));

    settings().databaseTls = ServerTls::Required; // any certificate will do
    // The setting still names the other certificate, so success shows that Required does not
    // compare the server's with it.
    EXPECT_EQ(TRM_Open_Files(), StoreResult::Done);
    TRM_Close_Files();

    settings().databaseTls = ServerTls::Verified;
    // An apostrophe and blanks would break a connection string that took the path unquoted.
    settings().databaseCertificate = folder.path("it's a folder/server.crt");
    ASSERT_TRUE(QDir().mkdir(folder.path("it's a folder")));
    ASSERT_TRUE(QFile::copy(server->certificate(), settings().databaseCertificate));
    EXPECT_EQ(TRM_Open_Files(), StoreResult::Done);
}

TEST_F(LanSetUp, SettingsWrittenByRootBelongToTheOwnerOfTheirFolder) {
    const ScratchUser owner;
    // The text gives the reason why there is no scratch user, and is empty if there is one.
    if (!owner.unavailable().isEmpty())
        GTEST_SKIP() << owner.unavailable().toStdString();
    const QString path = folder.path("keldra.conf");
    // Giving a file to another user takes root's rights.
    const auto ownedBy = [&](const QString& file) {
        return chown(qPrintable(file), owner.uid(), owner.ownGroup()) == 0;
    };
    const auto expectTheOwners = [&](const char* whose) {
        // Made anew at each call, because a QFileInfo keeps what it has once read about a file.
        const QFileInfo written(path);
        EXPECT_EQ(written.ownerId(), owner.uid()) << whose;
        EXPECT_EQ(written.groupId(), owner.ownGroup()) << whose;
    };

    // First round: the file exists and is its owner's, and rewriting it must leave it his.
    folder.write("keldra.conf", "ScrambleKey=0x55\n");
    ASSERT_TRUE(ownedBy(path) && ownedBy(ProgramFolder()));
    server.emplace(LanServer::Account::AsTheScriptMakesIt);
    expectTheOwners("the file's");
    EXPECT_THAT(QString(folder.read("keldra.conf")), HasText("ScrambleKey=0x55\n"));

    // Second round: with the file gone, the start has to make it and can learn the owner from the
    // folder alone.
    server.reset();
    ASSERT_TRUE(QFile::remove(path));
    server.emplace(LanServer::Account::AsTheScriptMakesIt);
    expectTheOwners("the folder's");
    EXPECT_EQ(chown(qPrintable(ProgramFolder()), getuid(), getgid()), 0);
}

TEST_F(LanSetUp, AServerThatStillHasThePublishedPasswordGetsARandomOneAtItsNextStart) {
    server.emplace(LanServer::Account::Published);
    EXPECT_FALSE(QFileInfo::exists(folder.path("keldra.conf")));
    // Without this the later checks would prove nothing: the account must let the published
    // password in before the restart.
    ASSERT_EQ(settings().databasePassword, "QERN");
    ASSERT_EQ(TRM_Open_Files(), StoreResult::Done);
    TRM_Close_Files();

    // The password is replaced at a start, so the server has to go down and up once. The settings
    // in memory are still the old ones until loadSettings reads the file again.
    server->stop();
    server->start();
    loadSettings();
    EXPECT_NE(settings().databasePassword, "QERN");
    EXPECT_EQ(settings().databaseTls, ServerTls::Verified);
    EXPECT_EQ(TRM_Open_Files(), StoreResult::Done);
    TRM_Close_Files();
    // With the old password back in memory the connection must fail: the account itself was
    // changed, not just the file.
    settings().databasePassword = "QERN";
    EXPECT_EQ(TRM_Open_Files(), StoreResult::Failed);
    // Takes the message of the refused connection, whose text does not matter here.
    user.takeMessages();
}

// Nothing may connect, not even to learn that no server listens: a stand-in that asks for the password in clear text
// would get it under `offered`.
TEST_F(LanSetUp, AnUnusableTlsSettingDeadlineOrCertificateConnectsToNothing) {
    // Given no port, listen() takes a free one, which serverPort() then tells.
    QTcpServer standIn;
    ASSERT_TRUE(standIn.listen(QHostAddress::LocalHost));
    // A folder under the certificate's name: the path exists, but holds no certificate that could
    // be read.
    ASSERT_TRUE(QDir().mkdir(folder.path("certificate")));
    struct Case {
        QByteArray lines;
        // What the message has to quote. The blank after a deadline marks the end of the value, so
        // `DatabaseDeadline=0 ` does not match a message about `0x10`.
        QString named;
    };
    const QString missing = folder.path("missing.crt");
    // A misspelt word, text after the value, a missing certificate and a folder in its place; then
    // deadlines that are zero, negative, too large, no number, fractional, empty or hexadecimal.
    for (const Case& shape :
         {Case{"DatabaseTls=verifed", "DatabaseTls=verifed"},
          Case{"DatabaseTls=verified # checked", "DatabaseTls=verified # checked"},
          Case{"DatabaseTls=verified\nDatabaseCertificate=" + missing.toUtf8(), "DatabaseCertificate=" + missing},
          Case{"DatabaseTls=verified\nDatabaseCertificate=" + folder.path("certificate").toUtf8(),
               "DatabaseCertificate=" + folder.path("certificate")},
          Case{"DatabaseDeadline=0", "DatabaseDeadline=0 "}, Case{"DatabaseDeadline=-1", "DatabaseDeadline=-1 "},
          Case{"DatabaseDeadline=999999", "DatabaseDeadline=999999 "},
          Case{"DatabaseDeadline=abc", "DatabaseDeadline=abc "}, Case{"DatabaseDeadline=2.5", "DatabaseDeadline=2.5 "},
          Case{"DatabaseDeadline=", "DatabaseDeadline= "}, Case{"DatabaseDeadline=0x10", "DatabaseDeadline=0x10 "}}) {
        folder.write("keldra.conf", "DatabaseHost=127.0.0.1\nDatabasePort=" + QByteArray::number(standIn.serverPort()) +
                                        '\n' + shape.lines + '\n');
        loadSettings();
        EXPECT_EQ(TRM_Open_Files(), StoreResult::Failed) << shape.lines.toStdString();
        EXPECT_THAT(user.takeMessages(), ElementsAre(HasText(shape.named))) << shape.lines.toStdString();
        // No waiting is needed: TRM_Open_Files has returned, and the system would already have
        // queued a connection made meanwhile.
        EXPECT_FALSE(standIn.waitForNewConnection(0)) << shape.lines.toStdString();
    }
}

// The upper bound is excluded, so the ports run from 10000 to 31999, below those that Linux by
// default hands out to outgoing connections.
int randomPort() {
    return QRandomGenerator::system()->bounded(10'000, 32'000);
}

struct ScriptRun {
    // Stays -1 when the script did not start, did not end in time or crashed.
    int exitCode = -1;
    QString errors;
};

/// Runs the script with the settings in `home` (as root, where the tests run as root), and without an account of the
/// environment's, unless a password is given.
ScriptRun runTheScript(const QStringList& arguments, const QString& home, const QString& password = {}) {
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An account in the tester's own environment would otherwise reach the script and change what
    // it sets up.
    for (const char* name : {"KELDRA_DATABASE_NAME", "KELDRA_DATABASE_ACCOUNT", "KELDRA_DATABASE_PASSWORD"})
        environment.remove(name);
    environment.insert("KELDRA_HOME", home);
    if (!password.isEmpty())
        environment.insert("KELDRA_DATABASE_PASSWORD", password);
    script.setProcessEnvironment(environment);
    script.start(sourceFile("scripts/lan-server"), arguments);
    // On a timeout the script is still running; the destructor of QProcess kills it.
    if (!script.waitForFinished(150'000) || script.exitStatus() != QProcess::NormalExit)
        return {};
    const QString errors = QString::fromLocal8Bit(script.readAllStandardError());
    // The output was captured for the caller, so it is passed on to make it appear in the test's
    // log as well.
    std::fputs(qPrintable(errors), stderr);
    return {script.exitCode(), errors};
}

bool serverRuns(const QString& dataFolder) {
    // Any code but 0 counts as not running, and so does the -1 of a script that did not finish.
    return runTheScript({"status", "--folder", dataFolder}, ProgramFolder()).exitCode == 0;
}

/// Starts and stops the server with the settings in the program folder, or in `home`, and answers the start's exit
/// code.
int startAsTheScriptDoes(const QString& dataFolder, const QString& home = ProgramFolder()) {
    const ScriptRun start =
        runTheScript({"start", "--folder", dataFolder, "--port", QString::number(randomPort())}, home);
    // Stops after a failed start too, so that no server is left running on the test's data folder;
    // the answer is the start's code, whatever becomes of the stop.
    runTheScript({"stop", "--folder", dataFolder}, home);
    return start.exitCode;
}

/// A server set up as before the script made passwords: its account lets in the published password.
struct PublishedServer {
    PublishedServer() {
        // QTemporaryDir makes its folder with mode 0700, which would shut out the user postgres.
        EXPECT_EQ(chmod(qPrintable(folder.path()), 0755), 0); // which the server's user can reach
        // The password given in the environment becomes the account's. The server is then stopped,
        // so that a test's next start, without one, has a published password to retire.
        EXPECT_EQ(start(ProgramFolder(), "QERN").exitCode, 0);
        stop();
    }
    // Stops the server before `folder` is destroyed, which deletes the data under it.
    ~PublishedServer() { stop(); }

    ScriptRun start(const QString& home, const QString& password = {}) const {
        return runTheScript({"start", "--folder", data, "--port", QString::number(port)}, home, password);
    }
    void stop() const { runTheScript({"stop", "--folder", data}, ProgramFolder()); }
    /// Gives the stopped server's account the published password again, whichever it has now.
    bool publishAgain() const {
        // entryList sorts by name, so with folders 15 and 16 the last one is 16.
        const QString programs = "/usr/lib/postgresql/" +
                                 QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot).constLast() +
                                 "/bin/postgres";
        QStringList command = {programs, "--single", "-D", data + "/data", "postgres"};
        // postgres refuses to run as root, so root starts it through setpriv as the user postgres.
        if (geteuid() == 0)
            command = QStringList{"--reuid", "postgres", "--regid", "postgres", "--init-groups"} + command;
        QProcess server;
        // Without root, takeFirst() moves the program out of the list. start() takes the list by
        // reference and so sees the shortened one, in whichever order the arguments are evaluated.
        server.start(geteuid() == 0 ? "setpriv" : command.takeFirst(), command);
        server.write("ALTER ROLE \"QERN\" PASSWORD 'QERN'\n");
        // The end of its input is what makes single-user postgres quit.
        server.closeWriteChannel();
        return server.waitForFinished(30'000) && server.exitStatus() == QProcess::NormalExit && server.exitCode() == 0;
    }

    // Declared before `data`, whose path is derived from it: members are initialized in the order
    // of their declaration.
    QTemporaryDir folder;
    QString data = folder.filePath("server");
    // Chosen once, so that all starts of this server use the same port.
    int port = randomPort();
};

// A program folder of another user, who made keldra.conf a link to a file of root's, or to a name in root's folder.
TEST_F(LanSetUp, RootWritesNoFileThroughALinkThatTheOwnerOfTheFolderCouldNotWriteHimself) {
    const ScratchUser owner;
    if (!owner.unavailable().isEmpty())
        GTEST_SKIP() << owner.unavailable().toStdString();
    // The folder stays root's, but others can look into it, so the link's target can be reached.
    const QTemporaryDir roots;
    ASSERT_EQ(chmod(qPrintable(roots.path()), 0755), 0);
    const QString file = roots.filePath("settings");
    ASSERT_TRUE(replaceFile(file, "kept\n"));
    ASSERT_EQ(chmod(qPrintable(file), 0644), 0);
    // An extended attribute would be lost if the file were replaced by a new one with the same
    // text. Some file systems take none, so it is checked later only if it could be set; 4 is the
    // length of `root`.
    const bool annotated = setxattr(qPrintable(file), "user.origin", "root", 4, 0) == 0;
    ASSERT_EQ(chown(qPrintable(ProgramFolder()), owner.uid(), owner.ownGroup()), 0);
    const QString link = folder.path("keldra.conf");

    // One target exists and would be overwritten; the other does not, and writing through the
    // dangling link would create it.
    for (const QString& target : {file, roots.filePath("made")}) {
        // Made as the other user, so that the link is his and not root's.
        ASSERT_TRUE(owner.runs([&] { return QFile::link(target, link); }));
        const QTemporaryDir data; // which the server's user can reach
        ASSERT_EQ(chmod(qPrintable(data.path()), 0755), 0);
        EXPECT_NE(startAsTheScriptDoes(data.filePath("server")), 0) << target.toStdString();
        // The link must still be there: the start may neither follow it nor put a file in its
        // place.
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        ASSERT_TRUE(QFile::remove(link));
    }
    EXPECT_EQ(readFile(file), "kept\n");
    struct stat status {};
    ASSERT_EQ(stat(qPrintable(file), &status), 0);
    // The mask drops the bits for the kind of file and keeps the permissions with setuid, setgid
    // and sticky.
    EXPECT_EQ(status.st_mode & 07777, 0644U);
    EXPECT_EQ(status.st_uid, 0U);
    if (annotated) {
        // With a size of 0, getxattr copies nothing and answers the length of the value.
        EXPECT_EQ(getxattr(qPrintable(file), "user.origin", nullptr, 0), 4);
    }
    EXPECT_FALSE(QFileInfo::exists(roots.filePath("made")));
    EXPECT_EQ(chown(qPrintable(ProgramFolder()), getuid(), getgid()), 0);
}

// A folder of root's that others may write, where another user made keldra.conf, or a folder on the way to it, a link.
TEST_F(LanSetUp, RootWritesNoFileThroughAnotherUsersLinkInAFolderThatOthersMayWrite) {
    const ScratchUser other;
    if (!other.unavailable().isEmpty())
        GTEST_SKIP() << other.unavailable().toStdString();
    const QTemporaryDir roots;
    ASSERT_EQ(chmod(qPrintable(roots.path()), 0755), 0);
    ASSERT_TRUE(QDir(roots.path()).mkdir("sub"));
    const QString file = roots.filePath("settings");
    ASSERT_TRUE(replaceFile(file, "kept\n"));
    ASSERT_EQ(chmod(qPrintable(file), 0644), 0);
    struct stat before {};
    ASSERT_EQ(stat(qPrintable(ProgramFolder()), &before), 0);
    // As in /tmp, everyone may make names here, but the sticky bit keeps users from removing those
    // of others.
    ASSERT_EQ(chmod(qPrintable(ProgramFolder()), 01777), 0);
    // `home` is the settings' folder given to the script. In the last case it leads through the
    // link: `on the way/sub` is root's `sub`, where keldra.conf would then appear.
    struct Case {
        QString link, target, home;
    };
    for (const Case& shape : {Case{folder.path("keldra.conf"), file, ProgramFolder()},
                              Case{folder.path("keldra.conf"), roots.filePath("made"), ProgramFolder()},
                              Case{folder.path("on the way"), roots.path(), folder.path("on the way/sub")}}) {
        ASSERT_TRUE(other.runs([&] { return QFile::link(shape.target, shape.link); }));
        const QTemporaryDir data; // which the server's user can reach
        ASSERT_EQ(chmod(qPrintable(data.path()), 0755), 0);
        EXPECT_NE(startAsTheScriptDoes(data.filePath("server"), shape.home), 0) << shape.target.toStdString();
        // Removes the link itself, not what it leads to.
        ASSERT_TRUE(QFile::remove(shape.link));
    }
    EXPECT_EQ(readFile(file), "kept\n");
    struct stat status {};
    ASSERT_EQ(stat(qPrintable(file), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644U);
    EXPECT_FALSE(QFileInfo::exists(roots.filePath("made")));
    EXPECT_FALSE(QFileInfo::exists(roots.filePath("sub/keldra.conf")));
    EXPECT_EQ(chmod(qPrintable(ProgramFolder()), before.st_mode & 07777), 0);
}

/// Shared as a sticky folder that everyone may write, or as a folder of a group that the other user is in.
struct SharedFolder {
    mode_t mode;
    bool ofTheGroup;
};

std::string describe(const SharedFolder& shared) {
    // The mode in octal, so 02775 with the group gives `2775 of the group`.
    return QString::number(shared.mode, 8).toStdString() + (shared.ofTheGroup ? " of the group" : "");
}

// Root sees a file or folder, or none, and in between the other user puts his link there or takes it away, to root's
// file or folder or to one of his; the rounds go through the retirement of the published password, whose settings
// are written as the first start's are.
TEST_F(LanSetUp, RootWritesNoFileThroughALinkThatAnotherUserSwapsInAndOut) {
    const ScratchUser other;
    if (!other.unavailable().isEmpty())
        GTEST_SKIP() << other.unavailable().toStdString();
    const QTemporaryDir roots;
    ASSERT_EQ(chmod(qPrintable(roots.path()), 0755), 0);
    const QString file = roots.filePath("settings");
    ASSERT_TRUE(replaceFile(file, "kept\n"));
    // Readable by root alone, so that a change which opened the file to others would show at the
    // end.
    ASSERT_EQ(chmod(qPrintable(file), 0600), 0);
    const QTemporaryDir others; // where the settings would be his
    ASSERT_EQ(chown(qPrintable(others.path()), other.uid(), other.ownGroup()), 0);
    const PublishedServer server;
    struct stat before {};
    ASSERT_EQ(stat(qPrintable(ProgramFolder()), &before), 0);
    // Shared memory, because after fork() the parent would not see the child's counting in
    // ordinary memory.
    auto* swaps = static_cast<std::atomic<long>*>(
        mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(swaps, MAP_FAILED);
    // `link` is the name at which the link comes and goes, and `targets` are the two places it
    // leads to in turn. For the settings' own name `home` is the program folder; otherwise `home`
    // is itself the swapped name.
    struct Case {
        SharedFolder shared;
        QString home, link;
        QStringList targets;
    };
    const QString atTheName = folder.path("keldra.conf");
    const QString onTheWay = folder.path("exp");
    for (const Case& shape : {Case{{01777, false}, ProgramFolder(), atTheName, {file, roots.filePath("made")}},
                              Case{{02775, true}, ProgramFolder(), atTheName, {file, roots.filePath("made")}},
                              Case{{01777, false}, onTheWay, onTheWay, {roots.path(), roots.filePath("made")}},
                              Case{{02775, true}, onTheWay, onTheWay, {roots.path(), others.path()}}}) {
        const QString path = shape.home + "/keldra.conf";
        const std::string described = describe(shape.shared) + " " + QFileInfo(shape.link).fileName().toStdString();
        ASSERT_EQ(chown(qPrintable(ProgramFolder()), 0, shape.shared.ofTheGroup ? other.sharedGroup() : 0), 0);
        ASSERT_EQ(chmod(qPrintable(ProgramFolder()), shape.shared.mode), 0);
        // Set back before the fork, so that the count is this case's alone.
        swaps->store(0);
        const pid_t swapper = fork();
        ASSERT_GE(swapper, 0);
        if (swapper == 0) {
            // Groups go first and the user last: after setuid() the process would no longer have
            // the right to change its groups.
            const gid_t groups[] = {other.sharedGroup()};
            if (setgroups(1, groups) != 0 || setgid(other.ownGroup()) != 0 || setuid(other.uid()) != 0)
                _exit(1);
            // Encoded before the loop, which leaves it little but two system calls, so that the
            // link comes and goes as often as possible.
            const QByteArray targets[] = {QFile::encodeName(shape.targets[0]), QFile::encodeName(shape.targets[1])};
            const QByteArray link = QFile::encodeName(shape.link);
            // The turn alternates between 0 and 1. While root's file or folder has the name,
            // symlink() fails and the loop tries again; a swap counts once the link was both made
            // and removed. The loop ends when the parent kills the process.
            for (int turn = 0;; turn ^= 1) {
                if (symlink(targets[turn].constData(), link.constData()) == 0 && unlink(link.constData()) == 0)
                    ++*swaps;
            }
        }
        for (int round = 0; round < 20; ++round) {
            const ScriptRun start = server.start(shape.home);
            // The signal alone does not say when the child stands still. waitpid() with WUNTRACED
            // returns once it has stopped, so the checks below look at a folder that it no longer
            // changes.
            kill(swapper, SIGSTOP);
            waitpid(swapper, nullptr, WUNTRACED);
            EXPECT_TRUE(QDir(others.path()).isEmpty()) << described;
            // In the group's folder the other user may remove root's file at any time.
            const QFileInfo written(path);
            // isFile() follows links, so both the settings' name and the swapped name must also be
            // no links themselves.
            const bool aFileThere = written.isFile() && !written.isSymLink() && !QFileInfo(shape.link).isSymLink();
            // After a successful start in the sticky folder the file must be there, since the
            // other user cannot remove it. In the group's folder its absence proves nothing, so it
            // is examined only if present.
            if (start.exitCode == 0 && (aFileThere || !shape.shared.ofTheGroup)) {
                EXPECT_TRUE(aFileThere) << described;
                EXPECT_EQ(written.ownerId(), 0U) << described;
                EXPECT_FALSE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther)) << described;
                // The line end makes this compare the whole value, so a random password that
                // merely begins with the published one would pass.
                EXPECT_THAT(QString(readFile(path).value_or("")),
                            AllOf(HasText("DatabasePassword="), Not(HasText("DatabasePassword=QERN\n"))))
                    << described;
            } else if (start.exitCode != 0) {
                // A start that gave up must not leave the server running with the published
                // password.
                EXPECT_THAT(start.errors, HasText("the server is stopped")) << described;
                EXPECT_FALSE(serverRuns(server.data)) << described;
            }
            // The order matters: publishAgain() needs the stopped server, and the next round needs
            // the published password to retire.
            server.stop();
            EXPECT_TRUE(server.publishAgain());
            if (!QFileInfo(shape.link).isSymLink()) { // root's file or folder there would keep the link out
                // The file goes before its folder, because rmdir removes empty folders only.
                QFile::remove(path);
                QDir().rmdir(onTheWay);
            }
            kill(swapper, SIGCONT);
        }
        kill(swapper, SIGKILL);
        // Collects the killed child, which would otherwise remain as a zombie.
        waitpid(swapper, nullptr, 0);
        // With too few swaps the rounds would hardly have met a link; 200 over 20 rounds is ten a
        // round on average.
        EXPECT_GE(swaps->load(), 200) << described;
        QFile::remove(path);
        // The child may have been killed between making its link and removing it.
        QFile::remove(shape.link);
    }
    munmap(swaps, sizeof(std::atomic<long>));
    EXPECT_EQ(readFile(file), "kept\n");
    struct stat status {};
    ASSERT_EQ(stat(qPrintable(file), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600U);
    EXPECT_EQ(status.st_uid, 0U);
    // Hidden and System are listed too, so a temporary file or a dangling link left behind would
    // show.
    EXPECT_EQ(QDir(roots.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"settings"});
    EXPECT_EQ(chown(qPrintable(ProgramFolder()), before.st_uid, before.st_gid), 0);
    EXPECT_EQ(chmod(qPrintable(ProgramFolder()), before.st_mode & 07777), 0);
}

// He would log into the database with the password that root wrote for the folder's owner.
TEST_F(LanSetUp, RootRefusesASettingsFileThatBelongsToAnotherUserThanTheOwnerOfItsFolder) {
    const ScratchUser owner;
    // He joins `owner` so that he can write to the folder where it is given to the shared group.
    const ScratchUser other(ScratchUser::Joining{owner});
    if (!other.unavailable().isEmpty())
        GTEST_SKIP() << other.unavailable().toStdString();
    const QString path = folder.path("keldra.conf");
    struct stat before {};
    ASSERT_EQ(stat(qPrintable(ProgramFolder()), &before), 0);
    struct Case {
        SharedFolder shared;
        // 0 is root. Each kind of shared folder is tried with root and with the scratch user as
        // its owner.
        uid_t folderOwner;
    };
    for (const Case& shape : {Case{{01777, false}, 0}, Case{{02775, true}, 0}, Case{{02775, true}, owner.uid()},
                              Case{{01777, false}, owner.uid()}}) {
        const gid_t group = shape.shared.ofTheGroup ? owner.sharedGroup() : owner.ownGroup();
        ASSERT_EQ(chown(qPrintable(ProgramFolder()), shape.folderOwner, group), 0);
        ASSERT_EQ(chmod(qPrintable(ProgramFolder()), shape.shared.mode), 0);
        // The other user makes the file himself, so it is his although the folder is not.
        ASSERT_TRUE(other.runs([&] { return replaceFile(path, "ScrambleKey=0x55\n"); }));
        const QTemporaryDir data; // which the server's user can reach
        ASSERT_EQ(chmod(qPrintable(data.path()), 0755), 0);

        EXPECT_NE(startAsTheScriptDoes(data.filePath("server")), 0) << describe(shape.shared);
        // Refusing means leaving the file alone: neither its text nor its owner may change.
        EXPECT_EQ(readFile(path), "ScrambleKey=0x55\n") << describe(shape.shared);
        EXPECT_EQ(QFileInfo(path).ownerId(), other.uid()) << describe(shape.shared);
        ASSERT_TRUE(QFile::remove(path));
    }
    EXPECT_EQ(chown(qPrintable(ProgramFolder()), before.st_uid, before.st_gid), 0);
    EXPECT_EQ(chmod(qPrintable(ProgramFolder()), before.st_mode & 07777), 0);
}

// In a folder of root's that his group may write, the other user put his link to a folder of his on the way to the
// settings, or a folder of his own in place of root's: written there as his, they would give him the password.
TEST_F(LanSetUp, RootWritesNoSettingsIntoAFolderThatAnotherUserPutOnTheirWay) {
    const ScratchUser other;
    if (!other.unavailable().isEmpty())
        GTEST_SKIP() << other.unavailable().toStdString();
    const QTemporaryDir others;
    ASSERT_EQ(chown(qPrintable(others.path()), other.uid(), other.ownGroup()), 0);
    struct stat before {};
    ASSERT_EQ(stat(qPrintable(ProgramFolder()), &before), 0);
    ASSERT_EQ(chown(qPrintable(ProgramFolder()), 0, other.sharedGroup()), 0);
    ASSERT_EQ(chmod(qPrintable(ProgramFolder()), 02775), 0);
    const QString onTheWay = folder.path("exp");
    using Placing = bool (*)(const QString& onTheWay, const QString& his);
    // The pair's type is spelled out so that the lambdas, which capture nothing, turn into plain
    // function pointers. Making a folder needs no target, so the second one ignores it.
    for (const auto& [what, place] :
         {std::pair<const char*, Placing>{"his link",
                                          [](const QString&way, const QString&his) { return QFile::link(his, way); }},
          std::pair<const char*, Placing>{"his folder",
                                          [](const QString&way, const QString&) { return QDir().mkdir(way); }}}) {
        ASSERT_TRUE(other.runs([&] { return place(onTheWay, others.path()); })) << what;
        const QTemporaryDir data; // which the server's user can reach
        ASSERT_EQ(chmod(qPrintable(data.path()), 0755), 0);

        EXPECT_NE(startAsTheScriptDoes(data.filePath("server"), onTheWay), 0) << what;
        EXPECT_TRUE(QDir(others.path()).isEmpty()) << what;
        EXPECT_FALSE(QFileInfo::exists(onTheWay + "/keldra.conf")) << what;
        // remove() takes away the link and fails on a folder; rmdir() then removes that, but only
        // if it is empty.
        ASSERT_TRUE(QFile::remove(onTheWay) || QDir().rmdir(onTheWay)) << what;
    }
    EXPECT_EQ(chown(qPrintable(ProgramFolder()), before.st_uid, before.st_gid), 0);
    EXPECT_EQ(chmod(qPrintable(ProgramFolder()), before.st_mode & 07777), 0);
}

// The settings' folder is a file, or one that the owner for whom root writes may not write.
TEST_F(LanSetUp, AStartThatCannotRetireThePublishedPasswordStopsTheServerAndSaysSo) {
    const PublishedServer server;
    const ScratchUser owner;
    folder.write("a file", "");
    // `a file` is no folder, so not even root can make one beneath it.
    QStringList homes = {folder.path("a file/keldra")};
    if (owner.unavailable().isEmpty()) {
        ASSERT_TRUE(QDir().mkdir(folder.path("his")));
        ASSERT_EQ(chown(qPrintable(folder.path("his")), owner.uid(), owner.ownGroup()), 0);
        // Root could write here in spite of the mode. The start fails only if it writes with the
        // rights of the folder's owner.
        ASSERT_EQ(chmod(qPrintable(folder.path("his")), 0555), 0);
        homes << folder.path("his");
    }
    for (const QString& home : homes) {
        const ScriptRun start = server.start(home);
        EXPECT_NE(start.exitCode, 0) << home.toStdString();
        EXPECT_THAT(start.errors, AllOf(HasText("cannot write"), HasText("the server is stopped")))
            << home.toStdString();
        EXPECT_FALSE(serverRuns(server.data)) << home.toStdString();
    }
    // The failed starts must leave a server that can still be started, and this one retires the
    // password after all.
    const ScriptRun start = server.start(ProgramFolder());
    EXPECT_EQ(start.exitCode, 0);
    loadSettings();
    EXPECT_NE(settings().databasePassword, "QERN");
}

TEST_F(LanSetUp, RootGivesTheServerNoFolderThatAnotherUsersLinkLeadsTo) {
    const ScratchUser other;
    if (!other.unavailable().isEmpty())
        GTEST_SKIP() << other.unavailable().toStdString();
    const QTemporaryDir roots;
    const QTemporaryDir others;
    ASSERT_TRUE(QDir(roots.path()).mkdir("folder"));
    ASSERT_EQ(chmod(qPrintable(others.path()), 0755), 0);
    ASSERT_EQ(chown(qPrintable(others.path()), other.uid(), other.ownGroup()), 0);
    // The link has the name that is given as the data folder, and leads to an empty folder of
    // root's.
    const QString link = others.filePath("server");
    ASSERT_TRUE(other.runs([&] { return QFile::link(roots.filePath("folder"), link); }));

    EXPECT_NE(startAsTheScriptDoes(link), 0);
    // Neither handed to another user nor filled: setting up the data would have done both through
    // the link.
    EXPECT_EQ(QFileInfo(roots.filePath("folder")).ownerId(), 0U);
    EXPECT_TRUE(QDir(roots.filePath("folder")).isEmpty());
}

TEST(LanServerScript, ShowsHowToUseItWhenStartedByARelativeName) {
    QProcess script;
    // The name is taken relative to the root of the source tree, not sought in PATH.
    script.setWorkingDirectory(sourceFile("."));
    script.start("scripts/lan-server", {"--help"});
    ASSERT_TRUE(script.waitForFinished(10'000));
    EXPECT_EQ(script.exitCode(), 0);
    EXPECT_THAT(QString::fromUtf8(script.readAllStandardOutput()), HasText("lan-server start|stop|status"));
}

} // namespace
} // namespace keldra::test

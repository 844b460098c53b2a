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

#include <sys/stat.h>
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
    LanSetUp() {
        TRM_Init_Database();
        TRM_Descriptor.LanMode = true;
    }
    ~LanSetUp() override { TRM_Close_Files(); }

    /// Made for the name of the test's servers, but by nobody that they trust.
    QString anotherCertificate() const {
        const QString path = folder.path("other.crt");
        EXPECT_EQ(QProcess::execute("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt",
                                                "ec_paramgen_curve:prime256v1", "-nodes", "-days", "1", "-subj",
                                                "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1",
                                                "-keyout", folder.path("other.key"), "-out", path}),
                  0);
        return path;
    }

    std::optional<LanServer> server;
};

TEST_F(LanSetUp, MakesARandomPasswordWhichOnlyItsOwnerCanReadAndTheProgramConnectsOverTls) {
    folder.write("keldra.conf", "ScrambleKey=0x55\r\ndatabasepassword = QERN\r\n[Other]\r\nDatabaseHost=kept\r\n");
    server.emplace(LanServer::Account::AsTheScriptMakesIt);
    const QString written = folder.read("keldra.conf");
    EXPECT_THAT(written, AllOf(HasText("ScrambleKey=0x55\r\n"), HasText("[Other]\r\nDatabaseHost=kept\r\n"),
                               Not(HasText("QERN\r"))));
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_FALSE(QFile::permissions(folder.path("keldra.conf")) & others);

    loadSettings();
    EXPECT_EQ(settings().scrambleKey, 0x55);
    EXPECT_NE(settings().databasePassword, "QERN");
    EXPECT_GE(settings().databasePassword.size(), 32);
    EXPECT_EQ(settings().databaseTls, ServerTls::Verified);
    EXPECT_EQ(settings().databaseCertificate, server->certificate());
    ASSERT_EQ(TRM_Open_Files(), StoreResult::Done);
    EXPECT_EQ(SecondConnection(DataFile::Station)
                  .run("SELECT string_agg(ssl::text, ',') FROM pg_stat_ssl JOIN pg_stat_activity USING (pid) "
                       "WHERE application_name = '" +
                       ProgramName + "'"),
              "true");
}

TEST_F(LanSetUp, AServerWhoseCertificateIsNotTheOneNamedIsRefused) {
    server.emplace(LanServer::Account::AsTheScriptMakesIt);
    loadSettings();
    settings().databaseCertificate = anotherCertificate();
    EXPECT_EQ(TRM_Open_Files(), StoreResult::Failed);
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("Unable to connect")));

    settings().databaseTls = ServerTls::Required; // any certificate will do
    EXPECT_EQ(TRM_Open_Files(), StoreResult::Done);
    TRM_Close_Files();

    settings().databaseTls = ServerTls::Verified;
    settings().databaseCertificate = folder.path("it's a folder/server.crt");
    ASSERT_TRUE(QDir().mkdir(folder.path("it's a folder")));
    ASSERT_TRUE(QFile::copy(server->certificate(), settings().databaseCertificate));
    EXPECT_EQ(TRM_Open_Files(), StoreResult::Done);
}

TEST_F(LanSetUp, SettingsWrittenByRootBelongToTheOwnerOfTheFileOrElseOfItsFolder) {
    const ScratchUser owner;
    if (!owner.unavailable().isEmpty())
        GTEST_SKIP() << owner.unavailable().toStdString();
    const QString path = folder.path("keldra.conf");
    const auto ownedBy = [&](const QString& file) {
        return chown(qPrintable(file), owner.uid(), owner.ownGroup()) == 0;
    };
    const auto expectTheOwners = [&](const char* whose) {
        const QFileInfo written(path);
        EXPECT_EQ(written.ownerId(), owner.uid()) << whose;
        EXPECT_EQ(written.groupId(), owner.ownGroup()) << whose;
    };

    folder.write("keldra.conf", "ScrambleKey=0x55\n");
    ASSERT_TRUE(ownedBy(path));
    server.emplace(LanServer::Account::AsTheScriptMakesIt);
    expectTheOwners("the file's");

    server.reset();
    ASSERT_TRUE(QFile::remove(path) && ownedBy(ProgramFolder()));
    server.emplace(LanServer::Account::AsTheScriptMakesIt);
    expectTheOwners("the folder's");
    EXPECT_EQ(chown(qPrintable(ProgramFolder()), getuid(), getgid()), 0);
}

TEST_F(LanSetUp, AServerThatStillHasThePublishedPasswordGetsARandomOneAtItsNextStart) {
    server.emplace(LanServer::Account::Published);
    EXPECT_FALSE(QFileInfo::exists(folder.path("keldra.conf")));
    ASSERT_EQ(settings().databasePassword, "QERN");
    ASSERT_EQ(TRM_Open_Files(), StoreResult::Done);
    TRM_Close_Files();

    server->stop();
    server->start();
    loadSettings();
    EXPECT_NE(settings().databasePassword, "QERN");
    EXPECT_EQ(settings().databaseTls, ServerTls::Verified);
    EXPECT_EQ(TRM_Open_Files(), StoreResult::Done);
    TRM_Close_Files();
    settings().databasePassword = "QERN";
    EXPECT_EQ(TRM_Open_Files(), StoreResult::Failed);
    user.takeMessages();
}

// Nothing may connect, not even to learn that no server listens: a stand-in that asks for the password in clear text
// would get it under `offered`.
TEST_F(LanSetUp, AnUnusableTlsSettingDeadlineOrCertificateConnectsToNothing) {
    QTcpServer standIn;
    ASSERT_TRUE(standIn.listen(QHostAddress::LocalHost));
    ASSERT_TRUE(QDir().mkdir(folder.path("certificate")));
    struct Case {
        QByteArray lines;
        QString named;
    };
    const QString missing = folder.path("missing.crt");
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
        EXPECT_FALSE(standIn.waitForNewConnection(0)) << shape.lines.toStdString();
    }
}

/// Runs the script as root with the settings in the program folder, or in `home`, and answers its exit code.
int startAsTheScriptDoes(const QString& dataFolder, const QString& home = ProgramFolder()) {
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"KELDRA_DATABASE_NAME", "KELDRA_DATABASE_ACCOUNT", "KELDRA_DATABASE_PASSWORD"})
        environment.remove(name);
    environment.insert("KELDRA_HOME", home);
    script.setProcessEnvironment(environment);
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(sourceFile("scripts/lan-server"),
                 {"start", "--folder", dataFolder, "--port",
                  QString::number(QRandomGenerator::system()->bounded(10'000, 32'000))});
    if (!script.waitForFinished(150'000) || script.exitStatus() != QProcess::NormalExit)
        return -1;
    QProcess::execute(sourceFile("scripts/lan-server"), {"stop", "--folder", dataFolder});
    return script.exitCode();
}

// A program folder of another user, who made keldra.conf a link to a file of root's, or to a name in root's folder.
TEST_F(LanSetUp, RootWritesNoFileThroughALinkThatTheOwnerOfTheFolderCouldNotWriteHimself) {
    const ScratchUser owner;
    if (!owner.unavailable().isEmpty())
        GTEST_SKIP() << owner.unavailable().toStdString();
    const QTemporaryDir roots;
    ASSERT_EQ(chmod(qPrintable(roots.path()), 0755), 0);
    const QString file = roots.filePath("settings");
    ASSERT_TRUE(replaceFile(file, "kept\n"));
    ASSERT_EQ(chmod(qPrintable(file), 0644), 0);
    const bool annotated = setxattr(qPrintable(file), "user.origin", "root", 4, 0) == 0;
    ASSERT_EQ(chown(qPrintable(ProgramFolder()), owner.uid(), owner.ownGroup()), 0);
    const QString link = folder.path("keldra.conf");

    for (const QString& target : {file, roots.filePath("made")}) {
        ASSERT_TRUE(owner.runs([&] { return QFile::link(target, link); }));
        const QTemporaryDir data; // which the server's user can reach
        ASSERT_EQ(chmod(qPrintable(data.path()), 0755), 0);
        EXPECT_NE(startAsTheScriptDoes(data.filePath("server")), 0) << target.toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        ASSERT_TRUE(QFile::remove(link));
    }
    EXPECT_EQ(readFile(file), "kept\n");
    struct stat status {};
    ASSERT_EQ(stat(qPrintable(file), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644U);
    EXPECT_EQ(status.st_uid, 0U);
    if (annotated) {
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
    ASSERT_EQ(chmod(qPrintable(ProgramFolder()), 01777), 0);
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

TEST_F(LanSetUp, RootGivesTheServerNoFolderThatAnotherUsersLinkLeadsTo) {
    const ScratchUser other;
    if (!other.unavailable().isEmpty())
        GTEST_SKIP() << other.unavailable().toStdString();
    const QTemporaryDir roots;
    const QTemporaryDir others;
    ASSERT_TRUE(QDir(roots.path()).mkdir("folder"));
    ASSERT_EQ(chmod(qPrintable(others.path()), 0755), 0);
    ASSERT_EQ(chown(qPrintable(others.path()), other.uid(), other.ownGroup()), 0);
    const QString link = others.filePath("server");
    ASSERT_TRUE(other.runs([&] { return QFile::link(roots.filePath("folder"), link); }));

    EXPECT_NE(startAsTheScriptDoes(link), 0);
    EXPECT_EQ(QFileInfo(roots.filePath("folder")).ownerId(), 0U);
    EXPECT_TRUE(QDir(roots.filePath("folder")).isEmpty());
}

TEST(LanServerScript, ShowsHowToUseItWhenStartedByARelativeName) {
    QProcess script;
    script.setWorkingDirectory(sourceFile("."));
    script.start("scripts/lan-server", {"--help"});
    ASSERT_TRUE(script.waitForFinished(10'000));
    EXPECT_EQ(script.exitCode(), 0);
    EXPECT_THAT(QString::fromUtf8(script.readAllStandardOutput()), HasText("lan-server start|stop|status"));
}

} // namespace
} // namespace keldra::test

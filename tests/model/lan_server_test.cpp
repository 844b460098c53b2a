#include "model/engine_test.h"

#include "shell/program.h"
#include "shell/settings.h"
#include "support/scratch_user.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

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

} // namespace
} // namespace keldra::test

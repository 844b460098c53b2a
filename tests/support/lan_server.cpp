/*
 * Runs a database server for a test through a script, as a child process for each start and stop.
 * The constructor prepares the script's environment, tries ports until a start succeeds, and then
 * writes host and port into the global settings. Folder, port and environment stay with the
 * object, so a later start or stop reaches the same server.
 */
#include "support/lan_server.h"

#include "shell/program.h"
#include "shell/settings.h"
#include "support/source_tree.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace keldra::test {
namespace {

constexpr int scriptLimitMs = 150'000;
constexpr int portAttempts = 5;

/// Below the ports that the system hands out, so that no other test's socket takes it while the server is stopped.
int randomPort() {
    return QRandomGenerator::system()->bounded(10'000, 32'000);
}

QString randomPassword() {
    // In base 36 this is at most 13 digits and lower-case letters.
    return QString::number(QRandomGenerator::system()->generate64(), 36);
}

} // namespace

LanServer::LanServer(Account account) {
    // Left in, values from the surrounding shell would reach the script.
    for (const char* name : {"KELDRA_DATABASE_NAME", "KELDRA_DATABASE_ACCOUNT", "KELDRA_DATABASE_PASSWORD"})
        environment_.remove(name);
    if (account == Account::OfItsOwn) {
        settings().databasePassword = randomPassword();
        environment_.insert("KELDRA_DATABASE_PASSWORD", settings().databasePassword);
    } else {
        environment_.insert("KELDRA_HOME", ProgramFolder());
    }
    // Only the starts in this constructor are given the default password. It is removed again
    // below, so later starts run without it.
    if (account == Account::Published)
        environment_.insert("KELDRA_DATABASE_PASSWORD", Settings().databasePassword);
    bool started = false;
    for (int attempt = 0; attempt < portAttempts && !started; ++attempt) {
        port_ = randomPort();
        started = runScript("start");
        if (!started) { // the settings that the script wrote name that port
            QDir(folder_.path()).removeRecursively();
            QDir().mkpath(folder_.path());
        }
    }
    EXPECT_TRUE(started) << "The database server did not start";
    if (account == Account::Published)
        environment_.remove("KELDRA_DATABASE_PASSWORD");
    settings().databaseHost = "127.0.0.1";
    settings().databasePort = port_;
}

LanServer::~LanServer() {
    stop();
}

void LanServer::start() {
    EXPECT_TRUE(runScript("start"));
}

void LanServer::stop() {
    EXPECT_TRUE(runScript("stop"));
}

QString LanServer::certificate() const {
    return folder_.filePath("server.crt");
}

bool LanServer::runScript(const QString& action) {
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.setProcessEnvironment(environment_);
    script.start(sourceFile("scripts/lan-server"),
                 {action, "--folder", folder_.path(), "--port", QString::number(port_), "--until",
                  QString::number(QCoreApplication::applicationPid())});
    // A script that runs past the limit, crashes or exits with anything but 0 counts as failed.
    return script.waitForFinished(scriptLimitMs) && script.exitStatus() == QProcess::NormalExit &&
           script.exitCode() == 0;
}

} // namespace keldra::test

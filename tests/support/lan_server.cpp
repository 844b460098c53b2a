#include "support/lan_server.h"

#include "shell/settings.h"
#include "support/source_tree.h"

#include <QCoreApplication>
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

} // namespace

LanServer::LanServer() {
    bool started = false;
    for (int attempt = 0; attempt < portAttempts && !started; ++attempt) {
        port_ = randomPort();
        started = runScript("start");
    }
    EXPECT_TRUE(started) << "The database server did not start";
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

bool LanServer::runScript(const QString& action) {
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(sourceFile("scripts/lan-server"),
                 {action, "--folder", folder_.path(), "--port", QString::number(port_), "--until",
                  QString::number(QCoreApplication::applicationPid())});
    return script.waitForFinished(scriptLimitMs) && script.exitStatus() == QProcess::NormalExit &&
           script.exitCode() == 0;
}

} // namespace keldra::test

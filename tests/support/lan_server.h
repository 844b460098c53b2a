#pragma once

#include <QTemporaryDir>

namespace keldra::test {

/// A PostgreSQL server of the test's own on loopback, which the settings name while it lives. It does not outlive the
/// test's process, even if that is killed.
class LanServer {
public:
    LanServer();
    ~LanServer();

    void start();
    void stop();

private:
    bool runScript(const QString& action);

    QTemporaryDir folder_;
    int port_ = 0;
};

} // namespace keldra::test

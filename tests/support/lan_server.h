#pragma once

#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace keldra::test {

/// A PostgreSQL server of the test's own on loopback, which the settings name while it lives. It does not outlive the
/// test's process, even if that is killed.
class LanServer {
public:
    enum class Account {
        OfItsOwn,           ///< given to the script, and put into the settings
        AsTheScriptMakesIt, ///< written by the script into keldra.conf of the program folder, which nobody reads yet
        /// The program's default account and password, as servers were set up before the script made a password; the
        /// later starts are those of the script as it is, with the settings in the program folder.
        Published,
    };

    explicit LanServer(Account account = Account::OfItsOwn);
    ~LanServer();

    void start();
    void stop();
    /// The certificate that the script made for the server.
    QString certificate() const;

private:
    bool runScript(const QString& action);

    QTemporaryDir folder_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
    int port_ = 0;
};

} // namespace keldra::test

#pragma once

#include "platform/clock.h"
#include "platform/store/server_login.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>

namespace keldra {

/// What `keldra.conf` in the program folder can change; resources/keldra.conf.example explains every key.
struct Settings {
    QString defaultStationPassword = "Pendwiler";
    /// Empty: the extended mode cannot be switched on.
    QString extendedModeWord = "Qv_TaR";
    /// "¤" is on no usual keyboard, yet survives an edit field: a password field of zero bytes shows as eleven of them.
    std::uint8_t scrambleKey = 0xA4;
    /// The relay hub's host name, in upper case.
    QString DataRelay_Host = "DATARELAY.ORVANT.EXAMPLE";

    QString databaseHost = "localhost";
    int databasePort = 4645;
    QString databaseAccount = "QERN";
    QString databasePassword = "QERN";
    QString databaseName = "keldra";
    ServerTls databaseTls = ServerTls::Offered;
    QString databaseCertificate;
    /// The value of `DatabaseTls` when it names no mode: no weaker mode is taken in its place, and nothing connects.
    std::optional<QString> unusableDatabaseTls;
    /// How long an operation waits for the server before it is given up and the server reported as not answering.
    Milliseconds databaseDeadline = std::chrono::seconds(30);
    /// The value of `DatabaseDeadline` when it is no number of seconds that the program takes; nothing connects.
    std::optional<QString> unusableDatabaseDeadline;

    /// The devices that were assigned to port numbers, by the n of COMn.
    std::map<int, QString> serialPorts;
    /// The name of a further service adapter, whose ports are listed as service ports. Empty: there is none.
    QString serviceAdapterName;
    /// Folders that count as removable drives while they exist.
    QStringList removableFolders;

    bool operator==(const Settings&) const = default;
};

inline constexpr int HighestComPort = 256;

Settings& settings();
/// Reads `keldra.conf` into `settings()`. A key that is missing or has an unusable value keeps its default.
void loadSettings();

/// Why no connection to the database server may be tried with these settings, naming the setting and its value: an
/// unusable `DatabaseDeadline` or `DatabaseTls`, or a `DatabaseCertificate` that cannot be read where the certificate
/// is to be verified.
std::optional<QString> databaseSettingFault(const Settings& chosen);

/// Whether the host, trimmed and whatever its case, is `DataRelay_Host`. An empty one never is.
bool isDataRelayHost(const QString& host);

} // namespace keldra

/*
 * Reads keldra.conf into the one Settings object that the program shares through settings(). For
 * each key, parse() passes the text through a converter; a missing key or a converter without a
 * result leaves the default in place. Two database settings are stricter: their unusable text is
 * kept, and databaseSettingFault() turns it into the reason for refusing the connection. Until
 * loadSettings() has run, callers of settings() see the defaults.
 */
#include "shell/settings.h"

#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/text.h"
#include "shell/passwords.h"
#include "shell/program.h"

#include <QFile>

namespace keldra {
namespace {

using Text = std::optional<QString>;

// Accepts an empty value too, so "DatabasePassword=" replaces the default with an empty password,
// while filledText would keep the default.
Text anyText(const QString& value) {
    return value;
}

Text filledText(const QString& value) {
    return value.isEmpty() ? Text() : value;
}

Text hostInUpperCase(const QString& value) {
    return trimBlanks(value).toUpper();
}

// Refuses what the password field could not give back: more than 11 characters, or characters that
// are lost on the way to ANSI and back. Otherwise the password would be cut or altered without
// notice.
Text stationPassword(const QString& value) {
    return value.size() <= LongestStationPassword && fromAnsi(toAnsi(value)) == value ? value : Text();
}

// toInt gives 0 for empty, malformed or overflowing text, and the lower bound of 1 refuses that as
// well, so no success flag is needed. "0x1F" is read as 31, and "010" as ten, not as octal.
std::optional<int> numberUpTo(const QString& value, int highest) {
    const int number = value.toInt(nullptr, value.startsWith("0x", Qt::CaseInsensitive) ? 16 : 10);
    return number >= 1 && number <= highest ? std::optional(number) : std::nullopt;
}

std::optional<int> portNumber(const QString& value) {
    return numberUpTo(value, 0xFFFF);
}

// The lower bound of numberUpTo matters here too, as XOR with a key of 0 would leave the password
// in plain bytes.
std::optional<int> scrambleKey(const QString& value) {
    const auto key = numberUpTo(value, 0xFF);
    return key == ' ' ? std::nullopt : key; // the blanks that fill a password would become zero bytes
}

// Also put into the text of databaseSettingFault(), so the limit and its message stay in step.
constexpr int longestDeadline = 3600;

/// Whole seconds in decimal, as the example file writes them.
std::optional<Milliseconds> seconds(const QString& value) {
    bool whole = false;
    const int number = value.toInt(&whole, 10);
    // "90" gives 90000 ms, while "0", "3601" and "1.5" give nothing.
    return whole && number >= 1 && number <= longestDeadline ? std::optional<Milliseconds>(std::chrono::seconds(number))
                                                             : std::nullopt;
}

std::optional<ServerTls> serverTls(const QString& value) {
    static const std::pair<QString, ServerTls> names[] = {
        {"offered", ServerTls::Offered}, {"required", ServerTls::Required}, {"verified", ServerTls::Verified}};
    for (const auto& [name, tls] : names) {
        if (value.compare(name, Qt::CaseInsensitive) == 0)
            return tls;
    }
    return std::nullopt;
}

std::optional<QStringList> folderList(const QString& value) {
    QStringList folders;
    for (const QString& folder : value.split(u';'))
        folders << folder.trimmed();
    // Blank entries are empty after trimming, and Qt treats a null string as equal to an empty
    // one, so "/media/a; ;/media/b" leaves two folders.
    folders.removeAll(QString());
    return folders;
}

Settings parse(const IniFile& file) {
    const auto read = [&](const QString& key, auto& setting, auto convert) {
        // A missing key ends here without a warning; only a value that is present and unusable is
        // logged.
        const auto text = file.value("", key);
        if (!text)
            return;
        if (const auto value = convert(*text))
            setting = *value;
        else // The value may be a secret, so it stays out of the log.
            qWarning("keldra.conf: the value of %s is unusable, its default holds", qUtf8Printable(key));
    };
    // Where a default would be weaker than what was meant, the text is kept, and the connection refused with it.
    const auto readOrRefuse = [&](const QString& key, auto& setting, std::optional<QString>& unusable, auto convert) {
        const auto text = file.value("", key);
        if (!text)
            return;
        if (const auto value = convert(*text))
            setting = *value;
        else
            unusable = *text;
    };

    Settings result;
    read("DefaultStationPassword", result.defaultStationPassword, stationPassword);
    read("ExtendedModeWord", result.extendedModeWord, anyText);
    read("ScrambleKey", result.scrambleKey, scrambleKey);
    read("DataRelay_Host", result.DataRelay_Host, hostInUpperCase);
    read("DatabaseHost", result.databaseHost, filledText);
    read("DatabasePort", result.databasePort, portNumber);
    read("DatabaseAccount", result.databaseAccount, filledText);
    read("DatabasePassword", result.databasePassword, anyText);
    read("DatabaseName", result.databaseName, filledText);
    readOrRefuse("DatabaseTls", result.databaseTls, result.unusableDatabaseTls, serverTls);
    read("DatabaseCertificate", result.databaseCertificate, anyText);
    readOrRefuse("DatabaseDeadline", result.databaseDeadline, result.unusableDatabaseDeadline, seconds);
    read("ServiceAdapterName", result.serviceAdapterName, anyText);
    read("RemovableFolders", result.removableFolders, folderList);
    // The device starts empty for each port, so a missing or empty key adds no entry to the map.
    // "COM3=/dev/ttyUSB0" sets serialPorts[3].
    for (int port = 1; port <= HighestComPort; ++port) {
        QString device;
        read("COM" + QString::number(port), device, filledText);
        if (!device.isEmpty())
            result.serialPorts[port] = device;
    }
    return result;
}

} // namespace

Settings& settings() {
    // Built at the first call, so it is ready whichever code asks first.
    static Settings current;
    return current;
}

void loadSettings() {
    // Replaces the whole object, so a key removed from the file falls back to its default on a
    // second load.
    settings() = parse(IniFile::read(programFile("keldra.conf")));
}

// Returns nothing when the settings allow a connection. The unusable texts are tested first,
// because databaseTls still holds its default when its text was refused.
std::optional<QString> databaseSettingFault(const Settings& chosen) {
    if (chosen.unusableDatabaseDeadline) {
        return QString("DatabaseDeadline=%1 in keldra.conf is no whole number of seconds from 1 to %2, so no "
                       "connection to the database server is made.")
            .arg(*chosen.unusableDatabaseDeadline)
            .arg(longestDeadline);
    }
    if (chosen.unusableDatabaseTls) {
        return QString("DatabaseTls=%1 in keldra.conf is none of offered, required and verified, so no connection to "
                       "the database server is made.")
            .arg(*chosen.unusableDatabaseTls);
    }
    // The certificate file matters only when the server is to be verified and a file is named;
    // otherwise its path is not examined.
    if (chosen.databaseTls != ServerTls::Verified || chosen.databaseCertificate.isEmpty())
        return std::nullopt;
    // Opened only to see that it can be read; the QFile closes it again at the end of its scope.
    if (QFile certificate; openOrdinaryFile(certificate, chosen.databaseCertificate))
        return std::nullopt;
    return QString("DatabaseCertificate=%1 in keldra.conf cannot be read, so the database server cannot be verified "
                   "and no connection to it is made.")
        .arg(chosen.databaseCertificate);
}

bool isDataRelayHost(const QString& host) {
    const QString name = trimBlanks(host);
    // The test for an empty name keeps a station without a host from matching when DataRelay_Host
    // is empty as well.
    return !name.isEmpty() && name.compare(settings().DataRelay_Host, Qt::CaseInsensitive) == 0;
}

} // namespace keldra

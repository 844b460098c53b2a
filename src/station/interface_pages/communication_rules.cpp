#include "station/interface_pages/communication_rules.h"

namespace keldra {
namespace {

constexpr int stationNumberDigits = 4;
/// By `FtpSecurity`.
constexpr std::array usualFtpPorts{21, 990, 21, 22};

} // namespace

bool isPartialPin(const QString& pin) {
    const qsizetype length = trimBlanks(pin).size();
    return length > 0 && length < pinLength;
}

QString shownLoginName(const GprsBlock& block) {
    const QString name = trimBlanks(block.GPRS_Login_Name.text());
    const QString login = trimBlanks(block.GPRS_Login_Text.text());
    return name.isEmpty() && login.size() >= stationNumberDigits ? login.left(stationNumberDigits) : name;
}

QString loginName(const QString& entered, int stationNumber) {
    return trimBlanks(entered).size() > stationNumberDigits ? entered
                                                            : formatDigits(stationNumber, stationNumberDigits);
}

QString keepAliveMessage(int stationNumber) {
    return ">>" + formatDigits(stationNumber, stationNumberDigits) + "<<";
}

QString tidiedFtpSuffix(const QString& entered) {
    const QString suffix = trimBlanks(entered);
    return suffix.isEmpty() || suffix.startsWith(u'.') ? entered : QString(u'.' + suffix);
}

std::optional<int> ftpPortFor(int security, int port) {
    const std::optional<int> usual = entryAt(usualFtpPorts, security);
    return usual != port && indexOf(usualFtpPorts, port) >= 0 ? usual : std::nullopt;
}

std::optional<QChar> CLIENT_ID_Filter(const QString&, QChar typed) {
    const bool isAscii = typed.unicode() < 0x80;
    return (isAscii && typed.isLetterOrNumber()) || typed == u'-' || typed == u'_' ? std::optional(typed)
                                                                                   : std::nullopt;
}

} // namespace keldra

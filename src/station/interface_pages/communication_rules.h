#pragma once

#include "model/communication_blocks.h"

// What the communication pages make of their entries.

namespace keldra {

inline constexpr int pinLength = 4;

/// Neither empty nor complete.
bool isPartialPin(const QString& pin);

/// Older records have no login name, only a login text that begins with it.
QString shownLoginName(const GprsBlock& block);
/// A name of up to four characters counts as a station number, and follows the present one.
QString loginName(const QString& entered, int stationNumber);
QString keepAliveMessage(int stationNumber);

/// With a point in front, unless it is empty.
QString tidiedFtpSuffix(const QString& entered);
/// The usual port of the `FtpSecurity` if `port` is the usual one of another; any other port is the user's and stays.
std::optional<int> ftpPortFor(int security, int port);

/// The key filter of MQTT client identifiers: letters of the English alphabet, digits, "-" and "_".
std::optional<QChar> CLIENT_ID_Filter(const QString& text, QChar typed);

} // namespace keldra

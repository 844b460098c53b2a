#pragma once

#include "model/codes.h"

#include <QStringList>

#include <optional>

// What the logger's serial ports can do. A port is 0 for COM1 to 5 for COM6.

namespace keldra {

enum ComPort : int { COM1, COM2, COM3, COM4, COM5, COM6 };

bool offersProtocol(int port, int protocol);
bool offersNorm(int port, int norm);
/// COM1 and COM2, which are also the ports that can take a mobile modem.
bool hasHandshake(int port);

/// The port's name and the line standards that it has.
QString portCaption(int port);
/// One text for each `Protocol`; "n/a" where the port cannot carry it.
QStringList protocolTexts(int port);
/// One text for each `ComNorm`; "---" where the port lacks it.
QStringList normTexts(int port);
/// The rows of `g_Baud_Table` that the port offers with this protocol.
QStringList baudTexts(int port, int protocol);

/// A line with one stop bit.
struct LineSettings {
    int baudRate;
    int norm;
    int dataBits = ComDataBits::Eight;
    int parity = ComParity::None;
};

/// What the protocol's devices usually need, if there is such a thing.
std::optional<LineSettings> protocolDefaults(int port, int protocol);

} // namespace keldra

#pragma once

#include <QString>

#include <optional>

// The computer's serial devices. Nothing here opens one, as that would move its control lines.

namespace keldra {

/// COM1-32 are /dev/ttyS0..., COM33-64 /dev/ttyUSB0..., COM65-96 /dev/ttyACM0...; any other number gives "".
QString standardSerialDevice(int portNumber);

/// The product name of the device at the path, or the path when it has none; nothing when no device is there.
std::optional<QString> serialDeviceName(const QString& path);

/// Looks for /dev and /sys below this folder, so that tests have devices of their own. Empty: the computer's.
void setDeviceRoot(const QString& folder);

} // namespace keldra

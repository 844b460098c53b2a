#pragma once

#include "platform/byte_channel.h"

#include <memory>

namespace keldra {

struct SerialSettings {
    QString device;
    int baud = 0;
    bool rtsCts = false;
};

/// 8 data bits, no parity, one stop bit; DTR is raised while the port is open. The channel is open or broken at once.
std::unique_ptr<ByteChannel> openSerialChannel(const SerialSettings& settings);

} // namespace keldra

#pragma once

#include "platform/byte_channel.h"

#include <memory>

namespace keldra {

struct TcpSettings {
    QString host;
    int port = 0;
    QString localAddress; ///< of the network adapter to connect from; empty: any
    bool tls = false;     ///< the peer's certificate must be trusted and name the host
};

/// Starts to connect. The channel is `Opening` until the connection, and with TLS its encryption, stands or fails.
std::unique_ptr<ByteChannel> openTcpChannel(const TcpSettings& settings);

} // namespace keldra

#pragma once

#include "platform/clock.h"

#include <QString>

namespace keldra {

/// How the connection to the server uses TLS.
enum class ServerTls {
    Offered,  ///< when the server offers it; `PGSSLMODE` in the environment can demand more
    Required, ///< always, but any certificate will do
    Verified, ///< always, and the server's certificate must be signed by `ServerLogin::certificate` and name its host
};

struct ServerLogin {
    QString host;
    int port = 0;
    QString database;
    QString user;
    QString password;
    ServerTls tls = ServerTls::Offered;
    /// The server's certificate, or that of its authority. Empty: the client library's default.
    QString certificate;
    /// How long any statement may wait for the server.
    Milliseconds deadline = std::chrono::seconds(30);
};

} // namespace keldra

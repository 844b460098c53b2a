#pragma once

#include "simulator/logger.h"

#include <memory>

class QUdpSocket;

namespace keldra::test::sim {

inline const QString tcpHost = "127.0.0.1";
/// The program listens on the port number that it sends to, so the logger needs an address of its own.
inline const QString udpHost = "127.0.0.2";

/// Answers the request for live values with one datagram at once and one every second for a good minute.
class UdpService {
public:
    explicit UdpService(const Logger& logger);
    ~UdpService();

    /// Port 0 takes a free one. Answers the port.
    std::optional<int> listen(int port = 0, const QString& host = udpHost);

    /// Sends to whoever asked last, from the logger's address or from a stranger's.
    void send(const QByteArray& datagram);
    void sendAsStranger(const QByteArray& datagram) const;
    /// From the logger's address, but not from the port that it listens on.
    void sendFromAnotherPort(const QByteArray& datagram) const;

    /// Requests are counted, but no values are sent.
    bool silent = false;
    int requests = 0;

private:
    void readRequests();
    void sendValues();

    const Logger& logger_;
    std::unique_ptr<QUdpSocket> socket_;
    QString host_;
    QString clientHost_;
    int clientPort_ = 0;
    int datagramsLeft_ = 0;
    Timer nextDatagram_;
};

} // namespace keldra::test::sim

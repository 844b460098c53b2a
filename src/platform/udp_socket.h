#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace keldra {

/// Exchanges IPv4 datagrams with one peer, with the same port number at both ends. No call waits; the end of the name
/// look-up and the arrival of a datagram wake the event loop.
class UdpSocket {
public:
    /// Binds the port on every local address, shared with other programs that allow it, and starts the look-up.
    UdpSocket(const QString& host, int port);
    ~UdpSocket();

    bool isBound() const;
    bool isLookingUpHost() const;

    /// Fails while the peer has no address.
    bool send(const QByteArray& datagram);

    bool hasDatagram() const;
    /// Takes the next datagram. Answers nothing if none waits, or if it did not come from the peer's address.
    std::optional<QByteArray> receive();

private:
    struct State;

    std::unique_ptr<State> state_;
};

} // namespace keldra

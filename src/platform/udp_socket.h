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
    /// Starts the look-up of the host. Nothing is bound yet.
    UdpSocket(const QString& host, int port);
    ~UdpSocket();

    bool isLookingUpHost() const;

    /// Binds the port on every local address, shared with other programs that allow it, and ties the socket to the
    /// peer's address: the system then hands it the peer's datagrams, from whichever port, before any other socket on
    /// this port number gets them, and no datagram of another sender. Answers whether the port could be had.
    bool bind();
    bool isBound() const;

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

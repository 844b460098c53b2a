#include "platform/udp_socket.h"

#include <QHostInfo>
#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QUdpSocket>

#include <utility>

#include <netinet/in.h>
#include <sys/socket.h>

namespace keldra {
namespace {

/// A datagram for 0.0.0.0 would come back to the own socket.
bool isPeerAddress(const QHostAddress& address) {
    return address.protocol() == QAbstractSocket::IPv4Protocol && address != QHostAddress::AnyIPv4;
}

/// A UDP socket connected to an address and port 0 takes datagrams from that address alone, from any of its ports.
/// The system prefers it to the sockets that merely share its port, however late those were bound.
bool tieTo(const QUdpSocket& socket, const QHostAddress& peer) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(peer.toIPv4Address());
    address.sin_port = 0;
    return ::connect(static_cast<int>(socket.socketDescriptor()), reinterpret_cast<const sockaddr*>(&address),
                     sizeof address) == 0;
}

} // namespace

struct UdpSocket::State {
    QUdpSocket socket;
    QHostAddress peer;
    quint16 port = 0;
    bool portValid = false;
    bool lookingUp = false;

    void lookUp(const QString& host) {
        lookingUp = true;
        QHostInfo::lookupHost(host, &socket, [this](const QHostInfo& info) {
            const QList<QHostAddress> addresses = info.addresses();
            const auto found = std::ranges::find_if(addresses, isPeerAddress);
            if (lookingUp && found != addresses.end())
                peer = *found;
            lookingUp = false;
        });
    }

    bool write(const QByteArray& datagram) { return socket.writeDatagram(datagram, peer, port) == datagram.size(); }
};

UdpSocket::UdpSocket(const QString& host, int port) : state_(std::make_unique<State>()) {
    state_->portValid = std::in_range<quint16>(port);
    state_->port = static_cast<quint16>(port);
    state_->socket.setProxy(QNetworkProxy::NoProxy);
    if (!state_->peer.setAddress(host))
        state_->lookUp(host);
}

UdpSocket::~UdpSocket() = default;

bool UdpSocket::isLookingUpHost() const {
    return state_->lookingUp;
}

bool UdpSocket::bind() {
    state_->lookingUp = false; // an answer that comes later is not taken
    if (!state_->portValid || isBound())
        return isBound();
    QUdpSocket& socket = state_->socket;
    if (!socket.bind(QHostAddress::AnyIPv4, state_->port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        return false;
    // Without a peer the socket stays untied; it sends nothing, so the cycle ends at once.
    if (isPeerAddress(state_->peer) && !tieTo(socket, state_->peer))
        socket.close();
    return isBound();
}

bool UdpSocket::isBound() const {
    return state_->socket.state() == QAbstractSocket::BoundState;
}

bool UdpSocket::send(const QByteArray& datagram) {
    if (!isBound() || !isPeerAddress(state_->peer))
        return false;
    // A tied socket hears of a datagram that found nobody listening, and its next send fails with that news alone.
    return state_->write(datagram) || state_->write(datagram);
}

bool UdpSocket::hasDatagram() const {
    return isBound() && state_->socket.hasPendingDatagrams();
}

std::optional<QByteArray> UdpSocket::receive() {
    if (!hasDatagram())
        return std::nullopt;
    const QNetworkDatagram datagram = state_->socket.receiveDatagram();
    if (!datagram.isValid() || datagram.senderAddress() != state_->peer)
        return std::nullopt;
    return datagram.data();
}

} // namespace keldra

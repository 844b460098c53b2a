#include "platform/udp_socket.h"

#include <QHostInfo>
#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QUdpSocket>

#include <utility>

namespace keldra {
namespace {

/// A datagram for 0.0.0.0 would come back to the own socket.
bool isPeerAddress(const QHostAddress& address) {
    return address.protocol() == QAbstractSocket::IPv4Protocol && address != QHostAddress::AnyIPv4;
}

} // namespace

struct UdpSocket::State {
    QUdpSocket socket;
    QHostAddress peer;
    quint16 port = 0;
    bool lookingUp = false;

    void lookUp(const QString& host) {
        lookingUp = true;
        QHostInfo::lookupHost(host, &socket, [this](const QHostInfo& info) {
            const QList<QHostAddress> addresses = info.addresses();
            if (const auto found = std::ranges::find_if(addresses, isPeerAddress); found != addresses.end())
                peer = *found;
            lookingUp = false;
        });
    }
};

UdpSocket::UdpSocket(const QString& host, int port) : state_(std::make_unique<State>()) {
    if (!std::in_range<quint16>(port))
        return;
    state_->port = static_cast<quint16>(port);
    state_->socket.setProxy(QNetworkProxy::NoProxy);
    if (!state_->socket.bind(QHostAddress::AnyIPv4, state_->port,
                             QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        return;
    if (!state_->peer.setAddress(host))
        state_->lookUp(host);
}

UdpSocket::~UdpSocket() = default;

bool UdpSocket::isBound() const {
    return state_->socket.state() == QAbstractSocket::BoundState;
}

bool UdpSocket::isLookingUpHost() const {
    return state_->lookingUp;
}

bool UdpSocket::send(const QByteArray& datagram) {
    return isBound() && isPeerAddress(state_->peer) &&
           state_->socket.writeDatagram(datagram, state_->peer, state_->port) == datagram.size();
}

bool UdpSocket::hasDatagram() const {
    return state_->socket.hasPendingDatagrams();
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

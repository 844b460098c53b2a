/*
 * Serves live values over UDP to the one client that asked last. A request stores the sender's
 * address and port, starts a countdown and sends the first datagram; a timer then sends the next
 * each second until the countdown ends. The methods that send on behalf of tests use the same
 * stored client, so they need an earlier request.
 */
#include "simulator/udp_service.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <sys/socket.h>

namespace keldra::test::sim {
namespace {

// The surplus of ten covers a late request, so the values do not break off in between.
constexpr int datagramsPerRequest = 70; // the program asks again every minute
const QString strangerHost = "127.0.0.3";

} // namespace

UdpService::UdpService(const Logger& logger) : logger_(logger) {}

UdpService::~UdpService() = default;

std::optional<int> UdpService::listen(int port, const QString& host) {
    socket_ = std::make_unique<QUdpSocket>();
    host_ = host;
    // A free port is shared only once it is ours, or the system could hand out one that another logger shares.
    if (!socket_->bind(QHostAddress(host), port, port == 0 ? QUdpSocket::DontShareAddress : QUdpSocket::ShareAddress))
        return std::nullopt;
    const int on = 1;
    // A port bound exclusively is opened for sharing here, so that a program bound to all
    // addresses can use the same number.
    setsockopt(static_cast<int>(socket_->socketDescriptor()), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    QObject::connect(socket_.get(), &QUdpSocket::readyRead, [this] { readRequests(); });
    return socket_->localPort();
}

void UdpService::send(const QByteArray& datagram) {
    socket_->writeDatagram(datagram, QHostAddress(clientHost_), clientPort_);
}

void UdpService::sendAsStranger(const QByteArray& datagram) const {
    QUdpSocket stranger;
    stranger.bind(QHostAddress(strangerHost));
    stranger.writeDatagram(datagram, QHostAddress(clientHost_), clientPort_);
}

void UdpService::sendFromAnotherPort(const QByteArray& datagram) const {
    QUdpSocket otherPort;
    // No port is given, so the system picks a free one.
    otherPort.bind(QHostAddress(host_));
    otherPort.writeDatagram(datagram, QHostAddress(clientHost_), clientPort_);
}

void UdpService::readRequests() {
    while (socket_->hasPendingDatagrams()) {
        const QNetworkDatagram request = socket_->receiveDatagram();
        // Other datagrams neither count nor change the client.
        if (request.data() != "MMEWLT")
            continue;
        ++requests;
        clientHost_ = request.senderAddress().toString();
        clientPort_ = request.senderPort();
        // A repeated request starts the count anew instead of adding to it.
        datagramsLeft_ = datagramsPerRequest;
        sendValues();
    }
}

void UdpService::sendValues() {
    if (!silent && logger_.isRunning()) {
        const qsizetype size = sizeof(UInt32) + sizeof(Double) * logger_.configuration.slotsInUse().size();
        send(logger_.measurements.liveRecord(logger_.time()).first(size));
    }
    // The countdown goes on while nothing is sent, so values resume without a new request once the
    // logger runs again.
    if (--datagramsLeft_ > 0)
        nextDatagram_.once(1s, [this] { sendValues(); });
}

} // namespace keldra::test::sim

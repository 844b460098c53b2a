/*
 * Provides a byte channel over a Qt TCP socket, plain or with TLS, that starts connecting when it
 * is built and is polled from then on. A request that cannot even be tried leaves its reason in
 * refusal_ and the socket without a connection, so it shows through state() and errorText() like a
 * failed attempt. Plain and TLS channels share their members, which ask secureSocket() where
 * encryption matters.
 */
#include "platform/tcp_channel.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QSslSocket>

#include <utility>

namespace keldra {
namespace {

class TcpChannel final : public ByteChannel {
public:
    explicit TcpChannel(const TcpSettings& settings)
        : socket_(settings.tls ? std::make_unique<QSslSocket>() : std::make_unique<QTcpSocket>()) {
        socket_->setProxy(QNetworkProxy::NoProxy);
        socket_->setReadBufferSize(receiveBufferSize);
        QObject::connect(socket_.get(), &QTcpSocket::connected,
                         [this] { socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1); });

        // The range check comes before the narrowing to 16 bits, under which port 70000 would
        // become 4464. A local address has to be bound before connecting, so the second test also
        // does the binding.
        if (!std::in_range<quint16>(settings.port))
            refusal_ = QString("%1 is no TCP port").arg(settings.port);
        else if (!settings.localAddress.isEmpty() && !bindTo(QHostAddress(settings.localAddress)))
            refusal_ = settings.localAddress + " is no address of this computer";
        else if (QSslSocket* const secure = secureSocket())
            secure->connectToHostEncrypted(settings.host, settings.port);
        else
            socket_->connectToHost(settings.host, settings.port);
    }

    ~TcpChannel() override { socket_->abort(); }

    State state() const override {
        switch (socket_->state()) {
        case QAbstractSocket::HostLookupState:
        case QAbstractSocket::ConnectingState: return State::Opening;
        case QAbstractSocket::ConnectedState:
            // The TCP connection stands before the TLS handshake is done, so the channel counts as
            // opening until it is encrypted.
            return secureSocket() && !secureSocket()->isEncrypted() ? State::Opening : State::Open;
        default: return State::Broken;
        }
    }

    QString errorText() const override { return refusal_.isEmpty() ? socket_->errorString() : refusal_; }

    QByteArray read() override { return socket_->bytesAvailable() > 0 ? socket_->readAll() : QByteArray(); }

    void write(const QByteArray& bytes) override {
        if (state() != State::Open)
            return;
        socket_->write(bytes);
        socket_->flush();
    }

    bool allWritten() const override {
        // With TLS, bytes leave the plain buffer before their encrypted form has gone out, so both
        // buffers must be empty. This does not tell whether the peer has received them.
        return state() == State::Open && socket_->bytesToWrite() == 0 &&
               (!secureSocket() || secureSocket()->encryptedBytesToWrite() == 0);
    }

private:
    QSslSocket* secureSocket() const { return qobject_cast<QSslSocket*>(socket_.get()); }
    bool bindTo(const QHostAddress& address) { return !address.isNull() && socket_->bind(address); }

    std::unique_ptr<QTcpSocket> socket_;
    QString refusal_;
};

} // namespace

std::unique_ptr<ByteChannel> openTcpChannel(const TcpSettings& settings) {
    return std::make_unique<TcpChannel>(settings);
}

} // namespace keldra

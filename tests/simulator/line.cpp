/*
 * Carries requests in and answers out for one connection, over a TCP socket or a pseudo-terminal.
 * Either transport passes what it reads to receive(), which cuts frames out of the collected bytes
 * and asks the handler for an answer. The answer's pieces wait in outgoing_ for their pauses, then
 * in inFlight_ for the link's delay, and reach the transport through write(). Hanging up makes
 * isOpen() false, which ends the loops over requests and over both queues.
 */
#include "simulator/line.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTcpSocket>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <array>
#include <utility>

namespace keldra::test::sim {
namespace {

/// After such a gap the rest of an unfinished frame is no longer expected.
constexpr Milliseconds longestGap = 900ms;

class TcpLine final : public Line {
public:
    TcpLine(std::unique_ptr<QTcpSocket> socket, const Handlers& handlers) : Line(handlers), socket_(std::move(socket)) {
        socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        QObject::connect(socket_.get(), &QTcpSocket::readyRead, [this] { receive(socket_->readAll()); });
    }

    bool isOpen() const override { return socket_->state() == QAbstractSocket::ConnectedState; }
    void hangUp() override { socket_->abort(); }

private:
    void write(const QByteArray& bytes) override {
        socket_->write(bytes);
        // Hands the bytes to the system at once, because abort() in hangUp() discards what the
        // socket still buffers.
        socket_->flush();
    }

    std::unique_ptr<QTcpSocket> socket_;
};

class TerminalLine final : public Line {
public:
    /// The device stays open here too, or the terminal would hang up whenever the program closes its port.
    TerminalLine(int master, int device, const QString& alias, const Handlers& handlers)
        : Line(handlers), master_(master), device_(device), alias_(alias), readable_(master, QSocketNotifier::Read),
          writable_(master, QSocketNotifier::Write) {
        // A write notifier fires as long as the terminal has room, so it stays off until write()
        // has bytes left over.
        writable_.setEnabled(false);
        QObject::connect(&readable_, &QSocketNotifier::activated, [this] { read(); });
        QObject::connect(&writable_, &QSocketNotifier::activated, [this] { write({}); });
    }

    ~TerminalLine() override { hangUp(); }

    bool isOpen() const override { return master_ >= 0; }

    void hangUp() override {
        if (!isOpen())
            return;
        readable_.setEnabled(false);
        writable_.setEnabled(false);
        if (!alias_.isEmpty())
            QFile::remove(alias_);
        // The -1 lets a second call, such as the destructor's, return early, so neither descriptor
        // is closed twice.
        close(std::exchange(master_, -1));
        close(device_);
    }

private:
    void read() {
        std::array<char, 4096> buffer;
        if (const ssize_t count = ::read(master_, buffer.data(), buffer.size()); count > 0)
            receive(QByteArray(buffer.data(), count));
    }

    void write(const QByteArray& bytes) override {
        unsent_ += bytes;
        // A full terminal gives -1, which counts as 0 bytes taken. If 1000 of 3000 bytes fit, the
        // other 2000 stay and the notifier calls write({}) once there is room.
        unsent_.remove(0, std::max<ssize_t>(::write(master_, unsent_.constData(), unsent_.size()), 0));
        writable_.setEnabled(!unsent_.isEmpty());
    }

    int master_;
    int device_;
    QString alias_;
    QSocketNotifier readable_;
    QSocketNotifier writable_;
    QByteArray unsent_;
};

} // namespace

void Line::receive(const QByteArray& bytes) {
    const Milliseconds now = programClock().ticks();
    if (now - std::exchange(lastReceived_, now) > longestGap)
        received_.clear();
    received_ += bytes;
    if (atStart_ && !takeGreeting())
        return;
    // Asks isOpen() anew before taking a frame, since the previous answer may have hung up;
    // requests behind it then stay unanswered.
    while (const auto request = isOpen() ? takeFrame(received_) : std::nullopt) {
        const Transmission answer = handlers_.answer(*request);
        outgoing_.insert(outgoing_.end(), answer.pieces.begin(), answer.pieces.end());
        sendDuePieces();
        if (answer.hangsUp)
            hangUp();
    }
}

/// A connection by way of the relay hub begins like "0042{id}". Answers false while that is incomplete.
bool Line::takeGreeting() {
    if (handlers_.greeted && !received_.isEmpty() && std::isdigit(uchar(received_.front()))) {
        // A missing brace gives -1 + 1 = 0, and atStart_ stays true so that the next bytes try
        // again. For "0042{id}" the size is 8.
        const qsizetype size = received_.indexOf('}') + 1;
        if (size == 0)
            return false;
        handlers_.greeted(received_.first(size));
        received_.remove(0, size);
    }
    atStart_ = false;
    return true;
}

void Line::sendDuePieces() {
    while (isOpen() && !outgoing_.empty() && !pause_.isRunning()) {
        // Leaves 0 ms in the piece, so when the timer calls back, the same piece is sent instead
        // of waiting again. Later answers queue behind it.
        if (const Milliseconds pause = std::exchange(outgoing_.front().pauseBefore, 0ms); pause > 0ms) {
            pause_.once(pause, [this] { sendDuePieces(); });
        } else {
            send(outgoing_.front().bytes);
            outgoing_.pop_front();
        }
    }
}

void Line::send(const QByteArray& bytes) {
    const Milliseconds delay = handlers_.delay ? handlers_.delay() : 0ms;
    if (delay <= 0ms) {
        write(bytes);
        return;
    }
    // Delays overlap: pieces sent at 0 and 10 ms over a 100 ms link arrive at 100 and 110 ms.
    inFlight_.push_back({programClock().ticks() + delay, bytes});
    if (!nextArrival_.isRunning())
        nextArrival_.once(delay, [this] { deliverArrived(); });
}

void Line::deliverArrived() {
    while (isOpen() && !inFlight_.empty() && inFlight_.front().arrival <= programClock().ticks()) {
        write(inFlight_.front().bytes);
        inFlight_.pop_front();
    }
    if (isOpen() && !inFlight_.empty())
        nextArrival_.once(inFlight_.front().arrival - programClock().ticks(), [this] { deliverArrived(); });
}

std::unique_ptr<Line> tcpLine(std::unique_ptr<QTcpSocket> socket, const Line::Handlers& handlers) {
    return std::make_unique<TcpLine>(std::move(socket), handlers);
}

std::optional<Terminal> openPseudoTerminal(const Line::Handlers& handlers, const QString& alias) {
    termios raw{.c_cflag = CREAD | CLOCAL};
    // Raw mode from the start keeps the terminal from echoing the logger's answers back to it as
    // if they were requests.
    cfmakeraw(&raw);
    cfsetspeed(&raw, B115200);
    int master = -1;
    int device = -1;
    if (openpty(&master, &device, nullptr, &raw, nullptr) != 0)
        return std::nullopt;
    fcntl(master, F_SETFL, O_NONBLOCK);
    for (const int descriptor : {master, device})
        fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    // Both descriptors belong to the TerminalLine from here on, so giving up below closes them
    // through its destructor.
    Terminal terminal{std::make_unique<TerminalLine>(master, device, alias, handlers), ptsname(master)};
    if (!alias.isEmpty() && !QFile::link(terminal.path, alias))
        return std::nullopt;
    return terminal;
}

} // namespace keldra::test::sim

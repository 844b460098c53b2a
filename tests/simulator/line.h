#pragma once

#include "simulator/faults.h"

#include <QString>

#include <deque>
#include <memory>

class QTcpSocket;

namespace keldra::test::sim {

/// The logger's end of one connection: it turns bytes into requests, and sends the answers in order.
class Line {
public:
    struct Handlers {
        std::function<Transmission(const Frame& request)> answer;
        /// Empty where no relay hub can be in between.
        std::function<void(const QByteArray& greeting)> greeted;
        /// How long the link takes to bring what is sent, however much is on its way. Empty: no time.
        std::function<Milliseconds()> delay;
    };

    explicit Line(Handlers handlers) : handlers_(std::move(handlers)) {}
    virtual ~Line() = default;

    virtual bool isOpen() const = 0;
    virtual void hangUp() = 0;

protected:
    void receive(const QByteArray& bytes);
    virtual void write(const QByteArray& bytes) = 0;

private:
    bool takeGreeting();
    void sendDuePieces();
    void send(const QByteArray& bytes);
    void deliverArrived();

    Handlers handlers_;
    bool atStart_ = true;
    QByteArray received_;
    Milliseconds lastReceived_{0};
    std::deque<Transmission::Piece> outgoing_;
    Timer pause_;

    struct InFlight {
        Milliseconds arrival;
        QByteArray bytes;
    };
    std::deque<InFlight> inFlight_;
    Timer nextArrival_;
};

std::unique_ptr<Line> tcpLine(std::unique_ptr<QTcpSocket> socket, const Line::Handlers& handlers);

struct Terminal {
    std::unique_ptr<Line> line;
    /// The device that the program opens as a serial port.
    QString path;
};

/// With an alias, the device has that path too, until it vanishes.
std::optional<Terminal> openPseudoTerminal(const Line::Handlers& handlers, const QString& alias);

} // namespace keldra::test::sim

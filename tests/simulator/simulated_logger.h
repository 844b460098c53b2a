#pragma once

#include "simulator/codes.h"
#include "simulator/faults.h"
#include "simulator/logger.h"
#include "simulator/udp_service.h"

class QTcpServer;

namespace keldra::test::sim {

class Line;

struct Request {
    int command = 0;
    /// What follows the code, with any padding.
    QByteArray data;
    int destination = 0;
    bool wantsAcknowledgement = false;
    /// The program clock's ticks on arrival.
    Milliseconds at{0};
};

/// A logger with its network and serial connections. It runs in the event loop of the thread that made it and takes its
/// time from the program's clock.
class SimulatedLogger : public Logger {
public:
    /// Starts as the sample station.
    SimulatedLogger();
    ~SimulatedLogger();

    /// Listens on `tcpHost` and, so that one station serves all live modes, on `udpHost`. Port 0 takes a free one.
    /// Answers the port.
    std::optional<int> listenTcp(int port = 0);
    /// Further connections are refused.
    void stopListening();
    /// Answers the path of a new serial device. The alias, if any, is a further path that lasts as long as the device.
    std::optional<QString> openTerminal(const QString& alias = {});
    /// Closes every connection; the serial devices vanish.
    void hangUp();
    int openTcpConnections() const;

    /// Where several faults strike one request, the one ordered last holds.
    void misbehave(const Fault& fault, const Occasion& occasion = {}) { rules_.push_back({fault, occasion}); }
    void behave() { rules_.clear(); }

    /// The codes of `requests`, which starts anew.
    std::vector<int> takeCommands();

    /// Every valid frame received, also those for another logger and those that met a fault.
    std::vector<Request> requests;
    /// Runs before each of them is handled, within the program's wait for the answer. It must not wait itself.
    std::function<void(const Request&)> onRequest;
    /// What the relay hub would have received, such as "0042{id}".
    std::vector<QByteArray> greetings;
    int acceptedConnections = 0;

    Check answerCheck = Check::Crc16;
    /// Other than 0: each answer is held back for the time that it and its request take on a line of this speed.
    int baud = 0;
    /// How long the link, a slow mobile one for instance, takes to bring each answer, however many are on their way.
    Milliseconds latency{0};

    UdpService udp{*this};

private:
    struct Rule {
        Fault fault;
        Occasion occasion;
        int seen = 0;
    };

    bool listenOn(const QString& host, int port);
    void accept(QTcpServer& server);
    Transmission respond(const Frame& frame);
    Frame properAnswer(const Request& request, bool carriesOut);
    std::optional<Fault> faultFor(int command);
    void pace(const Frame& request, Transmission& answer);

    std::vector<Rule> rules_;
    std::vector<std::unique_ptr<QTcpServer>> servers_;
    std::vector<std::unique_ptr<Line>> connections_;
    std::vector<std::unique_ptr<Line>> terminals_;
    std::chrono::microseconds wireTimeOwed_{0};
};

} // namespace keldra::test::sim

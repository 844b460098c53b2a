/*
 * Lets the simulated logger be reached over TCP and pseudo terminals. Every line hands its frames
 * to the same respond method, which records the request, looks for a fault, carries out the
 * command and times the answer. Requests, fault rules and the login are therefore shared by all
 * connections. Lines are owned here and stay in their lists after closing; closed TCP lines are
 * cleared out when the next connection comes in.
 */
#include "simulator/simulated_logger.h"

#include "simulator/line.h"
#include "simulator/sample_station.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace keldra::test::sim {

SimulatedLogger::SimulatedLogger() : Logger(sampleConfiguration()) {}

SimulatedLogger::~SimulatedLogger() = default;

// With port 0 the system picks a port on the first address, and the second address must then get
// the same number. If it is taken there, both start over, up to ten times. A given port is tried
// once.
std::optional<int> SimulatedLogger::listenTcp(int port) {
    // A port that is free on the first address can be taken on the second.
    for (int tries = port == 0 ? 10 : 1; tries > 0; --tries) {
        stopListening();
        if (listenOn(tcpHost, port) && listenOn(udpHost, servers_.front()->serverPort()))
            return servers_.front()->serverPort();
    }
    stopListening();
    return std::nullopt;
}

void SimulatedLogger::stopListening() {
    servers_.clear();
}

bool SimulatedLogger::listenOn(const QString& host, int port) {
    // The handler keeps a reference to the server, which stays valid while the list grows because
    // the list holds pointers.
    QTcpServer& server = *servers_.emplace_back(std::make_unique<QTcpServer>());
    QObject::connect(&server, &QTcpServer::newConnection, [this, &server] { accept(server); });
    return server.listen(QHostAddress(host), port);
}

void SimulatedLogger::accept(QTcpServer& server) {
    std::erase_if(connections_, [](const auto& line) { return !line->isOpen(); });
    while (std::unique_ptr<QTcpSocket> socket{server.nextPendingConnection()}) {
        // A pending socket is a child of its server and would be deleted with it. Without a parent
        // it belongs to its line alone and outlives stopListening.
        socket->setParent(nullptr);
        ++acceptedConnections;
        protection.logOut();
        connections_.push_back(
            tcpLine(std::move(socket), {.answer = std::bind_front(&SimulatedLogger::respond, this),
                                        .greeted = [this](const QByteArray& text) { greetings.push_back(text); },
                                        .delay = [this] { return latency; }}));
    }
}

std::optional<QString> SimulatedLogger::openTerminal(const QString& alias) {
    std::optional<Terminal> terminal = openPseudoTerminal(
        {.answer = std::bind_front(&SimulatedLogger::respond, this), .delay = [this] { return latency; }}, alias);
    if (!terminal)
        return std::nullopt;
    terminals_.push_back(std::move(terminal->line));
    return terminal->path;
}

void SimulatedLogger::hangUp() {
    std::ranges::for_each(connections_, &Line::hangUp);
    std::ranges::for_each(terminals_, &Line::hangUp);
}

int SimulatedLogger::openTcpConnections() const {
    return static_cast<int>(std::ranges::count_if(connections_, &Line::isOpen));
}

std::vector<int> SimulatedLogger::takeCommands() {
    std::vector<int> commands;
    std::ranges::transform(requests, std::back_inserter(commands), &Request::command);
    requests.clear();
    return commands;
}

Transmission SimulatedLogger::respond(const Frame& frame) {
    // The check for an empty payload must come before the first byte is read as the command.
    if (frame.payload.isEmpty() || frame.source != programAddress)
        return {};
    const Request request{uchar(frame.payload.front()), frame.payload.sliced(1), frame.destination,
                          frame.ack == Ack::Requested, programClock().ticks()};
    requests.push_back(request);
    // The hook gets a separate copy, so it may empty the list of requests. A fault it adds already
    // applies to this request.
    if (onRequest)
        onRequest(request);
    if (!isRunning() || (request.destination != anyLogger && request.destination != address()))
        return {};

    // Requests that were dropped above do not count towards a rule's occasion.
    const std::optional<Fault> fault = faultFor(request.command);
    const Frame answer = properAnswer(request, !fault || fault->carriesOut);
    Transmission transmission = fault ? fault->distort(answer) : atOnce(encode(answer));
    pace(frame, transmission);
    return transmission;
}

Frame SimulatedLogger::properAnswer(const Request& request, bool carriesOut) {
    const auto sender = static_cast<std::uint16_t>(address()); // a restart is still confirmed under the old number
    const Outcome outcome = carriesOut ? execute(request.command, request.data) : std::nullopt;
    const Ack success = request.wantsAcknowledgement ? Ack::Positive : Ack::None;
    // A failed command is answered negatively even if no acknowledgement was asked for.
    return {programAddress, sender, outcome ? success : Ack::Negative, answerCheck, outcome.value_or(QByteArray())};
}

std::optional<Fault> SimulatedLogger::faultFor(int command) {
    std::optional<Fault> striking;
    for (Rule& rule : rules_) {
        if (rule.occasion.command.value_or(command) != command)
            continue;
        // With first 2 and count 1, the differences are -1, 0 and 1, so only the second matching
        // request is struck. Every matching rule counts on, even if a later one wins.
        const int sinceFirst = ++rule.seen - rule.occasion.first;
        if (sinceFirst >= 0 && sinceFirst < rule.occasion.count)
            striking = rule.fault;
    }
    return striking;
}

void SimulatedLogger::pace(const Frame& request, Transmission& answer) {
    constexpr int bitsPerByte = 10;
    if (baud == 0)
        return;
    qsizetype bytes = encode(request).size();
    for (Transmission::Piece& piece : answer.pieces) {
        // The request is charged to the first piece only. At 9600 baud a request of 12 bytes and
        // an answer of 36 take 480 bits, or 50 ms.
        wireTimeOwed_ +=
            std::chrono::microseconds(1s) * (std::exchange(bytes, 0) + piece.bytes.size()) * bitsPerByte / baud;
        const auto whole = std::chrono::floor<Milliseconds>(wireTimeOwed_);
        piece.pauseBefore += whole;
        // The part below a millisecond is carried over: one byte at 9600 baud takes 1041 µs, so 1
        // ms is waited and 41 µs stay owed.
        wireTimeOwed_ -= whole;
    }
}

} // namespace keldra::test::sim

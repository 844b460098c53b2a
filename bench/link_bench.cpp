#include "link/clock_commands.h"
#include "link/record_commands.h"
#include "shell/settings.h"
#include "simulator/simulated_logger.h"

#include <QTcpServer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <limits>

#include "turns.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <unistd.h>

#include <thread>

namespace keldra::test {
namespace {

const QByteArray clockRequest = Build_SNAP({.destination = 1, .payload = "\x0e"});
const QByteArray clockAnswer = Build_SNAP({.source = 1, .destination = programAddress, .payload = "1234"});

/// A thread that answers every clock request on one connection, as quickly as a peer can.
class ClockPeer : QTcpServer {
public:
    ClockPeer() { listen(QHostAddress::LocalHost); }

    using QTcpServer::serverPort;
    void awaitConnection() {
        if (!thread_.joinable())
            waitForNewConnection(-1);
    }

private:
    void incomingConnection(qintptr socket) override {
        fcntl(socket, F_SETFL, 0); // blocking
        thread_ = std::jthread([socket] {
            QByteArray request = clockRequest;
            while (recv(socket, request.data(), request.size(), MSG_WAITALL) > 0)
                send(socket, clockAnswer.data(), clockAnswer.size(), 0);
            ::close(socket);
        });
    }

    std::jthread thread_;
};

/// The two in turns, in batches of a fifth of a second, each with a peer of its own; the fastest batch of each counts.
void exchangeInTurns(benchmark::State& state) {
    ClockPeer linkPeer;
    ClockPeer barePeer;
    KPKommunikationsStruktur link{.Logger_Address = 1, .Host = "127.0.0.1", .TCP_Port = linkPeer.serverPort()};
    if (!OpenComPort(link))
        return state.SkipWithError("no connection");
    linkPeer.awaitConnection();
    const sockaddr_in address{AF_INET, htons(barePeer.serverPort()), {htonl(INADDR_LOOPBACK)}};
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return state.SkipWithError("no connection");
    barePeer.awaitConnection();
    QByteArray answer = clockAnswer;
    const auto bare = [&] {
        return send(client, clockRequest.data(), clockRequest.size(), 0) == clockRequest.size() &&
               recv(client, answer.data(), answer.size(), MSG_WAITALL) == answer.size();
    };
    Turns turns(state, std::chrono::milliseconds(200));
    for (auto _ : state)
        turns.measure([&] { return static_cast<bool>(KP_GetClock(link)); }, bare);
    turns.report("exchange", "bare");
    close(client);
}
BENCHMARK(exchangeInTurns)->Iterations(16)->UseRealTime()->Unit(benchmark::kMillisecond);

bool sendAllRecords(KPKommunikationsStruktur& link, const Cfg_Image& image) {
    return std::ranges::all_of(std::array{SetRecords{command::Set_Kanal, cfg::Kanal}, KP_Set_Open_Collector,
                                          KP_Set_NMEA, KP_Set_DAC, KP_Set_Kunde, KP_Set_Export, KP_Set_GPRS, KP_Set_FTP,
                                          KP_Set_SMS, KP_Set_EMail, KP_Set_Modbus, KP_Set_SDI, KP_Set_NMEA_2,
                                          KP_Set_PDP, KP_Set_AUX1, KP_Set_AUX2, KP_Set_Station},
                               [&](const SetRecords& set) { return set(link, image); });
}

/// The counter is the time taken over the time that the bytes need on the wire; it should stay below 1.05. Of three
/// sends, the fastest counts: a load on the machine can only slow one down.
void sendRecordsAt115200Baud(benchmark::State& state) {
    constexpr int bitsPerByte = 10;
    constexpr int framingOfRequestAndAnswer = 11 + 9;
    sim::SimulatedLogger logger;
    logger.baud = 115200;
    settings().serialPorts[1] = logger.openTerminal().value();
    KPKommunikationsStruktur link{.Port_Number = 1, .Baud = logger.baud};
    const auto image = recordFrom<Cfg_Image>(logger.configuration.image());

    double fastest = std::numeric_limits<double>::max();
    for (auto _ : state) {
        const std::size_t before = logger.requests.size();
        const auto start = std::chrono::steady_clock::now();
        if (!OpenComPort(link) || !sendAllRecords(link, image))
            return state.SkipWithError("the transfer failed");
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        double bytes = 0;
        for (std::size_t request = before; request < logger.requests.size(); ++request)
            bytes += double(logger.requests[request].data.size()) + framingOfRequestAndAnswer;
        fastest = std::min(fastest, took.count() / (bytes * bitsPerByte / logger.baud));
    }
    state.counters["overWireTime"] = fastest;
}
BENCHMARK(sendRecordsAt115200Baud)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace keldra::test

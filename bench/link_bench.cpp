#include "link/clock_commands.h"
#include "link/record_commands.h"
#include "shell/settings.h"
#include "simulator/simulated_logger.h"

#include <QTcpServer>

#include <benchmark/benchmark.h>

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

/// The baseline of `exchangeOverLoopback`, which should take at most twice as long.
void bareSocketRoundTrip(benchmark::State& state) {
    ClockPeer peer;
    const sockaddr_in address{AF_INET, htons(peer.serverPort()), {htonl(INADDR_LOOPBACK)}};
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return state.SkipWithError("no connection");
    peer.awaitConnection();
    QByteArray answer = clockAnswer;
    for (auto _ : state) {
        send(client, clockRequest.data(), clockRequest.size(), 0);
        recv(client, answer.data(), answer.size(), MSG_WAITALL);
    }
    close(client);
}
BENCHMARK(bareSocketRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

void exchangeOverLoopback(benchmark::State& state) {
    ClockPeer peer;
    KPKommunikationsStruktur link{.Logger_Address = 1, .Host = "127.0.0.1", .TCP_Port = peer.serverPort()};
    if (!OpenComPort(link))
        return state.SkipWithError("no connection");
    peer.awaitConnection();
    for (auto _ : state) {
        if (!KP_GetClock(link))
            state.SkipWithError("no answer");
    }
}
BENCHMARK(exchangeOverLoopback)->UseRealTime()->Unit(benchmark::kMicrosecond);

bool sendAllRecords(KPKommunikationsStruktur& link, const Cfg_Image& image) {
    return std::ranges::all_of(std::array{SetRecords{command::Set_Kanal, cfg::Kanal}, KP_Set_Open_Collector,
                                          KP_Set_NMEA, KP_Set_DAC, KP_Set_Kunde, KP_Set_Export, KP_Set_GPRS, KP_Set_FTP,
                                          KP_Set_SMS, KP_Set_EMail, KP_Set_Modbus, KP_Set_SDI, KP_Set_NMEA_2,
                                          KP_Set_PDP, KP_Set_AUX1, KP_Set_AUX2, KP_Set_Station},
                               [&](const SetRecords& set) { return set(link, image); });
}

/// The counter is the time taken over the time that the bytes need on the wire; it should stay below 1.05.
void sendRecordsAt115200Baud(benchmark::State& state) {
    constexpr int bitsPerByte = 10;
    constexpr int framingOfRequestAndAnswer = 11 + 9;
    sim::SimulatedLogger logger;
    logger.baud = 115200;
    settings().serialPorts[1] = logger.openTerminal().value();
    KPKommunikationsStruktur link{.Port_Number = 1, .Baud = logger.baud};
    const auto image = recordFrom<Cfg_Image>(logger.configuration.image());

    for (auto _ : state) {
        if (!OpenComPort(link) || !sendAllRecords(link, image))
            return state.SkipWithError("the transfer failed");
    }
    double bytes = 0;
    for (const sim::Request& request : logger.requests)
        bytes += request.data.size() + framingOfRequestAndAnswer;
    state.counters["overWireTime"] = {bytes * bitsPerByte / logger.baud,
                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert};
}
BENCHMARK(sendRecordsAt115200Baud)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace keldra::test

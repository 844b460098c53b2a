#include "link/clock_commands.h"
#include "link/exchange.h"
#include "link/record_commands.h"
#include "link/snap_frame.h"
#include "shell/settings.h"
#include "simulator/simulated_logger.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <limits>
#include <optional>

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

/// Set in a process that this one starts to measure a single benchmark.
const char* const measuringVariable = "KELDRA_BENCH_MEASURING";

/// Runs the benchmark in a process of its own and takes its counters over. What ran before in this process, windows,
/// their timers and a grown heap, slows the event loop down by amounts that vary from run to run. Nothing when the
/// process fails, with the error in the state.
std::optional<QJsonObject> countersOfItsOwnProcess(benchmark::State& state, const QString& benchmark) {
    const QTemporaryDir folder;
    const QString results = folder.filePath("results.json");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(measuringVariable, "1");
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(
        QCoreApplication::applicationFilePath(),
        {"--benchmark_filter=^" + benchmark + "/", "--benchmark_out=" + results, "--benchmark_out_format=json"});
    process.waitForFinished(120'000);
    QFile file(results);
    const QJsonArray runs =
        file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll())["benchmarks"].toArray() : QJsonArray();
    if (runs.size() != 1) {
        state.SkipWithError("The process of its own measured nothing");
        return std::nullopt;
    }
    const QJsonObject run = runs.first().toObject();
    if (run["error_occurred"].toBool()) {
        state.SkipWithError(run["error_message"].toString().toStdString().c_str());
        return std::nullopt;
    }
    return run;
}

/// The two in turns, in batches of a fifth of a second, each with a peer of its own; the fastest batch of each counts.
/// In a process of its own, which runs nothing else.
void exchangeInTurns(benchmark::State& state) {
    if (!qEnvironmentVariableIsSet(measuringVariable)) {
        const std::optional<QJsonObject> measured = countersOfItsOwnProcess(state, "exchangeInTurns");
        if (!measured)
            return;
        for (auto _ : state) {
        }
        for (const char* counter : {"exchange_us", "bare_us", "ratio", "batch"})
            state.counters[counter] = (*measured)[counter].toDouble();
        return;
    }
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
    Turns turns(state, std::chrono::milliseconds(200), "exchange", "bare");
    for (auto _ : state)
        turns.measure([&] { return static_cast<bool>(KP_GetClock(link)); }, bare);
    turns.report();
    close(client);
}
BENCHMARK(exchangeInTurns)->Iterations(16)->UseRealTime()->Unit(benchmark::kMillisecond);

constexpr std::array allRecords{SetRecords{command::Set_Kanal, cfg::Kanal},
                                KP_Set_Open_Collector,
                                KP_Set_NMEA,
                                KP_Set_DAC,
                                KP_Set_Kunde,
                                KP_Set_Export,
                                KP_Set_GPRS,
                                KP_Set_FTP,
                                KP_Set_SMS,
                                KP_Set_EMail,
                                KP_Set_Modbus,
                                KP_Set_SDI,
                                KP_Set_NMEA_2,
                                KP_Set_PDP,
                                KP_Set_AUX1,
                                KP_Set_AUX2,
                                KP_Set_Station};

bool sendAllRecords(KPKommunikationsStruktur& link, const Cfg_Image& image) {
    return std::ranges::all_of(allRecords, [&](const SetRecords& set) { return set(link, image); });
}

/// What the send must put on the line and hear back: each record of the image once, in its frame, and its
/// acknowledgement. Repeats and anything else that goes out do not count, so that they show in the figure.
qsizetype bytesToSend(const Cfg_Image& image, std::uint16_t logger) {
    const qsizetype acknowledgement = Build_SNAP({.source = logger, .ack = Ack::Positive}).size();
    qsizetype bytes = 0;
    for (const SetRecords& set : allRecords) {
        for (int index = 0; index < set.kind.count; ++index) {
            QByteArray data = set.kind.count > 1 ? QByteArray(1, static_cast<char>(index)) : QByteArray();
            const QByteArray payload = requestFor(set.command, data.append(recordBytes(image, set.kind.slot(index))));
            bytes += Build_SNAP({.destination = logger, .ack = set.command.kind.ack, .payload = payload}).size() +
                     acknowledgement;
        }
    }
    return bytes;
}

/// The counter is the time taken over the time that the configuration's records need on the wire; it should stay
/// below 1.05. Of three sends, the fastest counts: a load on the machine can only slow one down.
void sendRecordsAt115200Baud(benchmark::State& state) {
    constexpr int bitsPerByte = 10;
    sim::SimulatedLogger logger;
    logger.baud = 115200;
    settings().serialPorts[1] = logger.openTerminal().value();
    KPKommunikationsStruktur link{.Port_Number = 1, .Baud = logger.baud};
    const auto image = recordFrom<Cfg_Image>(logger.configuration.image());
    const double wireSeconds = double(bytesToSend(image, std::uint16_t(logger.address()))) * bitsPerByte / logger.baud;

    double fastest = std::numeric_limits<double>::max();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!OpenComPort(link) || !sendAllRecords(link, image))
            return state.SkipWithError("The transfer failed");
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        fastest = std::min(fastest, took.count() / wireSeconds);
    }
    state.counters["overWireTime"] = fastest;
    state.counters["wire_ms"] = wireSeconds * 1e3;
}
BENCHMARK(sendRecordsAt115200Baud)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace keldra::test

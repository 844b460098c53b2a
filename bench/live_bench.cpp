#include "link/configuration.h"
#include "live/live_window.h"
#include "model/sensor_library.h"
#include "shell/workspace.h"
#include "simulator/sample_station.h"
#include "simulator/simulated_logger.h"
#include "support/database_test.h"
#include "support/window_driver.h"

#include <QAbstractButton>
#include <QApplication>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <ctime>

// A running live-value cycle should use under 2 % of a core, and its memory should not grow over 100,000 polls.
// The simulated logger runs in the same process and is counted in. The baseline is the window without a cycle.

namespace keldra::test {
namespace {

/// A stored station with its logger, which answers by TCP and by UDP.
class LiveStation {
public:
    explicit LiveStation(int channels) {
        Station_Record station = sim::sampleStation();
        Sensor_Library = sim::sampleSensors();
        for (const Sensor_Record& sensor : Sensor_Library)
            store(sensor);
        for (int slot = 0; slot < channels; ++slot)
            copySensorIntoSlot(station, slot, Sensor_Library[2]);
        logger.configure(sim::Configuration(bytesOf(Build_CFG_Records(BuildMode::SilentAboutFiles, station).records)));
        station.Host = sim::udpHost;
        station.TCP_Port = logger.listenTcp().value();
        station.UDP_Port = logger.udp.listen().value();
        store(station);
        WorkspaceRecord.Current_Station = station.Name.text();
    }

    sim::SimulatedLogger logger;
    ScriptedUser user;

private:
    TemporaryProgramFolder folder_;
    EmptyDatabase database_;
};

void press(const QString& name) {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* button = window->findChild<QAbstractButton*>(name))
            button->click();
    }
}

/// With 60 channels, on the system's clock.
void LiveCoreShare(benchmark::State& state, const char* button) {
    constexpr std::chrono::seconds measured = 10s;
    const LiveStation station(channelCount);
    for (auto _ : state) {
        std::clock_t processorTime = 0;
        Timer start, begin, end;
        start.once(100ms, [&] { press(button); });
        begin.once(2s, [&] { processorTime = std::clock(); });
        end.once(2s + measured, [&] {
            processorTime = std::clock() - processorTime;
            press("CMDEXIT");
        });
        KPMOMENTAN_SHOW(nullptr);
        state.counters["percent"] = 100.0 * static_cast<double>(processorTime) / CLOCKS_PER_SEC / measured.count();
    }
    state.counters["requests"] = static_cast<double>(station.logger.requests.size() + station.logger.udp.requests);
}

double heapInUse() {
    return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd);
}

/// The growth of the heap from the end of a warm-up on.
void LiveMemory(benchmark::State& state, const char* button) {
    constexpr int warmUp = 1'000;
    constexpr int measured = 100'000;
    FakeClock clock;
    LiveStation station(0);
    sim::SimulatedLogger& logger = station.logger;
    int polls = 0;
    double heapBefore = 0;
    const auto countPoll = [&] {
        logger.requests.clear();
        clock.setNow(clock.now().addSecs(1)); // the next poll is due at once
        if (++polls == warmUp)
            heapBefore = heapInUse();
        if (polls == warmUp + measured) {
            state.counters["grown_bytes"] = heapInUse() - heapBefore;
            press("CMDEXIT");
        }
    };
    logger.onRequest = [&](const sim::Request&) { countPoll(); };
    Timer datagrams;
    datagrams.every(10ms, [&] {
        if (logger.udp.requests == 0)
            return;
        logger.udp.send(logger.measurements.liveRecord(logger.time()));
        countPoll();
    });

    for (auto _ : state) {
        ModalWindows windows;
        windows.whenOpens("KPMOMENTAN", [&](WindowDriver& ui) {
            press(button);
            clock.waitUntil([&] { return !ui.isOpen(); }, 24h);
        });
        KPMOMENTAN_SHOW(nullptr);
    }
}

BENCHMARK_CAPTURE(LiveCoreShare, idle, "CMDSTOP")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LiveCoreShare, standard, "CMDSTANDARD")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LiveCoreShare, raw, "CMDRAW")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LiveCoreShare, udp, "CMDUDP")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LiveMemory, standard, "CMDSTANDARD")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(LiveMemory, udp, "CMDUDP")->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace keldra::test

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
#include <QLabel>
#include <QPixmapCache>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <ctime>
#include <optional>
#include <string>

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

QString shownTime() {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (const auto* label = window->findChild<QLabel*>("DATUMZEIT"))
            return label->text();
    }
    return {};
}

/// What the cycle did in the measured span: the requests that reached the logger, and the times of the values shown.
struct Span {
    std::size_t requests = 0;
    QString firstShown;
    QString lastShown;
};

enum class Cycle { None, Polls, Datagrams };

Cycle cycleOf(const char* button) {
    if (qstrcmp(button, "CMDSTOP") == 0)
        return Cycle::None;
    return qstrcmp(button, "CMDUDP") == 0 ? Cycle::Datagrams : Cycle::Polls;
}

/// Why the span shows that the cycle did not do its work, if it does: the idle window sends nothing, a cycle shows
/// newer values, and one that polls does so once a second and gets its answers.
std::optional<std::string> undone(const Span& span, Cycle cycle, std::chrono::seconds measured) {
    if (cycle == Cycle::None)
        return span.requests == 0 ? std::nullopt : std::optional<std::string>("The idle window sent requests");
    if (span.lastShown.isEmpty() || span.lastShown == span.firstShown)
        return "No newer values were shown";
    if (cycle == Cycle::Polls && span.requests < static_cast<std::size_t>(measured.count()) - 1)
        return "Fewer requests than seconds: " + std::to_string(span.requests);
    return std::nullopt;
}

/// With 60 channels, on the system's clock. The UDP cycle asks once and then takes the logger's datagrams.
void LiveCoreShare(benchmark::State& state, const char* button) {
    constexpr std::chrono::seconds measured = 10s;
    const LiveStation station(channelCount);
    const auto requests = [&] { return station.logger.requests.size() + std::size_t(station.logger.udp.requests); };
    for (auto _ : state) {
        std::clock_t processorTime = 0;
        Span span;
        Timer start, begin, end;
        start.once(100ms, [&] { press(button); });
        begin.once(2s, [&] {
            processorTime = std::clock();
            span = {requests(), shownTime(), {}};
        });
        end.once(2s + measured, [&] {
            processorTime = std::clock() - processorTime;
            span.requests = requests() - span.requests;
            span.lastShown = shownTime();
            press("CMDEXIT");
        });
        KPMOMENTAN_SHOW(nullptr);
        if (const auto fault = undone(span, cycleOf(button), measured))
            return state.SkipWithError(fault->c_str());
        state.counters["percent"] = 100.0 * static_cast<double>(processorTime) / CLOCKS_PER_SEC / measured.count();
        state.counters["requests"] = static_cast<double>(span.requests);
    }
}

/// Qt's pixmap cache fills up to its bound and empties on a timer of its own, so it is emptied before each look.
double heapInUse() {
    QPixmapCache::clear();
    return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd);
}

/// How far the heap rises over the polls from a settled start on. The warm-up goes on, a thousand polls at a time,
/// until the heap stays put from one look to the next. From then on the heap is looked at every thousand polls, and its
/// rises are added up: Qt's caches give memory back on timers of their own, and a fall must not hide a growth.
void LiveMemory(benchmark::State& state, const char* button) {
    constexpr int step = 1'000;
    constexpr int longestWarmUp = 30 * step;
    constexpr double settled = 4'096; // bytes from one look to the next; the limit is 64 KiB over the whole
    constexpr int measured = 100'000;
    FakeClock clock;
    LiveStation station(0);
    sim::SimulatedLogger& logger = station.logger;
    int polls = 0;
    std::optional<int> start;
    double lastHeap = 0;
    double startHeap = 0;
    double risen = 0;
    const auto look = [&] {
        const double heap = heapInUse();
        if (start)
            risen += std::max(heap - lastHeap, 0.0);
        else if (polls > step && std::abs(heap - lastHeap) < settled) {
            start = polls;
            startHeap = heap;
        }
        lastHeap = heap;
    };
    const auto countPoll = [&] {
        logger.requests.clear();
        clock.setNow(clock.now().addSecs(1)); // the next poll is due at once
        if (++polls % step == 0)
            look();
        if (!start && polls == longestWarmUp) {
            state.SkipWithError("The heap did not settle in the warm-up");
            press("CMDEXIT");
        }
        if (start && polls == *start + measured) {
            state.counters["risen_bytes"] = risen;
            state.counters["grown_bytes"] = lastHeap - startHeap;
            state.counters["warm_up_polls"] = *start;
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

#include "data/retrieval.h"
#include "data/retrieval_window.h"
#include "link/configuration.h"
#include "link/station_check.h"
#include "model/keepers.h"
#include "model/sensor_library.h"
#include "platform/files.h"
#include "shell/dates.h"
#include "shell/workspace.h"
#include "simulator/sample_station.h"
#include "simulator/simulated_logger.h"
#include "support/database_test.h"
#include "support/window_driver.h"

#include <QFile>

#include <chrono>
#include <cmath>
#include <optional>

#include <benchmark/benchmark.h>

// One-minute averages retrieved over loopback TCP through the retrieval window, from the click on Start, and by the
// same retrieval without it; the window should add at most a fifth. The argument is the number of days: the window's
// share came out the same for a week, a month and a year, so a week stands in for the year. The fastest of five runs
// counts, on the system's clock. In turns, the two meet the same load.

namespace keldra::test {
namespace {

/// A stored station whose logger has formed an average every minute for the days asked for, up to now.
class RecordingStation {
public:
    explicit RecordingStation(std::int64_t days) : days_(static_cast<double>(days)) {
        for (const Sensor_Record& sensor : sim::sampleSensors())
            store(sensor);
        Load_All_Sensors();
        Station_Record station = sim::sampleStation();
        station.Average_Time = 0; // 1 minute
        station.Extreme_Values = 0;
        logger.configure(sim::Configuration(bytesOf(Build_CFG_Records(BuildMode::SilentAboutFiles, station).records)));
        logger.recordingSince = UT_WIN_TO_UNIX(from());
        station.TCP_Port = logger.listenTcp().value();
        store(station);
        Record_Buffer_Station.store(station);
        WorkspaceRecord.Current_Station = station.Name.text();
    }

    double from() const { return std::floor(UT_NOW()) - days_; }
    QString path() const { return folder_.path("CF.CSV"); }

    sim::SimulatedLogger logger;
    ScriptedUser user;
    ModalWindows windows;

private:
    TemporaryProgramFolder folder_;
    EmptyDatabase database_;
    double days_;
};

/// Both in turns, on one station, each turn two retrievals; the fastest turn of each counts.
void RetrievalInTurns(benchmark::State& state) {
    using Seconds = std::chrono::duration<double>;
    constexpr int retrievalsInATurn = 2;
    RecordingStation station(state.range(0));
    const auto bare = [&] {
        DataResult result;
        const StationCheck check = Do_Get_Station(nullptr, [&](KPKommunikationsStruktur& link) {
            result = Do_MittelWert(link, {station.from(), UT_NOW()}, station.path(),
                                   [](double, const DataResult&) { return true; });
        });
        return check == StationCheck::Passed && !result.failed();
    };
    const auto throughWindow = [&] {
        Seconds took{};
        QFile::remove(station.path());
        station.windows.whenOpens("KPMITTELWERT", [&](WindowDriver& ui) {
            ui.find<DatePicker>("DTVON").setValue(station.from());
            ui.find<DatePicker>("DTBIS").setValue(UT_NOW());
            const auto start = std::chrono::steady_clock::now();
            ui.click("CMDSTART");
            took = std::chrono::steady_clock::now() - start;
            ui.click("CMDEXIT");
        });
        KPMITTELWERT_SHOW(nullptr);
        const bool done = station.user.takeMessages().size() == 1 && FileExists(station.path());
        return done ? std::optional(took) : std::nullopt;
    };
    double fastestBare = 1e9, fastestWindow = 1e9;
    for (auto _ : state) {
        Seconds window{};
        for (int count = 0; count < retrievalsInATurn; ++count) {
            const std::optional<Seconds> took = throughWindow();
            if (!took)
                return state.SkipWithError("The retrieval through the window failed");
            window += *took;
        }
        const auto start = std::chrono::steady_clock::now();
        for (int count = 0; count < retrievalsInATurn; ++count) {
            if (!bare())
                return state.SkipWithError("The retrieval failed");
        }
        fastestBare = std::min(fastestBare, Seconds(std::chrono::steady_clock::now() - start).count() * 1e3);
        fastestWindow = std::min(fastestWindow, window.count() * 1e3);
    }
    state.counters["window_ms"] = fastestWindow / retrievalsInATurn;
    state.counters["bare_ms"] = fastestBare / retrievalsInATurn;
}

BENCHMARK(RetrievalInTurns)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

} // namespace
} // namespace keldra::test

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

#include <benchmark/benchmark.h>

// One-minute averages retrieved over loopback TCP through the retrieval window, from the click on Start, and by the
// same retrieval without it; the window should add at most a fifth. The argument is the number of days: the window's
// share came out the same for a week, a month and a year, so a week stands in for the year. The fastest of five runs
// counts, on the system's clock.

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

void RetrievalWithoutWindow(benchmark::State& state) {
    RecordingStation station(state.range(0));
    for (auto _ : state) {
        DataResult result;
        const StationCheck check = Do_Get_Station(nullptr, [&](KPKommunikationsStruktur& link) {
            result = Do_MittelWert(link, {station.from(), UT_NOW()}, station.path(),
                                   [](double, const DataResult&) { return true; });
        });
        if (check != StationCheck::Passed || result.failed())
            state.SkipWithError("The retrieval failed");
        state.counters["averages"] = result.count;
    }
}

/// From the click on Start until the window has reported the file written.
void RetrievalThroughWindow(benchmark::State& state) {
    RecordingStation station(state.range(0));
    for (auto _ : state) {
        QFile::remove(station.path());
        station.windows.whenOpens("KPMITTELWERT", [&](WindowDriver& ui) {
            ui.find<DatePicker>("DTVON").setValue(station.from());
            ui.find<DatePicker>("DTBIS").setValue(UT_NOW());
            const auto start = std::chrono::steady_clock::now();
            ui.click("CMDSTART");
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            ui.click("CMDEXIT");
        });
        KPMITTELWERT_SHOW(nullptr);
        if (const QStringList told = station.user.takeMessages(); told.size() != 1 || !FileExists(station.path()))
            state.SkipWithError("The retrieval failed");
    }
}

void week(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
}

BENCHMARK(RetrievalWithoutWindow)->Apply(week)->UseRealTime();
BENCHMARK(RetrievalThroughWindow)->Apply(week)->UseManualTime();

} // namespace
} // namespace keldra::test

#include "station/editor_test.h"

#include <QWidget>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

// The station editor with 60 channels and 1,000 library sensors, without its pauses. It should open within 500 ms,
// change station within 100 ms and keep the program under 150 MB. The baseline is as many bare widgets as it has.

namespace keldra::test {
namespace {

constexpr int librarySize = 1000;
const QStringList stationNames{"Nord", "Süd"};

QString sensorName(int number) {
    return "Sensor " + formatDigits(number, 4);
}

class FullDatabase {
public:
    FullDatabase() {
        for (int number = 0; number < librarySize; ++number)
            store(sensorNamed(sensorName(number)));
        int unusedSensors = librarySize;
        for (const QString& name : stationNames) {
            Station_Record station = loopbackStation(name);
            for (int slot = 0; slot < channelCount; ++slot)
                copySensorIntoSlot(station, slot, sensorNamed(sensorName(--unusedSensors)));
            store(station);
        }
        WorkspaceRecord.Current_Station = stationNames.front();
    }

private:
    TemporaryProgramFolder folder_;
    FakeClock clock_;
    ScriptedUser user_;
    FakeSerialDevices serialDevices_;
    EmptyDatabase database_;
};

/// The peak of the whole process, so it is the editor's only when no other benchmark ran before.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void EditorOpen(benchmark::State& state) {
    const FullDatabase database;
    for (auto _ : state) {
        const Editor editor(std::nullopt);
        UT_DOEVENTS();
        if (editor.window.chosenName() != stationNames.front())
            return state.SkipWithError("The editor does not show the current station");
    }
    state.counters["peak_MB"] = peakMegabytes();
}

void EditorChangeStation(benchmark::State& state) {
    const FullDatabase database;
    const Editor editor(std::nullopt);
    editor.visitAllTabs();
    editor.page("TMMESSEN0140");
    int turn = 0;
    for (auto _ : state) {
        const QString& name = stationNames[++turn % stationNames.size()];
        editor.choose("STATION", name);
        if (editor.window.chosenName() != name)
            return state.SkipWithError("The editor did not change station");
    }
    state.counters["peak_MB"] = peakMegabytes();
}

void EditorBareWidgets(benchmark::State& state) {
    const FullDatabase database;
    const qsizetype widgets = Editor(std::nullopt).window.widget().findChildren<QWidget*>().size();
    for (auto _ : state) {
        QWidget window;
        for (qsizetype count = 0; count < widgets; ++count)
            new QWidget(&window);
        window.show();
        UT_DOEVENTS();
    }
    state.counters["widgets"] = static_cast<double>(widgets);
}

BENCHMARK(EditorOpen)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EditorChangeStation)->Iterations(40)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EditorBareWidgets)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace keldra::test

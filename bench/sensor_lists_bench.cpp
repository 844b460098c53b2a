#include "platform/store/sql_connection.h"
#include "record_files/export_window.h"
#include "record_files/import_window.h"
#include "sensors/editor/sensor_editor.h"
#include "sensors/my_sensors_window.h"
#include "shell/program.h"
#include "support/database_test.h"
#include "support/window_driver.h"

#include <benchmark/benchmark.h>

// The windows that list all sensors, with a library of one at most, as the baseline, and with a large one. The argument
// is the number of sensors.

namespace keldra::test {
namespace {

class FilledLibrary {
public:
    explicit FilledLibrary(std::int64_t count) {
        // One transaction: the store would wait for the disk after every sensor.
        SqlConnection file("QSQLITE", [](const QString&) { return RecordStatus::IoError; });
        file.database().setDatabaseName(programFile("K_SENSOR.TDF"));
        file.open();
        file.execute("BEGIN");
        QByteArray exported;
        for (std::int64_t number = 0; number < count; ++number) {
            const Sensor_Record sensor = sensorNamed("Temperature probe " + formatDigits(number, 5));
            file.change("INSERT INTO records (key, data) VALUES (?, ?)",
                        {sensor.Sensor_Name.view().toByteArray(), bytesOf(sensor).toByteArray()});
            exported.append(bytesOf(sensor));
        }
        file.execute("COMMIT");
        folder_.write("SENSOR.SLS", exported);
    }

private:
    TemporaryProgramFolder folder_;
    EmptyDatabase database_;
};

/// From the click in the start window until the list of sensors has dropped down, and back.
void OpenSensorEditorAndItsList(benchmark::State& state) {
    const FilledLibrary library(state.range(0));
    ModalWindows windows;
    for (auto _ : state) {
        windows.whenOpens("KPSENSOR", [&](WindowDriver& ui) {
            if (ui.find<List>("CBSENSOR").count() != state.range(0))
                state.SkipWithError("The list is incomplete");
            ui.dropDownAndCancel("CBSENSOR");
            ui.click("CMDEXIT");
        });
        KPSENSOR_SHOW(nullptr);
    }
}
BENCHMARK(OpenSensorEditorAndItsList)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

/// From the menu entry until all rows are ticked, and back.
void OpenTickList(benchmark::State& state, const QString& name, void (*show)(ScriptedUser&)) {
    const FilledLibrary library(state.range(0));
    ScriptedUser user;
    ModalWindows windows;
    for (auto _ : state) {
        windows.whenOpens(name, [&](WindowDriver& ui) {
            if (ui.find<Grid>("GRID").rowCount() != state.range(0))
                state.SkipWithError("The list is incomplete");
            ui.click("BTNALL");
            ui.click("BTNEXIT");
        });
        show(user);
    }
}

void showExport(ScriptedUser&) {
    KPEXPORT_SHOW(nullptr, Exchange_Mode::Sensors);
}

void showImport(ScriptedUser& user) {
    user.willChooseFile(programFile("SENSOR.SLS"));
    KPIMPORT_SHOW(nullptr, Exchange_Mode::Sensors);
}

void showMySensors(ScriptedUser&) {
    KPMYSENSORS_SHOW(nullptr);
}

void oneAndMany(benchmark::internal::Benchmark* run) {
    run->Arg(1)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK_CAPTURE(OpenTickList, Export, "KPEXPORT", showExport)->Apply(oneAndMany);
BENCHMARK_CAPTURE(OpenTickList, Import, "KPIMPORT", showImport)->Apply(oneAndMany);
BENCHMARK_CAPTURE(OpenTickList, MySensors, "KPMYSENSORS", showMySensors)->Apply(oneAndMany);

} // namespace
} // namespace keldra::test

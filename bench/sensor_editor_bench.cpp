#include "platform/store/sql_connection.h"
#include "sensors/editor/sensor_editor.h"
#include "shell/program.h"
#include "support/database_test.h"
#include "support/window_driver.h"

#include <benchmark/benchmark.h>

// The sensor editor with an empty library, as the baseline, and with a large one. The argument is the number of
// sensors.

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
        for (std::int64_t number = 0; number < count; ++number) {
            const Sensor_Record sensor = sensorNamed("Temperature probe " + formatDigits(number, 5));
            file.change("INSERT INTO records (key, data) VALUES (?, ?)",
                        {sensor.Sensor_Name.view().toByteArray(), bytesOf(sensor).toByteArray()});
        }
        file.execute("COMMIT");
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

} // namespace
} // namespace keldra::test

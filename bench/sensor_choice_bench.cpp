/*
 * Times two ways of showing the same generated sensor names. One opens the details window for a
 * station whose current channel holds the last sensor, while a replaced modal loop checks the
 * list, drops it down and closes the window; the other fills and shows a plain QComboBox.
 */
#include "model/keepers.h"
#include "model/sensor_library.h"
#include "model/vocabulary.h"
#include "sensors/details/details_window.h"
#include "shell/windows/window.h"
#include "support/database_test.h"
#include "support/window_driver.h"

#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

// The channel sensor window until its list of a large library has dropped down, beside a bare drop-down list of the
// same names.

namespace keldra::test {
namespace {

SensorList analogueSensors(std::int64_t count) {
    SensorList sensors;
    for (std::int64_t number = 0; number < count; ++number)
        sensors.push_back(sensorNamed("Sensor " + formatDigits(number, 5)));
    return sensors;
}

void ChannelSensorWindow(benchmark::State& state) {
    const TemporaryProgramFolder folder;
    Init_Global_Array();
    setSensorLibrary(analogueSensors(state.range()));
    Station_Record station = stationNamed("Nord");
    // back() needs a sensor in the library, so the benchmark's argument must be at least 1.
    copySensorIntoSlot(station, Current_Channel, Sensor_Library.back());
    Record_Buffer_Station.store(station);

    const QtMessageHandler log = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // "---" and every sensor.
    const int listed = static_cast<int>(state.range()) + 1;
    // Stands in for the modal loop, so that each KPDETAILS_SHOW below returns without a user.
    TopLevelWindow::replaceModalLoop([&](TopLevelWindow& window) {
        window.open();
        const WindowDriver ui(window);
        if (ui.find<List>("CBSENSOR").count() != listed)
            state.SkipWithError("The list is incomplete");
        ui.dropDownAndCancel("CBSENSOR");
        window.close();
    });
    for (auto _ : state)
        KPDETAILS_SHOW(nullptr, {});
    // The replaced loop refers to locals of this function, so it must be gone before they are.
    TopLevelWindow::replaceModalLoop({});
    qInstallMessageHandler(log);
}

// The names are made outside the timed loop. For 5000 the box gets 5000 entries, the window's list
// 5001.
void ChannelSensorBareList(benchmark::State& state) {
    QStringList names;
    for (const Sensor_Record& sensor : analogueSensors(state.range()))
        names << sensor.Sensor_Name.text();
    for (auto _ : state) {
        QComboBox list;
        list.addItems(names);
        list.show();
        QApplication::processEvents();
    }
}

BENCHMARK(ChannelSensorWindow)->Arg(1)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ChannelSensorBareList)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace keldra::test

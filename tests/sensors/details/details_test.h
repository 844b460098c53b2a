#pragma once

#include "model/codes.h"
#include "model/keepers.h"
#include "model/sensor_library.h"
#include "model/vocabulary.h"
#include "sensors/details/details_window.h"
#include "shell/workspace.h"
#include "support/database_test.h"
#include "support/window_driver.h"

namespace keldra::test {

/// The channel sensor window on `station`, with a library that starts empty.
class DetailsTest : public DatabaseTest {
protected:
    DetailsTest() {
        Init_Global_Array();
        setSensorLibrary({});
        WorkspaceRecord = emptyWorkspace();
    }

    static Sensor_Record sensorOf(const QString& name, std::int32_t kind, std::int32_t type = SensorType::None) {
        Sensor_Record sensor = sensorNamed(name);
        sensor.Sensor_Short_Name = name.left(4);
        sensor.Sensor_Channel_Type = kind;
        sensor.Sensor_Type = type;
        return sensor;
    }

    static void addToLibrary(const Sensor_Record& sensor) {
        SensorList sensors = Sensor_Library;
        sensors.push_back(sensor);
        setSensorLibrary(sensors);
    }

    /// Adds the sensor to the library and gives it to the channel 1 to 60.
    void put(int channel, const Sensor_Record& sensor) {
        addToLibrary(sensor);
        Clear_Prog_Channel(station, channel - 1);
        copySensorIntoSlot(station, channel - 1, sensor);
    }

    /// Runs the script in the channel's window and then presses the button, if one is named. `station` is the current
    /// station before and after.
    void onChannel(int channel, const ModalWindows::Script& script, const QString& button = "OK") {
        Record_Buffer_Station.store(station);
        Current_Channel = channel - 1;
        windows.whenOpens("KPDETAILS", [&](WindowDriver& ui) {
            script(ui);
            if (!button.isEmpty())
                ui.click(button);
        });
        KPDETAILS_SHOW(nullptr, portProtocols);
        station = Record_Buffer_Station.fetch();
    }

    void applyUnchanged(int channel) {
        onChannel(channel, [](WindowDriver&) {});
    }

    void switchToEnglish() {
        folder.useEnglish();
        Init_Global_Array();
    }

    Station_Record station = stationNamed("Nord");
    PerComPort<int> portProtocols{};
};

/// A list's items without the blanks behind them.
inline QStringList itemsOf(const WindowDriver& ui, const QString& list) {
    QStringList items = ui.find<List>(list).texts();
    std::ranges::transform(items, items.begin(), trimTrailingBlanks);
    return items;
}

} // namespace keldra::test

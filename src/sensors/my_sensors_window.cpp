/*
 * Shows the sensor library as a tick list and writes the ticks back to the stored sensors. Opening
 * the window loads the library and fills the rows; the action button hands each row's tick to the
 * stored sensor with that name, so the name, not the row number, links the two.
 */
#include "sensors/my_sensors_window.h"

#include "model/sensor_library.h"
#include "model/stores.h"
#include "record_files/tick_list_window.h"
#include "shell/messages.h"

namespace keldra {
namespace {

class KPMYSENSORS final : public TickListWindow {
public:
    explicit KPMYSENSORS(Owner owner) : TickListWindow(owner, "KPMYSENSORS") {
        setTitle("My Sensors Only");
        setNameTitle("Sensor");
        setHelpContext(7040);
        removeCloseButton();
        actionButton().tooltip("TT_Save_Selected_Data", "Auswahl speichern");

        onOpened([this] { load(); });
        onAction([this] { save(); });
    }

private:
    void load() {
        if (Load_All_Sensors() != StoreResult::Done)
            return;
        std::vector<Row> listed;
        for (int number = 0; const Sensor_Record& sensor : Sensor_Library)
            listed.push_back({++number, sensor.Sensor_Name.text(), sensor.Sensor_My_Sensors != 0});
        showRows(std::move(listed));
    }

    void save() {
        bool failed = false;
        // A failed row does not stop the loop: later rows are still stored, and one failure is
        // enough to suppress the closing message.
        for (const Row& row : rows()) {
            const auto mark = [&](Sensor_Record& sensor) { sensor.Sensor_My_Sensors = row.ticked; };
            failed |= changeStoredSensor(trimBlanks(row.name), mark) == StoreResult::Failed;
        }
        if (!failed)
            Msg_My_Sensors_Only_OK(this);
    }
};

} // namespace

void KPMYSENSORS_SHOW(Owner owner) {
    KPMYSENSORS(owner).showModal();
}

} // namespace keldra

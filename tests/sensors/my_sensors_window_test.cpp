/*
 * Drives a window that lists sensors with tick boxes and stores the ticks in one field of the
 * sensor records. The fixture stores three sensors, a script acts in the window, and the tests
 * then read the marks, the records and the messages.
 */
#include "sensors/my_sensors_window.h"

#include "record_files/record_files_test.h"

namespace keldra::test {
namespace {

using testing::ElementsAre;

constexpr auto mark = &Sensor_Record::Sensor_My_Sensors;

class MySensors : public DatabaseTest {
protected:
    MySensors() {
        // The 7 stands for a mark that is set but is not 1.
        store(sensorWith("A", mark, 7));
        store(sensorWith("B", &Sensor_Record::Sensor_Factory, 1));
        store(sensorWith("C", mark, 1));
    }

    void inWindow(const ModalWindows::Script& script) {
        windows.whenOpens("KPMYSENSORS", [&](WindowDriver& ui) {
            script(ui);
            ui.click("BTNEXIT");
        });
        KPMYSENSORS_SHOW(nullptr);
    }

    static std::vector<int> marks() {
        std::vector<int> stored;
        for (const QString& name : Read_List_Sensor())
            stored.push_back(Read_Record_Sensor(name)->Sensor_My_Sensors);
        return stored;
    }
};

TEST_F(MySensors, StoresTheTicksOnlyWhenSaved) {
    inWindow([](WindowDriver& ui) { ui.click("BTNNONE"); });
    EXPECT_THAT(marks(), ElementsAre(7, 0, 1));

    inWindow([](WindowDriver& ui) {
        EXPECT_THAT(listed(ui), ElementsAre("1:A", "2:B", "3:C"));
        // Rows count from 0, so this ticks B and unticks C. A is not touched, yet saving turns its
        // 7 into 1.
        ui.clickCell("GRID", 1, 0);
        ui.clickCell("GRID", 2, 0);
        ui.click("BTNSAVE");
    });
    EXPECT_THAT(marks(), ElementsAre(1, 1, 0));
    EXPECT_THAT(user.takeMessages(), ElementsAre("Die Auswahl wurde gespeichert!"));
}

TEST_F(MySensors, KeepsWhatSomeoneElseChangedMeanwhile) {
    Sensor_Record changed = sensorWith("B", &Sensor_Record::Sensor_Decimals, 3);
    inWindow([&](WindowDriver& ui) {
        // "A" vanishes while the window still lists it, and the save must not bring it back. "B"
        // must keep its new decimals and gain just the mark.
        Erase_Record_Sensor("A");
        store(changed);
        ui.click("BTNALL");
        ui.click("BTNSAVE");
    });
    changed.*mark = 1;
    EXPECT_THAT(Read_List_Sensor(), ElementsAre("B", "C"));
    EXPECT_TRUE(recordsEqual(Read_Record_Sensor("B").value(), changed));
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("wurde gespeichert")));
}

TEST_F(MySensors, GoesOnAfterAFailedWriteAndClaimsNoSuccess) {
    inWindow([](WindowDriver& ui) {
        const RefusedWrites refused(DataFile::Sensor);
        ui.click("BTNNONE");
        ui.click("BTNSAVE");
    });
    // Two failures, because A and C have a mark to clear while B is already 0. No message about
    // success follows.
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("DATABASE: "), HasText("DATABASE: ")));
}

TEST_F(MySensors, IsTidyInBothLanguages) {
    inWindow([](WindowDriver& ui) { ui.inspect(); });
    folder.useEnglish();
    inWindow([](WindowDriver& ui) { ui.inspect(); });
}

} // namespace
} // namespace keldra::test

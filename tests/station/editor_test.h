#pragma once

#include "model/keepers.h"
#include "model/vocabulary.h"
#include "shell/workspace.h"
#include "station/editor/station_editor.h"
#include "support/database_test.h"
#include "support/window_driver.h"

namespace keldra::test {

/// A station with its defaults that is reached over TCP on this computer. The editor saves none without an interface.
inline Station_Record loopbackStation(const QString& name = "Nord") {
    Station_Record station = stationNamed(name);
    station.Host = "127.0.0.1";
    station.Port_Number = tcpIpPortNumber;
    return station;
}

struct EditorWindow {
    explicit EditorWindow(const std::optional<Station_Record>& station) : window(prepare(station)) {}

    KPSTATION window;

private:
    static Owner prepare(const std::optional<Station_Record>& station) {
        Init_Global_Array();
        if (station) {
            store(*station);
            WorkspaceRecord.Current_Station = stationName(*station);
        }
        return nullptr;
    }
};

/// The real station editor, open, for a `DatabaseTest` or a `LoggerTest`. Store sensors and relays beforehand.
///
///     Editor editor(loopbackStation());
///     editor.page("TCCNTP").type("TXTNTPSERVER", "time.example");
///     EXPECT_EQ(editor.save().NTP_Server.text(), "time.example");
class Editor : public EditorWindow, public WindowDriver {
public:
    using EditorWindow::window;

    /// Stores the station and opens on it. Without one it opens on whatever the workspace remembers.
    explicit Editor(const std::optional<Station_Record>& station) : EditorWindow(station), WindowDriver(window) {}

    /// Presses the save button and answers the chosen station as the database has it then.
    Station_Record save() const {
        EXPECT_NE(find<List>("cboPort").index(), NoSelection) << "the editor refuses to save without an interface";
        click("SAVE");
        return Read_Record_Station(window.chosenName()).value();
    }

    /// The current station with what the window holds, unsaved.
    Station_Record readBack() {
        window.Read_Data_KPSTATION();
        return Record_Buffer_Station.fetch();
    }

    /// Stores the station and picks it in the chooser.
    void turnTo(const Station_Record& station) {
        store(station);
        window.Show_Station_List(window.chosenName());
        choose("STATION", stationName(station));
    }
};

inline QString enabledButtons(const Editor& editor) {
    QStringList enabled;
    for (const char* name : {"CLOCK", "IDENTITY", "GET", "SEND", "MEDIUM", "DELETE", "NEW", "COPY", "SAVE", "EXIT"}) {
        if (editor.isEnabled(name))
            enabled << name;
    }
    return enabled.join(u' ');
}

using EditorTest = DatabaseTest;

} // namespace keldra::test

#pragma once

#include "shell/dates.h"
#include "shell/workspace.h"
#include "support/logger_test.h"
#include "support/window_driver.h"

namespace keldra::test {

/// A time on the day of the test clock, which stands at 14:07:09.
inline double today(int hour, int minute = 0) {
    return UT_TIMESERIAL(2024, 3, 5, hour, minute, 0);
}

/// The sample station is the current one, and it and its logger form averages of ten minutes.
class DataTest : public LoggerTest {
protected:
    DataTest() {
        station.Average_Time = 5;
        station.Extreme_Values = 0;
        logger.changeStation([](sim::StationView& view) {
            view.averageMinutes = 10;
            view.storesExtremes = 0;
        });
        installStation();
        WorkspaceRecord.Current_Station = station.Name.text();
    }

    QByteArrayList lines() const {
        QByteArrayList all = folder.read("CF.CSV").replace("\r\n", "\n").split('\n');
        EXPECT_EQ(all.takeLast(), QByteArray()) << "The last line is incomplete";
        return all;
    }

    /// The hours and minutes of the file's averages: "13:00 13:10".
    QByteArray times() const {
        QByteArrayList found;
        for (const QByteArray& line : lines().mid(1))
            found << line.mid(11, 5);
        return found.join(' ');
    }

    void inBothLanguages(const QString& name, void (*show)(Owner), const ModalWindows::Script& script) {
        windows.whenOpens(name, script);
        show(nullptr);
        folder.useEnglish();
        windows.whenOpens(name, script);
        show(nullptr);
    }

    const QString path = folder.path("CF.CSV");
};

} // namespace keldra::test

/*
 * Tests the window that reads the logger's clock, shows it beside that of the PC and sets it to a
 * picked time. Time comes from a test clock whose wall time can jump while its ticks run on
 * steadily, which separates elapsed time from time of day. The simulated logger records the
 * commands it gets and can answer late or not at all. The last tests repeat the setting in many
 * time zones and at the limits of a 32-bit clock.
 */
#include "station/editor/clock_window.h"

#include "link/logger_operation.h"
#include "shell/dates.h"
#include "shell/messages.h"
#include "support/local_zone.h"
#include "support/logger_test.h"
#include "support/window_driver.h"

#include <QApplication>
#include <QPushButton>

namespace keldra::test {
namespace {

using testing::ElementsAre;

class ClockWindow : public LoggerTest {
protected:
    ClockWindow() {
        station.Retries = 0;
        installStation();
    }

    // The script is registered first, because KPCLOCK_SHOW returns when the window is done. The
    // script must therefore close it, by a successful Set or by CMDEXIT.
    void show(const ModalWindows::Script& script) {
        windows.whenOpens("KPCLOCK", script);
        KPCLOCK_SHOW(nullptr);
    }

    /// Presses both buttons a second from now, when no script has the window in hand.
    void pressSetAndExitSoon() {
        // Searches all top-level windows for the buttons and passes over those without them. Set
        // comes before Exit, so a Set that wrongly acted would show up in the commands or
        // connections. In Qt, click() has no effect on a disabled button.
        impatience_.once(1s, [] {
            for (const QString name : {"CMDSET", "CMDEXIT"}) {
                for (QWidget* window : QApplication::topLevelWidgets()) {
                    if (auto* button = window->findChild<QPushButton*>(name))
                        button->click();
                }
            }
        });
    }

private:
    Timer impatience_;
};

TEST_F(ClockWindow, ReadsTheLoggerOnceAndLetsBothClocksRunInBothLanguages) {
    logger.setTime(logger.time() - 3600);
    show([&](WindowDriver& ui) {
        EXPECT_EQ(ui.text("LBLLOGGERZEIT"), "");
        // Changed after the read: if the window asked the logger again, its label would jump to
        // 1970 instead of running on.
        logger.setTime(0);
        clock.advance(61s);
        // The window opened at 14:07:09 with the logger an hour behind. After 61 seconds the two
        // labels must read 14:08:10 and 13:08:10.
        EXPECT_EQ(ui.text("LBLLOGGERZEIT"), "05.03.2024   13:08:10");
        EXPECT_EQ(ui.text("LBLPCZEIT"), "05.03.2024   14:08:10");
        ui.inspect();
        ui.click("CMDEXIT");
    });
    EXPECT_THAT(logger.takeCommands(), ElementsAre(code::GetCriticalError, code::GetClock));

    folder.useEnglish();
    show([](WindowDriver& ui) {
        ui.inspect();
        ui.click("CMDEXIT");
    });
}

TEST_F(ClockWindow, SetsThePickedDateAndTimeAndCloses) {
    const sim::LoggerTime now = logger.time();
    // Moves the logger far off, so that the right time at the end can only come from the set.
    logger.setTime(0);
    show([](WindowDriver& ui) {
        auto& date = ui.find<DatePicker>("DTPDATUM");
        // The picker's value counts days, so 2 more means two days of seconds on the logger.
        date.setValue(date.value() + 2);
        ui.click("CMDSET");
    });
    EXPECT_THAT(user.takeMessages(), ElementsAre(MSG_RTC_OK.text()));
    EXPECT_EQ(logger.time(), now + 2 * SecondsPerDay);
}

// Summer time begins while the link opens: the wall clock jumps an hour, but only seconds have passed.
TEST_F(ClockWindow, TheTimeThatOpeningTakesIsNotMovedByAJumpOfTheWallClock) {
    clock.setNow({QDate(2024, 3, 31), QTime(1, 59, 58), Qt::UTC});
    Timer summerTime;
    show([&](WindowDriver& ui) {
        ui.focus("DTPZEIT");
        ui.typeOn("015958");
        // A timer of 0 ms fires once the event loop runs again, which is while the click is busy
        // opening the link.
        summerTime.once(0ms, [&] { clock.setNow(clock.now().addSecs(3600)); });
        ui.click("CMDSET");
    });
    EXPECT_THAT(user.takeMessages(), ElementsAre(MSG_RTC_OK.text()));
    // If the jump counted as time spent opening, the logger would get 02:59:58 instead of the
    // picked 01:59:58.
    EXPECT_EQ(logger.time(), QDateTime(QDate(2024, 3, 31), QTime(1, 59, 58), Qt::UTC).toSecsSinceEpoch());
}

// Summer time begins while a try is repeated: the time that the tries took comes from a steady clock too.
TEST_F(ClockWindow, ARepeatedTryIsNotMovedByAJumpOfTheWallClock) {
    station.Retries = 1;
    // The fixture has already installed the station without retries, so the changed record must be
    // installed again.
    installStation();
    clock.setNow({QDate(2024, 3, 31), QTime(1, 59, 50), Qt::UTC});
    // Only the first set goes unanswered; the repeat succeeds.
    logger.misbehave(fault::silence(), onCommand(code::SetClock).times(1));
    bool jumped = false;
    Timer summerTime;
    logger.onRequest = [&](const sim::Request& request) {
        // exchange returns the old value and leaves true behind, so the jump happens at the first
        // set and not again at its repeat.
        if (request.command == code::SetClock && !std::exchange(jumped, true))
            summerTime.once(0ms, [&] { clock.setNow(clock.now().addSecs(3600)); });
    };
    Milliseconds pressed{};
    show([&](WindowDriver& ui) {
        ui.focus("DTPZEIT");
        ui.typeOn("015950");
        pressed = clock.ticks();
        ui.click("CMDSET");
    });
    EXPECT_THAT(user.takeMessages(), ElementsAre(MSG_RTC_OK.text()));
    // The repeat must carry the picked time plus the time since the press, measured in ticks that
    // the jump does not touch. The cast drops fractions of a second, hence the tolerance of 1.
    const auto taken = std::chrono::duration_cast<std::chrono::seconds>(clock.ticks() - pressed).count();
    const auto picked = QDateTime(QDate(2024, 3, 31), QTime(1, 59, 50), Qt::UTC).toSecsSinceEpoch();
    EXPECT_NEAR(double(logger.time()), double(picked + taken), 1);
}

TEST_F(ClockWindow, DuringTheReadSetDoesNothingAndExitOnlyAborts) {
    logger.misbehave(fault::silence(), onCommand(code::GetClock));
    pressSetAndExitSoon();
    show([&](WindowDriver& ui) {
        // The script gets the window at one second, the moment of the presses: Exit ended the wait
        // for the answer, but the window is still open.
        EXPECT_EQ(clock.ticks(), 1s);
        clock.advance(2s);
        // Two seconds later the PC label is still blank, as the clocks do not run without a
        // successful read.
        EXPECT_EQ(ui.text("LBLPCZEIT"), "");
        ui.click("CMDEXIT");
    });
    EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_No_Response.text()));
    // A Set that acted during the read would have opened a second connection.
    EXPECT_EQ(logger.acceptedConnections, 1);
}

// The user gives up while the logger sets its clock, while the answer that its repeat still owes is awaited, or while
// the clock is read back.
TEST_F(ClockWindow, AnAbortAfterTheClockWasSentSaysThatTheLoggerMayHaveSetIt) {
    using namespace code;
    station.Retries = 1;
    installStation();
    struct Case {
        // How late the answer comes, for which requests, and all the commands the logger should
        // see, the opening read included. At 4 s the set is repeated before the abort, at 10 s it
        // is not. In the last case from(2) spares the first GetClock, which fills the window, and
        // delays the one that reads the clock back.
        Milliseconds late;
        sim::Occasion slow;
        std::vector<int> sent;
    };
    const Case cases[] = {
        {10s, onCommand(SetClock), {GetCriticalError, GetClock, GetCriticalError, SetClock}},
        {4s, onCommand(SetClock), {GetCriticalError, GetClock, GetCriticalError, SetClock, SetClock}},
        {10s, onCommand(GetClock).from(2), {GetCriticalError, GetClock, GetCriticalError, SetClock, GetClock}},
    };
    for (const auto& [late, slow, sent] : cases) {
        SCOPED_TRACE(testing::Message() << late.count() << " ms late, " << sent.size() << " requests");
        logger.setTime(0);
        logger.behave();
        logger.misbehave(fault::lateAnswer(late), slow);
        // Counts requests afresh in each case and arms the buttons at the last expected one. With
        // five commands in sent, the fifth request starts the second that runs until the presses.
        logger.onRequest = [&, seen = 0](const sim::Request&) mutable {
            if (++seen == std::ssize(sent))
                pressSetAndExitSoon();
        };
        show([](WindowDriver& ui) { ui.click("CMDSET"); });
        EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_Aborted_After_Command.text()));
        EXPECT_EQ(logger.takeCommands(), sent);
        EXPECT_NEAR(double(logger.time()), double(UT_WIN_TO_UNIX(UT_NOW())), 1) << "the logger did set it";
        // The hook refers to variables of this pass, so it is removed before they go.
        logger.onRequest = nullptr;
        // Lets the late answer, at most 10 s, run out before the next case begins.
        clock.advance(20s);
    }
}

TEST_F(ClockWindow, ClosesAtOnceWhenTheLinkDoesNotOpen) {
    logger.stopListening();
    KPCLOCK_SHOW(nullptr);
    EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_Port_Error.text()));
}

TEST_F(ClockWindow, RefusesATimeBeyondTheLoggersClockInEnglishToo) {
    folder.useEnglish();
    show([](WindowDriver& ui) {
        ui.focus("DTPDATUM");
        // Day, month and year without separators: 28 February 3000.
        ui.typeOn("28023000");
        ui.click("CMDSET");
        ui.inspect();
        // The refusal leaves the window open, so the script has to close it.
        ui.click("CMDEXIT");
    });
    EXPECT_THAT(user.takeMessages(), ElementsAre("The logger's clock can only show a time from 01.01.1970 00:00:00 to "
                                                 "07.02.2106 06:28:15."));
}

// Runs the same fixture once per time zone, with the zone's name as the parameter.
class ClockWindowAroundTheWorld : public ClockWindow, public testing::WithParamInterface<QByteArray> {};

// The logger counts the seconds of the wall clock: what the user picks is what it gets, with no zone in between.
TEST_P(ClockWindowAroundTheWorld, OpensOnTheWallClockAndSetsThePickedTimeOfDay) {
    const LocalZone zone(GetParam());
    bool endOfDay = false;
    for (const QDateTime& moment : trickyLocalMoments()) {
        SCOPED_TRACE(moment.toString(Qt::ISODate).toStdString());
        clock.setNow(moment);
        // Alternates between the first and the last second of the day, where a wrong zone offset
        // would also shift the date.
        endOfDay = !endOfDay;
        const QTime picked = endOfDay ? QTime(23, 59, 59) : QTime(0, 0);
        show([&](WindowDriver& ui) {
            EXPECT_EQ(ui.text("DTPDATUM"), moment.toString("dd.MM.yyyy"));
            EXPECT_EQ(ui.text("DTPZEIT"), moment.toString("HH:mm:ss"));
            ui.focus("DTPDATUM");
            ui.focus("DTPZEIT");
            ui.typeOn(picked.toString("HHmmss"));
            ui.click("CMDSET");
        });
        EXPECT_THAT(user.takeMessages(), ElementsAre(MSG_RTC_OK.text()));
        // The picked date and time are read as if they were UTC, so 23:59:59 gives the same number
        // of seconds in every zone.
        EXPECT_EQ(logger.time(), QDateTime(moment.date(), picked, Qt::UTC).toSecsSinceEpoch());
    }
}

// Its clock counts unsigned 32-bit seconds of the wall clock: a time beyond them would arrive reduced modulo 2^32.
TEST_P(ClockWindowAroundTheWorld, RefusesATimeThatTheLoggersClockCannotShowAndSendsNothing) {
    const LocalZone zone(GetParam());
    const QString refusal = "Die Uhr des Loggers kann nur eine Zeit vom 01.01.1970 00:00:00 bis zum 07.02.2106 "
                            "06:28:15 zeigen.";
    const struct {
        QDate day;
        QTime time;
        // The seconds the logger should hold, or nothing if the time is refused. Presence decides,
        // not the value: midnight of 01.01.1970 is accepted and holds 0.
        std::optional<sim::LoggerTime> held;
    } cases[]{
        {QDate(1969, 12, 31), QTime(23, 59, 59), {}},       {QDate(1970, 1, 1), QTime(0, 0), 0},
        {QDate(2106, 2, 7), QTime(6, 28, 15), 0xFFFF'FFFF}, {QDate(2106, 2, 7), QTime(6, 28, 16), {}},
        {QDate(2204, 3, 5), QTime(14, 7, 9), {}},           {QDate(3000, 2, 28), QTime(12, 0), {}},
    };
    for (const auto& [day, time, held] : cases) {
        SCOPED_TRACE(QDateTime(day, time).toString(Qt::ISODate).toStdString());
        const sim::LoggerTime before = logger.time();
        show([&](WindowDriver& ui) {
            // Drops the commands of the opening read, so that the list after a refusal shows just
            // what the press on Set sent.
            logger.takeCommands();
            ui.focus("DTPDATUM");
            ui.typeOn(day.toString("ddMMyyyy"));
            ui.focus("DTPZEIT");
            ui.typeOn(time.toString("HHmmss"));
            ui.click("CMDSET");
            // An accepted time closes the window and a refused one leaves it open, to be closed by
            // Exit.
            EXPECT_EQ(ui.isOpen(), !held);
            if (ui.isOpen())
                ui.click("CMDEXIT");
        });
        EXPECT_THAT(user.takeMessages(), ElementsAre(held ? MSG_RTC_OK.text() : refusal));
        if (held) {
            EXPECT_EQ(logger.time(), *held);
            // Puts the logger back to its earlier time, so that the next case does not start from
            // one of the extreme values.
            logger.setTime(before);
        } else {
            EXPECT_THAT(logger.takeCommands(), testing::IsEmpty());
            EXPECT_EQ(logger.time(), before);
        }
    }
}

// Makes one test per zone and lets zoneName supply the end of its name, so a failure tells which
// zone it belongs to.
INSTANTIATE_TEST_SUITE_P(, ClockWindowAroundTheWorld, testing::ValuesIn(zonesAroundTheWorld()), zoneName);

} // namespace
} // namespace keldra::test

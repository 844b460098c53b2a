/*
 * Checks that date and time pickers show and return the wall clock unchanged in many time zones.
 * Values are day numbers with the time of day as their fraction, and the helpers at the top
 * compute the expected ones without the pickers. The fixture sets the zone before it makes the
 * window, then the tests set values from the program or type digits as a user.
 */
#include "platform/forms/date_picker.h"
#include "support/local_zone.h"
#include "support/program_test.h"
#include "support/window_driver.h"

namespace keldra::test {
namespace {

constexpr double secondsPerDay = 86'400;

// The divisor is a double, so the whole seconds give a fraction: 12:00:00 is 43200 / 86400 = 0.5.
double timeValue(int hour, int minute, int second) {
    return (hour * 3600 + minute * 60 + second) / secondsPerDay;
}

double timeValue(QTime time) {
    return timeValue(time.hour(), time.minute(), time.second());
}

// Day 0 is 30 December 1899, which makes 31 March 2024 day 45382.
double dayValue(QDate day) {
    return double(QDate(1899, 12, 30).daysTo(day));
}

class Pickers final : public Window {
public:
    Pickers() : Window(nullptr, "PICKERS") { setSize(200, 100); }

    DatePicker& date = datePicker("date", Picks::Date).at(5, 5, 150, 22);
    DatePicker& time = datePicker("time", Picks::Time).at(5, 30, 150, 22);
    DatePicker& both = datePicker("both", Picks::DateAndTime).at(5, 55, 150, 22);
};

class DatePickers : public ProgramTest, public testing::WithParamInterface<QByteArray> {
protected:
    /// As a user does: Tab in from another field, which selects the first part, and type the digits; each part hands
    /// over to the next one as it fills up.
    void typeInto(const QString& name, const QString& digits) {
        // Leaving the picker first makes the next focus a real entry even if it was already there,
        // so typing starts at the first part again.
        ui.focus(name == "time" ? "date" : "time");
        ui.focus(name);
        ui.typeOn(digits);
    }

    // The pickers are made in the zone: their range was once shifted by its offset as they were made.
    const LocalZone zone{GetParam()};
    Pickers window;
    WindowDriver ui{window};
};

TEST_P(DatePickers, ShowAndGiveTheWallClockAtTrickyMoments) {
    for (const QDateTime& moment : trickyLocalMoments()) {
        SCOPED_TRACE(moment.toString(Qt::ISODate).toStdString());
        // All three get the same sum and each keeps its own part. The combined one has no seconds,
        // so 02:30:45 comes back as 02:30:00.
        for (DatePicker* picker : {&window.date, &window.time, &window.both})
            picker->setValue(dayValue(moment.date()) + timeValue(moment.time()));
        EXPECT_EQ(ui.text("date"), moment.toString("dd.MM.yyyy"));
        EXPECT_EQ(ui.text("time"), moment.toString("HH:mm:ss"));
        EXPECT_EQ(ui.text("both"), moment.toString("dd.MM.yyyy  HH:mm"));
        EXPECT_EQ(window.date.value(), dayValue(moment.date()));
        EXPECT_DOUBLE_EQ(window.time.value(), timeValue(moment.time()));
        EXPECT_DOUBLE_EQ(window.both.value(),
                         dayValue(moment.date()) + timeValue(moment.time().hour(), moment.time().minute(), 0));
    }
}

TEST_P(DatePickers, TakeEveryTimeOfDayByTypingAndArrows) {
    // The seconds are still selected after typing, so Up takes 58 to 59 and then stops instead of
    // turning to midnight. Down stops at 0 likewise.
    typeInto("time", "235958");
    ui.press(Qt::Key_Up);
    ui.press(Qt::Key_Up);
    EXPECT_DOUBLE_EQ(window.time.value(), timeValue(23, 59, 59));
    typeInto("time", "000001");
    ui.press(Qt::Key_Down);
    ui.press(Qt::Key_Down);
    EXPECT_EQ(window.time.value(), 0);
    typeInto("time", "123456");
    EXPECT_DOUBLE_EQ(window.time.value(), timeValue(12, 34, 56));

    typeInto("date", "31032024");
    EXPECT_EQ(window.date.value(), 45'382);
    typeInto("both", "271020240230");
    EXPECT_DOUBLE_EQ(window.both.value(), 45'592 + timeValue(2, 30, 0));
    typeInto("both", "311220232359");
    EXPECT_DOUBLE_EQ(window.both.value(), 45'291 + timeValue(23, 59, 0));
}

INSTANTIATE_TEST_SUITE_P(, DatePickers, testing::ValuesIn(zonesAroundTheWorld()), zoneName);

} // namespace
} // namespace keldra::test

#include "platform/forms/date_picker.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>

namespace keldra {
namespace {

constexpr double secondsPerDay = 86'400;

// UTC has no hour that is skipped or repeated, so it can stand for any wall-clock time.
QDateTime dayZero() {
    return {QDate(1899, 12, 30), QTime(0, 0), Qt::UTC};
}

// The field's own range and start are made on the local clock, and turning them to UTC shifts them by the zone's
// offset; a field for the time alone would then keep to the few minutes that its shifted range leaves on one day.
void keepToUtc(QDateTimeEdit& edit) {
    edit.setTimeSpec(Qt::UTC);
    edit.setDateTimeRange({QDate(1752, 9, 14), QTime(0, 0), Qt::UTC},
                          {QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC});
    edit.setDateTime({QDate(2000, 1, 1), QTime(0, 0), Qt::UTC});
}

QDateTimeEdit& qt(const DatePicker& picker) {
    return static_cast<QDateTimeEdit&>(picker.widget());
}

QString displayFormat(Picks picks) {
    switch (picks) {
    case Picks::Date: return "dd.MM.yyyy";
    case Picks::Time: return "HH:mm:ss";
    default: return "dd.MM.yyyy  HH:mm";
    }
}

void colorCalendar(QCalendarWidget& calendar) {
    QPalette palette = calendar.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, {0, 120, 215}); // the title, and the chosen day
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Text, {109, 109, 109}); // days of other months
    calendar.setPalette(palette);
}

} // namespace

DatePicker::DatePicker(Form& form, const QString& name, Picks picks)
    : Declared(form, name, new QDateTimeEdit), picks_(picks) {
    keepToUtc(qt(*this));
    qt(*this).setDisplayFormat(displayFormat(picks));
    qt(*this).setCalendarPopup(picks != Picks::Time);
    if (QCalendarWidget* calendar = qt(*this).calendarWidget())
        colorCalendar(*calendar);
}

double DatePicker::value() const {
    const double days = picks_ == Picks::Time ? 0 : double(dayZero().date().daysTo(qt(*this).date()));
    const int seconds = picks_ == Picks::Date ? 0 : QTime(0, 0).secsTo(qt(*this).time());
    return days + seconds / secondsPerDay;
}

void DatePicker::setValue(double dateValue) {
    const QSignalBlocker quiet(qt(*this));
    const QDateTime moment = dayZero().addSecs(qRound64(dateValue * secondsPerDay));
    const int hiddenSeconds = picks_ == Picks::DateAndTime ? moment.time().second() : 0;
    if (picks_ != Picks::Time)
        qt(*this).setDate(moment.date());
    if (picks_ != Picks::Date)
        qt(*this).setTime(moment.time().addSecs(-hiddenSeconds));
}

DatePicker& DatePicker::onEdited(Handler handler) {
    QObject::connect(&qt(*this), &QDateTimeEdit::dateTimeChanged, &context(), guarded(std::move(handler)));
    return *this;
}

} // namespace keldra

/*
 * Shows a modal window with the logger's time beside the PC's and sends a picked date and time to
 * the logger. Opening it reads the logger clock once; if that succeeds, a ticker redraws both
 * times every second. The transfer flags `Komm_Busy_Flag` and `Abbruch_Flag` are shared with the
 * rest of the program and decide whether the window may send or close.
 */
#include "station/editor/clock_window.h"

#include "platform/clock.h"
#include "shell/dates.h"
#include "shell/messages.h"
#include "shell/program.h"
#include "shell/windows/window.h"
#include "transfer/logger_clock.h"

namespace keldra {
namespace {

class KPCLOCK final : public Window {
public:
    explicit KPCLOCK(Owner owner) : Window(owner, "KPCLOCK", "CLOCK") {
        setCaption("Uhrzeit und Datum einstellen");
        setSize(325, 219);
        setPlacement(Placement::Centered);
        setHelpContext(1190);
        removeCloseButton();

        label("Label3", "Logger Uhr").at(7, 68, 117, 21).font(9);
        label("Label4", "PC Uhr").at(7, 100, 117, 21).font(9);
        label("Label1", "Datum:").at(30, 156, 52, 20);
        label("Label2", "Zeit:").at(30, 182, 52, 20);

        const double now = UT_NOW();
        date_.setValue(now);
        time_.setValue(now);
        set_.tooltip("TT_RTC", "Echtzeit Uhr einstellen").onClicked([this] { setClock(); });
        onOpened([this] { Read_Logger_Clock(); });
        onCloseRequest([this] { abortOrClose(); });
    }

private:
    void Read_Logger_Clock() {
        const ClockReading reading = readLoggerClock(this);
        if (reading.portError)
            close();
        // Without a reading the ticker never starts, so neither of the two clocks is shown; the
        // pickers can still be used.
        if (!reading.time)
            return;
        Logger_Clock_Value = *reading.time;
        ticker_.every(1s, [this] { Show_Clocks(); });
    }

    /// The logger is asked only once; from then on its time runs on the PC's timer.
    void Show_Clocks() {
        const QString mask = "DD.MM.YYYY   HH:NN:SS";
        // Adds the second before showing it, so a reading of 12:00:00 first appears as 12:00:01.
        // The step has to match the ticker's interval.
        Logger_Clock_Value += DaysPerSecond;
        loggerTime_.setText(UT_FORMAT_DATE(Logger_Clock_Value, mask));
        pcTime_.setText(UT_FORMAT_DATE(UT_NOW(), mask));
    }

    void setClock() {
        if (Komm_Busy_Flag || !isHeldByTheLogger(pickedTime()))
            return;
        // Passes a function and not a value, so `setLoggerClock` takes the time from the pickers
        // at the moment it calls it.
        setLoggerClock(this, [this] { return pickedTime(); });
        close();
    }

    // Relies on `date_` returning whole days and `time_` only the part of a day, although the
    // constructor gives both the same full value.
    double pickedTime() const { return date_.value() + time_.value(); }

    /// The window stays open, so that the user can mend a mistyped year.
    bool isHeldByTheLogger(double time) {
        // The upper limit in the message is 4294967295 seconds after the start of 1970, the
        // largest count that 32 unsigned bits hold.
        if (exactUnixSeconds(time))
            return true;
        showMessage(this,
                    text("msgText_1", "Die Uhr des Loggers kann nur eine Zeit vom 01.01.1970 00:00:00 bis zum "
                                      "07.02.2106 06:28:15 zeigen."),
                    {BoxIcon::Warning});
        return false;
    }

    void abortOrClose() {
        ticker_.stop();
        // During a transfer the window only asks for an abort, because the transfer was started
        // from one of its own methods, which still has to return.
        if (Komm_Busy_Flag)
            Abbruch_Flag = true;
        else
            close();
    }

    Button& set_ = iconButton("CMDSET", "clock").at(2, 0, 70, 46);
    Button& exit_ = exitButton("CMDEXIT").at(72, 0, 70, 46);
    Label& loggerTime_ = fixedLabel("LBLLOGGERZEIT").at(132, 68, 187, 21).font(9);
    Label& pcTime_ = fixedLabel("LBLPCZEIT").at(132, 100, 187, 21).font(9);
    Frame& newTime_ = frame("Frame1", "Neue Zeit Logger").at(6, 130, 313, 83).font(9);
    DatePicker& date_ = datePicker("DTPDATUM", Picks::Date).at(92, 155, 111, 22);
    DatePicker& time_ = datePicker("DTPZEIT", Picks::Time).at(92, 181, 111, 22);

    double Logger_Clock_Value = 0;
    // As the last member it is destroyed first, before the clock value that its callback changes.
    Timer ticker_;
};

} // namespace

void KPCLOCK_SHOW(Owner owner) {
    KPCLOCK(owner).showModal();
}

} // namespace keldra

#include "live/live_window.h"

#include "link/station_check.h"
#include "live/cycles.h"
#include "live/live_display.h"
#include "shell/program.h"
#include "shell/windows/window.h"
#include "station_choice/station_chooser.h"

#include <QScopedValueRollback>

namespace keldra {
namespace {

enum class Mode { Close = 0, Standard = 1, Raw = 2, Udp = 3 };

/// A cycle runs inside the mode timer, and the handlers run inside the cycle's waits. So no handler ends or starts a
/// cycle itself: it sets `Abbruch_Flag` and leaves what is to follow to the timer.
class KPMOMENTAN final : public Window {
public:
    explicit KPMOMENTAN(Owner owner);
    ~KPMOMENTAN() override { Abbruch_Flag = false; }

    StationChooser chooser{this, list("STATION").at(571, 8, 315, 23).font(9)};

private:
    void addButtons();
    void showState(const QString& state) { setTitle("Momentanwerte     --- " + state + " ---"); }

    void start(Mode mode);
    void stop();
    void exit();
    void armModeTimer(Mode mode);
    void MOM_DISPLAY();
    void runOnLink(decltype(Do_MomentanWert) cycle);

    std::optional<LiveDisplay> display_;
    Mode Momentan_Modus = Mode::Standard;
    Timer TIMER_MOM_DISPLAY;
    bool cycleRunning_ = false;
};

KPMOMENTAN::KPMOMENTAN(Owner owner) : Window(owner, "KPMOMENTAN") {
    setCaption("Momentanwerte");
    SetTitel_Mode_Mark();
    setSize(930, 644);
    setHelpContext(3000);
    minimizeWithMainWindow();
    onCloseRequest([this] { exit(); });

    label("LABEL4", "Station:").at(494, 8, 70, 23).font(9);
    addButtons();
    display_.emplace(*this); // last, for the order of the Tab key
    scrollOnlyPagesOf(display_->tabs());
    chooser.list().setFocus();
}

void KPMOMENTAN::addButtons() {
    int x = 2;
    const auto add = [&](Button& button) -> Button& { return button.at(std::exchange(x, x + 70), 1, 70, 46); };
    const auto starts = [this](Mode mode) { return [this, mode] { start(mode); }; };
    add(iconButton("CMDSTANDARD", "live_values"))
        .tooltip("TT_MOM", "Momentanwerte starten")
        .onClicked(starts(Mode::Standard));
    add(iconButton("CMDRAW", "raw_values")).tooltip("TT_RAW", "Rohwerte starten").onClicked(starts(Mode::Raw));
    add(iconButton("CMDUDP", "udp_values")).tooltip("TT_UDP", "UDP Momentanwerte starten").onClicked(starts(Mode::Udp));
    add(iconButton("CMDSTOP", "stop")).tooltip("TT_STOP", "Datenabruf beenden").onClicked([this] { stop(); });
    add(exitButton("CMDEXIT", "Funktion beenden & Maske schließen"));
}

void KPMOMENTAN::start(Mode mode) {
    stop();
    armModeTimer(mode);
}

void KPMOMENTAN::stop() {
    showState("STOP");
    Abbruch_Flag = true;
}

/// The window stays until a link is closed. The UDP cycle has none, and ends right after the window.
void KPMOMENTAN::exit() {
    Abbruch_Flag = true;
    if (Komm_Busy_Flag)
        return armModeTimer(Mode::Close);
    TIMER_MOM_DISPLAY.stop();
    close();
}

void KPMOMENTAN::armModeTimer(Mode mode) {
    Momentan_Modus = mode;
    TIMER_MOM_DISPLAY.every(200ms, withErrorTail("MOM_DISPLAY", [this] { MOM_DISPLAY(); }));
}

void KPMOMENTAN::MOM_DISPLAY() {
    Abbruch_Flag = cycleRunning_;
    if (cycleRunning_)
        return;
    TIMER_MOM_DISPLAY.stop();

    const QScopedValueRollback running(cycleRunning_, true);
    switch (Momentan_Modus) {
    case Mode::Close: exit(); break;
    case Mode::Standard:
        showState("Standard");
        runOnLink(Do_MomentanWert);
        break;
    case Mode::Raw:
        showState("Rohwerte");
        runOnLink(Do_RohWert);
        break;
    case Mode::Udp:
        showState("UDP (nur per Ethernet)");
        Do_IP_MomentanWert(Record_Buffer_Station.fetch(), *display_);
        break;
    }
    Abbruch_Flag = false;
}

void KPMOMENTAN::runOnLink(decltype(Do_MomentanWert) cycle) {
    // Taken now, because the user can choose another station while the logger of this one is being checked.
    const Station_Record station = Record_Buffer_Station.fetch();
    const auto work = [&](KPKommunikationsStruktur& link) { cycle(link, station, *display_); };
    if (Do_Get_Station(this, work) == StationCheck::PortError)
        exit();
}

} // namespace

void KPMOMENTAN_SHOW(Owner owner) {
    KPMOMENTAN window(owner);
    if (window.chooser.load(owner))
        window.showModal();
}

} // namespace keldra

#include "station/editor/reboot_window.h"

#include "platform/clock.h"
#include "shell/windows/window.h"

namespace keldra {
namespace {

constexpr Rgb yellow{255, 255, 0};
constexpr Rgb green{0, 128, 64};
constexpr Rgb grey{195, 204, 213};

class KPCONFIGMSG final : public Window {
public:
    explicit KPCONFIGMSG(Owner owner) : Window(owner, "KPCONFIGMSG") {
        setTitle("Logger Configuration");
        setSize(515, 91);
        setPlacement(Placement::Centered);
        removeTitleBar();
        setBackground(grey);   // without a frame it would melt into the editor
        onCloseRequest([] {}); // only the countdown closes it

        message_.centered().font(14, Weight::Bold).color(yellow).background(green);
        remaining_.centered().font(10, Weight::Bold);
        ticker_.every(1s, [this] { tick(); });
    }

private:
    void tick() {
        if (--Config_Countdown == 0) {
            ticker_.stop();
            close();
            return;
        }
        message_.setText("Rebooting Data Logger ...");
        remaining_.setText(QString("Please wait!  ... %1").arg(Config_Countdown));
    }

    Label& message_ = display("TXTMESSAGE").id(1002).at(6, 8, 503, 43);
    Label& remaining_ = display("LBLCOUNTDOWN").id(1001).at(225, 58, 284, 23);
    int Config_Countdown = 16;
    Timer ticker_;
};

} // namespace

void KPCONFIGMSG_SHOW(Owner owner) {
    KPCONFIGMSG(owner).showModal();
}

} // namespace keldra

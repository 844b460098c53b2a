/*
 * Turns a banner kind into an open window. The kind picks a row of a fixed table, and the private
 * constructor takes the frame, size, text and colours from that row before it opens the window.
 */
#include "shell/windows/banners.h"

#include <array>

namespace keldra {

struct BannerWindow::Appearance {
    const char* name;
    const char* section; ///< `nullptr`: the same text in every language
    const char* text;
    int width;
    int height;
    int points;
    Rgb color;
    Rgb background;
    bool onTop;
};

// The kind is the index, so the rows must keep the order of `BannerKind`: MELDUNG has the value 2
// and gets the third row. A value beyond the table makes `at` throw. The table is static, so the
// returned reference stays valid.
const BannerWindow::Appearance& BannerWindow::appearanceOf(BannerKind kind) {
    constexpr Rgb navy{0, 0, 128};
    constexpr Rgb yellow{255, 255, 0};
    // clang-format off
    static constexpr std::array<Appearance, 4> byKind{{
        {"BITTEWARTEN", "BitteWarten", "Die Anzeige wird aktualisiert.       Bitte warten ...",
         489, 42, 14, navy, yellow, true},
        {"LADESENSOR", "SensorLaden", "Sensorbibliothek laden.       Bitte warten ...",
         489, 42, 14, navy, {255, 255, 174}, true},
        {"MELDUNG", "Meldung", "Der Befehl wird ausgeführt.       Bitte warten ...",
         492, 47, 14, {8, 0, 0}, {255, 255, 221}, false},
        {"DATABASELOCKED", nullptr, "Database  is locked, please wait ....",
         367, 111, 24, yellow, {250, 1, 38}, true},
    }};
    // clang-format on
    return byKind.at(static_cast<std::size_t>(kind));
}

BannerWindow::BannerWindow(Owner owner, BannerKind kind) : BannerWindow(owner, appearanceOf(kind)) {}

BannerWindow::BannerWindow(Owner owner, const Appearance& appearance)
    : Window(owner, appearance.name, appearance.section) {
    removeTitleBar();
    if (appearance.onTop)
        keepOnTop();
    setPlacement(Placement::Centered);
    setSize(appearance.width, appearance.height);

    // DATABASELOCKED is the row without a section, so its text goes into a fixed label, which is
    // told here to wrap.
    Label& notice =
        appearance.section ? label("MeldText", appearance.text) : fixedLabel("MeldText", appearance.text).wrapped();
    layOut(notice.bordered()
               .centered()
               .font(appearance.points, Weight::Bold)
               .color(appearance.color)
               .background(appearance.background),
           0);
    open();
}

} // namespace keldra

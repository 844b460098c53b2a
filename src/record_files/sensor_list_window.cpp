/*
 * Offers a small modal window with one button that creates the sensor list and one that leaves.
 * The creation runs within the click, under a busy cursor that lasts until the handler returns.
 */
#include "record_files/sensor_list_window.h"

#include "model/record_export.h"
#include "shell/windows/window.h"

namespace keldra {
namespace {

class KPSENLISTE final : public Window {
public:
    explicit KPSENLISTE(Owner owner) : Window(owner, "KPSENLISTE") {
        setTitle("Sensorliste erstellen");
        // Wide enough for the title beside the frame's buttons.
        setSize(300, 61);
        iconButton("BTNEXPORT", "export").tooltip("TT_Export", "Export").at(6, 7, 141, 47).onClicked([this] {
            const BusyCursor busy;
            KPSENLISTE_Create(this);
        });
        exitButton("BTNEXIT").tooltip("TT_Cancel", "Abbruch").at(153, 7, 141, 47);
    }
};

} // namespace

void KPSENLISTE_SHOW(Owner owner) {
    KPSENLISTE(owner).showModal();
}

} // namespace keldra

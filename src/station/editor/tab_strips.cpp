/*
 * Builds the two inner tab strips of the editor and ties the services that need IP to the chosen
 * network. That rule is applied after a record is shown as well as after a choice by the user.
 */
#include "station/editor/tab_strips.h"

#include "model/codes.h"

namespace keldra {

TCOUT::TCOUT(Form& host) : Page(host, "TCOUT"), tabOut(tabs("tabOut").at(2, 2, 972, 592)) {
    tabOut.onChanged([this](int, int) { tabOut.setFocus(); });
}

TCKOMM::TCKOMM(Form& host)
    : RecordPage(host, "TCKOMM", "TCKomm"), cboLanWan(list("cboLanWan").at(136, 4, 228, 21)),
      lblLanWan(fixedLabel("lblLanWan", "LAN /  WAN:").at(7, 4, 115, 21)),
      tabKomm(tabs("tabKomm").at(2, 32, 972, 562)) {
    cboLanWan.items({"IP  OFF", "Ethernet", "GPRS / EDGE / UMTS /HSDPA / LTE"}).withoutSelectionStores(NoSelection);
    bind(cboLanWan, &Station_Record::WAN_Mode).onChosen([this] { showIpServices(); });
    onShow([this](const Station_Record&) { showIpServices(); });
    tabKomm.onChanged([this](int, int) { focusEnteredPage(); });
}

void TCKOMM::showIpServices() {
    const bool off = cboLanWan.index() == WanMode::Off;
    for (CheckBox* active : ipServices_) {
        // Clearing is one-way: when IP is switched on again, the box is enabled but stays
        // unchecked.
        if (off)
            active->setChecked(false);
        active->setEnabled(!off);
    }
}

void TCKOMM::focusEnteredPage() {
    tabKomm.setFocus();
    // The strip keeps the focus if no registered control is on screen.
    for (Control* control : entryFocus_) {
        if (control->isOnScreen())
            control->setFocus();
    }
}

} // namespace keldra

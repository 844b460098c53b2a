#include "station/interface_pages/https_post_page.h"

#include "model/vocabulary.h"
#include "station/interface_pages/dispatch_controls.h"

namespace keldra {

TCCHTTPSPOST::TCCHTTPSPOST(Form& host) : RecordPage(host, "TCCHTTPSPOST") {
    constexpr auto block = &Station_Record::PDP1_Block;
    const auto withUnit = [this](List& list, const QString& unit) {
        return row({list, fixedLabel("lblUnit_" + unit, unit), stretch()});
    };
    const Layout fields = table({
        {span(2, bind(checkBox("chkAktiv", "aktiv"), block, &Pdp1Block::HTTPS_Active))},
        {label("Label1", "Host URL /  IP         (HTTP (S) ://URL)"),
         bind(edit("txtHost").maxTyped(127).trimmed(), block, &Pdp1Block::HTTPS_Host)},
        {label("Label2", "Ressource"),
         bind(edit("txtRessource").maxTyped(127).trimmed(), block, &Pdp1Block::HTTPS_Resource)},
        {label("Label3", "Schlüsselbezeichnung:"),
         bind(utf8Edit(*this, "txtKeyName", 47).width(302), block, &Pdp1Block::HTTPS_Key_Name)},
        {label("Label4", "Schlüssel"), bind(utf8Edit(*this, "txtKey", 95).masked(), block, &Pdp1Block::HTTPS_Key)},
        {gap(14)},
        {label("Label5", "Versandintervall Meta-Daten: "),
         withUnit(bind(list("cbIntervallMeta").items(C_IOT_Meta_Array).withoutSelectionStores(NoSelection).width(200),
                       block, &Pdp1Block::HTTPS_Interval_Meta),
                  "h")},
        {label("Label6", "Versandintervall Momentanwerte: "),
         withUnit(bind(momentaryIntervalList(*this).width(200), block, &Pdp1Block::HTTPS_Interval_Momentary), "sec")},
        {label("Label7", "Versandinterval Mittelwerte: "),
         withUnit(bind(averageIntervalList(*this).width(200), block, &Pdp1Block::HTTPS_Interval_Average), "min")},
        {{}, bind(checkBox("chkExtrem", "Extremwerte übertragen"), block, &Pdp1Block::HTTPS_Extremes)},
        {gap(14)},
        {label("Label8", "OK - Rückmeldung:"),
         bind(edit("txtOkReply").maxTyped(15).trimmed().width(200), block, &Pdp1Block::HTTPS_OK_Reply)},
    });
    layOut(column({fields, stretch()}), 20);
}

} // namespace keldra

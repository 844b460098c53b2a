/*
 * Builds the page for publishing over MQTT and ties its controls to two blocks of the station
 * record. The chosen mode decides whether momentary values have a topic and client identifier of
 * their own or share those of the averages; Update_MQTT_Mode clears, locks and renames the
 * controls to match. The two identifiers are bound only after the handler that applies the mode,
 * and the check for equal identifiers runs last, so this order in the constructor matters.
 */
#include "station/interface_pages/mqtt_page.h"

#include "model/codes.h"
#include "shell/messages.h"
#include "station/interface_pages/communication_rules.h"
#include "station/interface_pages/dispatch_controls.h"

namespace keldra {
namespace {

// The settings are split: the mode, the manual flag and both client identifiers lie in PDP3_Block,
// the other fields of this page in PDP1_Block.
constexpr auto pdp1 = &Station_Record::PDP1_Block;
constexpr auto pdp3 = &Station_Record::PDP3_Block;

constexpr int labelWidth = 200;
/// So that the fields inside the frames line up with the others.
constexpr int framedLabelWidth = labelWidth - 11;

constexpr char averagesCaption[] = "Mittelwerte";
constexpr char commonTopicCaption[] = "Momentanwerte und Mittelwerte mit gemeinsamen Topic und Client-ID";

} // namespace

// chkAktiv is a reference and has to be bound in the initialiser list, before any other control of
// the page is made.
TCCMQTT::TCCMQTT(Form& host)
    : RecordPage(host, "TCCMQTT"), chkAktiv(bind(checkBox("chkAktiv", "aktiv"), pdp1, &Pdp1Block::MQTT_Active)) {
    layOut(column({chkAktiv, declareBroker(), gap(4), declareMode(), declareTopics(), gap(4), declareIntervals(),
                   stretch()}),
           20);

    // The common mode empties the topic of the momentary values, but their stored identifier is shown all the same.
    onShow([this](const Station_Record& station) { Update_MQTT_Mode(station.PDP3_Block.MQTT_Mode); });
    bind(*txtClientIDMomentan, pdp3, &Pdp3Block::MQTT_Client_ID_Momentary);
    bind(*txtClientIDMittel, pdp3, &Pdp3Block::MQTT_Client_ID_Average);
    // Comes after both bindings, since it compares the identifiers that they have just shown.
    onShow([this](const Station_Record&) { warnOfIdenticalClientIds(); });
}

Layout TCCMQTT::declareBroker() {
    return table({
        {label("Label1", "Broker   URL /  IP ").width(labelWidth),
         bind(edit("txtBroker").maxTyped(127).trimmed(), pdp1, &Pdp1Block::MQTT_Broker)},
        {label("Label2", "Port:"),
         row({bind(edit("txtPort").digitsOnly().maxTyped(5).width(63), pdp1, &Pdp1Block::MQTT_Port), gap(20),
              bind(checkBox("chkSecure", "TLS Verschlüsselung"), pdp1, &Pdp1Block::MQTT_TLS), stretch()})},
        {label("Label3", "User:"), bind(utf8Edit(*this, "txtUser", 95).width(302), pdp1, &Pdp1Block::MQTT_User)},
        {label("Label4", "Passwort:"),
         bind(edit("txtPasswort").maxTyped(47).trimmed().masked().width(302), pdp1, &Pdp1Block::MQTT_Password)},
    });
}

// The row number is handed to Update_MQTT_Mode as the mode, so the two texts must stay in the
// order of the MqttMode codes.
Layout TCCMQTT::declareMode() {
    auto& mode = bind(list("CBBETRIEBSART").withoutSelectionStores(NoSelection).font(9), pdp3, &Pdp3Block::MQTT_Mode);
    mode.setItems({text("CBBETRIEBSART_0", "Momentanwerte und Mittelwerte mit je eigenem Topic und eigener Client-ID"),
                   text("CBBETRIEBSART_1", commonTopicCaption)});
    mode.onClosedUp([this, &mode] { Update_MQTT_Mode(mode.index()); });

    auto& manual = checkBox("chkIDManuell", "Client-Identifier  von Hand eingeben       ----   "
                                            " automatisch erzeugter Client-Identifier überschreiben");
    return table({
        {label("Label13", "Betriebsart").width(labelWidth), mode},
        {{}, bind(manual, pdp3, &Pdp3Block::MQTT_Manual_Client_ID)},
    });
}

Layout TCCMQTT::declareTopics() {
    // The two identifier fields are left unbound here; the constructor binds them once the mode
    // handler is registered.
    txtClientIDMomentan = &clientIdEdit("txtClientIDMomentan");
    txtTopicMomentan = &bind(utf8Edit(*this, "txtTopicMomentan", 127), pdp1, &Pdp1Block::MQTT_Topic_Momentary);
    auto& momentaryFrame =
        frame("Frame0", "Momentanwerte")
            .font(9)
            .around(table({
                {label("Label11", "Client-Identifier:").width(framedLabelWidth), *txtClientIDMomentan},
                {label("Label5", "Topic:"), *txtTopicMomentan},
            }));

    // Kept with its frame in members, because the mode changes the caption of this frame and the
    // check compares this identifier with the other one.
    txtClientIDMittel = &clientIdEdit("txtClientIDMittel");
    averagesFrame_ =
        &frame("Frame1", averagesCaption)
             .font(9)
             .around(table({
                 {label("Label12", "Client-Identifier:").width(framedLabelWidth), *txtClientIDMittel},
                 {label("Label6", "Topic:"),
                  bind(utf8Edit(*this, "txtTopicMittel", 127), pdp1, &Pdp1Block::MQTT_Topic_Average)},
                 {{}, bind(checkBox("chkExtrem", "Extremwerte übertragen"), pdp1, &Pdp1Block::MQTT_Extremes)},
             }));
    return column({momentaryFrame, *averagesFrame_});
}

// The units differ: momentary values are sent at an interval in seconds, averages at one in
// minutes.
Layout TCCMQTT::declareIntervals() {
    return table({
        {label("Label7", "Versandintervall Momentanwerte: ").width(labelWidth),
         bind(momentaryIntervalList(*this), pdp1, &Pdp1Block::MQTT_Interval_Momentary),
         fixedLabel("lblSeconds", "sec")},
        {label("Label8", "Versandintervall Mittelwerte: "),
         bind(averageIntervalList(*this), pdp1, &Pdp1Block::MQTT_Interval_Average), fixedLabel("lblMinutes", "min")},
    });
}

// Each edit runs the comparison again, so the message can appear while the user is still typing,
// as soon as both texts agree.
Edit& TCCMQTT::clientIdEdit(const QString& name) {
    return edit(name).maxTyped(23).filter(CLIENT_ID_Filter).trimmed().width(302).onEdited([this] {
        warnOfIdenticalClientIds();
    });
}

// A mode that is neither of the two, such as a list without a selection, leaves the page as it is.
// The common mode empties and locks both momentary fields; going back to separate topics unlocks
// them but does not restore their texts.
void TCCMQTT::Update_MQTT_Mode(int mode) {
    if (mode != MqttMode::SeparateTopics && mode != MqttMode::CommonTopic)
        return;
    const bool common = mode == MqttMode::CommonTopic;
    for (Edit* field : {txtTopicMomentan, txtClientIDMomentan}) {
        if (common)
            field->setText({});
        field->setEnabled(!common);
    }
    averagesFrame_->setText(common ? text("Frame1_2", commonTopicCaption) : text("Frame1", averagesCaption));
}

// An MQTT broker closes an existing connection when a second client connects under the same
// identifier. The check is silent while publishing is switched off or the averages have no
// identifier, so two empty fields raise no message.
void TCCMQTT::warnOfIdenticalClientIds() {
    const QString identifier = txtClientIDMittel->text();
    if (chkAktiv.isChecked() && !identifier.isEmpty() && identifier == txtClientIDMomentan->text())
        MSG_CID_Identical(this);
}

} // namespace keldra

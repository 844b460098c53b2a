/*
 * Builds the page for the logger's mobile modem and moves its settings between the controls and
 * the station's GPRS_Block. Bound controls carry their own field both ways, while extra handlers
 * convert the reboot time, rebuild the login and keep-alive texts and drop a partial PIN. The
 * operating mode steers the reboot row and, together with the supply list, the choice of relay
 * contact; the peer address alone decides whether the relay ID appears. Handlers rely on what
 * earlier ones have put into the controls or the record, so their order of registration must be
 * kept.
 */
#include "station/interface_pages/modem_page.h"

#include "model/codes.h"
#include "model/vocabulary.h"
#include "shell/language.h"
#include "shell/settings.h"
#include "station/hub_id_field.h"
#include "station/interface_pages/communication_rules.h"

namespace keldra {
namespace {

// Passed to `bind` ahead of a GprsBlock member; the pair leads from the station to one modem
// field.
constexpr auto block = &Station_Record::GPRS_Block;

// The record holds the reboot time in seconds while CBREBOOT offers hours, so 12 hours are stored
// as 43200.
constexpr int secondsPerHour = 3600;
constexpr int labelWidth = 205;
constexpr int numberWidth = 60;
/// A gap of this size keeps the place of a row that is hidden.
constexpr int rowHeight = 22;

// The rows of C_GPRS_Power and C_GPRS_Pins
constexpr int unswitchedRow = 0;
// View_Modem_Switch selects this row when the supply is not switched. The row below is what
// showMode selects for every mode other than the leased line.
constexpr int supplyOnByDefault = 0;
constexpr int supplyOffByDefault = 1;

// Shown in German only. Other languages put their text together from the entries VDL_Info_1 to
// VDL_Info_3, so a change here does not reach them.
constexpr char leasedLineHelp[] =
    "Zum Aufbau einer virtuellen Standleitung werden folgende Angaben benötigt:\n"
    "Die IP / URL Adresse zu der eine Verbindung aufgebaut werden soll.\n"
    "Das Ziel ist ein Rechner, auf dem eine DataRelay Applikation von Orvant aktiv ist.\n"
    "Der DataRelay erwartet Verbindungen auf Port 5016.\n"
    "Der Login Name zum DataRelay ist die vierstellige Stationsnummer des Loggers\n"
    "Eine Verbindung wird nur dann aufrecht erhalten, wenn sich der Logger innerhalb\n"
    "eines Intervalls (Heartbeat Intervall) < 10 Minuten regelmäßig meldet. "
    "Das Intervall 300 Sekunden hat sich bewährt.\n"
    "Die KeepAlive Meldung hat den Aufbau '>>XXXX<<'   'XXXX'  ist die vierstellige Stationsnummer des Loggers";

constexpr char supplyHelp[] =
    "Die Spannungsversorgung des Modem kann vom Logger gesteuert werden.\n"
    "Bei der 'virtuellen Standleitung' kann hierdurch das Modem bei Kommunikationsproblemen zurückgesetzt werden.\n"
    "Beim 'Verbindungsaufbau bei Bedarf' wird das Modem nur dann mit Energie versorgt,wenn es gebraucht wird.\n"
    "Die Steuerung der Spannungsversorgung erfolgt über Relais 1\n"
    "Auf Anschluß 'C' wird die Spannung in das Relais eingespeist. "
    "Der Spannungsausgang ist für die 'virtuelle Standleitung' der Anschluß 'S0', "
    "für die Betriebsart 'Verbindungsaufbau bei Bedarf' wird der Anschluß 'S1' genutzt.";

// Counts from 0 up to and including `last`: (120, 5) gives 25 numbers, 0 to 120. `step` must be
// above zero, or the loop would not end.
std::vector<int> multiplesUpTo(int last, int step) {
    std::vector<int> numbers;
    for (int number = 0; number <= last; number += step)
        numbers.push_back(number);
    return numbers;
}

} // namespace

TCCGPRS::TCCGPRS(Form& host) : RecordPage(host, "TCCGPRS") {
    // Registered before layOut makes the bindings, so that the login and keep-alive fields already
    // hold the texts for the current station number when they are read into the record.
    onRead([this](Station_Record& station) { Show_GPRS_Login(station.Station_Number); });
    // A braced list is evaluated from left to right, so the three parts also register their
    // handlers in this order.
    layOut(column({declareAccess(), declareSupply(), declareLeasedLine()}), 6);
    // Has to follow the bindings: it looks at the row that CBPOWER shows and may replace the
    // contact that CBPINS has just taken from the record.
    onShow([this](const Station_Record& station) { showMode(station.GPRS_Block); });
    // Runs after the bound fields, because deriveLoginText works on the block that they have
    // filled.
    onRead([](Station_Record& station) {
        station.GPRS_Block.GPRS_Fixed_1 = 1;
        deriveLoginText(station.GPRS_Block);
    });
}

Frame& TCCGPRS::declareAccess() {
    CBMODUS =
        &bind(list("CBMODUS").items(C_GPRS_Modus).withoutSelectionStores(NoSelection), block, &GprsBlock::GPRS_Mode);
    // The row number is compared with the mode code itself, so C_GPRS_Modus must keep its entries
    // in the order of the codes.
    CBMODUS->onlyByDropDown().onClosedUp([this] { View_GPRS_Mode(CBMODUS->index() == ModemMode::LeasedLine); });
    auto& dns = bind(checkBox("chkDNS", "Automatische DNS Zuteilung.  -  (Falls nicht aktiv"
                                        ", werden nur  IP-Adressen  unterstützt.)"),
                     block, &GprsBlock::GPRS_Auto_DNS);

    const auto modem = declareAccessRow(
        label("Label2", "Modem:"), "",
        {&GprsBlock::GPRS_APN, &GprsBlock::GPRS_User, &GprsBlock::GPRS_Password, &GprsBlock::GPRS_PIN});
    const auto secondModem = declareAccessRow(
        label("Label10", "Sekundär-Modem - nur COM2:"), "2",
        {&GprsBlock::GPRS_APN_2, &GprsBlock::GPRS_User_2, &GprsBlock::GPRS_Password_2, &GprsBlock::GPRS_PIN_2});

    // The station has no field for this text.
    auto& initialisation = edit("TXTMODEMINIT").maxTyped(31).width(314);
    initialisation.upperCase();
    // Without this, a text typed for one station would still stand here when the next one is
    // shown.
    onShow([&initialisation](const Station_Record&) { initialisation.setText({}); });

    return frame("Frame2", " Zugang Kommunikationsnetz  ")
        .around(column({
            row({label("Label5", "Betriebsart:").width(62), CBMODUS->width(372), dns, stretch()}),
            table({modem, secondModem, {label("Label12", "Modemintitialisierung :"), initialisation}}),
        }));
}

// Builds the same row for either modem. The suffix keeps the control names apart, as in TXTAPN and
// TXTAPN2, and `fields` says where the row stores its texts.
std::vector<Layout> TCCGPRS::declareAccessRow(Label& title, const QString& suffix, const AccessFields& fields) {
    const auto caption = [&](const QString& key, const QString& german) -> Label& {
        // The text is looked up under the plain key, so both rows share one translation, while the
        // control gets a name of its own: Label27 in the first row, Label27_2 in the second.
        return label(key, german).named(key + (suffix.isEmpty() ? "" : "_") + suffix);
    };
    // The typing limits of these three fields are one below the size of their ZeroText, 63 for 64,
    // which leaves room for the closing zero.
    auto& apn = bind(edit("TXTAPN" + suffix).maxTyped(63).trimOnShow().width(274), block, fields.apn);
    auto& user = bind(edit("TXTUSER" + suffix).maxTyped(31).trimOnShow().width(117), block, fields.user);
    auto& password =
        bind(edit("TXTPASSWORD" + suffix).maxTyped(15).trimOnShow().masked().width(70), block, fields.password);

    auto& pin = edit("TXTPIN" + suffix).digitsOnly().maxTyped(pinLength).trimmed().masked().width(50);
    // The focus returns to the field until the PIN is either complete or empty, as far as
    // isPartialPin tells.
    pin.onFocusLost([&pin] {
        if (isPartialPin(pin.text()))
            pin.takeFocusBack();
    });
    bind(pin, block, fields.pin);
    // Backs up the focus check, since a page can be read while the PIN field still has the focus.
    // It must follow the binding, which puts the typed text into the record first. The member
    // pointer is copied because `fields` refers to a temporary that is gone when the handler runs.
    onRead([field = fields.pin](Station_Record& station) {
        if (auto& stored = station.GPRS_Block.*field; isPartialPin(stored.text()))
            stored = QString();
    });

    return {title.font(9, Weight::Bold).width(labelWidth),
            row({caption("Label27", "APN:").width(34), apn, gap(4), caption("Label28", "User:"), user, gap(4),
                 caption("Label29", "Passwort:"), password, gap(4), caption("Label11", "PIN:"), pin, stretch()})};
}

Frame& TCCGPRS::declareSupply() {
    // With nothing selected the list stores the number just below NotSwitched, which is the code
    // of neither row.
    CBPOWER = &bind(list("CBPOWER").withoutSelectionStores(ModemPower::NotSwitched - 1), block, &GprsBlock::GPRS_Power);
    CBPOWER->setItems(C_GPRS_Power, {ModemPower::NotSwitched, ModemPower::SwitchedByRelay1});
    // A choice by the user sets the contact list at once; when a record is shown, View_GPRS_Mode
    // does this instead.
    CBPOWER->onlyByDropDown().onClosedUp([this] { View_Modem_Switch(CBPOWER->index() != unswitchedRow); });
    CBPINS = &bind(list("CBPINS").items(C_GPRS_Pins).withoutSelectionStores(NoSelection), block,
                   &GprsBlock::GPRS_Power_Switch);
    pinsLabel_ = &label("Label1", "V+ geschaltet über:");

    // Offers 0 to 120 seconds in steps of 5. A stored 7 is not among them and shows as the first
    // row, 0, which is then also what gets read back.
    auto& startPause = list("CBSTARTPAUSE").values(multiplesUpTo(120, 5)).unknownSelectsFirst().width(numberWidth);
    auto& offPause = edit("TXTOFFPAUSE").digitsOnly().maxTyped(4).width(numberWidth);
    const Layout rows = table({
        {fixedLabel("lblPower", "Modem ON/OFF:").width(labelWidth), CBPOWER->width(200)},
        {*pinsLabel_, CBPINS->width(200), gap(rowHeight)},
        {fixedLabel("lblStartPause", "Pause nach Modem Start: "),
         row({bind(startPause, block, &GprsBlock::GPRS_Start_Pause), fixedLabel("lblStartPauseUnit", "sec."),
              stretch()})},
        {label("Label40", "Pause zwischen  aus- und einschalten:"),
         row({bind(offPause, block, &GprsBlock::GPRS_Off_Pause), fixedLabel("lblOffPauseUnit", "sec."), stretch()})},
    });
    return frame("Frame3", " Modem Steuerung  Spannungsversorgung")
        .around(row({column({rows, stretch()}), stretch(), infoBox("TXTRELAYINFO", "Relais_Info_", supplyHelp)}));
}

Frame& TCCGPRS::declareLeasedLine() {
    auto& peer = bind(edit("TXTHOST").maxTyped(63).trimOnShow().width(250), block, &GprsBlock::GPRS_Host);
    // Captures the field by reference and is itself copied into two handlers, one for leaving the
    // field and one for showing a record, where no focus is lost.
    const auto followPeer = [this, &peer] { DataRelay_View(isDataRelayHost(peer.text())); };
    peer.onFocusLost(followPeer);

    relayIdLabel_ = &fixedLabel("lblRelayID", "ID " + settings().DataRelay_Host + ':').rightAligned();
    TXTRELAYID = &hubIdField(*this, edit("TXTRELAYID").trimOnShow().width(240), block, &GprsBlock::GPRS_Hub_ID);
    // Needs both the ID field and its label, so it can only come after the two assignments above.
    DataRelay_View(false);

    auto& port = bind(edit("TXTPORT").digitsOnly().maxTyped(5).width(numberWidth), block, &GprsBlock::GPRS_Port);
    TXTLOGIN = &bind(edit("TXTLOGIN").maxTyped(7).width(120), block, &GprsBlock::GPRS_Login_Name);
    TXTKEEPALIVE = &bind(edit("TXTKEEPALIVE").maxTyped(15).trimOnShow().width(120), block, &GprsBlock::GPRS_KeepAlive);
    auto& heartbeat =
        bind(edit("TXTHEARTBEAT").digitsOnly().maxTyped(4).width(numberWidth), block, &GprsBlock::GPRS_Heartbeat);
    // Follows the bindings of the peer and login fields: the first call reads the peer just shown,
    // the second replaces the stored login with the form meant for display.
    onShow([this, followPeer](const Station_Record& station) {
        followPeer();
        TXTLOGIN->setText(shownLoginName(station.GPRS_Block));
    });

    const Layout rows = table({
        {label("Label31", "Port:").width(labelWidth), port},
        {label("Label35", "Login Name:"), *TXTLOGIN},
        {label("Label36", "KeepAlive Meldung:"), *TXTKEEPALIVE},
        {label("Label37", "Heartbeat Intervall s:"), heartbeat},
    });
    return frame("Frame1", R"( "Virtuelle Standleitung" )")
        .around(column({
            row({label("Label30", "IP / URL     Verbindung zu:").width(labelWidth), peer, stretch(), *relayIdLabel_,
                 *TXTRELAYID}),
            row({column({rows, stretch()}), stretch(), infoBox("TXTVDLINFO", "VDL_Info_", leasedLineHelp)}),
            declareRebootRow(),
        }));
}

// CBREBOOT is not bound, because its hours must be converted to and from the stored seconds by the
// two handlers here.
Layout TCCGPRS::declareRebootRow() {
    const std::vector<int> hours = multiplesUpTo(240, 12);
    CBREBOOT = &list("CBREBOOT").unknownSelectsFirst().width(numberWidth);
    // The text for 0 is swapped for noEntryName while its value stays 0, so texts and values keep
    // the same length and order.
    CBREBOOT->setItems(QStringList{noEntryName} + List::numberTexts(hours).mid(1), hours);
    onShow([this](const Station_Record& station) {
        // Whole hours only: 86400 seconds select 24, while 5000 seconds give 1, which is not
        // offered and falls back to the first row.
        CBREBOOT->showStored(station.GPRS_Block.GPRS_Reboot_Seconds / secondsPerHour);
    });
    onRead([this](Station_Record& station) {
        station.GPRS_Block.GPRS_Reboot_Seconds = CBREBOOT->value().value_or(0) * secondsPerHour;
    });

    rebootLabels_ = {&label("Label7", "Systemreset (Reboot) nach "),
                     &label("Label8", "Stunden ohne Datenabruf im Polling-Betrieb")};
    return table({{rebootLabels_[0]->width(labelWidth), *CBREBOOT, *rebootLabels_[1], gap(rowHeight)}});
}

// German uses the built-in text. Other languages join three entries, for example Relais_Info_1 to
// Relais_Info_3, without a separator, so each entry must bring its own spaces and line breaks.
TextBox& TCCGPRS::infoBox(const QString& name, const QString& keyPrefix, const QString& german) {
    QString help = german;
    if (!isGerman()) {
        help.clear();
        for (const int piece : {1, 2, 3})
            help += UT_GETMSG_Text("KPSTATION", keyPrefix + QString::number(piece));
    }
    auto& box = textBox(name).font(9).width(444);
    box.setText(help);
    return box;
}

// Outside the leased line the stored contact is overridden by the second row. If the supply is not
// switched either, View_GPRS_Mode then moves the list on to the first row, so the selection has to
// come before that call.
void TCCGPRS::showMode(const GprsBlock& modem) {
    const bool leasedLine = modem.GPRS_Mode == ModemMode::LeasedLine;
    if (!leasedLine)
        CBPINS->select(supplyOffByDefault);
    View_GPRS_Mode(leasedLine);
}

// The login is worked out from the text now in the field and the station number. The keep-alive
// message depends on the number alone, so a text typed by hand is replaced whenever the page is
// read.
void TCCGPRS::Show_GPRS_Login(int stationNumber) {
    TXTLOGIN->setText(loginName(TXTLOGIN->text(), stationNumber));
    TXTKEEPALIVE->setText(keepAliveMessage(stationNumber));
}

// Leaving the leased line also resets the reboot time to the first row, so 0 seconds are stored;
// returning to it does not bring the old hours back.
void TCCGPRS::View_GPRS_Mode(bool leasedLine) {
    for (Label* caption : rebootLabels_)
        caption->setVisible(leasedLine);
    CBREBOOT->setAvailable(leasedLine);
    if (!leasedLine)
        CBREBOOT->select(0);

    // Acts in two cases only: a leased line with a switched supply opens the contact list, and
    // another mode with an unswitched supply closes it. In the other combinations the contact list
    // stays as it is.
    if (leasedLine ? CBPOWER->index() > unswitchedRow : CBPOWER->index() == unswitchedRow)
        View_Modem_Switch(leasedLine);
}

// Closing the contact list also puts it back on its first row, so a contact chosen earlier is
// lost.
void TCCGPRS::View_Modem_Switch(bool switched) {
    if (!switched)
        CBPINS->select(supplyOnByDefault);
    CBPINS->setAvailable(switched);
    pinsLabel_->setVisible(switched);
}

void TCCGPRS::DataRelay_View(bool shown) {
    TXTRELAYID->setAvailable(shown);
    relayIdLabel_->setVisible(shown);
}

} // namespace keldra

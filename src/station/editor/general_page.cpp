#include "station/editor/general_page.h"

#include "model/codes.h"
#include "model/keepers.h"
#include "model/value_tables.h"
#include "model/vocabulary.h"
#include "shell/dates.h"
#include "shell/input_checks.h"
#include "shell/language.h"
#include "shell/messages.h"
#include "shell/passwords.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "station/editor/installation_window.h"
#include "station/hub_id_field.h"

#include <ranges>

namespace keldra {
namespace {

using Station = Station_Record;

constexpr int helpContext = 1100;

Station defaultStation() {
    Station station;
    Init_Station(station);
    return station;
}

QStringList numbers(int first, int last, const QString& suffix = {}) {
    return List::numberTexts(std::views::iota(first, last + 1), suffix);
}

bool isDate(double date) {
    return date > 1;
}

QString dateText(double date) {
    return isDate(date) ? UT_FORMAT_DATE(date, "DD.MM.YYYY  HH:NN:SS") : "---";
}

double wholeSeconds(double date) {
    return UT_TIMESERIAL(UT_YEAR(date), UT_MONTH(date), UT_DAY(date), UT_HOUR(date), UT_MINUTE(date), UT_SECOND(date));
}

/// A station that was never given a host of its own is better served by a service adapter, if one is plugged in.
int portToOffer(const Station& station) {
    const QString host = trimBlanks(station.Host.text());
    const bool unconfigured = host.isEmpty() || host == defaultStation().Host.text();
    if (station.Port_Number == tcpIpPortNumber && unconfigured)
        return servicePortNumber().value_or(tcpIpPortNumber);
    return station.Port_Number;
}

/// The fields that the user cannot change still take the form in which loggers and other installations expect them.
void normalizeFixedFields(Station& station) {
    constexpr int mostModules = 3;
    constexpr int shortestOnTime = 10;
    constexpr int longestOnTime = 30;

    station.Serial_Number = station.Serial_Number.text();
    station.MAC_Address = station.MAC_Address.text();
    station.Firmware_Version = station.Firmware_Version.text();
    station.Config_Date = isDate(station.Config_Date) ? wholeSeconds(station.Config_Date) : 0;
    if (station.Module_Count < 0 || station.Module_Count > mostModules)
        station.Module_Count = NoSelection;
    if (station.Power_On_Seconds < shortestOnTime || station.Power_On_Seconds > longestOnTime)
        station.Power_On_Seconds = shortestOnTime + NoSelection;
    station.Low_Power = 0;
    station.Connect_Option = 0;
}

} // namespace

TCCALLGEMEIN::TCCALLGEMEIN(Form& host, ShipView shipView)
    : RecordPage(host, "TCCALLGEMEIN"), shipView_(std::move(shipView)), portWatcher_([this] {
          // The port that a read-back would store now: one picked but not yet saved stays picked.
          const int port = port_->value().value_or(Record_Buffer_Station.fetch().Port_Number);
          fillPorts();
          port_->selectValue(port);
      }) {
    setHelpContext(helpContext);

    frame("Frame1", "Stationskennung").at(6, 4, 502, 253);
    declareStationNumber();
    declareIdentity();
    declareModes();
    label("Label14", "Passwort RTC:").at(527, 168, 140, 21);
    passwordField(edit("txtLoggerPassword").at(672, 168, 145, 21), &Station::RTC_Password);
    declareMenuPassword();

    frame("Frame2", "PC Einstelllungen").at(6, 262, 962, 294);
    label("Label15", "Passwort RTC:").at(26, 290, 94, 21);
    passwordField(edit("txtPcPassword").at(122, 290, 130, 21), &Station::PC_Password);
    declareInterface();
    declareSerialLink();
    declareNetworkLink();
    declareTransferMode();
    declareMultihoming();
    declareDates();
    onRead(normalizeFixedFields);
}

void TCCALLGEMEIN::showDates(const Station& station) {
    dates_.showRecord(station);
}

void TCCALLGEMEIN::declareStationNumber() {
    label("Label1", "Stationsnummer:").at(26, 30, 96, 21);
    auto& number = bind(edit("txtNumber").maxTyped(4).digitsOnly().minDigits(4), &Station::Station_Number);
    auto& enter = fixedButton("cmdEnter", "Enter").at(435, 28, 60, 24).hidden();

    number.at(124, 30, 66, 21)
        .onFocusGained([this, &number] { Station_Number_On_Focus = integerValue(number.text()); })
        .onFocusLost([this, &number, &enter] {
            if (integerValue(number.text()) != Station_Number_On_Focus)
                enter.setVisible(true);
        });
    enter.onClicked([this] { Force_Station_Number = Msg_Force_ID(this) == Answer::Ok; });

    onShow([this, &enter](const Station& station) {
        Station_Number_Loaded = Station_Number_On_Focus = station.Station_Number;
        Force_Station_Number = false;
        enter.setVisible(false);
    });
    // Until it has its new number, a renumbered logger still answers to the old one.
    onRead([this](Station& station) {
        const bool renumbered = station.Station_Number != Station_Number_Loaded;
        station.Link_Address = renumbered ? Station_Number_Loaded : noLinkAddress;
        if (Force_Station_Number)
            station.Link_Address = station.Station_Number;
    });
}

void TCCALLGEMEIN::declareIdentity() {
    auto& name = display("lblName").at(198, 30, 227, 21);
    onShow([&name](const Station& station) { name.setText(stationName(station)); });

    label("Label2", "Seriennummer:").at(26, 56, 96, 21);
    bind(display("lblSerialNumber").at(124, 56, 94, 21), &Station::Serial_Number);
    label("Label18", "MAC-Adresse:").at(225, 56, 80, 21);
    bind(display("lblMacAddress").at(305, 56, 120, 21), &Station::MAC_Address);
    label("Label20", "Firmware:").at(26, 82, 96, 21);
    bind(display("lblFirmware").at(124, 82, 301, 21), &Station::Firmware_Version);
    label("Label28", "Schaltplan:").at(26, 134, 96, 21);
    auto& diagram = bind(display("lblDiagram").at(124, 134, 301, 21), &Station::KD_Block, &KdBlock::KD_Diagram);

    iconButton("cmdInstallation", "customer")
        .at(439, 103, 52, 52)
        .tooltip("TT_Kunde", "Anlagen- Kundeninformation öffnen")
        .onClicked([this, &diagram] {
            KPANLAGEINFO_SHOW(this);
            diagram.setText(Record_Buffer_Station.fetch().KD_Block.KD_Diagram.text());
        })
        .setAvailable(ExtendedMode);
}

void TCCALLGEMEIN::declareModes() {
    frame("Frame3", "Betriebsmodi").at(517, 4, 451, 155);
    label("Label4", "Betriebsart:").at(527, 56, 140, 21);
    auto& mode = list("cboMode").items(C_Betriebsart).withoutSelectionStores(NoSelection).at(672, 56, 145, 21);
    auto& windVane = fixedCheckBox("chkWindVane", "Orvant WV").at(839, 56, 110, 21);
    bind(mode, &Station::Operating_Mode);
    bind(windVane, &Station::Mode_Option);

    const auto showShipView = [this, &mode, &windVane] {
        const bool ship = isShipMode(mode.index());
        windVane.setAvailable(ship);
        shipView_(ship, ship && windVane.isChecked());
    };
    onShow([showShipView](const Station&) { showShipView(); });
    windVane.onClicked(showShipView);
    const auto takeMode = [&mode, showShipView] {
        Record_Buffer_Station.change([&](Station& station) { station.Operating_Mode = mode.index(); });
        showShipView();
    };
    mode.onClosedUp(takeMode).onChosen(takeMode); // the arrow keys change it without opening the list

    QStringList intervals = List::numberTexts(C_Mittelwertzeit, " min");
    for (QString& interval : intervals)
        interval.prepend(u' ');
    label("Label6", "Mittelwertzeit").at(527, 82, 140, 21);
    listWithDefault(list("cboAverage").items(intervals).at(672, 82, 145, 21), &Station::Average_Time);
    label("Label7", "Extremwertspeicherung:").at(527, 108, 140, 21);
    bind(fixedCheckBox("chkExtremes").at(672, 108, 21, 21), &Station::Extreme_Values);
    label("Label5", "3 sec. Momentanwert").rightAligned().at(726, 108, 142, 21);
    bind(fixedCheckBox("chkMomentary").at(875, 108, 21, 21), &Station::Momentary_3s);
}

void TCCALLGEMEIN::declareMenuPassword() {
    frame("Frame9", "Sicherheit").font(9).at(517, 192, 451, 65);
    auto& password = edit("txtMenuPassword").masked().digitsOnly().maxTyped(MenuPasswordLength).ignoreBackspace();
    password.font(9, Weight::Bold).at(531, 222, 130, 23).setEnabled(Login_OK);
    label("Label16", "( 12 Ziffern )").at(673, 223, 85, 21);
    iconButton("cmdShowPassword", "show_password", 24)
        .at(764, 219, 30, 28)
        .tooltip("TT_Passwort", "Passwort anzeigen")
        .whileHeld([&password](bool held) { password.setMasked(!held); });
    iconButton("cmdSendPassword", "send_to_logger")
        .at(807, 213, 42, 40)
        .tooltip("TT_PWSenden", "Passwort an Logger übertragen")
        .onClicked([this, &password] {
            const QString digits = trimBlanks(password.text());
            if (digits.size() >= MenuPasswordLength)
                return sendPassword_(digits);
            Msg_Password_Too_Short(this);
            password.setFocus();
        })
        .setEnabled(Login_OK);
}

void TCCALLGEMEIN::declareInterface() {
    frame("Frame8", "Kommunikation Schnittstelle ").at(16, 318, 651, 112);
    label("Label8", "Schnittstelle:").at(26, 347, 94, 21);
    port_ = &list("cboPort").at(122, 347, 275, 21);
    Get_Com_Ports();
    fillPorts();
    onShow([this](const Station& station) { port_->selectValue(portToOffer(station)); });
    onRead([this](Station& station) { readField(*port_, station.Port_Number); });

    label("Label13", "Anzahl Wiederholungen bei Fehler:").wrapped().at(26, 378, 136, 37);
    listWithDefault(list("cboRetries").items(numbers(0, 15)).at(171, 384, 71, 21), &Station::Retries);
    label("Label12", "Timeout:").at(260, 384, 62, 21);
    listWithDefault(list("cboTimeout").items(numbers(1, 60, " sec")).at(325, 384, 72, 21), &Station::Timeout_Index);
    textBox("txtTimeOut")
        .at(406, 337, 253, 86)
        .setText(messageText("KPSTATION", "txtTimeOut",
                             "Bei TCP/IP Verbindungen sollte der Wert für Timeout in Abhängigkeit der Verbindungsart "
                             "gewählt werden:\n"
                             "LAN: wie bei serieller Verbindung\n"
                             "Internet: min. 20 sec.\n"
                             "Mobilfunk: min. 45 sec."));
}

void TCCALLGEMEIN::declareSerialLink() {
    frame("Frame4", "Serielle Schnittstelle ").at(16, 435, 188, 112);
    label("Label10", "Baud:").at(26, 463, 80, 21);
    listWithDefault(
        list("cboBaud").items(List::numberTexts(g_Baud_Table).first(OrdinaryBaudCount)).at(108, 463, 88, 21),
        &Station::Baud_Index);
    label("Label9", "Handshake:").at(26, 489, 80, 21);
    listWithDefault(list("cboHandshake").items(C_Handshake_Array).at(108, 489, 88, 21), &Station::Handshake);
}

void TCCALLGEMEIN::declareNetworkLink() {
    frame("Frame6", "Netzwerk Schnittstelle ").at(212, 435, 455, 112);
    label("Label19", "Host:").at(220, 463, 84, 21);
    declareHubId(bind(edit("txtHost").maxTyped(56).trimOnShow().at(308, 463, 351, 21), &Station::Host));
    label("Label21", "Port:").at(220, 515, 84, 21);
    bind(edit("txtPort").maxTyped(5).digitsOnly().minDigits(4).at(308, 515, 78, 21), &Station::TCP_Port);
    label("Label22", "UDP Port:").at(410, 515, 70, 21);
    bind(edit("txtUdpPort").maxTyped(5).digitsOnly().minDigits(4).at(484, 515, 78, 21), &Station::UDP_Port);
}

void TCCALLGEMEIN::declareHubId(Edit& host) {
    auto& caption = fixedLabel("lblHubId", "DataRelay-ID:").at(220, 489, 84, 21).hidden();
    auto& hubId = hubIdField(*this, edit("txtHubId").trimmed(), &Station::Hub_ID).at(308, 489, 351, 21);
    hubId.hidden();

    const auto PC_DataRelay_View = [&] {
        caption.setVisible(isDataRelayHost(host.text()));
        hubId.setAvailable(caption.isVisible());
    };
    host.onFocusLost(PC_DataRelay_View);
    onShow([PC_DataRelay_View](const Station&) { PC_DataRelay_View(); });
}

void TCCALLGEMEIN::declareTransferMode() {
    frame("Frame5", "Konfigurationsübertragung").at(676, 318, 283, 81);
    auto& mode = radioGroup();
    mode.option("OPTCFGTYP0", "\"Clean\" - alles übertragen  ").font(9).at(686, 344, 268, 21);
    mode.option("OPTCFGTYP1", "\"Smart\" - nur Änderungen  übertragen  ").font(9).at(686, 370, 268, 21);
    onShow([&mode](const Station& station) {
        mode.select(station.Transfer_Mode == TransferMode::Clean ? TransferMode::Clean : TransferMode::Smart);
    });
    onRead([&mode](Station& station) { readField(mode, station.Transfer_Mode); });
}

void TCCALLGEMEIN::declareMultihoming() {
    frame("Frame7", "Erweiterte Netzwerkeinstellungen").at(676, 404, 283, 143);
    auto& active = checkBox("CHKMULTIHOME", "Multihoming aktiv").at(686, 435, 200, 21);
    frame("Frame10", "lokaler Netzwerkadapter").at(686, 480, 263, 58);
    auto& address = ipAddressField("ipLocalAdapter").font(9).at(698, 507, 155, 21);

    onShow([&](const Station& station) {
        active.setChecked(station.Multihoming == 1);
        const QString stored = station.Local_Adapter_IP.text();
        address.setText(Is_IP_Address(stored) ? stored : noIpAddress);
    });
    onRead([&](Station& station) {
        readField(active, station.Multihoming);
        readField(address, station.Local_Adapter_IP);
    });
}

void TCCALLGEMEIN::declareDates() {
    const auto dateDisplay = [this](Label& display, Double Station::*date) {
        dates_.onShow([&display, date](const Station& station) { display.setText(dateText(station.*date)); });
    };
    label("Label3", "Konfiguration:").at(26, 108, 96, 21);
    dateDisplay(display("lblConfigDate").at(124, 108, 301, 21), &Station::Config_Date);
    label("Label23", "Vom Logger eingelesen am:").at(17, 564, 170, 21);
    dateDisplay(display("lblReadDate").at(189, 564, 217, 21), &Station::Read_Date);
    label("Label25", "Zum Logger übertragen am:").at(570, 564, 170, 21);
    dateDisplay(display("lblSendDate").at(742, 564, 217, 21), &Station::Send_Date);
    onShow([this](const Station& station) { showDates(station); });
}

void TCCALLGEMEIN::passwordField(Edit& field, Bytes<12> Station::*password) {
    field.masked().maxTyped(15).filter(ansiOnly);
    onShow([&field, password](const Station& station) { field.setText(DecryptPW(station.*password)); });
    onRead([&field, password](Station& station) { station.*password = EncryptPW(field.text()); });
}

void TCCALLGEMEIN::listWithDefault(List& list, Int32 Station::*field) {
    bind(list.withoutSelectionStores(defaultStation().*field), field);
}

void TCCALLGEMEIN::fillPorts() {
    QStringList names;
    std::vector<int> portNumbers;
    for (const Port_List_Entry& entry : g_Port_List) {
        names << entry.Name;
        portNumbers.push_back(entry.Port);
    }
    port_->setItems(names, std::move(portNumbers));
}

} // namespace keldra

/*
 * Lays out a row of controls for each Modbus relay and ties it to the station's relay rows.
 * Showing fills the relay and interface lists, selects each relay by its name and then adjusts the
 * TCP fields to the interface. Most fields go through bindings, while the relay has its own show
 * and read handlers because it is stored as text.
 */
#include "station/output_pages/relay_page.h"

#include "model/codes.h"
#include "model/stores.h"
#include "model/vocabulary.h"
#include "station/trigger_list.h"

namespace keldra {
namespace {

/// One text for each `Interface`.
QStringList interfaceTexts(const PerComPort<int>& protocols) {
    QStringList texts{noEntryName};
    for (const int protocol : protocols) {
        // The list starts with the empty entry, so its size is the number of the port: 1 for the
        // first.
        const QString offered = "COM" + QString::number(texts.size()) + " - " + C_Protokoll[Protocol::ModbusRelay];
        // A port with another protocol keeps its place under the empty text, so positions still
        // match the values of Interface.
        texts << (protocol == Protocol::ModbusRelay ? offered : noEntryName);
    }
    return texts << "Modbus TCP";
}

QStringList relayTexts(const Station_Record& station) {
    const NameList library = Read_List_Aktor();
    // The empty entry comes first, so that position 0 means no relay.
    QStringList texts = QStringList{noEntryName} + library;
    if (library.failed) { // the rows must not lose their relays to a database that is away for a moment
        for (const RelayRow& row : station.Relay_Rows)
            texts << storedName(row.Relay_Name);
        texts.removeAll(QString());
        // Keeps the first of equal texts, so the empty entry stays at position 0.
        texts.removeDuplicates();
    }
    return texts;
}

} // namespace

TMAKTOR::TMAKTOR(Form& host, LiveProtocols protocols) : RecordPage(host, "TMAKTOR"), protocols_(std::move(protocols)) {
    // Registered ahead of the handlers from declareRow, which select from the lists filled here.
    onShow([this](const Station_Record& station) {
        offerRelays(station);
        Show_Aktor_Liste();
    });
    for (int row = 0; row < relayRowCount; ++row)
        declareRow(row);

    constexpr int y = 18;
    fixedLabel("lblTcpPort", "TCP Port:").at(602, y, 60, 21);
    label("Label4", "Modbus TCP-Adresse").at(472, y, 124, 21);
    label("Label5", "RTU  Adresse:").at(673, y, 82, 21);
    label("Label6", "Auslöser:").at(759, y, 160, 21);
    label("Label2", "Modbus Relais:").at(54, y, 240, 21);
    label("Label3", "Modbus Interface").at(304, y, 157, 21);
    label("Label1", "Aktiv:").at(8, y, 42, 21);
}

void TMAKTOR::declareRow(int row) {
    const int y = 46 + 30 * row;
    const auto name = [row](const char* control) { return indexed(control, row); };
    const auto bound = [this, row](auto& control, auto field) {
        // Returns the control's address, so that a row can keep those it needs later.
        return &bind(control, &Station_Record::Relay_Rows, row, field);
    };
    const auto digits = [&](const char* control, int count, int x) -> Edit& {
        return edit(name(control)).at(x, y, 57, 21).digitsOnly().maxTyped(count);
    };
    // For lists whose position is stored. The relay list is made separately, because a position
    // would point to another relay once the library changes.
    const auto positions = [&](const char* control, int x, int width) -> List& {
        return list(name(control)).at(x, y, width, 21).withoutSelectionStores(NoSelection);
    };

    Row& controls = rows_[row];
    bound(fixedCheckBox(name("chkAktiv")).at(14, y, 30, 21), &RelayRow::Relay_Active);
    controls.relay = &list(name("cboRelais")).at(54, y, 240, 21);
    controls.link = bound(positions("cboInterface", 304, 157), &RelayRow::Relay_Interface);
    controls.tcpAddress = bound(ipAddressField(name("ipaTcpAdresse")).at(472, y, 120, 21), &RelayRow::Relay_IP);
    controls.tcpPort = bound(digits("txtTcpPort", 5, 602), &RelayRow::Relay_TCP_Port);
    bound(digits("txtRtuAdresse", 3, 673), &RelayRow::Relay_RTU_Address);
    bound(positions("cboAusloeser", 759, 182).items(triggerTexts()), &RelayRow::Relay_Trigger);

    controls.link->onChosen([this, row] { Set_MB_Relais(row); });
    onShow([this, row](const Station_Record& station) {
        // A name that is not offered falls back to the empty entry, and the next reading stores
        // that entry's text for the row.
        if (!rows_[row].relay->selectText(storedName(station.Relay_Rows[row].Relay_Name)))
            rows_[row].relay->select(0);
        // Needed here as well as on a choice, so that the TCP fields also fit an interface that
        // came from the station.
        Set_MB_Relais(row);
    });
    onRead([this, row](Station_Record& station) { station.Relay_Rows[row].Relay_Name = rows_[row].relay->text(); });
}

/// Read for every station anew, because getting a configuration from a logger adds relays to the library.
void TMAKTOR::offerRelays(const Station_Record& station) {
    const QStringList texts = relayTexts(station);
    for (const Row& row : rows_)
        row.relay->setItems(texts);
}

void TMAKTOR::Show_Aktor_Liste() {
    const QStringList texts = interfaceTexts(protocols_());
    // The number of entries is the same for any protocols, so the position of a row keeps its
    // meaning when the texts change.
    for (const Row& row : rows_)
        row.link->replaceItems(texts);
}

void TMAKTOR::Set_MB_Relais(int row) {
    // The RTU address is left alone, whichever interface is chosen.
    const bool overTcp = rows_[row].link->index() == Interface::ModbusTcp;
    rows_[row].tcpAddress->setAvailable(overTcp);
    rows_[row].tcpPort->setAvailable(overTcp);
}

} // namespace keldra

#include "station/interface_pages/interface_page.h"

#include "model/value_tables.h"
#include "station/interface_pages/com_ports.h"

namespace keldra {
namespace {

constexpr int helpContext = 1101;
constexpr int rowHeight = 24;
constexpr int rtsCtsHandshake = 1;
constexpr int dacBaudRate = 38400;

/// A name server too short to be an address is none.
QString nameServerText(const ZeroText<16>& field) {
    constexpr qsizetype shortestAddress = 7;
    const QString address = trimBlanks(field.text().replace(u'\xFF', u' '));
    return address.size() < shortestAddress ? noIpAddress : address;
}

void fallBackToOfferedProtocol(List& protocol, int port) {
    if (protocol.index() != NoSelection && !offersProtocol(port, protocol.index()))
        protocol.select(Protocol::Snap);
}

} // namespace

TCINTERFACE::TCINTERFACE(Form& host) : RecordPage(host, "TCINTERFACE", "TCInterface") {
    setHelpContext(helpContext);
    for (int port = 0; port < comPortCount; ++port)
        declarePort(port);
    declareNetwork();
    declarePolling();
    declareModbusServer();

    onShow([this](const Station_Record& station) {
        showPortPower(station);
        if (station.COM_Protocol[COM5] == Protocol::Sdi12)
            ports_[COM5].norm->select(ComNorm::Rs232);
        hasModules_ = station.Module_Count != 0;
        ports_[COM6].power->setEnabled(!hasModules_);
        lockPort(COM6, false);
    });
    // Every port is stored as powered, whatever its box shows.
    onRead([](Station_Record& station) { station.COM_Power.fill(1); });
}

void TCINTERFACE::declarePort(int port) {
    const bool upperRow = port <= COM3;
    const int left = 12 + port % 3 * 323;
    const int top = upperRow ? 2 : 214;
    const int fieldX = left + 99;
    fixedFrame(indexed("frCOM", port), portCaption(port)).at(left, top, 300, upperRow ? 210 : 188);

    Port& lists = ports_[port];
    int y = top + 15;
    lists.power = &fixedCheckBox(indexed("chkPowerON", port), "Power ON").at(fieldX, y, 136, 20);
    lists.power->setVisible(port == COM1);

    onShow([this, port](const Station_Record& station) {
        ports_[port].baud->setItems(baudTexts(port, station.COM_Protocol[port]));
    });
    onRead([this, port](Station_Record&) { selectOfferedChoices(port); });

    const auto setting = [&](const char* key, const char* german, const char* name,
                             PerComPort<Int32> Station_Record::*field, const QStringList& texts, int width = 139) {
        y += rowHeight;
        label(key, german).named(indexed(key, port)).at(left + 9, y, 80, 20);
        auto& choice = list(indexed(name, port)).items(texts).withoutSelectionStores(NoSelection);
        return &bind(choice.at(fieldX, y, width, 21), field, port);
    };
    using S = Station_Record;
    lists.baud = setting("Label1", "Baud:", "cboBaud", &S::COM_Baud, baudTexts(port, Protocol::Snap));
    lists.dataBits = setting("Label2", "Data Bits:", "cboDataBits", &S::COM_Data_Bits, {"7", "8"});
    lists.stopBits = setting("Label3", "Stop Bits:", "cboStopBits", &S::COM_Stop_Bits, {"1", "2"});
    lists.parity = setting("Label4", "Parität:", "cboParitaet", &S::COM_Parity, {"None", "Odd", "Even"});
    if (hasHandshake(port))
        lists.handshake = setting("Label5", "Handshake:", "cboHandshake", &S::COM_Handshake, {"None", "RTS/CTS"});
    else if (upperRow)
        y += rowHeight;
    lists.norm = setting("Label6", "Norm:", "cboNorm", &S::COM_Norm, normTexts(port));
    lists.protocol = setting("Label7", "Protokoll:", "cboProtokoll", &S::COM_Protocol, protocolTexts(port), 194);
    lists.protocol->onChosen([this, port] { offerBaudRates(port); });
    lists.protocol->onClosedUp([this, port] { protocolListClosed(port); });
}

void TCINTERFACE::declareNetwork() {
    using S = Station_Record;
    const auto rowY = [](int row) { return 455 + row * rowHeight; };
    frame("frLAN", "Netzwerkeinstellungen").at(12, 406, 492, 153);
    bind(fixedCheckBox("chkEthernetPowerON", "Ethernet  Power ON").at(111, 429, 141, 20), &S::Ethernet_Power);

    const auto address = [&](Label& caption, const char* name, int column, int row) -> IpAddressField& {
        caption.at(column == 0 ? 20 : 258, rowY(row), 86, 20);
        return ipAddressField(name).at(column == 0 ? 111 : 362, rowY(row), 134, 20);
    };
    bind(address(label("Label23", "IP Adresse:"), "ipaIPAdresse", 0, 0), &S::IP_Address);
    bind(address(fixedLabel("lblSubNet", "Sub Net:"), "ipaSubNet", 0, 1), &S::Subnet_Mask);
    bind(address(fixedLabel("lblGateway", "Gateway:"), "ipaGateway", 0, 2), &S::Gateway);

    const auto nameServer = [this](IpAddressField& server, ZeroText<16> S::*field) {
        onShow([&server, field](const S& station) { server.setText(nameServerText(station.*field)); });
        onRead([&server, field](S& station) { readField(server, station.*field); });
    };
    nameServer(address(fixedLabel("lblDNS1", "DNS 1:"), "ipaDNS1", 0, 3), &S::DNS_1);
    nameServer(address(fixedLabel("lblDNS2", "DNS 2:"), "ipaDNS2", 1, 3), &S::DNS_2);

    const auto service = [&](const QString& name, const char* caption, int row, Int32 S::*field) {
        fixedLabel("lbl" + name, caption).at(258, rowY(row), 100, 20);
        bind(edit("txt" + name).digitsOnly().minDigits(4).at(362, rowY(row), 49, 20), field);
    };
    service("SNAPPort", "SNAP Port:", 0, &S::SNAP_Port);
    service("UDPPort", "UDP Port:", 1, &S::Logger_UDP_Port);
    service("HTTPPort", "WEB  HTTP Port:", 2, &S::HTTP_Port);
}

void TCINTERFACE::declarePolling() {
    frame("frBus", " Bus - Datenabruf - Intervalle").font(9).at(510, 406, 448, 153);

    // The rows that the user does not see are moved all the same.
    const auto interval = [this](int row, const QString& caption, const QString& name, bool visible) -> List& {
        const int x = row < comPortCount && row % 2 == 1 ? 742 : 522;
        const int y = 431 + (row < comPortCount ? row / 2 : row - 3) * rowHeight;
        fixedLabel(indexed("lblIntervall", row), caption).at(x, y, 120, 20).setVisible(visible);
        List& seconds = list(name).unknownSelectsFirst().at(x + 123, y, 49, 21);
        seconds.setAvailable(visible);
        fixedLabel(indexed("lblSec", row), "sec.").at(x + 177, y, 28, 20).setVisible(visible);
        return seconds;
    };

    for (int bus = 0; bus <= modbusTcpBus; ++bus) {
        const bool tcp = bus == modbusTcpBus;
        const QString caption = tcp ? "Modbus TCP" : QString("COM %1 Modbus RTU").arg(bus + 1);
        List& seconds = interval(bus, caption, indexed("cboIntervall", bus), tcp || offersNorm(bus, ComNorm::Rs485));
        bind(seconds.values(C_Abruf_Intervall), &Station_Record::Bus_Interval, bus);
    }
    fixedLabel("lblModbusTCPPort", "Port:").at(742, 503, 40, 20);
    bind(edit("txtModbusTCPPort").digitsOnly().at(865, 503, 49, 20), &Station_Record::Modbus_TCP_Port);
    bind(interval(modbusTcpBus + 1, "SDI-12", "cboSDI12Intervall", false).values(C_SDI_Abruf_Intervall),
         &Station_Record::SDI_Interval);
}

void TCINTERFACE::declareModbusServer() {
    bind(fixedCheckBox("chkModbusTCPServer", "Modbus TCP Server ON").at(20, 563, 155, 21),
         &Station_Record::Modbus_Server_On);
    label("Label14", "Modbus TCP Server  -   Datentyp / Byte Sequenz:").rightAligned().at(200, 563, 302, 21);
    auto& byteOrder = list("cboByteOrder").withoutSelectionStores(NoSelection).at(510, 563, 448, 21);
    byteOrder.setItems({"4 byte real:  abcd (a= most significant byte)   ",
                        "4 byte real:  dcba (a= most significant byte)    byte & word swap",
                        "4 byte real:  badc (a= most significant byte)    byte swap",
                        "4 byte real:  cdab (a= most significant byte)    word swap"});
    bind(byteOrder, &Station_Record::Modbus_Server_Byte_Order);
}

PerComPort<int> TCINTERFACE::protocols() const {
    PerComPort<int> chosen{};
    std::ranges::transform(ports_, chosen.begin(), [](const Port& port) { return port.protocol->index(); });
    return chosen;
}

void TCINTERFACE::Set_DAC_Enable(bool active, int mode) {
    const bool external = mode != DacMode::Standard;
    const int dacPort = external ? COM6 : COM3;
    for (int port = COM3; port <= COM6; ++port) {
        const bool taken = active && (!external || port == COM6);
        List& protocol = *ports_[port].protocol;
        if (taken) {
            selectLine(port, {dacBaudRate, external ? ComNorm::Rs422 : ComNorm::Rs232});
            protocol.select(port == dacPort ? Protocol::Dac : Protocol::Snap);
        } else if (protocol.index() == Protocol::Dac) {
            protocol.select(Protocol::Snap);
        }
        lockPort(port, taken);
    }
}

void TCINTERFACE::showPortPower(const Station_Record& station) {
    for (int port = 0; port < comPortCount; ++port)
        showField(*ports_[port].power, station.COM_Power[port]);
}

void TCINTERFACE::protocolListClosed(int port) {
    fallBackToOfferedProtocol(*ports_[port].protocol, port);
    Set_Interface_Defaults(ports_[port].protocol->index(), port);
}

void TCINTERFACE::Set_Interface_Defaults(int protocol, int port) {
    offerBaudRates(port);
    if (const auto defaults = protocolDefaults(port, protocol))
        selectLine(port, *defaults);
    if (protocol == Protocol::MobileModem)
        ports_[port].handshake->select(rtsCtsHandshake);
}

/// A rate that went with the modem gives way to the highest one left.
void TCINTERFACE::offerBaudRates(int port) {
    List& baud = *ports_[port].baud;
    const int selected = baud.index();
    baud.setItems(baudTexts(port, ports_[port].protocol->index()));
    baud.select(std::min(selected, baud.count() - 1));
}

void TCINTERFACE::selectLine(int port, const LineSettings& line) {
    const Port& lists = ports_[port];
    lists.baud->select(indexOf(g_Baud_Table, line.baudRate));
    lists.dataBits->select(line.dataBits);
    lists.stopBits->select(ComStopBits::One);
    lists.parity->select(line.parity);
    lists.norm->select(line.norm);
}

/// Moves the lists that rest on "---" or "n/a" to what is stored for that.
void TCINTERFACE::selectOfferedChoices(int port) {
    const Port& lists = ports_[port];
    if (lists.norm->text() == noEntryName)
        lists.norm->select(port == COM1 ? ComNorm::Rs232 : ComNorm::Rs485);
    fallBackToOfferedProtocol(*lists.protocol, port);
}

void TCINTERFACE::lockPort(int port, bool locked) {
    const Port& lists = ports_[port];
    for (List* setting : {lists.baud, lists.dataBits, lists.stopBits, lists.parity, lists.norm, lists.protocol})
        setting->setEnabled(!locked && !(port == COM6 && hasModules_));
}

} // namespace keldra

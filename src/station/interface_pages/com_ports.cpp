/*
 * Decides which protocols and electrical norms each serial port offers, and supplies the matching
 * captions, list texts and default line settings. One table holds the facts of each protocol, and
 * offersProtocol() combines them with the abilities of the port. The list functions keep a place
 * for every code, so that a position in a list can serve as the code itself.
 */
#include "station/interface_pages/com_ports.h"

#include "model/station_record.h"
#include "model/value_tables.h"
#include "model/vocabulary.h"
#include "shell/program.h"

namespace keldra {
namespace {

enum class OfferedOn { AllPorts, Rs485Ports, Com6, ModbusPorts, ModemPorts, DacPorts };

struct ProtocolFacts {
    int protocol;
    OfferedOn offeredOn;
    // Empty for a protocol that is offered but prescribes no line settings.
    std::optional<LineSettings> defaults;
};

// Data bits and parity are left to the defaults of LineSettings; the two functions below name
// theirs.
constexpr LineSettings line8N1(int baudRate, int norm) {
    return {baudRate, norm};
}

constexpr LineSettings line7E1(int baudRate, int norm) {
    return {baudRate, norm, ComDataBits::Seven, ComParity::Even};
}

constexpr LineSettings line8E1(int baudRate, int norm) {
    return {baudRate, norm, ComDataBits::Eight, ComParity::Even};
}

/// A protocol that is missing here is offered on no port.
constexpr ProtocolFacts protocols[] = {
    {Protocol::Snap, OfferedOn::AllPorts, line8N1(38400, ComNorm::Rs232)},
    {Protocol::Nmea, OfferedOn::AllPorts, line8N1(4800, ComNorm::Rs422)},
    {Protocol::Rpt350, OfferedOn::AllPorts, line8N1(9600, ComNorm::Rs422)},
    {Protocol::Ptb330, OfferedOn::AllPorts, line7E1(9600, ComNorm::Rs422)},
    {Protocol::Ldwhm12, OfferedOn::AllPorts, line8N1(1200, ComNorm::Rs232)},
    {Protocol::Ld40, OfferedOn::AllPorts, line8N1(1200, ComNorm::Rs232)},
    {Protocol::Cl31, OfferedOn::AllPorts, line8N1(19200, ComNorm::Rs232)},
    {Protocol::Fs11, OfferedOn::AllPorts, line8N1(19200, ComNorm::Rs232)},
    {Protocol::NimboSdi12, OfferedOn::Rs485Ports, line7E1(1200, ComNorm::Rs485)},
    {Protocol::Pluvio1, OfferedOn::Com6, line7E1(2400, ComNorm::Rs485)},
    {Protocol::Pluvio2, OfferedOn::Com6, line8N1(9600, ComNorm::Rs485)},
    {Protocol::X81, OfferedOn::AllPorts, line8N1(9600, ComNorm::Rs422)},
    {Protocol::Vpf730, OfferedOn::AllPorts, line8N1(1200, ComNorm::Rs232)},
    {Protocol::Sensor72641, OfferedOn::Rs485Ports, line7E1(1200, ComNorm::Rs485)},
    {Protocol::LpmDistrometer, OfferedOn::AllPorts, line8N1(9600, ComNorm::Rs422)},
    {Protocol::NimboDwd, OfferedOn::Rs485Ports, line8N1(9600, ComNorm::Rs485)},
    {Protocol::Hmp155, OfferedOn::Com6, line7E1(4800, ComNorm::Rs485)},
    {Protocol::Adam4051, OfferedOn::Rs485Ports, line8N1(9600, ComNorm::Rs485)},
    {Protocol::SeaBirdSbe37, OfferedOn::Rs485Ports, line8N1(9600, ComNorm::Rs485)},
    {Protocol::HmVoltmeter, OfferedOn::Rs485Ports, line8N1(9600, ComNorm::Rs485)},
    {Protocol::IceSight5433, OfferedOn::AllPorts, line8N1(9600, ComNorm::Rs485)},
    {Protocol::M7033, OfferedOn::Com6, line8N1(9600, ComNorm::Rs422)},
    {Protocol::VesselWindMonitor, OfferedOn::AllPorts, line8N1(19200, ComNorm::Rs422)},
    {Protocol::ModbusRelay, OfferedOn::ModbusPorts, line8N1(19200, ComNorm::Rs485)},
    {Protocol::ModbusSensor, OfferedOn::ModbusPorts, line8E1(19200, ComNorm::Rs485)},
    {Protocol::MobileModem, OfferedOn::ModemPorts, line8N1(115200, ComNorm::Rs232)},
    {Protocol::Dac, OfferedOn::DacPorts, line8N1(19200, ComNorm::Rs485)},
    {Protocol::Pwd, OfferedOn::AllPorts, line7E1(9600, ComNorm::Rs422)},
    {Protocol::Sws, OfferedOn::AllPorts, line8N1(9600, ComNorm::Rs422)},
    {Protocol::LeuzeOd, OfferedOn::Rs485Ports, std::nullopt},
};

// Takes the first match, so a second entry for the same protocol would have no effect.
std::optional<ProtocolFacts> factsOf(int protocol) {
    const auto* found = std::ranges::find(protocols, protocol, &ProtocolFacts::protocol);
    return found == std::end(protocols) ? std::nullopt : std::optional(*found);
}

// Indexed with the ComNorm codes, so the order must follow their values.
const QStringList normNames{"RS232", "RS422", "RS485"};

} // namespace

bool offersProtocol(int port, int protocol) {
    const auto facts = factsOf(protocol);
    if (!facts)
        return false;
    switch (facts->offeredOn) {
    case OfferedOn::AllPorts: return true;
    // Follows offersNorm(), so a change to the RS485 ports there also changes where these
    // protocols are offered.
    case OfferedOn::Rs485Ports: return offersNorm(port, ComNorm::Rs485);
    case OfferedOn::Com6: return port == COM6;
    // The program-wide switch ModbusRtuOnRs232 opens every port to Modbus; without it only COM6
    // remains.
    case OfferedOn::ModbusPorts: return port == COM6 || ModbusRtuOnRs232;
    case OfferedOn::ModemPorts: return hasHandshake(port);
    case OfferedOn::DacPorts: return port == COM3 || port == COM6;
    }
    return false;
}

// RS485 exists on COM2 and COM6 only, RS232 on every port, and any other norm, in practice RS422,
// everywhere but on COM6.
bool offersNorm(int port, int norm) {
    if (norm == ComNorm::Rs485)
        return port == COM2 || port == COM6;
    return norm == ComNorm::Rs232 || port != COM6;
}

bool hasHandshake(int port) {
    // Ports count from 0 and those with handshake lines come first, so one comparison is enough.
    return port < handshakePortCount;
}

QString portCaption(int port) {
    QStringList norms;
    // The order here is that of the caption, not of the codes: COM2 reads RS232 / RS485 / RS422,
    // while COM6 has no RS422 and ends after RS485.
    for (const int norm : {ComNorm::Rs232, ComNorm::Rs485, ComNorm::Rs422}) {
        if (offersNorm(port, norm))
            norms << normNames[norm];
    }
    return QString(" COM%1     %2 ").arg(port + 1).arg(norms.join(" / "));
}

QStringList protocolTexts(int port) {
    // A protocol that the port lacks becomes "n/a" instead of being left out; otherwise the later
    // entries would move up and stand for the wrong code. C_Protokoll_Max is itself a valid code,
    // hence the inclusive limit.
    QStringList texts;
    for (int protocol = 0; protocol <= C_Protokoll_Max; ++protocol)
        texts << (offersProtocol(port, protocol) ? trimBlanks(C_Protokoll.value(protocol)) : "n/a");
    return texts;
}

QStringList normTexts(int port) {
    QStringList texts;
    // Unavailable norms keep their place as "---", for the same reason.
    for (int norm = 0; norm < normNames.size(); ++norm)
        texts << (offersNorm(port, norm) ? normNames[norm] : noEntryName);
    return texts;
}

QStringList baudTexts(int port, int protocol) {
    const bool modem = protocol == Protocol::MobileModem && offersProtocol(port, protocol);
    QStringList texts;
    for (const int rate : g_Baud_Table)
        texts << QString::number(rate);
    // Only a modem on a port that offers it gets the whole table. The others get its beginning, so
    // an index means the same rate in both lists. The table must have at least OrdinaryBaudCount
    // entries.
    return modem ? texts : texts.first(OrdinaryBaudCount);
}

std::optional<LineSettings> protocolDefaults(int port, int protocol) {
    const auto facts = factsOf(protocol);
    // Empty both for a protocol missing from the table and for one listed without defaults.
    auto defaults = facts ? facts->defaults : std::nullopt;
    // COM6 has no RS422, the norm the table gives this protocol, so it is replaced by RS485 there.
    // The access relies on the table entry having defaults; removing them would leave nothing to
    // change.
    if (protocol == Protocol::VesselWindMonitor && port == COM6)
        defaults->norm = ComNorm::Rs485;
    return defaults;
}

} // namespace keldra

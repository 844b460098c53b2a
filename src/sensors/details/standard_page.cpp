/*
 * Binds the controls of a channel's page to the per-channel arrays of the station record, at the
 * slot fixed on construction. Each optional group hangs on a condition about the channel's kind or
 * sensor type: showing evaluates it to make the controls available, and reading evaluates it again
 * before it stores their values. The constructor registers the handlers, and their order counts,
 * because list entries have to exist before a stored choice is shown, and the Modbus TCP controls
 * are narrowed down after the general conditions.
 */
#include "sensors/details/standard_page.h"

#include "model/channel_texts.h"
#include "model/codes.h"
#include "model/vocabulary.h"

#include <ranges>

namespace keldra {
namespace {

constexpr NumberMask offsetMask{6, 6, Sign::Signed};
constexpr NumberMask sensitivityMask{6, 6, Sign::Unsigned};
constexpr int firstRtuAddress = 1;
constexpr int lastRtuAddress = 254;
constexpr QStringView sdi12Addresses = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int serialFieldX = 172;

// True if the channel's kind is one of `Kinds`. Each instance converts to the `Condition` pointer
// that `bindWhen` and `showWhen` take.
template <std::int32_t... Kinds>
bool isOfKind(const Station_Record& station, int slot) {
    return ((station.Kanal_Channel_Type[slot] == Kinds) || ...);
}

constexpr auto isModbus = isOfKind<ChannelKind::Modbus>;
constexpr auto isSdi12 = isOfKind<ChannelKind::Sdi12>;
constexpr auto hasInterface = isOfKind<ChannelKind::Modbus, ChannelKind::Serial>;
constexpr auto hasProtocol = isOfKind<ChannelKind::Modbus, ChannelKind::Sdi12, ChannelKind::Serial>;

bool measuresRadiation(const Station_Record& station, int slot) {
    return isOfKind<ChannelKind::Analog>(station, slot) && station.Kanal_Sensor_Type[slot] == SensorType::Radiation;
}

bool measuresWind(const Station_Record& station, int slot) {
    const int type = station.Kanal_Sensor_Type[slot];
    return type == SensorType::WindSpeed || type == SensorType::WindDirection;
}

// A wind sensor type alone is not enough: the channel must also be analog, digital, Modbus, SDI-12
// or serial.
bool canHaveVectorPartner(const Station_Record& station, int slot) {
    return measuresWind(station, slot) &&
           (isOfKind<ChannelKind::Analog, ChannelKind::Digital>(station, slot) || hasProtocol(station, slot));
}

QString protocolName(const Station_Record& station, int slot) {
    return C_Protokoll.value(station.Kanal_Protocol[slot]);
}

/// An index is an `Interface`, so a port with another protocol keeps its place as "---".
QStringList interfaceEntries(const Station_Record& station, int slot, const PerComPort<int>& portProtocols) {
    // Index 0 stands for no interface, and COM2 has index 2. If COM2 alone has the channel's
    // protocol, the list reads "---", "---", the entry for COM2, then "---" for each later port.
    QStringList entries{noEntryName};
    for (int port = 0; port < comPortCount; ++port) {
        const bool fits = portProtocols[port] == station.Kanal_Protocol[slot];
        entries << (fits ? QString("COM%1  |  %2").arg(port + 1).arg(protocolName(station, slot)) : noEntryName);
    }
    // Comes behind the ports, so with COM1 to COM6 its index is 7. `Set_MB_Interface` compares the
    // selected index with `Interface::ModbusTcp`, so an entry added ahead of this one would upset
    // that test.
    if (isModbus(station, slot))
        entries << "Modbus TCP";
    return entries;
}

List& withRtuAddresses(List& list) {
    // The end of `iota` is exclusive, hence the + 1 that keeps 254 in the list.
    return list.values(std::views::iota(firstRtuAddress, lastRtuAddress + 1)).withoutSelectionStores(firstRtuAddress);
}

List& withSdi12Addresses(List& list) {
    QStringList texts;
    std::vector<int> codes;
    for (const QChar address : sdi12Addresses) {
        texts << address;
        // The code of an entry is its character, not its place in the list: '0' is 48, 'A' is 65
        // and 'a' is 97.
        codes.push_back(address.unicode());
    }
    list.setItems(texts, codes);
    return list.withoutSelectionStores(codes.front());
}

} // namespace

TCSSTANDARD::TCSSTANDARD(Form& host, int slot, const PerComPort<int>& portProtocols)
    : RecordPage(host, "TCSSTANDARD", "KPDETAILS"), slot_(slot) {
    declareOffset();
    declareRadiation();
    declareVectorPartner();
    declareInterface(portProtocols);
    declareBusAddresses();
    declareProtocol();

    // `bindWhen` leaves a field as it is when its condition fails, so a value entered for another
    // sensor type would stay in the record. These resets put it to 0.
    onRead([slot](Station_Record& station) {
        if (!measuresRadiation(station, slot))
            station.Kanal_EMK[slot] = 0;
        if (!measuresWind(station, slot))
            station.Kanal_Vector_Partner[slot] = 0;
        if (isOfKind<ChannelKind::Digital>(station, slot) && station.Kanal_Sensor_Type[slot] == SensorType::SpareM)
            station.Kanal_Aux_Choice[slot] = 0;
    });
}

// Shows the field in any case, but reads it back only while `applies` holds, so an unavailable
// control can't overwrite the record. The handlers keep a reference to the control, which must
// therefore live as long as they do.
template <typename C, typename Field>
C& TCSSTANDARD::bindWhen(Condition applies, C& control, PerChannel<Field> Station_Record::*field) {
    showWhen(applies, {&control});
    onShow([=, this, &control](const Station_Record& station) { showField(control, (station.*field)[slot_]); });
    onRead([=, this, &control](Station_Record& station) {
        if (applies(station, slot_))
            readField(control, (station.*field)[slot_]);
    });
    return control;
}

void TCSSTANDARD::showWhen(Condition applies, std::vector<Control*> controls) {
    // The condition is tested anew at each showing, so the page follows a change of the channel's
    // kind or sensor type.
    onShow([this, applies, controls = std::move(controls)](const Station_Record& station) {
        for (Control* control : controls)
            control->setAvailable(applies(station, slot_));
    });
}

void TCSSTANDARD::declareOffset() {
    auto& active = fixedCheckBox("CHKOFFSET", "Offset aktiv").font(9).at(28, 32, 99, 21);
    // Only a stored 1 ticks the box; any other number leaves it empty.
    onShow(
        [this, &active](const Station_Record& station) { active.setChecked(station.Kanal_Offset_Active[slot_] == 1); });
    onRead([this, &active](Station_Record& station) { readField(active, station.Kanal_Offset_Active[slot_]); });
    bind(numberField("TXTA", offsetMask).at(222, 32, 112, 21), &Station_Record::Kanal_Offset_A, slot_);
    bind(numberField("TXTB", offsetMask).at(403, 32, 112, 21), &Station_Record::Kanal_Offset_B, slot_);
    fixedLabel("LBLA", "A :").id(1015).at(196, 32, 22, 21);
    fixedLabel("LBLB", "B:").id(1010).at(376, 32, 22, 21);
    frame("frOffset", "Offset   Y=A*X + B").id(1017).at(12, 11, 518, 50);
}

void TCSSTANDARD::declareRadiation() {
    auto& sensitivity = numberField("TXTEMK", sensitivityMask).id(1003).at(28, 92, 116, 21);
    bindWhen(measuresRadiation, sensitivity, &Station_Record::Kanal_EMK);
    showWhen(measuresRadiation,
             {&frame("Frame1", "Strahlungssensoren   individuelle EMK").id(1018).at(12, 72, 269, 50)});
}

void TCSSTANDARD::declareVectorPartner() {
    auto& partner = list("CBOVEKTOR").id(1004).at(28, 152, 372, 21);
    // Registered ahead of the binding, since the stored partner can be selected only once the list
    // holds the channels.
    onShow([&partner](const Station_Record& station) { partner.setItems(channelEntries(station)); });
    bindWhen(canHaveVectorPartner, partner, &Station_Record::Kanal_Vector_Partner);
    showWhen(canHaveVectorPartner, {&frame("frVektor", "Windsensoren Vektorpartner").id(1021).at(12, 131, 518, 50)});
}

void TCSSTANDARD::declareInterface(const PerComPort<int>& portProtocols) {
    interface_ = &list("CBOSCHNITTSTELLE").id(1005).at(serialFieldX, 233, 290, 21);
    // Captures a copy of the protocols, because the caller's object may be gone by the time the
    // page is shown.
    onShow([this, portProtocols](const Station_Record& station) {
        interface_->setItems(interfaceEntries(station, slot_, portProtocols));
    });
    bindWhen(hasInterface, *interface_, &Station_Record::Kanal_Interface).onChosen([this] { Set_MB_Interface(); });
    showWhen(hasInterface, {&rowLabel("Label5", "Schnittstelle", 233).id(1019)});

    auto& address = ipAddressField("IPMODBUS").id(1006).at(serialFieldX, 261, 158, 21);
    auto& port = edit("TXTPORT").id(1007).digitsOnly().selectOnFocus().font(9).at(serialFieldX, 288, 60, 21);
    // Address and port are read back for every Modbus channel, even with a COM port selected, so a
    // change of interface doesn't lose them.
    modbusTcpControls_ = {&bindWhen(isModbus, address, &Station_Record::Kanal_Modbus_IP),
                          &bindWhen(isModbus, port, &Station_Record::Kanal_Modbus_Port),
                          &rowLabel("Label6", "Modbus TCP Adresse", 261).id(1013),
                          &rowLabel("Label7", "Modbus TCP Port", 288).id(1016)};
    // Has to come after the bindings above: these make address and port available on every Modbus
    // channel, and this call restricts them to the interface Modbus TCP.
    onShow([this](const Station_Record&) { Set_MB_Interface(); });
}

// Both lists store into `Kanal_Bus_Address`. A channel has one kind, so at most one of the two
// conditions holds and the other list is not read back.
void TCSSTANDARD::declareBusAddresses() {
    auto& rtu = withRtuAddresses(list("CBORTU")).id(1008).at(serialFieldX, 316, 60, 21);
    bindWhen(isModbus, rtu, &Station_Record::Kanal_Bus_Address);
    showWhen(isModbus, {&rowLabel("Label8", "Modbus RTU Adresse", 316).id(1011)});

    auto& sdi12 = withSdi12Addresses(list("CBOSDI")).id(1009).at(serialFieldX, 346, 60, 21);
    bindWhen(isSdi12, sdi12, &Station_Record::Kanal_Bus_Address);
    showWhen(isSdi12, {&rowLabel("Label9", "SDI-12 Adresse", 346).id(1012)});
}

void TCSSTANDARD::declareProtocol() {
    auto& name = display("LBLPROTOKOLL").id(1020).at(serialFieldX, 206, 290, 21);
    onShow([this, &name](const Station_Record& station) { name.setText(protocolName(station, slot_)); });
    showWhen(hasProtocol, {&name, &rowLabel("Label4", "Protokoll", 206).id(1022),
                           &frame("frSeriell", "Serieller Sensor").id(1014).at(12, 189, 518, 186)});
}

Label& TCSSTANDARD::rowLabel(const char* key, const char* german, int y) {
    return label(key, german).at(26, y, 140, 21);
}

void TCSSTANDARD::Set_MB_Interface() {
    // Goes by the list's current selection rather than the record, so it also serves right after a
    // choice by the user.
    for (Control* control : modbusTcpControls_)
        control->setAvailable(interface_->index() == Interface::ModbusTcp);
}

} // namespace keldra

#include "link/port_list.h"

#include "model/station_record.h"
#include "platform/serial_devices.h"
#include "platform/text.h"
#include "shell/settings.h"

namespace keldra {
namespace {

constexpr qsizetype longestName = 40;

// Polled, because change notifications miss pseudo-terminals and links in folders that come with the device.
constexpr Milliseconds watchInterval = 1s;

bool isServiceAdapter(const QString& deviceName) {
    const QString& otherAdapter = settings().serviceAdapterName;
    return deviceName.contains("KELDRA Serial Service Port") ||
           (!otherAdapter.isEmpty() && deviceName.contains(otherAdapter));
}

QString portName(int portNumber, const QString& deviceName) {
    const QString name = isServiceAdapter(deviceName) ? "ORVANT Service Port" : deviceName.section("(COM", 0, 0);
    return trimBlanks(("COM" + QString::number(portNumber) + "  " + name).left(longestName));
}

std::vector<Port_List_Entry> presentPorts() {
    std::vector<Port_List_Entry> ports{{tcpIpPortNumber, "TCP/IP Communication"}};
    for (int port = 1; port <= HighestComPort; ++port) {
        if (const auto deviceName = serialDeviceName(serialDevicePath(port)))
            ports.push_back({port, portName(port, *deviceName)});
    }
    return ports;
}

void setPortList(const std::vector<Port_List_Entry>& ports) {
    g_Port_List = ports;
    newStationPortNumber = servicePortNumber().value_or(fallbackPortNumber);
}

} // namespace

void Get_Com_Ports() {
    setPortList(presentPorts());
}

std::optional<int> servicePortNumber() {
    const auto port =
        std::ranges::find_if(g_Port_List, [](const auto& entry) { return entry.Name.contains("ORVANT"); });
    return port == g_Port_List.end() ? std::nullopt : std::optional(port->Port);
}

QString serialDevicePath(int portNumber) {
    const auto& assigned = settings().serialPorts;
    return assigned.contains(portNumber) ? assigned.at(portNumber) : standardSerialDevice(portNumber);
}

PortListWatcher::PortListWatcher(std::function<void()> changed) : changed_(std::move(changed)), known_(presentPorts()) {
    timer_.every(watchInterval, [this] { check(); });
}

void PortListWatcher::check() {
    const auto ports = presentPorts();
    if (ports == known_)
        return;
    known_ = ports;
    setPortList(ports);
    changed_();
}

} // namespace keldra

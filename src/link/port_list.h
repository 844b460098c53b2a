#pragma once

#include "platform/clock.h"

#include <QString>

#include <optional>
#include <vector>

namespace keldra {

struct Port_List_Entry {
    int Port = 0; ///< what a station stores as `Port_Number`: 0 for TCP/IP, n for COMn
    QString Name; ///< as lists show it: at most 40 characters, trimmed

    bool operator==(const Port_List_Entry&) const = default;
};

/// What `Get_Com_Ports` last found: TCP/IP, then the serial ports by number. Empty before the first call.
inline std::vector<Port_List_Entry> g_Port_List;

/// Rebuilds `g_Port_List`. New stations then get its first service port, else COM1.
void Get_Com_Ports();
/// The first port of `g_Port_List` that belongs to a service adapter.
std::optional<int> servicePortNumber();

/// The device behind COMn: the one assigned in the settings, else the standard one, else "". It need not exist.
QString serialDevicePath(int portNumber);

/// While it lives, brings `g_Port_List` up to date and calls back whenever ports have come or gone.
class PortListWatcher {
public:
    explicit PortListWatcher(std::function<void()> changed);

private:
    void check();

    std::function<void()> changed_;
    std::vector<Port_List_Entry> known_;
    Timer timer_;
};

} // namespace keldra

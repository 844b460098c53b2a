#pragma once

#include "model/station_record.h"
#include "platform/forms/bindings.h"

namespace keldra {

struct LineSettings;

/// The logger's serial ports, its Ethernet settings, the polling of its buses and its Modbus TCP server.
/// A port is 0 for COM1 to 5 for COM6.
class TCINTERFACE final : public RecordPage<Station_Record> {
public:
    explicit TCINTERFACE(Form& host);

    /// The `Protocol` that each port's list shows now, read back or not; `NoSelection` for none.
    PerComPort<int> protocols() const;

    /// Presets and locks the ports that the analogue outputs take, or frees them. `mode` is a `DacMode`.
    /// A station with modules keeps COM6 locked in any case.
    void Set_DAC_Enable(bool active, int mode);

    /// Sets the "Power ON" boxes alone, after the configuration check has switched a port off.
    void showPortPower(const Station_Record& station);

private:
    struct Port {
        CheckBox* power;
        List* baud;
        List* dataBits;
        List* stopBits;
        List* parity;
        List* handshake; ///< `nullptr` on a port that has none
        List* norm;
        List* protocol;
    };

    void declarePort(int port);
    void declareNetwork();
    void declarePolling();
    void declareModbusServer();

    void protocolListClosed(int port);
    void Set_Interface_Defaults(int protocol, int port);
    void offerBaudRates(int port);
    void selectLine(int port, const LineSettings& line);
    void selectOfferedChoices(int port);
    void lockPort(int port, bool locked);

    PerComPort<Port> ports_{};
    bool hasModules_ = false;
};

} // namespace keldra

#pragma once

#include "platform/forms/bindings.h"
#include "station/output_pages/live_protocols.h"

namespace keldra {

/// The ten Modbus relays that the switching channels can trigger.
class TMAKTOR final : public RecordPage<Station_Record> {
public:
    TMAKTOR(Form& host, LiveProtocols protocols);

    /// Offers the ports that speak "Modbus Relay" now. A row stays on its port, offered or not.
    void Show_Aktor_Liste();

private:
    struct Row {
        List* relay;
        List* link;
        IpAddressField* tcpAddress;
        Edit* tcpPort;
    };

    void declareRow(int row);
    void offerRelays(const Station_Record& station);
    void Set_MB_Relais(int row);

    LiveProtocols protocols_;
    std::array<Row, relayRowCount> rows_{};
};

} // namespace keldra

#pragma once

#include "link/port_list.h"
#include "model/station_record.h"
#include "platform/forms/bindings.h"

namespace keldra {

/// Who the station is, how its logger runs, and how the PC reaches it.
class TCCALLGEMEIN final : public RecordPage<Station_Record> {
public:
    /// Told whether the operating mode is a ship's, and whether the maker's wind vane is used then.
    using ShipView = std::function<void(bool ship, bool windVane)>;

    TCCALLGEMEIN(Form& host, ShipView shipView);

    /// Shows the dates of the configuration and of its last transfers, and nothing else.
    void showDates(const Station_Record& station);
    /// What the send button does with a complete menu password.
    void onSendPassword(std::function<void(const QString&)> send) { sendPassword_ = std::move(send); }

    bool hasPort() const { return port_->index() != NoSelection; }

private:
    void declareStationNumber();
    void declareIdentity();
    void declareModes();
    void declareMenuPassword();
    void declareInterface();
    void declareSerialLink();
    void declareNetworkLink();
    void declareHubId(Edit& host);
    void declareTransferMode();
    void declareMultihoming();
    void declareDates();

    void passwordField(Edit& field, Bytes<12> Station_Record::*password);
    void listWithDefault(List& list, Int32 Station_Record::*field);
    void fillPorts();

    ShipView shipView_;
    std::function<void(const QString&)> sendPassword_;
    Bindings<Station_Record> dates_;
    List* port_ = nullptr;
    std::int32_t Station_Number_Loaded = 0;
    std::int32_t Station_Number_On_Focus = 0;
    bool Force_Station_Number = false;
    PortListWatcher portWatcher_;
};

} // namespace keldra

#pragma once

#include "model/station_record.h"
#include "platform/forms/bindings.h"
#include "station/interface_pages/channel_grid.h"

namespace keldra {

/// The names under which MQTT and HTTPS POST publish the measured values.
class TCCMHPSATZ final : public RecordPage<Station_Record> {
public:
    explicit TCCMHPSATZ(Form& host);

    /// These move the current station.
    void Show_MQTT_Datensatz();
    void Read_MQTT_Datensatz();

    ChannelGrid grdDatensatz;

private:
    Layout declareSuffixes();
    void showNames(const Station_Record& station);
    void readNames(Station_Record& station) const;
};

} // namespace keldra

#pragma once

#include "model/station_record.h"
#include "platform/forms/bindings.h"
#include "station/interface_pages/channel_grid.h"

namespace keldra {

/// The columns and the header of the files that the logger sends by FTP and e-mail.
class TCCEXPORT final : public RecordPage<Station_Record> {
public:
    explicit TCCEXPORT(Form& host);

    /// These move the current station.
    void Show_Export_Page();
    void Read_Export_Page();

    ChannelGrid grdExport;

private:
    void showColumns(const Station_Record& station);
    void readColumns(Station_Record& station) const;
};

} // namespace keldra

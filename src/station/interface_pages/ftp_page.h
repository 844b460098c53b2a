#pragma once

#include "model/station_record.h"
#include "platform/forms/bindings.h"

namespace keldra {

/// Where, how and when the logger uploads its files of measured values.
class TCCFTP final : public RecordPage<Station_Record> {
public:
    explicit TCCFTP(Form& host);

    /// The IP mode list clears and disables it while IP is off.
    CheckBox& chkFTPaktiv;

private:
    void declareServers();
    void declareSecurity();
    void declareFile();
    void declareLabels();
};

} // namespace keldra

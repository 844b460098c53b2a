#pragma once

#include "model/station_record.h"
#include "platform/forms/bindings.h"

namespace keldra {

/// Where and how often the logger gets its time.
class TCCNTP final : public RecordPage<Station_Record> {
public:
    explicit TCCNTP(Form& host);

    /// The IP mode list clears and disables it while IP is off.
    CheckBox& chkNTPaktiv;
};

} // namespace keldra

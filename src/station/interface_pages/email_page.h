#pragma once

#include "model/station_record.h"
#include "platform/forms/bindings.h"

namespace keldra {

/// The logger's mail account, its alarm messages and the mailing of measured values.
class TCCEMAIL final : public RecordPage<Station_Record> {
public:
    explicit TCCEMAIL(Form& host);

private:
    void declareAccountAndEnvelope();
    void declareValueDispatch();
    void declareLabels();
};

} // namespace keldra

#pragma once

#include "model/station_record.h"
#include "platform/forms/bindings.h"

namespace keldra {

/// Where and how often the logger posts its measured values.
class TCCHTTPSPOST final : public RecordPage<Station_Record> {
public:
    explicit TCCHTTPSPOST(Form& host);
};

} // namespace keldra

#pragma once

#include "model/station_record.h"
#include "platform/forms/bindings.h"

namespace keldra {

/// The text messages that the switching channels trigger.
class TCCSMS final : public RecordPage<Station_Record> {
public:
    explicit TCCSMS(Form& host);
};

} // namespace keldra

#pragma once

#include "model/station_record.h"
#include "platform/forms/bindings.h"

namespace keldra {

/// Makes the field take an identification for the relay hub, which is empty or has 32 characters, none of them a brace
/// or a control character: the hub's header ends at the first "}". Left with a part of one, it turns yellow on red and
/// takes the focus back.
Edit& hubIdField(Bindings<Station_Record>& page, Edit& field);

} // namespace keldra

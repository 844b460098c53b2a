#pragma once

#include "model/station_record.h"
#include "platform/forms/bindings.h"

namespace keldra {

using HubId = decltype(Station_Record::Hub_ID);

/// Makes the field take an identification for the relay hub, which is empty or has 32 characters, none of them a brace
/// or a control character: the hub's header ends at the first "}". Left with a part of one, it turns yellow on red and
/// takes the focus back.
Edit& hubIdInput(Bindings<Station_Record>& page, Edit& field);

/// Ties such a field to the identifier that the steps lead to, as `Bindings::bind` does. A stored identifier that
/// fills all of its bytes stays whole until the field is edited, as every zero-ended text does, so that the check
/// before a send refuses it instead of sending it cut.
template <typename... Steps>
Edit& hubIdField(Bindings<Station_Record>& page, Edit& field, Steps... steps) {
    return page.bind(hubIdInput(page, field), steps...);
}

} // namespace keldra

#pragma once

#include "model/station_record.h"
#include "platform/forms/bindings.h"

#include <memory>

namespace keldra {

using HubId = decltype(Station_Record::Hub_ID);

/// Makes the field take an identification for the relay hub, which is empty or has 32 characters, none of them a brace
/// or a control character: the hub's header ends at the first "}". Left with a part of one, it turns yellow on red and
/// takes the focus back.
Edit& hubIdInput(Bindings<Station_Record>& page, Edit& field);

/// Reading back a stored identifier that fills all of its bytes, from an older file or an import, would leave no room
/// for its zero byte and cut it: it stays as `shown` until the field is edited, so that a check refuses it instead of
/// sending it cut.
void keepWholeUntilEdited(const HubId& shown, const Edit& field, HubId& read);

/// Ties such a field to the identifier that the steps lead to, as `Bindings::bind` does.
template <typename... Steps>
Edit& hubIdField(Bindings<Station_Record>& page, Edit& field, Steps... steps) {
    page.bind(hubIdInput(page, field), steps...);
    const auto shown = std::make_shared<HubId>();
    page.onShow([shown, steps...](const Station_Record& station) { *shown = follow(station, steps...); });
    page.onRead([shown, &field, steps...](Station_Record& station) {
        keepWholeUntilEdited(*shown, field, follow(station, steps...));
    });
    return field;
}

} // namespace keldra

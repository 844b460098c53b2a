#pragma once

#include "platform/forms/bindings.h"
#include "sensors/library/library.h"

namespace keldra {

template <Record R>
class DefinitionBindings : public Bindings<R> {
public:
    /// As `bind`, and the control is disabled while it shows a locked definition.
    template <typename C, typename... Steps>
    C& bindLockable(C& control, Steps... steps) {
        return this->bind(lockable(control), steps...);
    }

    template <typename C>
    C& lockable(C& control) {
        this->onShow([&control](const R& definition) { control.setEnabled(!isLocked(definition)); });
        return control;
    }
};

} // namespace keldra

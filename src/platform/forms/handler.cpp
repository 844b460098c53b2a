/*
 * Wraps handlers in further handlers, one to log exceptions and one to stop reentry, so that the
 * two can be nested.
 */
#include "platform/forms/handler.h"

#include <QScopedValueRollback>

#include <memory>
#include <system_error>

namespace keldra {

Handler withErrorTail(const QString& procedure, Handler handler) {
    return [procedure, handler = std::move(handler)] {
        try {
            handler();
        } catch (const std::exception& error) {
            // A system error is logged with its own code, other exceptions with 1.
            const auto* systemError = dynamic_cast<const std::system_error*>(&error);
            qWarning("***  Runtime Error : %d in KELDRA_Q7_Plt procedure: %s (%s)",
                     systemError ? systemError->code().value() : 1, qUtf8Printable(procedure), error.what());
        }
    };
}

Handler notReentrant(Handler handler) {
    // Copies of the handler share this flag. The rollback clears it even when the handler throws.
    return [running = std::make_shared<bool>(false), handler = std::move(handler)] {
        if (*running)
            return;
        const QScopedValueRollback whileRunning(*running, true);
        handler();
    };
}

} // namespace keldra

#pragma once

#include <QString>

#include <functional>

namespace keldra {

using Handler = std::function<void()>;

/// The handler with the error tail: an exception is logged under the procedure's name and ends only the handler.
Handler withErrorTail(const QString& procedure, Handler handler);

/// The handler, but a call from inside one of its own waits does nothing.
Handler notReentrant(Handler handler);

} // namespace keldra

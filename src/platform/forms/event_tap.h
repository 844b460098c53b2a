#pragma once

#include <functional>

class QEvent;
class QObject;

namespace keldra {

/// Shows the target's events to `tap` for as long as `context` lives. An event that it answers true to ends there.
void tapEvents(QObject& target, QObject& context, std::function<bool(QEvent&)> tap);

/// The key of a key-press event, else 0.
int pressedKey(const QEvent& event);

} // namespace keldra

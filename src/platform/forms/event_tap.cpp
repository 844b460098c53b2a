/*
 * An event filter built from a function: the tap is a QObject child of the context, so it dies
 * with it.
 */
#include "platform/forms/event_tap.h"

#include <QKeyEvent>
#include <QObject>

namespace keldra {
namespace {

class EventTap final : public QObject {
public:
    EventTap(QObject& context, std::function<bool(QEvent&)> tap) : QObject(&context), tap_(std::move(tap)) {}

private:
    bool eventFilter(QObject*, QEvent* event) override { return tap_(*event); }

    std::function<bool(QEvent&)> tap_;
};

} // namespace

void tapEvents(QObject& target, QObject& context, std::function<bool(QEvent&)> tap) {
    // The context owns the new object, and Qt drops a deleted filter from its target.
    target.installEventFilter(new EventTap(context, std::move(tap)));
}

int pressedKey(const QEvent& event) {
    return event.type() == QEvent::KeyPress ? static_cast<const QKeyEvent&>(event).key() : 0;
}

} // namespace keldra

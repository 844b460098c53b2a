#pragma once

#include <QStringList>

namespace keldra {

/// The items of a list that chooses what triggers a message or a relay: "---", then the switching channels 1 to 10.
QStringList triggerTexts();

} // namespace keldra

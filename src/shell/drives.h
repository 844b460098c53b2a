#pragma once

#include <QStringList>

namespace keldra {

/// The folders of the mounted removable media and the existing folders that the settings add to them, sorted.
QStringList Get_Removable_Drives();

} // namespace keldra

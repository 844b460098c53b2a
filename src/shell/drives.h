#pragma once

#include <QStringList>

namespace keldra {

/// The folders of the mounted removable media and the existing folders that the settings add to them, sorted.
QStringList Get_Removable_Drives();

// Where a logger keeps its files on a drive: "keldra" and "keldra/keldra.cfg". Existing ones are found in any case.
QString loggerFolderOn(const QString& drive);
QString configurationFileOn(const QString& drive);

} // namespace keldra

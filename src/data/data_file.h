#pragma once

#include "shell/user.h"

// The measured-data file that the workspace remembers.

namespace keldra {

/// The file that was chosen last to be written; at first "CF.CSV" in the program folder.
QString rememberedDataFile();
/// A path that the workspace cannot hold exactly is not remembered: it would come back as that of another file.
void rememberDataFile(const QString& path);

/// For a dialog that starts at the path.
FileRequest dataFileRequest(const QString& path);

} // namespace keldra

#pragma once

#include <QStringList>

namespace keldra {

struct Settings;

/// What the command line asks for.
struct StartModes {
    bool multipleInstances = false;
    bool extendedMode = false;
    bool lanMode = false;
    bool extDacEnabled = false;
    bool modbusRtuOnRs232 = false;
    bool mouseWheelEnabled = true;
    /// Show `UsageText` and end.
    bool showUsage = false;

    QString title;   ///< of the start window's title field
    QString caption; ///< of the start window itself
};

/// `words` are the arguments without the program's path, `id` is the environment variable ID. A mode's word counts
/// anywhere, also inside a longer one, and in any case; only the word of the extended mode must match in case.
StartModes parseCommandLine(const QStringList& words, const QString& id, const Settings& settings);

/// The arguments of the instance that takes over after a change of language.
QStringList restartWords(QStringList words);

inline const QString UsageCaption = "K_Plt";
inline const QString UsageText = "Valid commandline parameters:\n\n"
                                 "MB232  Allows Modbus RTU configuration On RS 232 Interfaces.\n\n"
                                 "NOMW  disables Mousewheel support.\n"
                                 " Usefull for users of touchpads. \n\n"
                                 "EXTDAC  (KELDRA only) allows communication to external DAC module.\n";

} // namespace keldra

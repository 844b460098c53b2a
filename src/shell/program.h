#pragma once

#include <QString>

// What the program is, where it keeps its files, and the modes that it was started in.

namespace keldra {

inline const QString ProgramName = "KELDRA_Q7_Plt";
inline const QString ProductWord = "KELDRA";

/// The folder of all data and language files, ending in "/": $KELDRA_HOME, else the folder of the program file.
QString ProgramFolder();
/// The path of a file in the program folder; an existing file is found whatever its case.
QString programFile(const QString& name);

/// Ends the process at once and as a failure, without the start window's exit steps.
[[noreturn]] void endProgramAtOnce();

/// Factory definitions can be changed, and the start window's menu has its service entries.
inline bool ExtendedMode = false;
/// An external analogue-output module can be chosen.
inline bool ExtDacEnabled = false;
/// Modbus RTU can be chosen on the RS-232 interfaces.
inline bool ModbusRtuOnRs232 = false;

/// A user has logged in.
inline bool Login_OK = false;
/// Empty while the login is switched off.
inline QString Current_User;

/// A logger operation is running.
inline bool Komm_Busy_Flag = false;
/// The user asked the running logger operation to stop.
inline bool Abbruch_Flag = false;

} // namespace keldra

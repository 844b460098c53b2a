#pragma once

#include "platform/fields.h"

namespace keldra {

/// What the program remembers between runs: the whole of the file K_PLT.WRK.
struct Workspace {
    FixedText<64> Current_Station;
    FixedText<32> Language; ///< in upper case
    Int32 X;                ///< the start window's position on the screen
    Int32 Y;
    Int32 CSV_Format_Flag;    ///< 0: decimal point and separator ","; 1: decimal comma and separator ";"
    Int32 CSV_Date_Flag;      ///< 0: DD.MM.YYYY; 1: MM/DD/YYYY
    FixedText<256> Data_File; ///< the path of the measured-data file chosen last
    FixedText<256> Second_Path;
    Int32 Sensor_Filter;   ///< "My Sensors Only" of the sensor-details window
    Int32 Sensor_Language; ///< the option in that window's language row
    ZeroText<20> Login_User_Name;
};
static_assert(Record<Workspace> && sizeof(Workspace) == 652);
static_assert(offsetof(Workspace, X) == 96 && offsetof(Workspace, Data_File) == 112 &&
              offsetof(Workspace, Sensor_Filter) == 624 && offsetof(Workspace, Login_User_Name) == 632);

/// Texts blank, numbers 0.
Workspace emptyWorkspace();

extern Workspace WorkspaceRecord;

/// Reads the file into `WorkspaceRecord`. A missing or short file empties the record; an unreadable one leaves it.
void readWorkspace();
/// Writes `WorkspaceRecord` as it is and answers whether that succeeded; a failure is logged.
bool writeWorkspace();

/// Reads the workspace at start-up and makes its language current. False means that the user has to choose one: the
/// workspace or the language's file is missing, or the workspace was damaged and has been replaced by an empty one.
[[nodiscard]] bool GetSetLanguage_Read();
/// Saves the language with the workspace and makes it current. False: it could not be saved, and nothing has changed;
/// so it is with a name that the workspace cannot hold, in Windows-1252 and up to 32 characters.
[[nodiscard]] bool GetSetLanguage_Write(const QString& language);

} // namespace keldra

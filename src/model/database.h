#pragma once

#include "model/store_result.h"
#include "platform/store/record_file.h"

#include <functional>

// The access layer: opens the three record files, and runs every operation on them with its retries and reports.

namespace keldra {

struct DatabaseDescriptor {
    /// The folder of the local record files and of the log.
    QString Data_Path;
    /// The record files are tables on the server that the settings name.
    bool LanMode = false;
};

inline DatabaseDescriptor TRM_Descriptor;

/// Closes whatever is open, and goes back to local files in the program folder.
void TRM_Init_Database();
/// Connects in LAN mode and opens the three files; missing ones are created. After `Failed` none is open; it is also
/// the answer, without a report, when the lock between the instances cannot be made.
[[nodiscard]] StoreResult TRM_Open_Files();
void TRM_Close_Files();

/// The keep-alive of LAN mode, for a timer of the start window. It does nothing without a server connection.
void pingDatabaseServer();
inline constexpr int KeepAliveSeconds = 60;

enum class DataFile { Station, Sensor, Aktor };

/// What a report names as the operation that failed.
enum class RecordOp {
    OpenFile = 0,
    Insert = 2,
    Update = 3,
    Delete = 4,
    GetEqual = 5,
    GetNext = 6,
    GetEqualOrGreater = 9,
    CreateFile = 14,
    Connect = 100,
    Open = 101,
};

/// Runs the operation, again and again while the file is locked, the server busy or the connection lost; any handler
/// can run during the waits. A missing key and the end of the file are `NotFound`, and silent. The program ends when
/// a lost server stays away; an operation that loses it again after three reconnects fails.
StoreResult TRM_RUN(RecordOp op, DataFile file, const std::function<RecordStatus(RecordFile&)>& operation);

} // namespace keldra

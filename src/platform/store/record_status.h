#pragma once

#include <QString>

namespace keldra {

/// How an operation on a record file ended. The numbers from 1001 on come from the database server.
enum class RecordStatus {
    Ok = 0,
    NotARecordFile = 1,
    IoError = 2,
    FileNotOpen = 3,
    KeyNotFound = 4,
    DuplicateKey = 5,
    FileCorrupt = 7,
    EndOfFile = 9,
    InvalidRecordLength = 20,
    AccessDenied = 30,
    FileAlreadyExists = 31,
    FileAccessDenied = 46,
    FileLocked = 99,
    UnableToConnect = 100,
    UnableToOpen = 101,
    ServerRefused = 1100,
    ConnectionLost = 1200,
    ServerBusy = 1202,
    /// Nothing came back within the deadline. The operation may still have been carried out.
    ServerNotAnswering = 1205,
    ServerStayedBusy = 1400,
};

/// The status as reports name it; it is not translated.
QString statusText(RecordStatus status);

} // namespace keldra

#pragma once

#include "model/store_result.h"
#include "platform/store/record_file.h"

#include <functional>
#include <memory>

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

/// Many changes of one local record file as one write, which costs the disk about what a single change costs. While
/// it is open, `TRM_RUN` on that file runs each operation once, inside its transaction, without a wait, retry or
/// report: a failure, or a report that would be shown, breaks the batch instead, and the caller makes its changes again
/// one at a time, which waits and reports as ever. It holds `DbAccessMutex`, so other instances wait for it: commit it
/// once it is `due`, and handle no events while it is open. On a server there is none, and it is never `open`.
class RecordBatch {
public:
    explicit RecordBatch(DataFile file);
    RecordBatch(const RecordBatch&) = delete;
    RecordBatch& operator=(const RecordBatch&) = delete;
    /// Undoes what was not committed.
    ~RecordBatch();

    bool open() const { return state_ != nullptr; }
    bool broken() const;
    /// Held as long as other instances should wait for it.
    bool due() const;
    /// `Done`: every change of the batch is on the disk. `Failed`: none is, as after a failure or a break. Either way
    /// the batch is closed.
    [[nodiscard]] StoreResult commit();

    /// A report inside an open batch breaks it, and is left to the change made again alone. Answers whether one was
    /// open.
    static bool breakOpen();

    struct State;

private:
    void close();

    std::unique_ptr<State> state_;
};

/// Runs the operation, again and again while the file is locked, the server busy or the connection lost; any handler
/// can run during the waits. A missing key and the end of the file are `NotFound`, and silent. The program ends when
/// a lost server stays away; an operation that loses it again after three reconnects fails.
StoreResult TRM_RUN(RecordOp op, DataFile file, const std::function<RecordStatus(RecordFile&)>& operation);

} // namespace keldra

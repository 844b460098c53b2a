/*
 * Turns a status into fixed English wording through one switch without shared state; a status that
 * has no wording of its own comes out as its number.
 */
#include "platform/store/record_status.h"

namespace keldra {

QString statusText(RecordStatus status) {
    switch (status) {
        using enum RecordStatus;
    case NotARecordFile: return "Not a TSUNAMI file";
    case IoError: return "I/O Error";
    case FileNotOpen: return "File Not Open";
    case KeyNotFound: return "Key Not found";
    case DuplicateKey: return "Duplicate key";
    case FileCorrupt: return "File corrupt";
    case EndOfFile: return "End Of file";
    case InvalidRecordLength: return "Invalid record length";
    case AccessDenied: return "Access denied";
    case FileAlreadyExists: return "File already exists";
    case FileAccessDenied: return "Access To file denied";
    // On the server this follows a lock wait of 250 ms, SQLSTATE 55P03.
    case FileLocked: return "Time-Out - File locked";
    case UnableToConnect: return "Unable to connect";
    case UnableToOpen: return "Unable to open file - TRM_Open_Files failed";
    case ServerRefused: return "The server refused the operation";
    case ConnectionLost: return "Connection to the server lost";
    case ServerBusy: return "Server busy";
    case ServerNotAnswering: return "The server does not answer";
    // `Ok` and `ServerStayedBusy` end here too, and this branch keeps `-Wswitch` silent about a
    // new status without a case. `% d` puts a blank before a non-negative number, so 1400 follows
    // two blanks.
    default: return QString::asprintf("Unknown Error % d", static_cast<int>(status));
    }
}

} // namespace keldra

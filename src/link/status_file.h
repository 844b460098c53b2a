#pragma once

#include "platform/fields.h"

#include <vector>

// KP.DAT in the program folder: the history of the status words that came with retrieved averages.

namespace keldra {

struct Status_Record_File {
    Double Time; ///< a date value
    Int32 Station_Number;
    UInt32 Status;
    Int32 New_Block; ///< 1 for the first status of a retrieval, else 0
};
static_assert(sizeof(Status_Record_File) == 20 && offsetof(Status_Record_File, Status) == 12);

/// Appends a status; a full file first loses its older half. `count` counts the statuses of one retrieval and starts
/// at 0. A failure is only logged, so that the retrieval goes on.
void KP_Store_Status(std::uint32_t status, double time, std::uint16_t station, int& count);

/// The records of all stations, oldest first; none without a file, nothing when the file cannot be read.
std::optional<std::vector<Status_Record_File>> readStatusFile();

/// Whether the file is gone afterwards.
[[nodiscard]] bool deleteStatusFile();

} // namespace keldra

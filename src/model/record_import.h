#pragma once

#include "model/exchange_mode.h"
#include "platform/fields.h"
#include "shell/user.h"

#include <functional>
#include <vector>

// The mode is `Sensors` or `Stations`. The user is told of whatever is wrong with the file, and of the records that
// cannot be imported (a station without its marker, a name that is empty or holds a control character) in one message.

namespace keldra {

struct ImportEntry {
    int position = 0; ///< in the file, from 1
    FixedText<32> name;
};
using ImportEntries = std::vector<ImportEntry>;

/// What the window shows of an import while it runs.
struct ImportDisplay {
    /// Told before each chosen record, with its position among the records of the file; false stops the import.
    std::function<bool(int position, int count)> goOn;
};

std::optional<QString> Import_Select_File(Owner owner, Exchange_Mode mode);

/// The records that can be imported; nothing for a file that is unreadable or no exchange file of the mode. An empty
/// file has none, and is no failure.
std::optional<ImportEntries> Load_Lst_Import_File(Owner owner, Exchange_Mode mode, const QString& path);

/// Stores, unchanged, every record of the file that has the name of a chosen one. A factory definition gives way only
/// to another, and a stored station only after a question, which is asked once for each name; a station that this
/// import wrote is replaced by a later record of its name without one. One report ends it: how many records were
/// stored, which chosen ones were not (the first ten and a count), which chosen ones the file no longer holds, and
/// which records it leaves out. After the first record that cannot be stored the user chooses whether to go on.
void Do_Import(Owner owner, Exchange_Mode mode, const QString& path, const ImportEntries& chosen,
               const ImportDisplay& display = {});

} // namespace keldra

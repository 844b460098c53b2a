#pragma once

#include "link/record_commands.h"

#include <vector>

namespace keldra {

/// Records that a transfer moves together or not at all. The channel records go before them, one by one.
struct RecordGroup {
    GetRecords get;
    SetRecords set;
    // The progress bar's position after the group, which is also its place in the order of that direction.
    int afterGet;
    int afterSend;

    const RecordKind& kind() const { return get.kind; }
};

/// All groups, ordered by `&RecordGroup::afterGet` or `&RecordGroup::afterSend`.
std::vector<RecordGroup> recordGroupsBy(int RecordGroup::*position);

/// Which records a transfer moves: all of them in Clean mode, else those whose check values differ.
class RecordSelection {
public:
    RecordSelection(bool clean, const Cfg_Image& local, const Record_CRC_List& logger);

    bool includes(int slot) const;
    bool includesAnyOf(const RecordKind& kind) const;
    /// Whether what was received for the slot bears the check value of another of the logger's records, as a late
    /// answer to an earlier request does.
    bool isMixedUp(const Cfg_Image& received, int slot) const;

private:
    bool clean_;
    Record_CRC_List local_;
    Record_CRC_List logger_;
};

} // namespace keldra

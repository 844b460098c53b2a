#pragma once

#include "live/value_cells.h"
#include "platform/forms/form.h"

namespace keldra {

/// The two-minute and ten-minute statistics of the two wind pairs.
class TMWINDDATEN final : public Page {
public:
    explicit TMWINDDATEN(Form& host);

    /// Groups without a name stay as they are.
    void showNames(const WindNames& names);
    void showValues(const std::vector<ValueCell>& cells);
    void clear();

private:
    void addGroup(int group);

    std::vector<Label*> names_;
    std::vector<Label*> values_;
};

} // namespace keldra

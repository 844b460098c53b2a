#pragma once

#include "live/value_cells.h"
#include "platform/forms/form.h"

namespace keldra {

/// Name, value and unit of all 60 channels, in three columns.
class TMMOMENTAN final : public Page {
public:
    explicit TMMOMENTAN(Form& host);

    /// Names and colours the rows of these channels; the others stay as they are.
    void showChannels(const ChannelList& channels);
    void showValues(const std::vector<ValueCell>& cells);
    void clear();

private:
    struct Row {
        Label* name = nullptr;
        Label* value = nullptr;
        Label* unit = nullptr;
    };

    void addHeaders(int column);
    Row addRow(int slot);

    PerChannel<Row> rows_;
};

} // namespace keldra

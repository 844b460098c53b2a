#pragma once

#include "model/station_record.h"
#include "platform/forms/bindings.h"
#include "shell/user.h"

namespace keldra {

class TMWIND;

/// An overview of measuring channels, one row each. Nothing is read back from it: deleting a channel and the channel
/// sensor window change the current station at once.
class TMMESSEN final : public RecordPage<Station_Record> {
public:
    enum class Channels { From1To40, From41To60 };
    /// Shows the channel sensor window for `Current_Channel` and returns when that has closed.
    using ShowDetails = std::function<void(Owner)>;

    TMMESSEN(Form& host, Channels channels, TMWIND& windPage, ShowDetails showDetails);

    /// Empties the rows, and gives their labels their plain texts and colours.
    void SetKanal_Liste();
    /// Darkens the labels of the channels that the maker's wind vane takes on a ship, or lightens them again.
    void markWindVaneChannels(bool marked);

private:
    struct Row {
        int slot;
        Label& channel;
        Label& sensor;
        Button& arrow;
        Label& lcdName;

        void show(const Station_Record& station) const;
        void clear() const;
        void paint(Rgb background) const;
    };

    int rowCount() const;
    void declareHeaders(int column);
    void declareRow(int index);
    void declareLegend();
    void openDetails(const Row& row);
    void erase(const Row& row);

    bool isFirstPage_;
    TMWIND& windPage_;
    ShowDetails showDetails_;
    std::vector<Row> rows_;
};

} // namespace keldra

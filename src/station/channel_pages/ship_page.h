#pragma once

#include "platform/forms/bindings.h"
#include "station/channel_lists.h"

namespace keldra {

/// The board computers and wind sensors of the current station, if that is a ship's.
class TMSCHIFF final : public Page {
public:
    explicit TMSCHIFF(Form& host);

    void Show_Ship_Page();
    /// Rewrites the whole block: what no control shows becomes zero.
    void Read_Tem_Schiff() const;
    /// Gives the current station the default ship settings, and shows them.
    void Erase_Ship_Data();

    /// Says that the page is off in the standard operating modes.
    void setStandardNoticeVisible(bool visible) { standardNotice_->setVisible(visible); }

    /// The entries that the channel lists got when the page was last shown.
    const QStringList& listedChannels() const { return channelLists_.entries(); }

private:
    struct Row {
        Label& label;
        List& list;
    };

    void declareVaneAndTimeBase();
    void declareBoardComputers();
    void declareWindSensors();
    void declareWindProcessing();
    void declareWindCorrection();

    Label& caption(const QString& key, const QString& german, int identifier);
    List& choice(const QString& name, int identifier, Int32 ShipBlock::*field);
    void SetShipFunktion(int function);

    Bindings<ShipBlock> block_;
    ChannelLists channelLists_;
    std::vector<Row> twoSensorRows_;
    Label* standardNotice_ = nullptr;
};

} // namespace keldra

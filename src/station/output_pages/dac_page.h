#pragma once

#include "platform/forms/bindings.h"
#include "station/channel_lists.h"

namespace keldra {

/// The eight analogue outputs of the current station.
class TMDAC final : public Page {
public:
    /// The interface page's `Set_DAC_Enable`, which presets and locks the ports of the outputs, or frees them.
    using PortSetter = std::function<void(bool active, int mode)>;

    TMDAC(Form& host, PortSetter setPorts);

    void Show_DAC_Page();
    /// Rewrites the whole block. A and B are derived from the ranges, whatever the page shows for them.
    void Read_Tem_DAC() const;
    /// The entries of the channel lists as they were last filled.
    const QStringList& listedChannels() const { return channelLists_.entries(); }

private:
    struct Row {
        List* sensor;
        List* dataType;
        List* outputKind;
        std::array<NumberField*, 4> ranges; ///< start and end of the sensor's range, then of the signal's
        Label* a;
        Label* b;
    };

    void declareRow(int row);
    void declareRowLabels(int row);
    void declareHeadings();

    void offerDataTypes(int row, const Station_Record& station);
    void lockFixedRanges(int row);
    void showCoefficients(int row, double a, double b, int decimals);
    void setFixedRanges(int row);

    void outputKindChosen(int row);
    void modeListClosed();
    void calculate();
    void erase();

    PortSetter setPorts_;
    Bindings<DacBlock> block_;
    ChannelLists channelLists_;
    CheckBox* active_ = nullptr;
    List* mode_ = nullptr;
    std::array<Row, dacRowCount> rows_{};
};

} // namespace keldra

#pragma once

#include "platform/forms/bindings.h"
#include "station/channel_lists.h"
#include "station/output_pages/nmea_sentences.h"

namespace keldra {

/// One of the pages `TMNMEA`, `TMNMEA2` and `TMNMEA3`: a stack of sentences, tied to a block that all three share.
class NmeaPage final : public Page {
public:
    /// `erase` runs when the user has confirmed the erase question.
    NmeaPage(Form& host, NmeaPart part, NmeaBlock& block, Handler erase);

    /// The lists get the station's channels. The boxes of a port whose `Protocol` is not NMEA are cleared and disabled.
    void showBlock(const Station_Record& station, const PerComPort<int>& protocols);
    /// Changes only the fields of this page.
    void readBlock() const;

    const QStringList& listedChannels() const { return channelLists_.entries(); }

private:
    void declareOutput(const NmeaSentence& sentence, int row);
    void declareFormat(const NmeaSentence& sentence, int row);
    void declareValues(const NmeaSentence& sentence);
    void declareWindOptions(int y);
    void declareTransducers(const NmeaSentence& sentence);
    void declareChannel(Int32& field, int x, int y);
    List& choice(const QString& name, Int32& field);

    template <typename C, typename Field>
    C& tie(C& control, Field& field) {
        fitToField<Field>(control);
        showing_.push_back([&control, &field] { showField(control, field); });
        reading_.push_back([&control, &field] { readField(control, field); });
        return control;
    }

    NmeaPart part_;
    NmeaBlock& block_;
    std::vector<Handler> showing_;
    std::vector<Handler> reading_;
    std::array<std::vector<CheckBox*>, nmeaPortCount> portBoxes_;
    ChannelLists channelLists_;
    int transducerCount_ = 0;
};

} // namespace keldra

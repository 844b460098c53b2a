#pragma once

#include "model/channel_count.h"
#include "platform/fields.h"

#include <vector>

// The configuration as a logger sees it. The few fields that it acts on are laid out here once more, on purpose: a
// field that the program puts in the wrong place must not be found.

namespace keldra::test::sim {

struct WindPairView {
    Int32 active;
    std::array<Int32, 2> slots; // direction and speed, counted from 0
    Reserved<8> calculations;
};

struct StationView {
    Int32 number;
    ZeroText<36> name;
    Reserved<8> unused_40;
    UInt32 configuredAt;
    Reserved<156> unused_52;
    Int32 averageMinutes;
    Int32 storesExtremes;
    Reserved<516> unused_216;
    std::array<WindPairView, 2> windPairs;
};
static_assert(offsetof(StationView, averageMinutes) == 208 && offsetof(StationView, windPairs) == 732);

struct ChannelView {
    Int32 active;
    Reserved<100> unused_4;
    Int32 sensorType;
    Reserved<92> unused_108;
    Double factor;
    Double offset;
};
static_assert(offsetof(ChannelView, sensorType) == 104 && offsetof(ChannelView, factor) == 200);

/// The records that one pair of commands sets and gets. Where there are several, a part byte follows the code.
struct RecordCommands {
    int setCode;
    int getCode;
    qsizetype size;
    int parts = 1;
};

/// The kind that the command sets or gets, if any.
const RecordCommands* recordKindOf(int command);

/// The bytes followed by their CRC-32.
QByteArray sealed(QByteArrayView bytes);
bool isSealed(QByteArrayView bytes);

/// The 83 records.
class Configuration {
public:
    /// From the records back to back, as in the image on a USB stick; whatever follows them is ignored.
    explicit Configuration(QByteArrayView image);

    /// The record that the set or get command addresses; it can be changed, or damaged, in place.
    QByteArray& record(int command, int part = 0) { return records_.at(indexOf(command, part)); }
    const QByteArray& record(int command, int part = 0) const { return records_.at(indexOf(command, part)); }

    /// The records back to back.
    QByteArray image() const;
    /// The check values of the records and of the whole.
    QByteArray checkValues() const;

    StationView station() const;
    /// Also renews the record's check value.
    void setStation(const StationView& station);
    ChannelView channel(int slot) const;
    std::vector<int> slotsInUse() const;

    bool operator==(const Configuration&) const = default;

private:
    static std::size_t indexOf(int command, int part);

    std::vector<QByteArray> records_;
};

} // namespace keldra::test::sim

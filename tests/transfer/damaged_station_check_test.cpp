#include "model/channel_texts.h"
#include "support/program_test.h"
#include "transfer/configuration_check.h"

#include <cstring>
#include <limits>

namespace keldra::test {
namespace {

using DamagedStationCheck = ProgramTest;

/// Every word a number that sits at the edge of some table: no port, a port, one past the ports, a channel, one past
/// the channels, a protocol, or the ends of the range.
Station_Record edgyRecord(std::mt19937& random) {
    using Limits = std::numeric_limits<std::int32_t>;
    constexpr std::int32_t edges[]{Limits::min(), -1, 0, 1, 2, 5, 6, 7, 8, 9, 10, 24, 27, 28, 59, 60, 61,
                                   Limits::max()};
    QByteArray bytes(sizeof(Station_Record), 0);
    for (qsizetype offset = 0; offset + 4 <= bytes.size(); offset += 4) {
        const std::int32_t word = edges[random() % std::size(edges)];
        std::memcpy(bytes.data() + offset, &word, sizeof word);
    }
    return recordFrom<Station_Record>(bytes);
}

/// Stations from an import or a logger can hold anything. A rule that fails early hides the later ones, so the parts
/// that the early rules look at are often cleared.
TEST_F(DamagedStationCheck, AnyBytesAreCheckedWithoutAFaultAndARefusalSaysWhy) {
    std::mt19937 random(20'240'305);
    for (int trial = 0; trial < 400; ++trial) {
        Station_Record station = trial % 2 ? randomRecord<Station_Record>(random) : edgyRecord(random);
        const auto often = [&] { return random() % 4 != 0; };
        if (often())
            station.NMEA_Block = {};
        if (often())
            station.Operating_Mode = 0;
        if (often())
            station.DAC_Block = {};
        if (often())
            station.OC1_Block = station.OC2_Block = {};
        if (often())
            station.Kanal_Formula = {};
        if (often())
            station.Relay_Rows = {};
        if (random() % 8 == 0)
            station.Kanal_Active.fill(0);
        const QStringList entries = channelEntries(station);
        const CheckResult result = Check_Configuration(nullptr, station, {entries, entries, entries, entries});
        EXPECT_EQ(user.takeMessages().size(), result == CheckResult::Refused ? 1 : 0) << trial;
    }
}

} // namespace
} // namespace keldra::test

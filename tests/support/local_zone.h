#pragma once

#include <QByteArray>
#include <QDateTime>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace keldra::test {

/// Puts the process on the wall clock of a time zone while it lives, and then back on the one it had.
class LocalZone {
public:
    explicit LocalZone(const QByteArray& zone);
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;
    ~LocalZone();

private:
    std::optional<QByteArray> previous_;
};

/// Zones east and west of UTC, with and without summer time, on whole and half hours, and UTC itself.
std::vector<QByteArray> zonesAroundTheWorld();
/// For `INSTANTIATE_TEST_SUITE_P(, Suite, testing::ValuesIn(zonesAroundTheWorld()), zoneName)`.
std::string zoneName(const testing::TestParamInfo<QByteArray>& zone);

/// Moments of the local wall clock at which dates and times go wrong most easily: just before and after local and UTC
/// midnight, and on the days when summer time begins and ends. Asked for with the zone in place.
std::vector<QDateTime> trickyLocalMoments();

} // namespace keldra::test

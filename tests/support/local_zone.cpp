/*
 * Switches the process to another time zone through TZ, and supplies zones and moments for tests
 * that depend on it. LocalZone saves the old TZ, sets the new one and puts the old one back in its
 * destructor. TZ belongs to the whole process, so nested objects must end in reverse order.
 */
#include "support/local_zone.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>
#include <optional>

namespace keldra::test {
namespace {

const QDate sampleDay(2024, 3, 5);

// No value means that TZ was not set at all, which is not the same as an empty TZ. The C library
// takes up the change at tzset().
void useZone(const std::optional<QByteArray>& zone) {
    if (zone)
        qputenv("TZ", *zone);
    else
        qunsetenv("TZ");
    tzset();
}

/// The second before midnight, midnight itself and the second after, on the local clock.
void addAroundMidnight(std::vector<QDateTime>& moments, const QDateTime& midnight) {
    moments.push_back(midnight.addSecs(-1).toLocalTime());
    moments.push_back(midnight.toLocalTime());
    moments.push_back(midnight.addSecs(1).toLocalTime());
}

} // namespace

LocalZone::LocalZone(const QByteArray& zone) {
    if (qEnvironmentVariableIsSet("TZ"))
        previous_ = qgetenv("TZ");
    useZone(zone);
    const QDateTime noon(sampleDay, QTime(12, 0), Qt::LocalTime);
    EXPECT_EQ(noon.offsetFromUtc(), QTimeZone(zone).offsetFromUtc(noon))
        << "the local clock did not follow " << zone.toStdString();
}

LocalZone::~LocalZone() {
    useZone(previous_);
}

std::vector<QByteArray> zonesAroundTheWorld() {
    return {"Europe/Vienna", "Europe/Warsaw",    "Europe/London",      "Europe/Madrid",
            "Europe/Lisbon", "America/New_York", "America/Chicago",    "Asia/Tokyo",
            "Asia/Shanghai", "Asia/Kolkata",     "Pacific/Kiritimati", "UTC"};
}

// Test names may hold only letters, digits and underscores, so America/New_York becomes
// America_New_York.
std::string zoneName(const testing::TestParamInfo<QByteArray>& zone) {
    return QByteArray(zone.param).replace('/', '_').toStdString();
}

std::vector<QDateTime> trickyLocalMoments() {
    std::vector<QDateTime> moments;
    addAroundMidnight(moments, QDateTime(sampleDay, QTime(0, 0), Qt::LocalTime));
    // In New York this midnight is 19:00 on 4 March.
    addAroundMidnight(moments, QDateTime(sampleDay, QTime(0, 0), Qt::UTC));
    const QTimeZone zone = QTimeZone::systemTimeZone();
    for (const QTimeZone::OffsetData& change :
         zone.transitions({QDate(2024, 1, 1), QTime(0, 0), Qt::UTC}, {QDate(2024, 12, 31), QTime(0, 0), Qt::UTC})) {
        // In Vienna the change at 01:00 UTC on 31 March gives 03:00:00, 01:59:59 and 23:59:59 of
        // that day. A zone without changes adds nothing here.
        const QDateTime changed = change.atUtc.toLocalTime();
        moments.push_back(changed);
        moments.push_back(changed.addSecs(-1));
        moments.push_back(QDateTime(changed.date(), QTime(23, 59, 59), Qt::LocalTime));
    }
    return moments;
}

} // namespace keldra::test

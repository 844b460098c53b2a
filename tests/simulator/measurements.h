#pragma once

#include "simulator/configuration.h"

#include <map>

namespace keldra::test::sim {

/// Seconds since 1970 on the logger's clock.
using LoggerTime = std::int64_t;

struct Statistics {
    /// For rain, the sum.
    double mean = 0;
    double minimum = 0;
    double maximum = 0;
};

/// What the configured channels measure: made-up weather that depends on nothing but sensor type, slot and time.
class Measurements {
public:
    explicit Measurements(const Configuration& configuration) : configuration_(configuration) {}

    double value(int slot, LoggerTime time) const;
    /// The signal that the channel's scaling turns into its value.
    double rawValue(int slot, LoggerTime time) const;
    Statistics statistics(int slot, LoggerTime end, int seconds) const;
    int averageSeconds() const;

    QByteArray liveRecord(LoggerTime time) const { return valueRecord(time, &Measurements::value); }
    QByteArray rawRecord(LoggerTime time) const { return valueRecord(time, &Measurements::rawValue); }
    QByteArray windRecord(LoggerTime time) const;
    /// Without the byte sum, as on a USB stick.
    QByteArray averageRecord(LoggerTime end) const;

    /// By slot: a value or status code that replaces every live, raw, wind and stored value of the channel.
    std::map<int, double> fixedValues;
    /// By the time of an average: its status word.
    std::map<LoggerTime, std::uint32_t> statusWords;

private:
    QByteArray valueRecord(LoggerTime time, double (Measurements::*read)(int, LoggerTime) const) const;

    const Configuration& configuration_;
};

} // namespace keldra::test::sim

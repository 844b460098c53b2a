/*
 * Invents measured values as a pure function of sensor type, slot and time, so a past average can
 * be computed again at any moment and none has to be stored. value() gives a single reading,
 * statistics() condenses readings over a period, and the record methods lay both out as bytes.
 * Entries in fixedValues replace the weather, and statusWords supplies the last field of an
 * average.
 */
#include "simulator/measurements.h"

#include "model/codes.h"

#include <cmath>
#include <numbers>

namespace keldra::test::sim {
namespace {

constexpr int minute = 60;
constexpr int hour = 60 * minute;
constexpr int day = 24 * hour;
constexpr int sampleSeconds = 10;
constexpr double noData = 99'999'999;

/// A slow swing with a quick ripple on top.
struct Climate {
    int sensorType;
    double mean;
    double swing;
    int period;
    double ripple;
};

constexpr Climate anyOtherSensor = {0, 50, 30, 6 * hour, 2};
// A negative swing turns the curve over: humidity is lowest, near 52, when temperature peaks near
// 18.
constexpr Climate climates[] = {
    {SensorType::WindSpeed, 5.5, 3, 7 * hour, 1.5},
    {SensorType::WindDirection, 230, 70, 17 * hour, 15},
    {SensorType::Temperature, 12, 6, day, 0.3},
    {SensorType::Humidity, 70, -18, day, 1.5},
    {SensorType::AirPressure, 1013, 9, 5 * day, 0.3},
    {SensorType::Precipitation, -0.03, 0.06, 11 * hour, 0.005}, // dry while below zero
};

double wave(LoggerTime time, int period) {
    return std::sin(2 * std::numbers::pi * static_cast<double>(time % period) / period);
}

double weather(int sensorType, int slot, LoggerTime time) {
    // A daily curve peaks a quarter of a day later, at 15:00 on the logger's clock.
    constexpr int risesThroughMeanAt = 9 * hour;
    const auto found = std::ranges::find(climates, sensorType, &Climate::sensorType);
    const Climate& climate = found == std::end(climates) ? anyOtherSensor : *found;
    // The slot changes both ripple periods, 13 and 211 s for slot 0 but 14 and 218 s for slot 1,
    // so channels of the same type differ.
    const double ripple = (wave(time, 13 + slot) + wave(time, 211 + 7 * slot)) / 2;
    const double swing = wave(time - risesThroughMeanAt, climate.period);
    return std::max(0.0, climate.mean + climate.swing * swing + climate.ripple * ripple);
}

struct ValueRecord {
    UInt32 time;
    std::array<Double, channelCount> values;
};
static_assert(sizeof(ValueRecord) == 484);

void append(QByteArray& record, const Statistics& statistics) {
    record.append(bytesOf(std::array<Double, 3>{statistics.mean, statistics.minimum, statistics.maximum}));
}

} // namespace

double Measurements::value(int slot, LoggerTime time) const {
    if (fixedValues.contains(slot))
        return fixedValues.at(slot);
    return weather(configuration_.channel(slot).sensorType, slot, time);
}

double Measurements::rawValue(int slot, LoggerTime time) const {
    const ChannelView channel = configuration_.channel(slot);
    if (fixedValues.contains(slot) || channel.factor == 0)
        return value(slot, time);
    // Undoes value = raw * factor + offset: with factor 0.1 and offset -30, the value 12 comes
    // from 420. A factor of 0 cannot be undone, so the value itself was returned above.
    return (value(slot, time) - channel.offset) / channel.factor;
}

Statistics Measurements::statistics(int slot, LoggerTime end, int seconds) const {
    const double last = value(slot, end);
    Statistics result{last, last, last};
    if (fixedValues.contains(slot))
        return result;
    const int sensorType = configuration_.channel(slot).sensorType;
    // A period of 600 s has 60 samples, from end - 590 to end, so neighbouring periods share none.
    // The callers here pass at least 60 s, which keeps the divisor below from being 0.
    const int samples = seconds / sampleSeconds;
    for (int back = 1; back < samples; ++back) {
        const double sample = weather(sensorType, slot, end - back * sampleSeconds);
        result = {result.mean + sample, std::min(result.minimum, sample), std::max(result.maximum, sample)};
    }
    // Up to here mean holds the sum, and for rain it stays that way.
    if (sensorType != SensorType::Precipitation)
        result.mean /= samples;
    return result;
}

int Measurements::averageSeconds() const {
    // The lower limit also protects the logger's rounding to whole periods from a division by 0.
    return std::clamp<int>(configuration_.station().averageMinutes, 1, hour / minute) * minute;
}

QByteArray Measurements::valueRecord(LoggerTime time, double (Measurements::*read)(int, LoggerTime) const) const {
    ValueRecord record{.time = static_cast<std::uint32_t>(time)};
    // Values are packed in the order of the slots in use: with slots 2 and 5, they fill the first
    // two places.
    std::ranges::transform(configuration_.slotsInUse(), record.values.begin(),
                           [&](int slot) { return (this->*read)(slot, time); });
    return bytesOf(record).toByteArray();
}

QByteArray Measurements::windRecord(LoggerTime time) const {
    QByteArray record = bytesOf(UInt32(time)).toByteArray();
    for (const WindPairView& pair : configuration_.station().windPairs) {
        record.append(bytesOf(pair.active));
        for (const Int32 slot : pair.slots) {
            // An inactive pair or a slot outside the channels still fills its 52 bytes, with
            // noData, so the record keeps its length.
            const bool measured = pair.active != 0 && slot >= 0 && slot < channelCount;
            record.append(bytesOf(slot));
            for (const int seconds : {2 * minute, 10 * minute})
                append(record, measured ? statistics(slot, time, seconds) : Statistics{noData, noData, noData});
        }
    }
    return record;
}

QByteArray Measurements::averageRecord(LoggerTime end) const {
    QByteArray record = bytesOf(UInt32(end)).toByteArray();
    for (const int slot : configuration_.slotsInUse()) {
        const Statistics average = statistics(slot, end, averageSeconds());
        // Ten channels make a record of 248 bytes with extremes and 88 without, so a reader needs
        // the same configuration.
        if (configuration_.station().storesExtremes != 0)
            append(record, average);
        else
            record.append(bytesOf(Double(average.mean)));
    }
    return record.append(bytesOf(UInt32(statusWords.contains(end) ? statusWords.at(end) : 0)));
}

} // namespace keldra::test::sim

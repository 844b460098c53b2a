#pragma once

#include "platform/forms/look.h"

// A channel's label tells by its colour which kind of logger input the channel's number stands for.

namespace keldra {

inline constexpr Rgb analogChannelColor{128, 255, 128};
inline constexpr Rgb digitalChannelColor{128, 255, 255};
inline constexpr Rgb statusChannelColor{128, 128, 255};
inline constexpr Rgb serialChannelColor{199, 154, 162}; ///< also of virtual channels

/// The text of a status that stands in a table in place of a value.
inline constexpr Rgb statusWordColor{176, 32, 24};

/// For the channel 1 to 60.
constexpr Rgb channelColor(int channel) {
    if (channel <= 12)
        return analogChannelColor;
    if (channel <= 15)
        return digitalChannelColor;
    return channel <= 17 ? statusChannelColor : serialChannelColor;
}

} // namespace keldra

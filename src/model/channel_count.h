#pragma once

#include <array>

namespace keldra {

/// A station's measuring channels. Slot n (from 0) is the channel that the user knows as number n + 1.
inline constexpr int channelCount = 60;

template <typename Field>
using PerChannel = std::array<Field, channelCount>;

} // namespace keldra

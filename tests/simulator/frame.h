#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// The logger's side of the S.N.A.P. protocol. It shares no code with the program's, so that a fault there cannot cancel
// out.

namespace keldra::test::sim {

std::uint32_t byteSum(QByteArrayView bytes);
std::uint32_t crc32(QByteArrayView bytes);

inline constexpr std::uint16_t anyLogger = 0;
inline constexpr std::uint16_t programAddress = 0xFFFF;

enum class Ack { None = 0, Requested = 1, Positive = 2, Negative = 3 };
enum class Check { Sum = 2, Crc16 = 4 };

struct Frame {
    std::uint16_t destination = 0;
    std::uint16_t source = 0;
    Ack ack = Ack::None;
    Check check = Check::Sum;
    /// A received payload ends in the frame's padding: two blanks at most.
    QByteArray payload;
};

QByteArray encode(const Frame& frame);

/// Removes the first valid frame, and whatever precedes it, from the received bytes.
std::optional<Frame> takeFrame(QByteArray& received);

} // namespace keldra::test::sim

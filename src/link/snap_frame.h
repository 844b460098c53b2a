#pragma once

#include "link/snap_buffer.h"

#include <functional>
#include <optional>

// S.N.A.P. frames as the loggers speak them; docs/PROTOCOL.md has the layout.

namespace keldra {

inline constexpr std::uint16_t programAddress = 0xFFFF;

enum class Ack { NotRequested = 0, Requested = 1, Positive = 2, Negative = 3 };
/// The error-detection method.
enum class Edm { Sum = 2, Crc16 = 4 };

struct SNAP_Frame {
    std::uint16_t source = programAddress;
    std::uint16_t destination = 0;
    Ack ack = Ack::NotRequested;
    QByteArray payload; ///< a received one can end in up to two blanks of padding

    bool operator==(const SNAP_Frame&) const = default;
};

QByteArray Build_SNAP(const SNAP_Frame& frame, Edm edm = Edm::Sum);

/// Recognises a late answer to an earlier request.
using StrayTest = std::function<bool(const SNAP_Frame& frame)>;

/// The first valid frame among the received bytes, once it is complete. The buffer loses stray frames and the leading
/// bytes that cannot start a valid frame; the frame's own bytes stay.
std::optional<SNAP_Frame> Decode_SNAP_Record(SNAP_Buffer& buffer, const StrayTest& isStray = {});

} // namespace keldra

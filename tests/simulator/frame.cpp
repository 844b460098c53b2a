/*
 * Encodes and finds frames: a sync byte, two bytes of flags and kinds, receiver, sender, a length
 * if needed, the payload in reverse and a check. encode builds one from the fields; takeFrame
 * searches a receive buffer by calling readAtStart until a frame is complete or bytes run short.
 * What is left in the buffer waits for the next call.
 */
#include "simulator/frame.h"

#include <algorithm>
#include <array>

namespace keldra::test::sim {
namespace {

constexpr char sync = 0x54;
constexpr int twoByteAddresses = 0xA0;
constexpr int twoFlagBytes = 0x08; // they carry the length
constexpr int ackBits = 0x03;
constexpr int sizeBits = 0x0F;

// The index is the size class sent in the header. Must stay sorted for the binary search in
// sizeClassFor.
constexpr std::array<qsizetype, 15> fieldSizes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 16, 32, 64, 128, 256, 512};
constexpr int statedSize = 15;
constexpr qsizetype mostPadding = 2;
constexpr qsizetype headerSize = 7;
constexpr qsizetype lengthSize = 2;

QByteArray word(unsigned value) {
    return QByteArray(1, static_cast<char>(value >> 8)) + static_cast<char>(value);
}

std::uint16_t wordAt(QByteArrayView bytes, qsizetype at) {
    // Without the casts, bytes from 0x80 up could count as negative.
    return uchar(bytes[at]) << 8 | uchar(bytes[at + 1]);
}

QByteArray reversed(QByteArray bytes) {
    std::ranges::reverse(bytes);
    return bytes;
}

std::uint16_t crc16(QByteArrayView bytes) {
    std::uint16_t crc = 0;
    for (const uchar byte : bytes) {
        for (int bit = 7; bit >= 0; --bit)
            crc = (crc << 1) ^ ((crc >> 15) != (byte >> bit & 1) ? 0x1021 : 0);
    }
    return crc;
}

// The sum is cut to its low byte: 0x1A3 is sent as A3.
QByteArray checkBytes(Check check, QByteArrayView covered) {
    return check == Check::Crc16 ? word(crc16(covered)) : QByteArray(1, static_cast<char>(byteSum(covered)));
}

// 14 bytes go into class 9 with two blanks as padding; 13 would need three, so their length is
// stated instead.
int sizeClassFor(qsizetype size) {
    const auto fitting = std::ranges::lower_bound(fieldSizes, size);
    const bool fits = fitting != fieldSizes.end() && *fitting - size <= mostPadding;
    return fits ? static_cast<int>(fitting - fieldSizes.begin()) : statedSize;
}

struct Reading {
    std::optional<Frame> frame;
    /// 0: more bytes are needed.
    qsizetype consumed = 0;
};

Reading readAtStart(QByteArrayView bytes) {
    const Reading noFrameHere{.consumed = 1};
    // The shortest frame has no data and one check byte, 8 bytes in all. Beyond this point the
    // header can be indexed.
    if (bytes.size() <= headerSize)
        return {};
    const int flags = uchar(bytes[1]);
    const int sizeClass = bytes[2] & sizeBits;
    const Check check{uchar(bytes[2]) >> 4};
    const bool stated = sizeClass == statedSize;
    // The length flag must agree with the size class, or this is no header.
    if (bytes[0] != sync || (flags & ~ackBits) != (twoByteAddresses | (stated ? twoFlagBytes : 0)) ||
        (check != Check::Sum && check != Check::Crc16))
        return noFrameHere;

    const qsizetype dataStart = headerSize + (stated ? lengthSize : 0);
    // Eight bytes may have arrived, but the length word ends only at the ninth.
    if (bytes.size() < dataStart)
        return {};
    const qsizetype dataSize = stated ? wordAt(bytes, headerSize) : fieldSizes[sizeClass];
    const qsizetype dataEnd = dataStart + dataSize;
    const qsizetype end = dataEnd + (check == Check::Crc16 ? 2 : 1);
    if (bytes.size() < end)
        return {};
    // The check covers everything behind the sync byte. On a mismatch only one byte is dropped, so
    // a frame that begins within these bytes is still found.
    if (!bytes.first(end).endsWith(checkBytes(check, bytes.first(dataEnd).sliced(1))))
        return noFrameHere;
    return {Frame{wordAt(bytes, 3), wordAt(bytes, 5), Ack{flags & ackBits}, check,
                  reversed(bytes.sliced(dataStart, dataSize).toByteArray())},
            end};
}

} // namespace

std::uint32_t byteSum(QByteArrayView bytes) {
    std::uint32_t sum = 0;
    for (const uchar byte : bytes)
        sum += byte;
    return sum;
}

std::uint32_t crc32(QByteArrayView bytes) {
    std::uint32_t crc = ~0U;
    for (const uchar byte : bytes) {
        // Lowest bit first, with the reversed polynomial; the shift of the byte binds tighter than
        // the XOR.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ ((crc ^ byte >> bit) & 1 ? 0xEDB88320 : 0);
    }
    return ~crc;
}

QByteArray encode(const Frame& frame) {
    const int sizeClass = sizeClassFor(frame.payload.size());
    const bool stated = sizeClass == statedSize;
    QByteArray covered;
    covered += static_cast<char>(twoByteAddresses | (stated ? twoFlagBytes : 0) | static_cast<int>(frame.ack));
    covered += static_cast<char>(static_cast<int>(frame.check) << 4 | sizeClass);
    covered += word(frame.destination) + word(frame.source);
    // Padding goes before the reversed data, so it ends up behind the payload when the receiver
    // turns the bytes round. A stated length has 16 bits, enough for 65535 bytes.
    covered += stated ? word(frame.payload.size()) : QByteArray(fieldSizes[sizeClass] - frame.payload.size(), ' ');
    covered += reversed(frame.payload);
    return sync + covered + checkBytes(frame.check, covered);
}

std::optional<Frame> takeFrame(QByteArray& received) {
    for (;;) {
        const Reading reading = readAtStart(received);
        received.remove(0, reading.consumed);
        // Each further pass has removed a byte, so the loop ends.
        if (reading.frame || reading.consumed == 0)
            return reading.frame;
    }
}

} // namespace keldra::test::sim

/*
 * Computes a checksum byte by byte with a 256-entry table that is built at compile time, each
 * entry being the result of eight single-bit steps.
 */
#include "shell/crc32.h"

#include <array>

namespace keldra {
namespace {

constexpr std::uint32_t reflectedPolynomial = 0xEDB88320;

constexpr auto crcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
        std::uint32_t crc = byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (crc & 1 ? reflectedPolynomial : 0);
        table[byte] = crc;
    }
    return table;
}();

} // namespace

std::uint32_t UT_CRC32(QByteArrayView bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char byte : bytes)
        crc = (crc >> 8) ^ crcTable[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFF];
    // Empty input gives 0, as the start value is simply inverted.
    return ~crc;
}

} // namespace keldra

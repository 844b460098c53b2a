#include "link/snap_buffer.h"

// Bytes that end in their own CRC are, read as a polynomial, a multiple of the generator, and stay one when they are
// multiplied by any power of x. So the n-th bit ever received gets the weight x^-n modulo the generator: a stretch ends
// in its CRC exactly when the weights of its set bits cancel, which leaves the total where it was.

namespace keldra {
namespace {

std::uint16_t dividedByX(std::uint16_t weight) {
    return (weight ^ (weight & 1) * crc16Polynomial) >> 1;
}

} // namespace

SNAP_Buffer& SNAP_Buffer::append(QByteArrayView bytes) {
    bytes_.append(bytes);
    Totals totals = totalsBefore_.last();
    for (const std::uint8_t byte : bytes) {
        totals.sum += byte;
        for (int bit = 7; bit >= 0; --bit) {
            totals.crcWeights ^= (byte >> bit & 1) * nextCrcWeight_;
            nextCrcWeight_ = dividedByX(nextCrcWeight_);
        }
        totalsBefore_.append(totals);
    }
    return *this;
}

void SNAP_Buffer::dropFirst(qsizetype count) {
    bytes_.remove(0, count);
    totalsBefore_.remove(0, count);
}

bool SNAP_Buffer::endsInItsSum(qsizetype begin, qsizetype end) const {
    return static_cast<char>(totalsBefore_[end - 1].sum - totalsBefore_[begin].sum) == bytes_[end - 1];
}

bool SNAP_Buffer::endsInItsCrc(qsizetype begin, qsizetype end) const {
    return totalsBefore_[begin].crcWeights == totalsBefore_[end].crcWeights;
}

} // namespace keldra

#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace keldra {

/// Received bytes with running totals, so that testing the check of any stretch of them takes constant time. Without
/// these, every false header among the bytes would cost a pass over the up to 65,535 bytes that it announces.
class SNAP_Buffer {
public:
    explicit SNAP_Buffer(QByteArrayView bytes = {}) { append(bytes); }

    const QByteArray& bytes() const { return bytes_; }
    SNAP_Buffer& append(QByteArrayView bytes);
    void dropFirst(qsizetype count);

    // Whether the bytes from `begin` up to, but without, `end` close with the check of those before it.
    bool endsInItsSum(qsizetype begin, qsizetype end) const;
    bool endsInItsCrc(qsizetype begin, qsizetype end) const;

private:
    struct Totals {
        std::uint8_t sum = 0;
        std::uint16_t crcWeights = 0;
    };

    QByteArray bytes_;
    QList<Totals> totalsBefore_{Totals{}}; ///< for each byte, and for the one to come
    std::uint16_t nextCrcWeight_ = 1;
};

/// The generator of CRC-16/XMODEM: x^16 + x^12 + x^5 + 1.
inline constexpr unsigned crc16Polynomial = 0x11021;

} // namespace keldra

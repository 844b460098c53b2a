#include "link/snap_frame.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace keldra {
namespace {

constexpr char syncByte = 0x54;
constexpr int wordSize = 2;
constexpr int destinationAt = 3;
constexpr int sourceAt = 5;
constexpr int fixedHeaderSize = 7;

/// The length of the data field for each NDB but the last, with which the frame states the length itself.
constexpr std::array sizeClasses{0, 1, 2, 3, 4, 5, 6, 7, 8, 16, 32, 64, 128, 256, 512};
constexpr int statedLength = sizeClasses.size();
constexpr int mostPadding = 2;

struct Header {
    int DAB = wordSize; ///< bytes of the destination address
    int SAB = wordSize; ///< bytes of the source address
    int PFB = 0;        ///< protocol flag bytes; they carry the stated length
    Ack ACK = Ack::NotRequested;
    int CMD = 0;
    Edm EDM = Edm::Sum;
    int NDB = 0;

    static Header decode(std::uint8_t HDB2, std::uint8_t HDB1) {
        return {HDB2 >> 6, HDB2 >> 4 & 3, HDB2 >> 2 & 3, Ack(HDB2 & 3), HDB1 >> 7, Edm(HDB1 >> 4 & 7), HDB1 & 15};
    }

    char HDB2() const { return static_cast<char>(DAB << 6 | SAB << 4 | PFB << 2 | static_cast<int>(ACK)); }
    char HDB1() const { return static_cast<char>(CMD << 7 | static_cast<int>(EDM) << 4 | NDB); }

    bool isAcceptable() const {
        return CMD == 0 && (EDM == Edm::Sum || EDM == Edm::Crc16) && DAB == wordSize && SAB == wordSize &&
               (PFB == 0 || PFB == wordSize);
    }

    bool statesLength() const { return NDB == statedLength; }
    int size() const { return fixedHeaderSize + (statesLength() ? wordSize : 0); }
    int checkSize() const { return EDM == Edm::Crc16 ? wordSize : 1; }
};

QByteArray SNAP_Word_to_String(std::uint16_t word) {
    return QByteArray().append(static_cast<char>(word >> 8)).append(static_cast<char>(word));
}

std::uint16_t SNAP_String_to_Word(QByteArrayView bytes) {
    return std::uint8_t(bytes[0]) << 8 | std::uint8_t(bytes[1]);
}

std::uint8_t LRC(QByteArrayView bytes) {
    return std::accumulate(bytes.begin(), bytes.end(), 0U);
}

std::uint16_t SNAP_CRC16(QByteArrayView bytes) {
    std::uint16_t crc = 0;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x8000 ? crc << 1 ^ crc16Polynomial : crc << 1;
    }
    return crc;
}

/// The check covers all of the frame before it but the sync byte.
QByteArray checkOf(QByteArrayView frame, Edm edm) {
    const QByteArrayView covered = frame.sliced(1);
    return edm == Edm::Crc16 ? SNAP_Word_to_String(SNAP_CRC16(covered))
                             : QByteArray(1, static_cast<char>(LRC(covered)));
}

QByteArray reversed(QByteArrayView bytes) {
    QByteArray result(bytes.size(), Qt::Uninitialized);
    std::reverse_copy(bytes.begin(), bytes.end(), result.begin());
    return result;
}

int ndbFor(qsizetype payloadSize) {
    const auto fitting = std::ranges::find_if(
        sizeClasses, [&](int size) { return size >= payloadSize && size - payloadSize <= mostPadding; });
    return static_cast<int>(fitting - sizeClasses.begin());
}

/// What the bytes from a sync byte onwards turn out to be. With neither member set, more of them are needed.
struct Candidate {
    bool isGarbage = false;
    std::optional<SNAP_Frame> frame;
    qsizetype end = 0; ///< of the frame in the buffer
};

Candidate examine(const SNAP_Buffer& buffer, qsizetype syncAt) {
    const QByteArrayView bytes = QByteArrayView(buffer.bytes()).sliced(syncAt);
    if (bytes.size() <= destinationAt)
        return {};
    const Header header = Header::decode(bytes[1], bytes[2]);
    if (!header.isAcceptable())
        return {.isGarbage = true};
    if (bytes.size() < header.size())
        return {};
    const int dataSize =
        header.statesLength() ? SNAP_String_to_Word(bytes.sliced(fixedHeaderSize)) : sizeClasses[header.NDB];
    const qsizetype end = syncAt + header.size() + dataSize + header.checkSize();
    if (buffer.bytes().size() < end)
        return {};
    if (!(header.EDM == Edm::Crc16 ? buffer.endsInItsCrc(syncAt + 1, end) : buffer.endsInItsSum(syncAt + 1, end)))
        return {.isGarbage = true};
    return {.frame = SNAP_Frame{.source = SNAP_String_to_Word(bytes.sliced(sourceAt)),
                                .destination = SNAP_String_to_Word(bytes.sliced(destinationAt)),
                                .ack = header.ACK,
                                .payload = reversed(bytes.sliced(header.size(), dataSize))},
            .end = end};
}

} // namespace

QByteArray Build_SNAP(const SNAP_Frame& frame, Edm edm) {
    Header header{.ACK = frame.ack, .EDM = edm, .NDB = ndbFor(frame.payload.size())};
    header.PFB = header.statesLength() ? wordSize : 0;

    QByteArray bytes;
    bytes.append(syncByte).append(header.HDB2()).append(header.HDB1());
    bytes.append(SNAP_Word_to_String(frame.destination)).append(SNAP_Word_to_String(frame.source));
    if (header.statesLength())
        bytes.append(SNAP_Word_to_String(frame.payload.size()));
    else
        bytes.append(sizeClasses[header.NDB] - frame.payload.size(), ' ');
    bytes.append(reversed(frame.payload));
    return bytes.append(checkOf(bytes, edm));
}

std::optional<SNAP_Frame> Decode_SNAP_Record(SNAP_Buffer& buffer, const StrayTest& isStray) {
    const QByteArray& bytes = buffer.bytes();
    for (qsizetype at = bytes.indexOf(syncByte); at >= 0; at = bytes.indexOf(syncByte, at + 1)) {
        const Candidate candidate = examine(buffer, at);
        if (candidate.frame && isStray && isStray(*candidate.frame)) {
            at = candidate.end - 1;
        } else if (!candidate.isGarbage) {
            buffer.dropFirst(at);
            return candidate.frame;
        }
    }
    buffer.dropFirst(bytes.size());
    return std::nullopt;
}

} // namespace keldra

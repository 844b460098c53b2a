/*
 * Keeps a logger's configuration as a flat list of fixed-size records and answers for its image
 * and check values. One table sets order, sizes and part counts: the constructor cuts the image by
 * it, and indexOf finds a record by it. Both must walk it in the same order, or commands would
 * address the wrong records.
 */
#include "simulator/configuration.h"

#include "simulator/codes.h"
#include "simulator/frame.h"

#include <stdexcept>

namespace keldra::test::sim {
namespace {

using namespace code;

constexpr qsizetype checkSize = sizeof(UInt32);

// In the order of the image and of the list of check values.
constexpr RecordCommands recordKinds[] = {
    {SetCustomer, GetCustomer, 512},
    {SetStation, GetStation, 1024},
    {SetOpenCollector, GetOpenCollector, 1024, 2},
    {SetNmea, GetNmea, 1024},
    {SetDac, GetDac, 512},
    {SetExport, GetExport, 512},
    {SetGprs, GetGprs, 512},
    {SetFtp, GetFtp, 640},
    {SetSms, GetSms, 512},
    {SetEmail, GetEmail, 1024},
    {SetModbus, GetModbus, 1024, 4},
    {SetSdi, GetSdi, 1024, 2},
    {SetChannel, GetChannel, 640, channelCount},
    {SetNb, GetNb, 1024},
    {SetPdp, GetPdp, 1024, 3},
    {SetAux1, GetAux1, 1024},
    {SetAux2, GetAux2, 1024},
};

} // namespace

// The result points into the static table, so indexOf can compare it by address.
const RecordCommands* recordKindOf(int command) {
    const auto found = std::ranges::find_if(
        recordKinds, [&](const RecordCommands& kind) { return kind.setCode == command || kind.getCode == command; });
    return found == std::end(recordKinds) ? nullptr : found;
}

QByteArray sealed(QByteArrayView bytes) {
    return bytes.toByteArray().append(bytesOf(UInt32(crc32(bytes))));
}

// The size is checked first because chopped needs at least four bytes to remove.
bool isSealed(QByteArrayView bytes) {
    return bytes.size() >= checkSize && sealed(bytes.chopped(checkSize)) == bytes;
}

Configuration::Configuration(QByteArrayView image) {
    QByteArray rest = image.toByteArray();
    for (const RecordCommands& kind : recordKinds) {
        for (int part = 0; part < kind.parts; ++part) {
            // Pads with zero bytes or cuts to the exact size. From an image of 600 bytes, the
            // second record gets 88 bytes and 936 zeros.
            records_.push_back(rest.leftJustified(kind.size, 0, true));
            rest.remove(0, kind.size);
        }
    }
}

std::size_t Configuration::indexOf(int command, int part) {
    const RecordCommands* const addressed = recordKindOf(command);
    if (!addressed || part < 0 || part >= addressed->parts)
        throw std::out_of_range("no such configuration record");
    // Adds the parts of all kinds before the addressed one: SetModbus with part 2 gives 11 + 2 =
    // 13.
    std::size_t index = part;
    for (const RecordCommands* kind = recordKinds; kind != addressed; ++kind)
        index += kind->parts;
    return index;
}

QByteArray Configuration::image() const {
    QByteArray image;
    for (const QByteArray& record : records_)
        image += record;
    return image;
}

QByteArray Configuration::checkValues() const {
    QByteArray list;
    // Takes the check values as stored, without computing them anew, so a damaged one shows up in
    // the list.
    for (const QByteArray& record : records_)
        list += record.right(checkSize);
    // The final value covers the image, four zero bytes and the CRC of the list. With 83 records
    // the answer is 84 * 4 = 336 bytes.
    const QByteArray whole = image() + QByteArray(checkSize, 0) + sealed(list).right(checkSize);
    return list + sealed(whole).right(checkSize);
}

StationView Configuration::station() const {
    return recordFrom<StationView>(record(GetStation));
}

void Configuration::setStation(const StationView& station) {
    QByteArray& bytes = record(SetStation);
    // Only the view's bytes are replaced; those behind it survive. The old check value is cut off
    // before sealing, which keeps the record's length.
    bytes = sealed(bytes.replace(0, sizeof station, bytesOf(station)).chopped(checkSize));
}

ChannelView Configuration::channel(int slot) const {
    return recordFrom<ChannelView>(record(GetChannel, slot));
}

std::vector<int> Configuration::slotsInUse() const {
    std::vector<int> inUse;
    for (int slot = 0; slot < channelCount; ++slot) {
        if (channel(slot).active != 0)
            inUse.push_back(slot);
    }
    return inUse;
}

} // namespace keldra::test::sim

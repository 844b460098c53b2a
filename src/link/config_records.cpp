#include "link/config_records.h"

#include "shell/crc32.h"

#include <numeric>

namespace keldra {
namespace {

constexpr qsizetype checkValueSize = sizeof(UInt32);

struct Place {
    RecordKind kind;
    int index;
    std::size_t offset;
};

constexpr auto places = [] {
    std::array<Place, cfgRecordCount> table{};
    std::size_t offset = 0;
    for (const RecordKind& kind : cfg::kinds) {
        for (int index = 0; index < kind.count; ++index, offset += kind.size)
            table[kind.slot(index)] = {kind, index, offset};
    }
    return table;
}();

constexpr bool liesAt(const RecordKind& kind, std::size_t member, std::size_t inFile) {
    return places[kind.slot()].offset == member && member == inFile;
}

static_assert(Record<Cfg_Image> && sizeof(Cfg_Image) == 59'020 && sizeof(Record_CRC_List) == 336);
static_assert(liesAt(cfg::KD, offsetof(Cfg_Image, KD), 0));
static_assert(liesAt(cfg::SR, offsetof(Cfg_Image, SR), 512));
static_assert(liesAt(cfg::OC, offsetof(Cfg_Image, OC1), 1536));
static_assert(liesAt(cfg::NMEA, offsetof(Cfg_Image, NMEA), 3584));
static_assert(liesAt(cfg::DAC, offsetof(Cfg_Image, DAC), 4608));
static_assert(liesAt(cfg::ED, offsetof(Cfg_Image, ED), 5120));
static_assert(liesAt(cfg::GPRS, offsetof(Cfg_Image, GPRS), 5632));
static_assert(liesAt(cfg::FTP, offsetof(Cfg_Image, FTP), 6144));
static_assert(liesAt(cfg::SMS, offsetof(Cfg_Image, SMS), 6784));
static_assert(liesAt(cfg::EM, offsetof(Cfg_Image, EM), 7296));
static_assert(liesAt(cfg::MB, offsetof(Cfg_Image, MB1), 8320));
static_assert(liesAt(cfg::SDI, offsetof(Cfg_Image, SDI1), 12'416));
static_assert(liesAt(cfg::Kanal, offsetof(Cfg_Image, Kanal), 14'464));
static_assert(liesAt(cfg::NB, offsetof(Cfg_Image, NB), 52'864));
static_assert(liesAt(cfg::PDP, offsetof(Cfg_Image, PDP1), 53'888));
static_assert(liesAt(cfg::AX1, offsetof(Cfg_Image, AX1), 56'960));
static_assert(liesAt(cfg::AX2, offsetof(Cfg_Image, AX2), 57'984));
static_assert(offsetof(Cfg_Image, OC2) == 2560 && offsetof(Cfg_Image, MB4) == 11'392 &&
              offsetof(Cfg_Image, SDI2) == 13'440);
static_assert(offsetof(Cfg_Image, PDP2) == 54'912 && offsetof(Cfg_Image, PDP3) == 55'936);
static_assert(offsetof(Cfg_Image, reserved_59008) == 59'008 && offsetof(Cfg_Image, ChkChkSum) == 59'012 &&
              offsetof(Cfg_Image, ChkSum) == 59'016);

QByteArrayView contentOf(QByteArrayView record) {
    return record.chopped(std::min(checkValueSize, record.size()));
}

std::uint32_t checkValueOf(QByteArrayView record) {
    return recordFrom<UInt32>(record.last(checkValueSize));
}

void overwrite(Cfg_Image& image, std::size_t offset, QByteArrayView bytes) {
    std::memmove(reinterpret_cast<char*>(&image) + offset, bytes.data(), bytes.size());
}

} // namespace

QString recordName(int slot) {
    const Place& place = places[slot];
    const bool isNumbered = place.kind.count > 1 && place.kind != cfg::Kanal;
    return place.kind.name + (isNumbered ? QString::number(place.index + 1) : QString());
}

QByteArrayView recordBytes(const Cfg_Image& image, int slot) {
    return bytesOf(image).sliced(places[slot].offset, places[slot].kind.size);
}

void setRecordBytes(Cfg_Image& image, int slot, QByteArrayView bytes) {
    overwrite(image, places[slot].offset, bytes.first(std::min<qsizetype>(bytes.size(), places[slot].kind.size)));
}

std::uint32_t Build_Record_Sum(QByteArrayView record) {
    const QByteArrayView content = contentOf(record);
    return std::accumulate(content.begin(), content.end(), std::uint32_t{0},
                           [](std::uint32_t sum, std::uint8_t byte) { return sum + byte; });
}

bool Check_Record_CRC(QByteArrayView record) {
    if (record.size() < checkValueSize)
        return false;
    const std::uint32_t stored = checkValueOf(record);
    return stored == UT_CRC32(contentOf(record)) || stored == Build_Record_Sum(record);
}

void sealRecord(Cfg_Image& image, int slot) {
    const QByteArrayView content = contentOf(recordBytes(image, slot));
    overwrite(image, places[slot].offset + content.size(), bytesOf(UInt32(UT_CRC32(content))));
}

void sealImage(Cfg_Image& image) {
    image.reserved_59008 = {};
    image.ChkChkSum = UT_CRC32(contentOf(bytesOf(checkValuesOf(image))));
    image.ChkSum = UT_CRC32(contentOf(bytesOf(image)));
}

bool isIntact(const Cfg_Image& image) {
    for (int slot = 0; slot < cfgRecordCount; ++slot) {
        if (!Check_Record_CRC(recordBytes(image, slot)))
            return false;
    }
    Cfg_Image sealed = image;
    sealImage(sealed);
    return sameBytes(sealed, image);
}

Record_CRC_List checkValuesOf(const Cfg_Image& image) {
    Record_CRC_List list;
    for (int slot = 0; slot < cfgRecordCount; ++slot)
        list[slot] = checkValueOf(recordBytes(image, slot));
    list.back() = image.ChkSum;
    return list;
}

} // namespace keldra

#pragma once

#include "link/config_layouts.h"

// A logger's configuration: 83 numbered records, each ending in a check value. See docs/CONFIGURATION_RECORDS.md.

namespace keldra {

/// All records in the order of their slots, and two check values over the whole. This is also the file "keldra.cfg".
struct Cfg_Image {
    KdBlock KD;
    SR_Record SR;
    OcBlock OC1, OC2;
    NmeaBlock NMEA;
    DacBlock DAC;
    ExportBlock ED;
    GprsBlock GPRS;
    FtpBlock FTP;
    SmsBlock SMS;
    EMailBlock EM;
    MB_Record MB1, MB2, MB3;
    MB4_Record MB4;
    SDI_Record SDI1, SDI2;
    PerChannel<Kanal_Record> Kanal;
    NB_Record NB;
    Pdp1Block PDP1;
    Pdp2Block PDP2;
    Pdp3Block PDP3;
    AuxBlock AX1, AX2;

    Reserved<4> reserved_59008;
    UInt32 ChkChkSum; ///< CRC-32 of the records' check values
    UInt32 ChkSum;    ///< CRC-32 of everything before it
};

inline constexpr int cfgRecordCount = 83;

/// Slot k holds the check value of record k, the last slot that of the image. Transfers never compare the last.
using Record_CRC_List = std::array<UInt32, cfgRecordCount + 1>;

/// Records of one size in consecutive slots, which share a pair of commands.
struct RecordKind {
    const char* name;
    int size;
    int firstSlot;
    int count = 1; ///< with more than one, the commands carry the record's index from 0

    constexpr int slot(int index = 0) const { return firstSlot + index; }
    constexpr bool operator==(const RecordKind& other) const { return firstSlot == other.firstSlot; }
};

namespace cfg {

// clang-format off
inline constexpr RecordKind
    KD    {"KD",     512,  0},
    SR    {"SR",    1024,  1},
    OC    {"OC",    1024,  2, 2},
    NMEA  {"NMEA",  1024,  4},
    DAC   {"DAC",    512,  5},
    ED    {"ED",     512,  6},
    GPRS  {"GPRS",   512,  7},
    FTP   {"FTP",    640,  8},
    SMS   {"SMS",    512,  9},
    EM    {"EM",    1024, 10},
    MB    {"MB",    1024, 11, 4},
    SDI   {"SDI",   1024, 15, 2},
    Kanal {"Kanal",  640, 17, channelCount},
    NB    {"NB",    1024, 77},
    PDP   {"PDP",   1024, 78, 3},
    AX1   {"AX1",   1024, 81},
    AX2   {"AX2",   1024, 82};
// clang-format on

/// In the order of their slots.
inline constexpr std::array kinds{KD, SR, OC, NMEA, DAC, ED, GPRS, FTP, SMS, EM, MB, SDI, Kanal, NB, PDP, AX1, AX2};

} // namespace cfg

/// What messages call the record in the slot 0 to 82: "SR", "MB3", and "Kanal" for every channel.
QString recordName(int slot);
QByteArrayView recordBytes(const Cfg_Image& image, int slot);
/// Bytes beyond the record's size are ignored.
void setRecordBytes(Cfg_Image& image, int slot, QByteArrayView bytes);

/// The older check value: the sum of all bytes but the last four.
std::uint32_t Build_Record_Sum(QByteArrayView record);
/// Whether the last four bytes hold the CRC-32 of the others, or their sum.
bool Check_Record_CRC(QByteArrayView record);

/// Gives the record in the slot the CRC-32 of its content as its check value.
void sealRecord(Cfg_Image& image, int slot);
/// Sets the two check values over the whole, from the records as they stand.
void sealImage(Cfg_Image& image);
/// Whether all records pass `Check_Record_CRC` and the check values over the whole are right.
bool isIntact(const Cfg_Image& image);

/// The check values that the image holds.
Record_CRC_List checkValuesOf(const Cfg_Image& image);

} // namespace keldra

#include "config_offsets.h"
#include "shell/crc32.h"

namespace keldra::test {
namespace {

using CheckValues = ConfigurationTest;

TEST(RecordKinds, NameAndPlaceOfASlot) {
    const std::tuple<int, const char*, int, int> cases[] = {
        {0, "KD", 0, 512},         {3, "OC2", 2560, 1024},    {8, "FTP", 6144, 640},     {14, "MB4", 11392, 1024},
        {15, "SDI1", 12416, 1024}, {76, "Kanal", 52224, 640}, {80, "PDP3", 55936, 1024}, {82, "AX2", 57984, 1024}};
    for (const auto& [slot, name, offset, size] : cases) {
        Cfg_Image image;
        setRecordBytes(image, slot, QByteArray(2000, 'x'));
        EXPECT_TRUE(bytesEqual(bytesOf(image), RecordImage(59020).fill(offset, size, 'x'))) << name;
        EXPECT_EQ(recordBytes(image, slot).toByteArray(), QByteArray(size, 'x'));
        EXPECT_EQ(recordName(slot), name);
    }
}

TEST(RecordCheck, AcceptsTheCrcOrTheByteSum) {
    EXPECT_TRUE(Check_Record_CRC(QByteArray("123456789") + QByteArray::fromHex("2639f4cb")));
    EXPECT_TRUE(Check_Record_CRC(QByteArray::fromHex("ffff03 01020000")));
    EXPECT_TRUE(Check_Record_CRC(QByteArray(512, 0)));
    EXPECT_FALSE(Check_Record_CRC(QByteArray("123456780") + QByteArray::fromHex("2639f4cb")));
    EXPECT_FALSE(Check_Record_CRC(QByteArray(3, 0)));
}

TEST_F(CheckValues, OfANewStationAreThoseThatLoggersHold) {
    const Record_CRC_List list = Cfg_Get_Records_CRC(station);
    EXPECT_EQ(list[0], 0x0FBB6D54u);
    for (int slot = 17; slot <= 76; ++slot)
        EXPECT_EQ(list[slot], 0x9C2AEDE2u);
}

TEST_F(CheckValues, CoverEachRecordTheListAndTheImage) {
    const Cfg_Image image = build().records;
    QByteArray list;
    for (int slot = 0; slot < 83; ++slot) {
        const QByteArrayView record = recordBytes(image, slot);
        EXPECT_EQ(recordFrom<UInt32>(record.last(4)), UT_CRC32(record.chopped(4))) << slot;
        list.append(record.last(4));
    }
    RecordImage tail(12);
    tail.ints(4, UT_CRC32(list)).ints(8, UT_CRC32(bytesOf(image).first(59016)));
    EXPECT_TRUE(bytesEqual(bytesOf(image).sliced(59008), tail));
    EXPECT_TRUE(bytesEqual(bytesOf(Cfg_Get_Records_CRC(station)), list.append(bytesOf(image).last(4))));
}

TEST_F(CheckValues, ChangeOnlyForTheChangedChannelAndTheImage) {
    const Record_CRC_List before = Cfg_Get_Records_CRC(station);
    assignSensor(7, ChannelKind::Analog);
    const Record_CRC_List after = Cfg_Get_Records_CRC(station);
    for (int slot = 0; slot < 84; ++slot)
        EXPECT_EQ(before[slot] != after[slot], slot == 24 || slot == 83) << slot;
}

TEST_F(CheckValues, TellAnIntactImageFromADamagedOne) {
    Cfg_Image image = build().records;
    image.SR.Config_Time = 1;
    sealImage(image);
    EXPECT_FALSE(isIntact(image));
    image.SR.Check = Build_Record_Sum(bytesOf(image.SR));
    EXPECT_FALSE(isIntact(image));
    sealImage(image);
    EXPECT_TRUE(isIntact(image));
}

} // namespace
} // namespace keldra::test

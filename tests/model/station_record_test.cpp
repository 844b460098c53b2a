/*
 * Checks the station record byte by byte: its defaults, the clearing and assigning of sensor
 * slots, its small accessors and the Keeper that buffers it. The put functions paint the expected
 * bytes into a RecordImage at fixed offsets, independently of the record's field names. Slot tests
 * store a station in Record_Buffer_Station, choose the slot through the global Current_Channel,
 * call Set_C_KD_From_Sensor and fetch the result, so the buffer and the channel must be set before
 * the call.
 */
#include "model/keepers.h"
#include "shell/dates.h"
#include "shell/passwords.h"
#include "support/program_test.h"
#include "support/record_image.h"

namespace keldra::test {
namespace {

constexpr int stationSize = 37888;
// Neither zero nor a blank, so a byte that was wrongly skipped or wrongly cleared differs from the
// expected image.
constexpr char stale = 0x55;

void putHeaderDefaults(RecordImage& image) {
    // The time is read here and again inside Init_Station; the byte comparison holds only if both
    // readings are equal.
    image.padded(0, 32).ints(32, 1).ints(36, -1).doubles(48, UT_NOW()).padded(56, 64);
    image.put(120, EncryptPW("Pendwiler").view());
    image.padded(200, 64, "192.168.1.1").ints(264, 4648).ints(268, 4649).ints(272, 1).ints(276, 10);
    image.ints(284, 2).ints(288, 5).ints(456, 1, 2).ints(548, 10, 7).ints(576, 20).ints(580, 502);
    image.ints(624, 5).ints(628, 1).ints(712, 8, 6).ints(736, 1, 6);
    image.padded(880, 16, "192.168.1.1").padded(896, 16, "255.255.255.0").padded(912, 16, "0.0.0.0");
    image.ints(928, 4648).ints(932, 4649).ints(936, 80).terminated(944, "0.0.0.0").terminated(960, "0.0.0.0");
    image.padded(1012, 64).ints(1076, 1).ints(1080, 24);
}

// A slot is not contiguous: its values lie in parallel arrays of 60 elements, and the factor
// before n is the element width. The int of slot 59 at 2344 + 4 * 59 = 2580 is directly followed
// by the first text at 2584, so a wrong index or width spills into a neighbouring array.
void putFreeSlot(RecordImage& image, int n) {
    for (const int base : {2344, 5464, 5704, 6424, 6664, 6904, 7144, 8344, 8584, 9064, 11704, 24424})
        image.ints(base + 4 * n, 0);
    for (const int base : {5944, 23464, 23944})
        image.doubles(base + 8 * n, 0);
    image.padded(2584 + 32 * n, 32, "---").padded(4504 + 16 * n, 16).terminated(7384 + 16 * n, "0.0.0.0");
    image.ints(8824 + 4 * n, 502).padded(9304 + 32 * n, 32).padded(11224 + 8 * n, 8);
    image.fill(11944 + 192 * n, 64, 0).padded(12008 + 192 * n, 128);
}

void putBlockDefaults(RecordImage& image) {
    image.ints(1260 + 136, 3, 2).doubles(1260 + 144, 0.5);
    for (int row = 1504; row < 2344; row += 84)
        image.padded(row + 4, 32, "---").ints(row + 36, -1).terminated(row + 40, "0.0.0.0").ints(row + 60, -1);
    // Each block holds five entries of 204 bytes, 1020 in all, and the blocks start 1024 bytes
    // apart. Here all ten entries get their range limits.
    for (const int block : {24972, 25996})
        for (int entry = block; entry < block + 1020; entry += 204)
            for (const int range : {112, 136, 160})
                image.doubles(entry + range + 8, -999.989990234375).doubles(entry + range + 16, 9999.990234375);
    image.fill(28044 + 412, 2, 1);
    image.ints(28556, -1).ints(28556 + 184, 5016).ints(28556 + 268, 300).ints(28556 + 272, 120);
    image.ints(28556 + 476, 1, 2).ints(28556 + 492, 15);
    image.ints(29068, -1, 60).ints(29840, 21).ints(30176, 60).ints(30220 + 72, -1, 4).ints(31212, 60).ints(31744, 2);
    image.doubles(32276, 99999999, 60).ints(32888, 1883).terminated(33568, "Key").ints(33780, -1, 60);
}

class StationRecord : public ProgramTest {
protected:
    // The channel is global and would otherwise carry over into the next test.
    ~StationRecord() override { Current_Channel = 0; }

    Station_Record station = recordFilledWith<Station_Record>(stale);
};

TEST_F(StationRecord, NewStationHasItsDefaultsAndZeroElsewhere) {
    RecordImage expected(stationSize);
    putHeaderDefaults(expected);
    putBlockDefaults(expected);
    for (int slot = 0; slot < 60; ++slot)
        putFreeSlot(expected, slot);

    Init_Station(station);
    EXPECT_TRUE(bytesEqual(bytesOf(station), expected));
}

TEST_F(StationRecord, ClearingASlotTouchesNothingElse) {
    RecordImage expected(stationSize, stale);
    putFreeSlot(expected, 59);

    Record_Buffer_Station.store(station);
    Current_Channel = 59;
    // With false, none of the sensor's bytes of 1 may reach the slot, which ends up free.
    Set_C_KD_From_Sensor(recordFilledWith<Sensor_Record>(1), false);
    EXPECT_TRUE(bytesEqual(bytesOf(Record_Buffer_Station.fetch()), expected));
}

TEST_F(StationRecord, AssigningASensorCopiesItsBytesAndResetsTheRestOfTheSlot) {
    std::mt19937 random(1);
    const auto sensor = randomRecord<Sensor_Record>(random);
    constexpr int slot = 7;
    RecordImage expected(stationSize, stale);
    // The free slot comes first because the copies below overwrite parts of it.
    putFreeSlot(expected, slot);
    expected.ints(2344 + 4 * slot, 1).put(11944 + 192 * slot + 60, bytesOf(sensor).sliced(384, 4));
    const struct {
        int base, source, width;
    } copies[] = {{2584, 0, 32},  {4504, 88, 16}, {5464, 156, 4}, {6424, 388, 4},  {6904, 120, 4},
                  {8344, 376, 4}, {9064, 148, 4}, {9304, 56, 32}, {11224, 104, 8}, {11704, 116, 4}};
    // The width is both the number of bytes copied and the step between slots: the 32 bytes at the
    // sensor's start land at 2584 + 32 * 7 = 2808.
    for (const auto [base, source, width] : copies)
        expected.put(base + width * slot, bytesOf(sensor).sliced(source, width));

    Record_Buffer_Station.store(station);
    Current_Channel = slot;
    Set_C_KD_From_Sensor(sensor, true);
    EXPECT_TRUE(bytesEqual(bytesOf(Record_Buffer_Station.fetch()), expected));
}

TEST_F(StationRecord, AnswersForItsNameAddressAndSlots) {
    Init_Station(station);
    station.Name.assign(" Nord 1 ", '\xFF');
    EXPECT_EQ(stationName(station), "Nord 1");

    station.Station_Number = 12;
    // A new station answers with its station number; a stored link address of 0 is a real address
    // and does not fall back to it.
    EXPECT_EQ(linkAddress(station), 12);
    station.Link_Address = 0;
    EXPECT_EQ(linkAddress(station), 0);

    station.Kanal_Active[59] = 1;
    for (const int slot : {-1, 0, 59, 60})
        EXPECT_EQ(isSlotInUse(station, slot), slot == 59) << slot;
}

TEST_F(StationRecord, SplitListsGoOnInTheNextBlock) {
    // Addresses are compared, so the accessors must return references into the record. Each first
    // block holds five entries or 32 names, and the index runs on into the second.
    EXPECT_EQ(&switchingChannel(station, 4), &station.OC1_Block.Entries.back());
    EXPECT_EQ(&switchingChannel(station, 5), &station.OC2_Block.Entries.front());
    EXPECT_EQ(&payloadName(std::as_const(station), 31), &station.PDP2_Block.Payload_Name.back());
    EXPECT_EQ(&payloadName(std::as_const(station), 32), &station.PDP3_Block.Payload_Name.front());
}

TEST_F(StationRecord, KeeperStartsAsZerosAndComparesEveryByteOfItsOwnCopy) {
    Keeper<Station_Record> keeper;
    EXPECT_TRUE(bytesEqual(bytesOf(keeper.fetch()), RecordImage(stationSize)));

    keeper.store(station);
    EXPECT_TRUE(keeper.holds(station));
    // The last reserved byte counts too, and changing the caller's record must not change the
    // stored copy.
    station.reserved_37876.bytes.back() = 0;
    EXPECT_FALSE(keeper.holds(station));
}

} // namespace
} // namespace keldra::test

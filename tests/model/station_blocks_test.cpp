/*
 * Pins the byte layout that the block initialisers leave behind and the values derived for the DAC
 * and login blocks. The layout tests run an initialiser over a block of blanks and compare it with
 * a RecordImage built from offsets, so a byte set too many or too few shows up. The derivation
 * tests fill the input fields, call the derive function and read the results from the same block.
 */
#include "model/codes.h"
#include "model/station_record.h"
#include "shell/settings.h"
#include "support/program_test.h"
#include "support/record_image.h"

namespace keldra::test {
namespace {

template <Record Block>
Block initialisedOverBlanks(void (*initialise)(Block&)) {
    auto block = recordFilledWith<Block>(' ');
    initialise(block);
    return block;
}

TEST(StationBlocks, ShipModeResetsOnlyTheSwitchingChannelsOfTheRelays) {
    // Entries are 204 bytes long, so only the first two are zeroed. Their ranges start at 112, 136
    // and 160 within each entry: 316 is 204 + 112. The limits are -999.99 and 9999.99 rounded to
    // single precision, then widened to double.
    RecordImage expected(1024, ' ');
    expected.fill(0, 408, 0);
    for (const int range : {112, 136, 160, 316, 340, 364})
        expected.doubles(range + 8, -999.989990234375).doubles(range + 16, 9999.990234375);
    EXPECT_TRUE(bytesEqual(bytesOf(initialisedOverBlanks(Init_Relais_Record)), expected));
}

TEST(StationBlocks, MqttAndSpareBlocksKeepTheBytesThatTheyDoNotSet) {
    RecordImage first(1024, ' ');
    first.ints(0, 0).ints(132, 1883).ints(536, 0, 5).terminated(812, "Key").ints(956, 0, 4).ints(1020, 0);
    for (const int text : {4, 136, 232, 280, 408, 556, 684, 860, 972, 996})
        first.terminated(text);
    EXPECT_TRUE(bytesEqual(bytesOf(initialisedOverBlanks(Init_PDP_MQTT)), first));

    RecordImage second(1024, ' ');
    second.ints(0, -1, 60).ints(1020, 0);
    for (int text = 240; text <= 1008; text += 24)
        second.terminated(text);
    EXPECT_TRUE(bytesEqual(bytesOf(initialisedOverBlanks(Init_PDP_2)), second));

    RecordImage third(1024, ' ');
    third.ints(760, 0).ints(960, 0, 2).ints(1020, 0);
    for (int name = 0; name < 672; name += 24)
        third.terminated(name);
    for (const int text : {672, 688, 704, 720, 736, 764, 828, 968, 992})
        third.terminated(text);
    EXPECT_TRUE(bytesEqual(bytesOf(initialisedOverBlanks(Init_PDP_3)), third));

    EXPECT_TRUE(
        bytesEqual(bytesOf(initialisedOverBlanks(Init_AUX_2)), RecordImage(1024, ' ').terminated(0).ints(1020, 0)));
}

TEST(StationBlocks, DacChecksumLeavesOutTheLastByte) {
    // 89 of the 90 bytes count: 89 * 255 = 22695, which leaves 167 modulo 256.
    EXPECT_EQ(Build_DM_Checksum(QByteArray(90, '\xFF')), 167);
    EXPECT_EQ(Build_DM_Checksum("A"), 0);
    EXPECT_EQ(Build_DM_Checksum({}), 0);
}

TEST(StationBlocks, DacCheckCoversTheDerivedBytesAndTheMeasuringRate) {
    DacBlock block;
    block.DAC_Output_Code.fill(1);
    block.DAC_Row_Reserved.fill(7);
    for (const auto& [mode, rate] : {std::pair{0, 1}, {1, 2}, {2, 1}, {3, 2}, {5, 1}}) {
        deriveDacOutputs(block, mode);
        EXPECT_EQ(block.DAC_Mode_Byte, rate) << mode;
        // Modes 1 and 3 give rate 2, so their check is 10; the reserved sevens leave no trace in
        // the sum.
        EXPECT_EQ(block.DAC_Check, 8 + rate) << mode;
    }
}

TEST(StationBlocks, DacRowsMapTheSensorRangeOntoTheSignal) {
    DacBlock block{.DAC_Channel = {1, 0, -1, 60}, .DAC_Output_Code = {1, 51, 54, 101}};
    block.DAC_Range_2.fill(100);
    block.DAC_Range_3.fill(4);
    block.DAC_Range_4.fill(20);
    deriveDacOutputs(block, OperatingMode::Standard1Hz);

    using testing::ElementsAre;
    EXPECT_THAT(block.DAC_Row_On, ElementsAre(1, 0, 0, 1, 0, 0, 0, 0));
    // The slope is (20 - 4) / 100 = 0.16 and the offset 4. Codes 51 and 54 get 2.0 because of the
    // code, not because their rows are off: the last four rows are off too and keep 0.16.
    EXPECT_THAT(block.DAC_A, ElementsAre(0.16F, 2.0F, 2.0F, 0.16F, 0.16F, 0.16F, 0.16F, 0.16F));
    EXPECT_THAT(block.DAC_B, testing::Each(4.0F));
}

TEST(StationBlocks, LoginTextNamesTheHubIdentificationOnlyToTheHub) {
    GprsBlock block;
    block.GPRS_Login_Name = " 0012 ";
    block.GPRS_Hub_ID = " abc ";
    block.GPRS_Host = " " + settings().DataRelay_Host.toLower() + " ";
    deriveLoginText(block);
    EXPECT_EQ(block.GPRS_Login_Text.text(), "0012{abc}");

    // Deriving again on the same block must drop the braces, so the text is rebuilt, not extended.
    block.GPRS_Host = "other.example";
    deriveLoginText(block);
    EXPECT_EQ(block.GPRS_Login_Text.text(), "0012");
}

} // namespace
} // namespace keldra::test

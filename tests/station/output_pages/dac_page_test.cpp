/*
 * Tests the page for the eight analogue outputs: its controls, the coefficients A and B that it
 * works out from the ranges, and the exact bytes of the 512-byte block that it writes. The page
 * and the tests meet in Record_Buffer_Station: show() puts `station` there and loads the page, and
 * read() has the page write its block there and returns a copy. `station` itself changes only when
 * a test assigns to it. Changes to the ports go to a callback that records them in `portSettings`.
 */
#include "station/output_pages/dac_page.h"

#include "model/codes.h"
#include "model/keepers.h"
#include "shell/program.h"
#include "support/program_test.h"
#include "support/record_image.h"
#include "support/window_driver.h"
#include "support/window_faults.h"

#include <QScopedValueRollback>

namespace keldra::test {
namespace {

using testing::ElementsAre;
using testing::Pair;

// The order matters: typeRanges() and numbers() go by it, and it is that of DAC_Range_1 to
// DAC_Range_4.
constexpr std::array rangeFields{"txtSensorAnfang", "txtSensorEnde", "txtSignalAnfang", "txtSignalEnde"};

class DacPage : public ProgramTest {
protected:
    DacPage() {
        Init_Station(station);
        show();
    }

    void show() {
        Record_Buffer_Station.store(station);
        window.page.Show_DAC_Page();
    }

    DacBlock read() {
        window.page.Read_Tem_DAC();
        return Record_Buffer_Station.fetch().DAC_Block;
    }

    void typeRanges(int row, const std::array<const char*, 4>& texts) {
        for (std::size_t index = 0; index < texts.size(); ++index)
            ui.type(indexed(rangeFields[index], row), texts[index]);
    }

    /// The ranges, each in brackets while it is locked, then A and B.
    QString numbers(int row) {
        QStringList texts;
        for (const char* field : rangeFields) {
            const QString name = indexed(field, row);
            // A locked field keeps its number, so only the brackets tell "[1.0000]" from a free
            // "1.0000".
            texts << (ui.isEnabled(name) ? ui.text(name) : u'[' + ui.text(name) + u']');
        }
        return (texts << ui.text(indexed("lblAWert", row)) << ui.text(indexed("lblBWert", row))).join(u' ');
    }

    // Declared before the window, so the page is built with the module enabled and the old value
    // returns only after the window is gone.
    QScopedValueRollback<bool> externalModule{ExtDacEnabled, true};
    // Must outlive the window, whose callback appends to it.
    std::vector<std::pair<bool, int>> portSettings;
    PageWindow<TMDAC> window{960, 552, [this](bool active, int mode) { portSettings.emplace_back(active, mode); }};
    WindowDriver ui{window};
    Station_Record station;
};

// Rows as numbers() writes them: four ranges, then A and B. A fixed kind locks its ranges at 0 to
// 1.
const QString emptyRow = "0.0000 0.0000 0.0000 0.0000 0.0000 0.0000";
const QString fixedRow = "[0.0000] [1.0000] [0.0000] [1.0000] 1.0000 0.0000";

TEST_F(DacPage, ANewStationIsReadWithTheFirstOutputKindAndNothingBehindTheMode) {
    station.DAC_Block.reserved_418 = "left over";
    show();
    // Byte 413 is the sum of the bytes 324 to 412: eight output codes of 1 and the mode 1 make 9.
    // The text left in the reserved bytes must be gone.
    EXPECT_TRUE(bytesEqual(bytesOf(read()), RecordImage(512).fill(332, 8, 1).fill(412, 1, 1).fill(413, 1, 9)));
}

TEST_F(DacPage, EveryControlReachesItsBytesInAllRowsAlike) {
    station.Operating_Mode = OperatingMode::Ship2Hz;
    show();
    ui.click("chkDAC");
    ui.choose("cboDACMode", "DAC  COM6");
    RecordImage expected(512);
    expected.ints(0, 1).fill(412, 1, 2).ints(414, 1);
    for (int row = 0; row < 8; ++row) {
        ui.choose(indexed("cboSensor", row), 53 + row);
        ui.choose(indexed("cboDatenart", row), "Rohwert");
        ui.choose(indexed("cboAusgabeart", row), "V freie Skalierung 6 Hz");
        // A comma is taken as the decimal point. A is (4.0625 - 0.0625) / (-1 + 9) = 0.5, and B is
        // 0.0625 + 0.5 * 9 = 4.5625.
        typeRanges(row, {"-9", "-1", "0,0625", "4.0625"});
        expected.ints(4 + 4 * row, 53 + row).ints(36 + 4 * row, 3).fill(324 + row, 1, 1).fill(332 + row, 1, 104);
        expected.doubles(68 + 8 * row, -9).doubles(132 + 8 * row, -1);
        expected.doubles(196 + 8 * row, 0.0625).doubles(260 + 8 * row, 4.0625);
        expected.put(348 + 4 * row, bytesOf(Float(0.5F))).put(380 + 4 * row, bytesOf(Float(4.5625F)));
    }
    // 0.5 is 3F 00 00 00 and 4.5625 is 40 92 00 00.
    expected.fill(413, 1, char((8 * (1 + 104 + 0x3F + 0x40 + 0x92) + 2) % 256));
    station.DAC_Block = read();
    EXPECT_TRUE(bytesEqual(bytesOf(station.DAC_Block), expected));

    // Showing the block that was read and reading it again must give the same bytes.
    show();
    EXPECT_EQ(numbers(1), "-9.0000 -1.0000 0.0625 4.0625 0.5000 4.5625");
    EXPECT_TRUE(bytesEqual(bytesOf(read()), expected));
}

TEST_F(DacPage, TheButtonShowsTheCoefficientsThatTheLoggerWillGetAndStoresNothing) {
    typeRanges(0, {"-40", "60", "4", "20"});
    typeRanges(1, {"0", "1", "0", "1234.5678"});
    // Equal sensor ends would divide by zero; both coefficients become 0 instead.
    typeRanges(2, {"5", "5", "4", "20"});
    ui.choose("cboAusgabeart(3)", "mA  WR 180° Offset");
    EXPECT_EQ(numbers(3), fixedRow);
    // An empty field counts as 0 and stays empty. The sensor end is cut to six digits, while the
    // signal end of this row takes all eight.
    typeRanges(7, {"", "12345678", "", "12345678"});
    ui.click("cmdABWert");

    // A is 16 / 100 = 0.16, and B is 4 + 0.16 * 40 = 10.4.
    EXPECT_EQ(numbers(0), "-40.0000 60.0000 4.0000 20.0000 0.160000 10.400000");
    // Shown in single precision, as the block stores it: 1234.5678 becomes 1234.56775.
    EXPECT_THAT(numbers(1), HasText(" 1234.56775 0.000000"));
    EXPECT_THAT(numbers(2), HasText(" 0.000000 0.000000"));
    EXPECT_THAT(numbers(3), HasText(" 2.000000 0.000000"));
    EXPECT_THAT(numbers(7), HasText(" 123456.0000  12345678.0000 "));
    EXPECT_TRUE(Record_Buffer_Station.holds(station));
}

TEST_F(DacPage, ShowsTheLongestRangesAndCoefficientsWhole) {
    struct Case {
        int row;
        std::array<const char*, 4> ranges;
        double a, b;
    };
    // Sensor ends only 0.0001 apart give the largest coefficients: 1999999.9998 / 0.0001 is about
    // 2e10, and B about 2e10 * 1e6 = 2e16. The reverse, 0.0001 over 2e6, gives the smallest. Only
    // row 7 is given a ten-digit signal end.
    const Case cases[] = {
        {0, {"0", "0.0001", "0", "999999.9999"}, 1e10, 0},
        {1, {"-999999.9999", "-999999.9998", "-999999.9999", "999999.9999"}, 2e10, 2e16},
        {2, {"999999.9999", "-999999.9999", "0.0001", "0"}, 5e-11, 5e-5},
        {7, {"-999999.9999", "-999999.9998", "-999999.9999", "9999999999.9999"}, 1.0001e14, 1.0001e20},
        {6, {"0", "0.0001", "999999.9999", "-999999.9999"}, -2e10, 1e6},
        {5, {"-999999.9999", "-999999.9998", "999999.9999", "-999999.9999"}, -2e10, -2e16},
        {7, {"-999999.9999", "-999999.9998", "999999.9999", "-9999999999.9999"}, -1.0001e14, -1.0001e20},
    };
    for (const auto& [row, ranges, a, b] : cases) {
        typeRanges(row, ranges);
        ui.click("cmdABWert");
        for (const char* field : rangeFields)
            EXPECT_TRUE(showsWhole(ui.find(indexed(field, row)))) << ui.text(indexed(field, row)).toStdString();
        for (const auto& [name, value] : {std::pair{"lblAWert", a}, std::pair{"lblBWert", b}}) {
            const QString shown = ui.text(indexed(name, row));
            EXPECT_TRUE(showsWhole(ui.find(indexed(name, row)))) << shown.toStdString();
            // The tolerance is relative because the values run from 5e-11 to 1e20; for 0 it would
            // vanish, so a fixed one is used.
            EXPECT_NEAR(shown.toDouble(), value, value == 0 ? 1e-6 : std::abs(value) * 1e-4) << shown.toStdString();
        }
    }
    EXPECT_EQ(ui.text("txtSignalEnde(7)"), "-9999999999.9999");
    EXPECT_EQ(ui.text("txtSensorAnfang(1)"), "-999999.9999");
    ui.inspect("-longest");
}

TEST_F(DacPage, AClickedRangeIsReplacedByTypingAndTheOthersKeepAllTheirDecimals) {
    station.DAC_Block.DAC_Range_1[0] = station.DAC_Block.DAC_Range_2[0] = 0.123456;
    show();
    ui.click("txtSensorAnfang(0)");
    ui.click("txtSensorEnde(0)");
    ui.typeOn("5");
    // Clicked but not typed in, the field keeps the stored number and not the four decimals that
    // it shows.
    EXPECT_EQ(read().DAC_Range_1[0], 0.123456);
    EXPECT_EQ(read().DAC_Range_2[0], 5);
}

TEST_F(DacPage, FixedKindsLockTheRangesAndFreeOnesOnlyUnlockThem) {
    constexpr std::array codes{1, 4, 11, 51, 54, 101, 104, 111, 121, 124, 131, 134, 141, 144, 151, 154};
    // Counting down puts a fixed kind before each group of free ones, so the free kinds meet
    // locked ranges and must unlock them, leaving the numbers 0 and 1 in place.
    for (int kind = 15; kind >= 0; --kind) {
        const bool isFree = kind <= 2 || (kind >= 5 && kind <= 7);
        ui.choose("cboAusgabeart(2)", kind);
        EXPECT_EQ(numbers(2), isFree ? "0.0000 1.0000 0.0000 1.0000 1.0000 0.0000" : fixedRow) << kind;
        EXPECT_EQ(read().DAC_Output_Code[2], codes[kind]);
    }
    EXPECT_EQ(numbers(4), emptyRow);
}

TEST_F(DacPage, AFixedVoltageTakesOutputsFiveToSevenTogether) {
    ui.choose("cboSensor(5)", 12);
    ui.choose("cboDatenart(5)", "Rohwert");
    ui.choose("cboAusgabeart(5)", "mA  WR 180° Offset");
    // A fixed current kind stays in its own row; only the voltage kind chosen next spreads.
    EXPECT_EQ(numbers(4), emptyRow);

    ui.choose("cboAusgabeart(5)", "V  U1 U2 U3 N");
    const DacBlock block = read();
    // Rows count from 0, so outputs five to seven are the rows 4 to 6. They all take the channel,
    // data type and code of row 5, where the choice was made.
    EXPECT_THAT(block.DAC_Channel, ElementsAre(0, 0, 0, 0, 12, 12, 12, 0));
    EXPECT_THAT(block.DAC_Data_Type, ElementsAre(0, 0, 0, 0, 3, 3, 3, 0));
    EXPECT_THAT(block.DAC_Output_Code, ElementsAre(1, 1, 1, 1, 121, 121, 121, 1));
    EXPECT_EQ(numbers(4), fixedRow);
    EXPECT_EQ(numbers(6), fixedRow);
}

TEST_F(DacPage, AnUnknownOutputCodeUnlocksWhatTheStationBeforeHadLocked) {
    station.DAC_Block.DAC_Output_Code[0] = 151;
    show();
    EXPECT_FALSE(ui.isEnabled("txtSignalEnde(0)"));
    // The list has no code 0, so the first kind is shown, and its ranges must be free again.
    station.DAC_Block.DAC_Output_Code[0] = 0;
    show();
    EXPECT_EQ(ui.text("cboAusgabeart(0)"), "mA freie Skalierung");
    EXPECT_EQ(numbers(0), emptyRow);
}

TEST_F(DacPage, OnlyTheChannelsOfAnActiveWindPairHaveAverages) {
    // Channel 4 belongs to the active pair. Channels 1 and 2 belong only to the inactive one, so
    // they have no averages.
    station.Wind_Pairs = {{{.Active = 0, .Direction = 1, .Speed = 2}, {.Active = 1, .Direction = 0, .Speed = 4}}};
    station.DAC_Block.DAC_Channel = {4, 4, 1, 0};
    station.DAC_Block.DAC_Data_Type = {1, 2, 2, 1};
    show();
    EXPECT_EQ(ui.text("cboDatenart(0)"), "Avr 10 Min.");
    ui.choose("cboSensor(0)", 2);
    EXPECT_EQ(ui.text("cboDatenart(0)"), "---");
    // Row 1 keeps its average on channel 4. Row 0 lost its own with channel 2, and rows 2 and 3
    // lose theirs because channels 1 and 0 offer none.
    EXPECT_THAT(read().DAC_Data_Type, ElementsAre(0, 2, 0, 0, 0, 0, 0, 0));

    ui.choose("cboSensor(2)", 4);
    EXPECT_EQ(ui.text("cboDatenart(2)"), "Avr 2 Min.");
    // The pair is switched off behind the page's back; the next read must notice it without a new
    // show().
    Record_Buffer_Station.change([](Station_Record& current) { current.Wind_Pairs[1].Active = 0; });
    EXPECT_THAT(read().DAC_Data_Type, testing::Each(0));
}

TEST_F(DacPage, TheBoxAndTheModeListSetThePorts) {
    station.DAC_Block.DAC_Mode = 7;
    show();
    ui.click("chkDAC");
    ui.dropDownAndCancel("cboDACMode");
    ui.choose("cboDACMode", "DAC  COM6");
    ui.dropDownAndCancel("cboDACMode");
    ui.click("chkDAC");
    ui.choose("cboDACMode", "DAC  Standard");
    // The stored 7 never reaches the ports: the first pair carries 0. The mode here is the list
    // position, 1 for COM6, where the block stores 2. The last choice adds no pair because the box
    // is off by then.
    EXPECT_THAT(portSettings, ElementsAre(Pair(true, 0), Pair(true, 1), Pair(true, 1), Pair(false, 1)));
}

TEST_F(DacPage, EraseResetsThePageAndFreesThePortsOnlyAfterYes) {
    station.DAC_Block.DAC_Option = 1;
    station.DAC_Block.DAC_Channel[3] = 9;
    // Every row starts out locked, so the free row 3 at the end shows that erasing unlocks it.
    station.DAC_Block.DAC_Output_Code.fill(154);
    show();

    user.willAnswer(Answer::No);
    ui.click("cmdErase");
    EXPECT_TRUE(Record_Buffer_Station.holds(station));

    user.willAnswer(Answer::Yes);
    ui.click("cmdErase");
    // All zero, even the output codes, except for the mode 1 and its sum 1. A new station that has
    // been read holds code 1 in each row instead.
    EXPECT_TRUE(bytesEqual(bytesOf(Record_Buffer_Station.fetch().DAC_Block), RecordImage(512).fill(412, 2, 1)));
    EXPECT_FALSE(ui.isChecked("chkDAC"));
    EXPECT_EQ(numbers(3), emptyRow);
    // A single pair: answering No left the ports alone.
    EXPECT_THAT(portSettings, ElementsAre(Pair(false, 0)));
}

TEST_F(DacPage, IsTidyInBothLanguages) {
    station.Wind_Pairs[0] = {.Active = 1, .Direction = 1};
    station.Kanal_Sensor[0] = "Windrichtung Mast";
    station.DAC_Block.DAC_Channel = {1, 1};
    station.DAC_Block.DAC_Data_Type = {0, 1};
    station.DAC_Block.DAC_Output_Code = {1, 11, 111, 54, 134, 134, 134, 154};
    station.DAC_Block.DAC_Range_1[0] = -1100;
    station.DAC_Block.DAC_Range_2[0] = 1100;
    station.DAC_Block.DAC_Range_4[0] = 20;
    show();
    ui.click("cmdABWert");
    ui.inspect();

    folder.useEnglish();
    // Set before the second window is built, which then hides the mode list. The rollback in the
    // fixture restores the flag.
    ExtDacEnabled = false;
    PageWindow<TMDAC> english{960, 552, [](bool, int) {}};
    english.page.Show_DAC_Page();
    const WindowDriver englishUi(english);
    EXPECT_FALSE(englishUi.isShown("cboDACMode"));
    englishUi.inspect();
}

} // namespace
} // namespace keldra::test

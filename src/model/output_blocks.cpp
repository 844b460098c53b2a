/*
 * Resets the switching and DAC blocks, and derives the DAC bytes that follow from the rows and the
 * operating mode. A change to a channel, range, output code or mode needs deriveDacOutputs again,
 * or the derived bytes and their check go stale.
 */
#include "model/output_blocks.h"

#include "model/codes.h"
#include "shell/straight_line.h"

#include <numeric>

namespace keldra {
namespace {

OC_Entry newSwitchingChannel() {
    OC_Entry entry;
    // Loggers and stored stations hold these as widened single-precision values.
    entry.OC_Range.fill({.Minimum = -999.99F, .Maximum = 9999.99F});
    return entry;
}

/// The two current outputs for a wind direction turned by 180 degrees.
bool hasFixedSlope(std::uint8_t outputCode) {
    return outputCode == 51 || outputCode == 54;
}

void deriveDacRow(DacBlock& block, int row) {
    const auto [slope, offset] =
        FormelErmitteln(block.DAC_Range_1[row], block.DAC_Range_2[row], block.DAC_Range_3[row], block.DAC_Range_4[row]);
    block.DAC_Row_On[row] = block.DAC_Channel[row] > 0;
    block.DAC_Row_Reserved[row] = 0;
    block.DAC_A[row] = hasFixedSlope(block.DAC_Output_Code[row]) ? 2.0F : static_cast<float>(slope);
    block.DAC_B[row] = static_cast<float>(offset);
}

// Sums the 90 bytes from DAC_Row_On to DAC_Check, so the rows and the mode byte must be final
// before.
void setDacModeAndCheck(DacBlock& block, std::int32_t operatingMode) {
    const bool twoHertz = operatingMode == OperatingMode::Standard2Hz || operatingMode == OperatingMode::Ship2Hz;
    block.DAC_Mode_Byte = twoHertz ? 2 : 1;

    constexpr qsizetype begin = offsetof(DacBlock, DAC_Row_On);
    constexpr qsizetype end = offsetof(DacBlock, DAC_Mode);
    block.DAC_Check = Build_DM_Checksum(bytesOf(block).sliced(begin, end - begin));
}

} // namespace

void INIT_OC(OcBlock& first, OcBlock& second) {
    first = {};
    first.Entries.fill(newSwitchingChannel());
    second = first;
}

void Init_Relais_Record(OcBlock& first) {
    std::fill_n(first.Entries.begin(), relaySwitchingChannelCount, newSwitchingChannel());
}

void Init_DAC_Record(DacBlock& block) {
    block = {};
    // With the rest zeroed and the mode byte 1, the check becomes 1.
    setDacModeAndCheck(block, OperatingMode::Standard1Hz);
}

std::uint8_t Build_DM_Checksum(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return 0;
    // Leaves out the last byte, the check's own slot. Bytes 200, 100 and 7 give 300 modulo 256 =
    // 44; signed chars give the same.
    return static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.end() - 1, 0));
}

void deriveDacOutputs(DacBlock& block, std::int32_t operatingMode) {
    for (int row = 0; row < dacRowCount; ++row)
        deriveDacRow(block, row);
    setDacModeAndCheck(block, operatingMode);
}

} // namespace keldra

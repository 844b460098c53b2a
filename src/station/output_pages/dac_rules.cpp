/*
 * Classifies output kinds by their position in the code list and completes the DAC block from the
 * user's choices. The data types are corrected against the wind pairs before the outputs are
 * derived, so the derivation works on the corrected types.
 */
#include "station/output_pages/dac_rules.h"

#include "model/codes.h"

namespace keldra {
namespace {

// Output kinds: the two "mA  WR 180° Offset", and "V  U1 U2 U3 N" with all that follow it.
constexpr std::array turnedDirectionCurrents{3, 4};
// Each kind from 8 on counts as fixed, so one appended to the list does too.
constexpr int firstFixedVoltage = 8;

} // namespace

bool isThreeVoltageRow(int row) {
    return indexOf(threeVoltageRows, row) >= 0;
}

bool hasFixedRanges(int outputKind) {
    return indexOf(turnedDirectionCurrents, outputKind) >= 0 || outputKind >= firstFixedVoltage;
}

bool takesThreeVoltageRows(int row, int outputKind) {
    return isThreeVoltageRow(row) && outputKind >= firstFixedVoltage;
}

bool isWindAverageChannel(const Station_Record& station, int channel) {
    // Without the first test, channel 0 would match an active pair that holds a 0.
    return channel > 0 && std::ranges::any_of(station.Wind_Pairs, [channel](const WindPair& pair) {
               return pair.Active != 0 && (pair.Speed == channel || pair.Direction == channel);
           });
}

void completeDacBlock(Station_Record& station) {
    DacBlock& block = station.DAC_Block;
    for (int row = 0; row < dacRowCount; ++row) {
        Int32& type = block.DAC_Data_Type[row];
        const bool isAverage = type == DacDataType::Average10Minutes || type == DacDataType::Average2Minutes;
        if (isAverage && !isWindAverageChannel(station, block.DAC_Channel[row]))
            type = DacDataType::Momentary;
    }
    deriveDacOutputs(block, station.Operating_Mode);
}

} // namespace keldra

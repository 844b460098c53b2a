/*
 * Carries the switching outputs, the NMEA sentences and the DAC rows between station and records.
 * The field pairs are listed once and run in either direction, with channel choices shifted by one
 * on the way. The data type of a DAC row needs code of its own for each direction, since the
 * logger's code for a wind average also tells which channel of which wind pair is meant.
 */
#include "link/conversion/directions.h"
#include "link/conversion/subjects.h"
#include "model/codes.h"

namespace keldra {
namespace {

/// `OC_Active` and `OC_Text` never travel.
void mapSwitchingChannel(auto move, auto& channel, auto& entry) {
    move.same(channel.OC_Process_Active, entry.OC_Process_Active);
    move.same(channel.OC_Start_Time, entry.OC_Start_Time);
    move.same(channel.OC_End_Time, entry.OC_End_Time);
    move.same(channel.OC_Cycle_Active, entry.OC_Cycle_Active);
    move.same(channel.OC_Cycle_Time, entry.OC_Cycle_Time);
    move.same(channel.OC_Pre_Run, entry.OC_Pre_Run);
    move.same(channel.OC_Post_Run, entry.OC_Post_Run);
    move.same(channel.OC_Error_Active, entry.OC_Error_Active);
    move.same(channel.OC_Error_Delay, entry.OC_Error_Delay);
    move.choice(channel.OC_Error_Channel, entry.OC_Error_Channel);
    move.same(channel.OC_Range_Active, entry.OC_Range_Active);
    move.same(channel.OC_On_Delay, entry.OC_On_Delay);
    move.same(channel.OC_Off_Delay, entry.OC_Off_Delay);
    // Copies the conditions whole, channel numbers included, so the loop has to follow and store
    // the shifted number: channel 3 goes out as 2.
    move.same(channel.OC_Range, entry.OC_Range);
    for (int range = 0; range < rangeConditionCount; ++range)
        move.choice(channel.OC_Range[range].Channel, entry.OC_Range[range].Channel);
}

void mapChoices(auto move, auto& ours, auto& theirs) {
    // Runs over the length of our array, so theirs must have at least as many elements.
    for (std::size_t index = 0; index < ours.size(); ++index)
        move.choice(ours[index], theirs[index]);
}

void mapNmea(auto move, auto& block, auto& record) {
    // The whole block goes first, as a copy after the shifts would undo them. A channel number
    // that is not listed below would travel unshifted.
    move.same(block, record);
    move.choice(block.MWV.Direction_Channel, record.MWV.Direction_Channel);
    move.choice(block.MWV.Speed_Channel, record.MWV.Speed_Channel);
    move.choice(block.MWD.Direction_Channel, record.MWD.Direction_Channel);
    move.choice(block.MWD.Speed_Channel, record.MWD.Speed_Channel);
    mapChoices(move, block.MTA.Channels, record.MTA.Channels);
    mapChoices(move, block.MHU.Channels, record.MHU.Channels);
    mapChoices(move, block.MMB.Channels, record.MMB.Channels);
    mapChoices(move, block.MTW.Channels, record.MTW.Channels);
    mapChoices(move, block.CHM.Channels, record.CHM.Channels);
    mapChoices(move, block.TXT.Channels, record.TXT.Channels);
    mapChoices(move, block.XDR_Salinity.Channels, record.XDR_Salinity.Channels);
    mapChoices(move, block.MDA.Channels, record.MDA.Channels);
    for (std::size_t sentence = 0; sentence < block.XDR.size(); ++sentence) {
        for (int row = 0; row < xdrSensorCount; ++row)
            move.choice(block.XDR[sentence].Sensors[row].Channel, record.XDR[sentence].Sensors[row].Channel);
    }
}

// `DAC_Data_Type` is absent here because its codes differ between the two sides; `buildOutputs`
// and `rebuildOutputs` translate it.
void mapDac(auto move, auto& block, auto& record) {
    mapChoices(move, block.DAC_Channel, record.DAC_Channel);
    move.same(block.DAC_Option, record.DAC_Option);
    move.same(block.DAC_Range_1, record.DAC_Range_1);
    move.same(block.DAC_Range_2, record.DAC_Range_2);
    move.same(block.DAC_Range_3, record.DAC_Range_3);
    move.same(block.DAC_Range_4, record.DAC_Range_4);
    move.same(block.DAC_Row_On, record.DAC_Row_On);
    move.same(block.DAC_Output_Code, record.DAC_Output_Code);
    move.same(block.DAC_Row_Reserved, record.DAC_Row_Reserved);
    move.same(block.DAC_A, record.DAC_A);
    move.same(block.DAC_B, record.DAC_B);
    move.same(block.DAC_Mode_Byte, record.DAC_Mode_Byte);
    move.same(block.DAC_Check, record.DAC_Check);
    move.same(block.DAC_Mode, record.DAC_Mode);
}

void mapOutputs(auto move, auto& station, auto& records) {
    for (int index = 0; index < switchingChannelsPerBlock; ++index) {
        mapSwitchingChannel(move, station.OC1_Block.Entries[index], records.OC1.Entries[index]);
        mapSwitchingChannel(move, station.OC2_Block.Entries[index], records.OC2.Entries[index]);
    }
    mapNmea(move, station.NMEA_Block, records.NMEA);
    mapDac(move, station.DAC_Block, records.DAC);
}

/// The logger's codes for the moving averages of one channel of a wind pair.
struct WindAverageCodes {
    int pair;
    Int32 WindPair::*channel;
    int tenMinutes;
    int twoMinutes;
};

// Searched from the top, so for a channel entered more than once in the wind pairs the first
// fitting row wins, speed before direction.
constexpr std::array<WindAverageCodes, 4> windAverageCodes{{
    {0, &WindPair::Speed, 2, 4},
    {0, &WindPair::Direction, 1, 3},
    {1, &WindPair::Speed, 6, 8},
    {1, &WindPair::Direction, 5, 7},
}};
constexpr int rawValueCode = 9;
constexpr int noWindChannel = 99;

int windChannel(const Station_Record& station, const WindAverageCodes& codes) {
    const WindPair& pair = station.Wind_Pairs[codes.pair];
    const int channel = pair.*codes.channel;
    return pair.Active != 0 && channel > 0 ? channel : noWindChannel;
}

// With pair 0 active and its speed on channel 3, a row on channel 3 that asks for the two-minute
// average gets code 4. A row whose channel is in no active pair keeps its own type number, unless
// the type is raw. The comparison uses the station's channel numbers, before any shift.
int dacTypeCode(const Station_Record& station, int row) {
    const int type = station.DAC_Block.DAC_Data_Type[row];
    if (type == DacDataType::Raw)
        return rawValueCode;
    for (const WindAverageCodes& codes : windAverageCodes) {
        if (windChannel(station, codes) != station.DAC_Block.DAC_Channel[row])
            continue;
        if (type == DacDataType::Average10Minutes)
            return codes.tenMinutes;
        if (type == DacDataType::Average2Minutes)
            return codes.twoMinutes;
    }
    return type;
}

// Reverses `dacTypeCode` without naming the wind channel: codes 4 and 8 both give the two-minute
// average, and the row's own channel number tells the rest. For an unknown code there is no value,
// and `rebuildOutputs` then keeps the station's type.
std::optional<int> dacDataType(int code) {
    if (code == DacDataType::Momentary)
        return DacDataType::Momentary;
    if (code == rawValueCode)
        return DacDataType::Raw;
    for (const WindAverageCodes& codes : windAverageCodes) {
        if (code == codes.tenMinutes)
            return DacDataType::Average10Minutes;
        if (code == codes.twoMinutes)
            return DacDataType::Average2Minutes;
    }
    return std::nullopt;
}

} // namespace

void buildOutputs(const Station_Record& station, Cfg_Image& records) {
    mapOutputs(toLogger, station, records);
    // `mapNmea` has copied the station's text along with the whole block, so this has to come
    // after it to replace that with an empty one.
    records.NMEA.reserved_664 = QString();
    // Carried outwards only; `rebuildOutputs` leaves the station's own field alone.
    records.DAC.reserved_418 = station.DAC_Block.reserved_418.text();
    for (int row = 0; row < dacRowCount; ++row)
        records.DAC.DAC_Data_Type[row] = dacTypeCode(station, row);
}

void rebuildOutputs(Station_Record& station, const Cfg_Image& records) {
    mapOutputs(fromLogger, station, records);
    for (int row = 0; row < dacRowCount; ++row) {
        if (const auto type = dacDataType(records.DAC.DAC_Data_Type[row]))
            station.DAC_Block.DAC_Data_Type[row] = *type;
    }
}

} // namespace keldra

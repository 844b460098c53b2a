/*
 * Holds the table from which the NMEA pages are laid out, and derives the flags that depend on the
 * finished settings. Each entry joins a place and captions with references into the block that was
 * passed in. The pages therefore use the table to tie controls to their shared block, while
 * deriveNmeaFlags uses it to go through the outputs of a station's block.
 */
#include "station/output_pages/nmea_sentences.h"

#include "model/codes.h"
#include "model/sensor_library.h"

namespace keldra {
namespace {

// Goes from the channel to its sensor name and from there to the library entry. Channels count
// from 1 and the names from 0, so channel 5 looks up entry 4. If either step finds nothing, the
// answer is false. The wide parameter keeps the subtraction from overflowing for any 32-bit field
// value.
bool measuresInMetresPerSecond(const Station_Record& station, std::int64_t channel) {
    const auto name = entryAt(station.Kanal_Sensor, channel - 1);
    const auto sensor = name ? GetSensorDaten(name->text()) : std::nullopt;
    return sensor && sensor->Sensor_Wind_Unit == WindUnit::MetresPerSecond;
}

} // namespace

// The order within a part gives the controls their numbers, so moving an entry renames them. The
// positions have to leave 25 for each line below the sentence: MWV at 9 has values at 34 and 59,
// and MWD follows at 90. A null format means that no format list is declared, and the sentences
// XDR 1 and XDR 2 have transducers in place of values.
std::vector<NmeaSentence> nmeaSentences(NmeaBlock& block) {
    using enum NmeaPart;
    // Names the last flag of a value. The columns are counted separately: in TXT, which stands at
    // 9, the three left values land at 34, 59 and 84 and the two right ones at 34 and 59.
    constexpr bool right = true;
    // clang-format off
    return {
        {One, 9, "Protokoll0", "MWV (Wind version 1)", block.MWV.Output, &block.MWV.Format, {
            {block.MWV.Direction_Channel,    "lblWR0",  "Windrichtung:",        "CHANNEL_LABEL(0)"},
            {block.MWV.Speed_Channel,        "Label10", "Windgeschwindigkeit:", "CHANNEL_LABEL_B(0)"}}},
        {One, 90, "Protokoll1", "MWD (Wind version 2)", block.MWD.Output, &block.MWD.Format, {
            {block.MWD.Direction_Channel,    "lblWR1",  "Windrichtung:",        "CHANNEL_LABEL(1)"},
            {block.MWD.Speed_Channel,        "Label11", "Windgeschwindigkeit:", "CHANNEL_LABEL_B(1)"}}},
        {One, 171, "Protokoll2", "MTA  Lufttemperatur", block.MTA.Output, &block.MTA.Format, {
            {block.MTA.Channels[0],          "lblWR2",  "Lufttemperatur:",      "CHANNEL_LABEL(2)"}}},
        {One, 227, "Protokoll3", "MHU Luftfeuchte", block.MHU.Output, &block.MHU.Format, {
            {block.MHU.Channels[0],          "lblWR3",  "relative Feuchte",     "CHANNEL_LABEL(3)"},
            {block.MHU.Channels[1],          "lblWR4",  "absolute Feuchte",     "CHANNEL_LABEL(4)"},
            {block.MHU.Channels[2],          "lblWR5",  "Taupunkt",             "CHANNEL_LABEL(5)"}}},
        {One, 334, "Protokoll4", "MMB  Luftdruck", block.MMB.Output, &block.MMB.Format, {
            {block.MMB.Channels[0],          "lblWR6",  "Luftdruck:",           "CHANNEL_LABEL(6)"}}},
        {One, 390, "Protokoll5", "MTW Wassertemperatur", block.MTW.Output, &block.MTW.Format, {
            {block.MTW.Channels[0],          "lblWR7",  "Temperatur PT",        "CHANNEL_LABEL(7)"},
            {block.MTW.Channels[1],          "Label12", "Temperatur STB",       "CHANNEL_LABEL_B(2)"}}},
        {One, 471, "Protokoll6", "XDR  Salinität  RMN", block.XDR_Salinity.Output, nullptr, {
            {block.XDR_Salinity.Channels[0], "lblWR8",  "Salinität",            "CHANNEL_LABEL(8)"},
            {block.XDR_Salinity.Channels[1], "lblWR9",  "Wassertemperatur",     "CHANNEL_LABEL(9)"}}},

        {Two, 9, "Protokoll7", "TXT  Windinformation", block.TXT.Output, nullptr, {
            {block.TXT.Channels[0],          "Label21", "Windrichtung PT",      "CHANNEL_LABEL(0)"},
            {block.TXT.Channels[1],          "Label22", "Windrichtung STB",     "CHANNEL_LABEL(1)"},
            {block.TXT.Channels[2],          "Label23", "Ausgewählter Sensor",  "CHANNEL_LABEL(2)"},
            {block.TXT.Channels[3],          "Label24", "Status PT",            "CHANNEL_LABEL(3)", right},
            {block.TXT.Channels[4],          "Label25", "Status STB",           "CHANNEL_LABEL(4)", right}}},
        {Two, 120, "Protokoll8", "CHM     CL31", block.CHM.Output, &block.CHM.Format, {
            {block.CHM.Channels[0],          "Label26", "Wolkenstatus",         "CHANNEL_LABEL(5)"},
            {block.CHM.Channels[1],          "Label27", "niedrigste  Wolken",   "CHANNEL_LABEL(6)"},
            {block.CHM.Channels[2],          "Label28", "Vertikale Sicht",      "CHANNEL_LABEL(7)"}}},
        {Two, 231, nullptr, "XDR  1", block.XDR[0].Output, nullptr, {}, block.XDR[0].Sensors},
        {Two, 367, nullptr, "XDR  2", block.XDR[1].Output, nullptr, {}, block.XDR[1].Sensors},

        // The two wind directions are stored in the other order than they are shown.
        {Three, 9, "Protokoll9", "MDA  Met. Composite", block.MDA.Output, nullptr, {
            {block.MDA.Channels[0],          "Label41", "Luftdruck hPa",        "PRESSURE_LABEL"},
            {block.MDA.Channels[1],          "Label42", "Lufttemperatur",       "AIR_TEMP_LABEL"},
            {block.MDA.Channels[2],          "Label43", "Wassertemperatur",     "WATER_TEMP_LABEL"},
            {block.MDA.Channels[3],          "Label44", "rel. Feuchte",         "REL_HUMIDITY_LABEL"},
            {block.MDA.Channels[4],          "Label45", "abs. Feuchte",         "ABS_HUMIDITY_LABEL"},
            {block.MDA.Channels[5],          "Label46", "Taupunkt",             "DEW_POINT_LABEL",     right},
            {block.MDA.Channels[7],          "Label47", "Windrichtung ",        "WIND_DIR_LABEL",      right},
            {block.MDA.Channels[6],          "Label48", "Windrichtung True",    "WIND_DIR_TRUE_LABEL", right},
            {block.MDA.Channels[8],          "Label49", "Windgeschwindigkeit",  "WIND_SPEED_LABEL",    right}}},
    };
    // clang-format on
}

// Needs the final channels, the outputs and the sensor names of the same station, so it has to run
// again after any of them changes.
void deriveNmeaFlags(Station_Record& station) {
    NmeaBlock& block = station.NMEA_Block;
    const auto isOn = [](const NmeaSentence& sentence) { return sentence.output.Active != 0; };
    // Covers the sentences of all three pages. A sentence counts as soon as it is active, even if
    // no port is ticked for it.
    block.Any_Active = std::ranges::any_of(nmeaSentences(block), isOn);
    // Set anew each time, so the flag of a previously chosen sensor does not remain. A channel
    // without a known sensor gives false.
    block.MWV.Speed_Is_Metres_Per_Second = measuresInMetresPerSecond(station, block.MWV.Speed_Channel);
    block.MWD.Speed_Is_Metres_Per_Second = measuresInMetresPerSecond(station, block.MWD.Speed_Channel);
}

} // namespace keldra

/*
 * Builds the list of value names for a protocol, in which an entry's position is its value number.
 * C_Protokoll_Werte checks the protocol number, then asks valueName for each value from 0 to 99.
 * The name comes from one of three sources, tried in order: a computed name for the protocol with
 * paired inputs, the fixed table, or a placeholder with the number. The table is built during
 * static initialization, so the initializer of a static object in another source file must not
 * call in here.
 */
#include "model/vocabulary.h"

#include "platform/text.h"

#include <map>

namespace keldra {
namespace {

// Exclusive: protocols 0 to 39 get a list, 40 gets none. The highest number in the table is 32; an
// entry at 40 or above would be unreachable until this is raised.
constexpr int protocolLimit = 40;
// The length of every list that is not empty, and so the exclusive limit for value numbers. The
// table's highest is 98, under protocol 1; an entry numbered 100 would compile but never be
// listed.
constexpr int valuesPerProtocol = 100;

// Has no entry in the table, as adamValueName computes its names.
constexpr int adamProtocol = 17;
// Both the size of each half and the divisor that leads the second half back to input numbers:
// values 0 to 15 are states, 16 to 31 the percentages of the same inputs.
constexpr int adamInputs = 16;

/// By protocol number, then by value number.
const std::map<int, std::map<int, const char*>> namedValues = {
    // NMEA
    {1,
     {{0, "MWV Wind Direction Relative"},
      {1, "MWV Wind Speed Relative m/s"},
      {2, "MWV Wind Speed Relative kt"},
      {3, "MWV Wind Direction True"},
      {4, "MWV Wind Speed True m/s"},
      {5, "MWV Wind Speed True kt"},
      {6, "MWD Wind Direction TRUE"},
      {7, "MWD Wind Direction Magnetic"},
      {8, "MWD Wind Speed kt"},
      {9, "MWD Wind Speed m/s"},
      {10, "MTA Air Temperature °C"},
      {11, "MTS Soil Temperature °C"},
      {12, "MTW Water Temperature °C"},
      {15, "MWV Wind Speed Relative kmh"},
      {16, "MWV Wind Speed True kmh"},
      {20, "MMB Barometric Pressure hPa"},
      {21, "MMB Baro. Pressure Inch Hg"},
      {30, "MHU Relative Humidity %"},
      {31, "MHU Dew Point Temperature °C"},
      {32, "MHU Absolute Humidity"},
      {50, "OSD Heading"},
      {51, "OSD Vessel Course"},
      {52, "OSD Vessel Speed kt"},
      {53, "HDT Heading"},
      {54, "VTG Vessel Course"},
      {55, "VTG Vessel Speed kt"},
      {56, "VBW Vessel Longitudial Water Speed kt"},
      {57, "VBW Vessel Longitudial Ground Speed kt"},
      {58, "VBW Vessel Longitudial Water/Ground Speed kt"},
      {59, "THS Heading"},
      {61, "XDR Temperature  ID 1"},
      {62, "XDR Temperature  ID 2"},
      {63, "XDR Temperature  ID 3"},
      {64, "XDR Temperature  ID 4"},
      {65, "XDR Humidity  ID 1"},
      {66, "XDR Humidity  ID 2"},
      {67, "XDR Barao. Pressure Pa ID 1"},
      {68, "XDR Barao. Pressure Pa ID 2"},
      {69, "XDR Barao. Pressure Bar ID 1"},
      {70, "XDR Barao. Pressure Bar ID 2"},
      {71, "XDR Global Radiation ID 01"},
      {72, "XDR Status Heating ID 01"},
      {73, "XDR Quality of Signal ID 01"},
      {96, "Error Checksumme"},
      {97, "No Serial Data"},
      {98, "Bad Signal"}}},
    // RPT350
    {2, {{0, "Barometric Pressure hPa"}}},
    // PTB330
    {3, {{0, "Barometric Pressure hPa"}}},
    // LDWHM_12
    {4,
     {{0, "Cloud Base 1 ft"},
      {1, "Cloud Base 2 ft"},
      {2, "Vertical Visibility ft"},
      {3, "MROD ft"},
      {4, "Cloud Base 1 m"},
      {5, "Cloud Base 2  m"},
      {6, "Vertical Visibility m"},
      {7, "MROD m"}}},
    // LD-40
    {5,
     {{0, "Cloud Base 1 ft"},
      {1, "Cloud Base 2 ft"},
      {2, "Cloud Base 3 ft"},
      {3, "Vertical Visibility ft"},
      {4, "MROD ft"},
      {5, "Cloud Base 1 m"},
      {6, "Cloud Base 2  m"},
      {7, "Cloud Base 3  m"},
      {8, "Vertical Visibility m"},
      {9, "MROD m"}}},
    // CL31 msg2_base
    {6,
     {{0, "Status"},
      {1, "Cloud Base 1 ft"},
      {2, "Cloud Base 2 ft"},
      {3, "Cloud Base 3 ft"},
      {4, "Vertical Visibility ft"},
      {5, "Highest Signal detected ft"},
      {6, "Cloud Base 1 m"},
      {7, "Cloud Base 2 m"},
      {8, "Cloud Base 3 m"},
      {9, "Vertical Visibility m"},
      {10, "Highest Signal detected m"}}},
    // FS11
    {7,
     {{0, "MOR 1 min"},
      {1, "MOR 10 min"},
      {2, "Backgr. Luminance 1 min"},
      {3, "Backgr. Luminance 10 min"},
      {4, "Status ILA"},
      {5, "Status VAL"},
      {6, "Window corr. factor FSM102"},
      {7, "Status BAL"},
      {8, "Window corr. factor LM21"}}},
    // nimb[o] ID=0 'SDI-12 on RS485'
    {8,
     {{0, "Rain amount mm/m²"},
      {1, "Rain amount accumulated mm/m²"},
      {2, "Intensity last minute mm/min"},
      {3, "Intensity last minute mm/h"},
      {4, "Intens. since last request mm/min"},
      {5, "Intens. since last request mm/h"},
      {6, "Temperature basis"},
      {7, "Temperature funnel"},
      {8, "Temperature outside"},
      {9, "Status heating"},
      {10, "Status housing"},
      {11, "Operating hours"},
      {12, "Status error"},
      {13, "Error heating temperature"},
      {14, "Error heater"},
      {15, "Error temp. sensor basis"},
      {16, "Error temp. sensor funnel"},
      {17, "Error temp. sensor outside"},
      {18, "Error voltage supply"},
      {19, "Error RTC initialisation"},
      {20, "Heating Power %"}}},
    // Pluvio1
    {9, {{0, "Precipitation amount mm/m²"}, {1, "Bucket content"}, {2, "Temperature outside"}}},
    // Pluvio2 'M' command
    {10,
     {{0, "Intensity RT"},
      {1, "Amount RT/NRT"},
      {2, "Amount NRT"},
      {3, "Amount total NRT"},
      {4, "Bucket RT"},
      {5, "Bucket NRT"},
      {6, "Temperature load cell"},
      {7, "Status heating"},
      {8, "Status Device"}}},
    // X81
    {11, {{0, "Barometric Pressure hPa"}}},
    // VPF-730 compressed format
    {12,
     {{0, "MOR"},
      {1, "MODRAN"},
      {2, "Temprature"},
      {3, "Precipitation Amount mm/m²"},
      {4, "Present weather"},
      {5, "Device status"},
      {6, "Extinction coefficient"}}},
    // 72641 'SDI-12 on RS485'
    {13, {{0, "Rain amount mm/m²"}, {1, "Intensity last minute mm/min"}}},
    // LPM_Distrometer Tel. 6
    {14,
     {{0, "ww 5 min Tab.4677"},
      {1, "wawa 5 min Tab.4680"},
      {2, "Intensity Avr 5 min  mm/h"},
      {3, "ww 1 min Tab.4677"},
      {4, "wawa 1 min Tab.4680"},
      {5, "Intensity total 1 min mm/h"},
      {6, "Intensity liquid 1 min mm/h"},
      {7, "Intensity solid 1 min mm/h"},
      {8, "Precip. amount accumulated mm/m²"},
      {9, "Measuring Quality %"},
      {10, "Max. Hail Diameter mm"},
      {11, "Status Laser"},
      {12, "Status Signal"},
      {13, "Status Laser temp. analouge"},
      {14, "Status Laser temp. digital"},
      {15, "Status Laser current analouge"},
      {16, "Status Laser current digital"},
      {17, "Status Sensor supply"},
      {18, "Number of measured paticles"},
      {19, "Precip. amount Delta mm/m²"}}},
    // nimb[o] DWD Polling
    {15,
     {{0, "Intensity mm/h"},
      {1, "Rain amount mm"},
      {2, "Rain amount accumulated mm"},
      {3, "Rain amount by amount accumulated"},
      {4, "Temperature basis"},
      {5, "Temperature funnel"},
      {6, "Temperature outside"},
      {7, "Operating hours"},
      {8, "System start type"},
      {9, "Status housing"},
      {10, "Status heating"},
      {11, "Error status"},
      {12, "Error heating temperature"},
      {13, "Error heater"},
      {14, "Error temp. sensor basis"},
      {15, "Error temp. sensor funnel"},
      {16, "Error temp. sensor outside"},
      {17, "Error voltage supply"},
      {18, "Error RTC initialisation"},
      {19, "Reboot forced by watchdog"},
      {20, "Error tipping bucket"},
      {21, "Intensity mm/min"},
      {22, "Dummy_Null"}}},
    // HMP155
    {16, {{0, "Relative Humidity"}, {1, "Temperature"}}},
    // Sea-Bird SBE-37SIP
    {18,
     {{0, "Temperature"},
      {1, "Conductivity"},
      {2, "Pressure"},
      {3, "Depth"},
      {4, "Salinity"},
      {5, "Sound Velocity"},
      {6, "Local Density"}}},
    // HM Voltmeter
    {19, {{0, "Voltage"}}},
    // IceSight 5433
    {20,
     {{1, "Reported Y voltage"},
      {2, "Reported X voltage"},
      {3, "Ratio of the voltages"},
      {4, "Air temperature secondary"},
      {5, "Surface temperature"},
      {6, "Displayed condition code"},
      {7, "Measured condition code"},
      {10, "Displayed friction code number"},
      {11, "Measured friction code number"},
      {12, "Displayed friction code value"},
      {13, "Measured friction code value"},
      {14, "Dirty lens value"},
      {16, "Relative humidity"},
      {17, "Air temperature primary"},
      {18, "Air temperature tertiary"},
      {19, "Status"}}},
    // M7033
    {21, {{0, "PT_100 #0"}, {1, "PT_100 #1"}, {2, "PT_100 #2"}}},
    // PWD 10/12/20/22/52
    {30, {{0, "MOR 1 min"}, {1, "MOR 10 min"}, {2, "PW instant"}, {3, "PW 15 min"}, {4, "PW 1h"}}},
    // SWS 050/100/200/ 250
    {31, {{0, "MOR AVR"}, {1, "MOR instant"}, {2, "PW"}, {3, "W1"}, {4, "W2"}}},
    // Leuze_OD
    {32, {{0, "Distance"}}},
};

/// The module delivers each of its inputs twice: as a state, then as a percentage.
QString adamValueName(int value) {
    // The remainder gives both halves the same input number: 3 becomes `ADAM-4051_DI_3`, and 19
    // becomes `ADAM-4051_DI_3__%`, as 19 % 16 is 3. The value must lie from 0 to 31, which the
    // caller checks; 35 would be named like 19. The brackets around the choice are needed because
    // + binds tighter than ?:.
    return "ADAM-4051_DI_" + QString::number(value % adamInputs) + (value < adamInputs ? "" : "__%");
}

// Gives a text for every value, so that a gap in the numbering cannot shift the names behind it.
QString valueName(int protocol, int value) {
    // Comes before the look-up, so a table entry for this protocol with a value below 32 would
    // have no effect. Values from 32 on fall through to the placeholder.
    if (protocol == adamProtocol && value < 2 * adamInputs)
        return adamValueName(value);
    // Both checks are needed, in this order: `at` throws for a missing key, and there is an inner
    // map to ask only if the protocol has an entry. Qt decodes the text as UTF-8 when it becomes a
    // QString, so the literals must stay UTF-8 for signs such as ° and ² to come out right.
    if (namedValues.contains(protocol) && namedValues.at(protocol).contains(value))
        return namedValues.at(protocol).at(value);
    // Reached for unused numbers, such as 13 under protocol 1, and for all 100 values of a
    // protocol without entries, such as 0 or 25. Two digits are enough, as the values end at 99.
    return formatDigits(value, 2) + "   n/a";
}

} // namespace

QStringList C_Protokoll_Werte(int protocol) {
    // Only a number out of range yields an empty list; an unassigned one within it, such as 25,
    // yields 100 placeholders.
    if (protocol < 0 || protocol >= protocolLimit)
        return {};
    QStringList names;
    // Ascending and without skipping, to keep position and value number equal: entry 15 of
    // protocol 1 is `MWV Wind Speed Relative kmh`, although 13 and 14 have no names.
    for (int value = 0; value < valuesPerProtocol; ++value)
        names.append(valueName(protocol, value));
    return names;
}

} // namespace keldra

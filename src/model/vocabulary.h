#pragma once

#include <QStringList>

#include <array>

// The texts of the fixed choices, each table in list order. Records store the index of a row, so rows never move.
// Read a table with an index from a record through `value()` or `entryAt`.

namespace keldra {

/// Fills the tables in the current language. They are empty before, and nothing else changes them.
void Init_Global_Array();

// Station
inline QStringList C_Betriebsart; ///< operating modes
inline QStringList C_Handshake_Array;
inline QStringList C_BerechnungsArt_WR; ///< ways to average the wind direction
inline QStringList C_BerechnungsArt_WG; ///< ways to average the wind speed
inline QStringList C_NMEA_Format;

// Analogue outputs
inline QStringList C_DatenArt;   ///< data kinds of an ordinary channel
inline QStringList C_DatenArt_W; ///< data kinds of a channel with a moving wind average
inline QStringList
    C_DAC_Ausgabeart_Text; ///< output kinds of outputs 1 to 4 and 8, row for row with `C_DAC_Ausgabeart_Code`
inline QStringList C_DAC_Ausgabeart_Text_57; ///< the same for outputs 5 to 7

// Communication
inline QStringList C_GPRS_Modus;
inline QStringList C_GPRS_Power;
inline QStringList C_GPRS_Pins;
inline QStringList C_Export_Format;
inline QStringList C_Header;
inline QStringList C_IOT_Meta_Array; ///< when to send the metadata; row 0 is "---"

// Sensors
struct MeasuringRanges {
    QStringList analogue;
    QStringList digital; ///< rows 3 and 4 are the ranges of status inputs
};

inline MeasuringRanges C_SEN_Messbereich;
inline QStringList C_KanalTyp;   ///< channel kinds
inline QStringList C_Polynom;    ///< polynomial orders
inline QStringList C_Skalierung; ///< scaling kinds
inline QStringList C_Berechnung; ///< what is done to a Modbus or SDI-12 value
inline QStringList C_SDIDatenTyp;
inline QStringList C_Mini_Text;      ///< what a value below the lower limit becomes
inline QStringList C_Maxi_Text;      ///< what a value above the upper limit becomes
inline QStringList C_Verarbeitung;   ///< how the values of an interval become the stored one
inline QStringList C_Formel;         ///< formulas of virtual channels
inline QStringList C_SenText;        ///< labels of the formulas' inputs
inline QStringList C_Sonderfunktion; ///< special functions
inline QStringList C_PC_Sensor_Typ;  ///< sensor types; a language file hides one by naming it "---"
inline QStringList C_Einheit_WG;     ///< wind speed units

// Serial protocols
inline constexpr int C_Protokoll_Max = 32;
inline QStringList C_Protokoll; ///< by protocol number, 0 to `C_Protokoll_Max`
/// The names of the protocol's 100 values, by value number; none when the protocol is outside 0 to 39.
QStringList C_Protokoll_Werte(int protocol);

// Graph; the same in every language
/// Labels of the wind-direction axis, a quarter turn apart.
inline constexpr std::array C_Himmelsrichtung{u"West", u"Nord", u"Ost", u"Süd", u"West", u"Nord", u"Ost"};
/// The markers of curves 1 to 6, from element 0: ▲ ▼ ■ ♦ ● ♠.
inline constexpr std::array C_Grafik_Symbol{u'\u25B2', u'\u25BC', u'\u25A0', u'\u2666', u'\u25CF', u'\u2660'};

} // namespace keldra

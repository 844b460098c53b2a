/*
 * Fills the global text lists behind the program's fixed choices. `translatedTables` ties each
 * translatable list to a key prefix and its German rows; `Init_Global_Array` walks these tables,
 * and `rowText` gets each text in turn, by key from the language texts or directly from the row. A
 * few lists of units, ranges and protocols are assigned as they stand, without a look-up. The
 * lists have to be filled before anything shows or indexes them, and a row's position matters as
 * much as its text, since it forms the key and can be tied to what records hold.
 */
#include "model/vocabulary.h"

#include "shell/language.h"

#include <vector>

namespace keldra {
namespace {

// Holds a pointer and no copy of the text, so a row has to be made from a string literal or
// something else that lives as long as the tables.
struct Row {
    // Deliberately not `explicit`: the conversion is what lets the tables list bare literals, and
    // lets `fixed("---")` take one.
    Row(const char* text) : german(text) {}

    // Becomes a `QString` by Qt's conversion from `const char*`, which reads UTF-8. The umlauts
    // and degree signs come out right as long as the literals are compiled as UTF-8.
    const char* german;
    // True unless `fixed` clears it, so a new row takes part in translation without further
    // marking.
    bool translated = true;
};

/// A row without a key: it reads the same in every language.
Row fixed(Row row) {
    // Changes its own copy of the row and returns that, which allows plain and fixed rows to be
    // mixed in one list.
    row.translated = false;
    return row;
}

// One list and all that is needed to fill it again. The German texts stay here, so a refill does
// not depend on what the list held before.
struct Table {
    // A reference to the global list itself: filling it through the table changes what every user
    // of that list sees.
    QStringList& texts;
    // The index follows directly, with no separator added, so the prefix brings its own
    // underscore. Two prefixes end in a digit: `C_SEN_Messbereich_2` with row 1 gives
    // `C_SEN_Messbereich_21` for "Impuls", and `C_PC_Sensor_Typ_1` with row 3 gives
    // `C_PC_Sensor_Typ_13` for "Wolkenhöhe".
    const char* keyPrefix; ///< a row's key is this and its index
    // Fixed rows count as well. In `C_KanalTyp` the fixed "SDI12" is row 4, so "seriell" has the
    // key `C_KanalTyp_5`, and no key ending in 4 is looked up.
    std::vector<Row> rows;
};

// Do not insert, remove or reorder rows inside a table: each later row would then ask for its
// neighbour's translation. `C_DAC_Ausgabeart_Text` must also stay in step with
// `C_DAC_Ausgabeart_Code`, 16 rows each. Its "n/a" rows hold the places 8 to 13, so that "V WR
// 180° Offset" is row 14 and meets the code 151. Texts can repeat, as "---" does in `C_DatenArt`,
// so a text does not identify its row.
const Table translatedTables[] = {
    {C_Betriebsart, "C_Betriebsart_", {"Standard 1Hz", "Standard 2Hz", "Schiff 1Hz", "Schiff 2 Hz"}},
    {C_Handshake_Array, "C_Handshake_Array_", {"none", "RTS / CTS"}},
    {C_BerechnungsArt_WR, "C_BerechnungsArt_WR_", {"vektoriell mit WG = 1 m/s", "vektoriell mit gewählter WG"}},
    {C_BerechnungsArt_WG, "C_BerechnungsArt_WG_", {"vektoriell mit gewählter WR", "skalar"}},
    {C_NMEA_Format, "C_NMEA_Format_", {"führende Leerzeichen", "führende Nullen", "variable Länge"}},
    {C_DatenArt, "C_DatenArt_", {"Momentanwert", "---", "---", "Rohwert"}},
    {C_DatenArt_W, "C_DatenArt_W_", {"Momentanwert", "Avr 10 Min.", "Avr 2 Min.", "Rohwert"}},
    {C_DAC_Ausgabeart_Text,
     "C_DAC_Ausgabeart_Text_",
     {"mA freie Skalierung", "mA freie Skalierung 6 Hz", "mA WR 540° freie Sklaierung", "mA  WR 180° Offset",
      "mA  WR 180° Offset  6 Hz", "V freie Skalierung", "V freie Skalierung 6 Hz", "V  WR  540° freie Skalierung",
      "n/a", "n/a", "n/a", "n/a", "n/a", "n/a", "V WR 180° Offset", "V WR 180° Offset  6 Hz"}},
    {C_DAC_Ausgabeart_Text_57,
     "C_DAC_Ausgabeart_Text_57_",
     {"mA freie Skalierung", "mA freie Skalierung 6 Hz", "mA WR 540° freie Sklaierung", "mA  WR 180° Offset",
      "mA  WR 180° Offset  6 Hz", "V freie Skalierung", "V freie Skalierung 6 Hz", "V  WR  540° freie Skalierung",
      "V  U1 U2 U3 N", "V  U1 U2 U3 N  6 Hz", "V  U1 U2 U3 N18", "V  U1 U2 U3 N18  6 Hz", "V  U1 U2 U3 A ",
      "V  U1 U2 U3 A 6 Hz", "V WR 180° Offset", "V WR 180° Offset  6 Hz"}},
    {C_GPRS_Modus,
     "C_GPRS_Modus_",
     {"Verbindungsaufbau bei Bedarf (nur für FTP / Email / MQTT / SMS)", "virtuelle Standleitung  (kein SMS-Support)"}},
    {C_GPRS_Power, "C_GPRS_Power_", {"keine Steuerung", "Steuerung per Relais 1"}},
    {C_GPRS_Pins, "C_GPRS_Pins_", {"C & S0 --- Standard: EIN", "C & S1 --- Standard: AUS"}},
    {C_Export_Format,
     "C_Export_Format_",
     {"64 Bit binär mit Unix Datum", "32 Bit binär mit Unix Datum",
      "ASCII CSV mit Dezimalpunkt und Komma als Feldtrenner",
      "ASCII CSV mit Dezimalkomma und Semikolon als Feldtrenner"}},
    {C_Header,
     "C_Header_",
     {"kein Header", "1 Zeile  - Sensorkennung", "2 Zeilen - Sensorkennung / Einheit",
      "3 Zeilen - Stationskennung / Sensorkennung / Einheit",
      "4 Zeilen - Stationskennung / Sensorkennung /Sensortyp / Einheit"}},
    {C_IOT_Meta_Array,
     "C_IOT_Meta_Array_",
     {fixed("---"), "Beim Start", "Beim Start und jeden Tag", "Beim Start und jede Stunde"}},
    {C_KanalTyp, "C_KanalTyp_", {"analog", "digital", "Status", "Modbus", fixed("SDI12"), "seriell", "virtuell"}},
    {C_Polynom, "C_Polynom_", {fixed("---"), "1. Ordnung", "2. Ordnung", "3. Ordnung", "4. Ordnung", "5. Ordnung"}},
    {C_Sonderfunktion,
     "C_Sonderfunktion_",
     {"Off", "Wert < Minimum ==> 0", "Windrichtung Messung mit Potentiometer",
      "Windrichtung Messung mit Potentiometer N18", "Windrichtung N18", "Service Schalter"}},
    {C_Skalierung,
     "C_Skalierung_",
     {"Standard", "PT100", "PT1000", "Polynom", "Biral", fixed("Look_Up_Table_1"), fixed("Look_Up_Table_2")}},
    {C_SDIDatenTyp, "C_SDIDatenTyp_", {"Einzelmesswert", "Messwert-Gruppe AVR/SUM, MIN, MAX"}},
    {C_Mini_Text, "C_Mini_Text_", {"Fehler", "Minimum"}},
    {C_Maxi_Text, "C_Maxi_Text_", {"Fehler", "Maximum"}},
    {C_SEN_Messbereich.digital,
     "C_SEN_Messbereich_2",
     {fixed("---"), "Impuls", "Frequenz", "Status aktiv=low", "Status aktiv=high"}},
    {C_Berechnung,
     "C_Berechnung_",
     {"Standard - Wert nur übernehmen", "Differenz - neuer Wert - alter Wert", "Prozent   0 / 1 wird 0 / 100%",
      "Bit 1 aus Einzelmesswert", "Bit 2 aus Einzelmesswert", "Bit 3 aus Einzelmesswert", "Bit 4 aus Einzelmesswert",
      "Bit 5 aus Einzelmesswert", "Bit 6 aus Einzelmesswert", "Bit 7 aus Einzelmesswert", "Bit 8 aus Einzelmesswert",
      "Bit 9 aus Einzelmesswert", "Bit 10 aus Einzelmesswert", "Bit 11 aus Einzelmesswert", "Bit 12 aus Einzelmesswert",
      "Bit 13 aus Einzelmesswert", "Bit 14 aus Einzelmesswert", "Bit 15 aus Einzelmesswert",
      "Bit 16 aus Einzelmesswert"}},
    {C_Verarbeitung,
     "C_Verarbeitung_",
     {"Summe",
      "Mittelwert skalar",
      "Mittelwert vektoriell (Windrichtung)",
      "Mittelwert vektoriell (Windgeschwindigkeit)",
      "letzter Messwert im Speicherintervall",
      "letzter gültiger Messwert im Speicherintervall",
      "---",
      "---",
      "Maximum des Speicherintervalls",
      "Minimum des Speicherintervalls",
      "Summe   Niederschlag  ohne Korrektur",
      "Summe   Niederschlag mit Korrektur ",
      "Varianz",
      "Standardabweichung",
      "Mittelwert harmonisch",
      "Standardabweichung (Windrichtung)",
      "Standardabweichung (Windgeschwindigkeit)",
      "Varianz (Windrichtung)",
      "Varianz (Windgeschwindigkeit)",
      fixed("Summe > 0  ==>  Summe = 1")}},
    {C_Formel,
     "C_Formel_",
     {"Freie Formel",
      "Taupunkttemperatur (Psychrometer)",
      "relative Feuchte (Psychrometer)",
      "Taupunkttemperatur (Thermo- Hygrometer)",
      "relative Feuchte (Lufttemperatur & Taupunkttemperatur)",
      "absolute Feuchte",
      "QFE",
      "QFF",
      "QNH",
      "Windrichtung aus 3 Teilspannungen",
      "Varianz",
      "Standardabweichung",
      "PT/STB Selector",
      "Set NoValue",
      "Windrichtung aus 3 Teilspannungen N18",
      "Redundanter Sensor",
      "Meteorologische Sichtweite MOR",
      "Horizontale Sichtweite",
      "Pistensichtweite RVR",
      "Standardabweichung (Windrichtung)",
      "Standardabweichung (Windgeschwindigkeit)",
      "Varianz (Windrichtung)",
      "Varianz (Windgeschwindigkeit)",
      "Windrichtung aus sin / cos",
      "Kompass-korrigierte Windrichtung",
      "Abgeleiteter Wert",
      "Dampfdruck",
      "Feuchtkugeltemperatur",
      "Status Schaltausgang"}},
    {C_SenText,
     "C_SenText_",
     {"Trockentemperatur",
      "Feuchttemperatur",
      "Luftdruck",
      "relative Feuchte",
      "Taupunkttemperatur",
      "WR 3fach Poti Phase 1",
      "WR 3fach Poti Phase 2",
      "WR 3fach Poti Phase 3",
      "Stationshöhe",
      "Höhendifferenz",
      "Taupunkt",
      "Windrichtung",
      "Windgeschwindigkeit",
      "Vessel Heading",
      "Vessel Speed",
      "Vessel Course",
      "Sensor",
      "Primärsensor",
      "Sekundärsensor",
      "MOR",
      "Umfeldleuchtdichte",
      "Pisten-Lichtstärke",
      "Extinktionskoeffizent",
      "Kontrastschwelle",
      "sin Kanal",
      "cos Kanal",
      "Kompass",
      "Grenzwert  GW",
      "Ergebnis < GW",
      "Ergebnis >= GW",
      "Schaltausgang Nr."}},
    {C_PC_Sensor_Typ, "C_PC_Sensor_Typ_1", {fixed("---"), "A_______",        "Batteriedaten", "Wolkenhöhe",
                                            "Taupunkt",   "Verdunstung",     "Freie Skala",   "Windgeschwindigkeit",
                                            "Feuchte",    "Strom",           "Solardaten",    "K________",
                                            "Frequenz",   "M________",       "Niederschlag",  "O________",
                                            "Luftdruck",  "Present Weather", "Windrichtung",  "Strahlung",
                                            "Temperatur", "Spannung",        "Sichtweite",    "Widerstand",
                                            "Blattnässe", "Sonstiges",       "Zustand"}},
};

// Example: row 1 of `C_Handshake_Array` asks for `C_Handshake_Array_1` and passes "RTS / CTS"
// along. Row numbers start at 0 and have no leading zeros.
QString rowText(const Table& table, std::size_t index) {
    // The index is not checked here; the loop in `Init_Global_Array` keeps it below the number of
    // rows.
    const Row& row = table.rows[index];
    // Decided before a key is built, so a fixed row reads the same even if the language texts
    // happen to have an entry with its number.
    if (!row.translated)
        return row.german;
    // The German text goes along with the section and key, so the look-up has it at hand for this
    // row.
    return UT_GET_IniText("FELDINIT", table.keyPrefix + QString::number(index), row.german);
}

} // namespace

// Can be called again, for instance to take over other language texts: each list is emptied or
// replaced, not extended. The texts are copied into the lists, so those filled earlier do not
// follow a language change by themselves.
void Init_Global_Array() {
    for (const Table& table : translatedTables) {
        // Without this, a second call would append the rows again, and a list of 2 would grow to
        // 4.
        table.texts.clear();
        // Appending in table order makes the position in the list equal to the row number in the
        // key, for fixed rows too.
        for (std::size_t index = 0; index < table.rows.size(); ++index)
            table.texts.append(rowText(table, index));
    }
    // From here on the lists are assigned whole, which replaces the old contents, so they need no
    // clearing. Their texts have no keys and stay the same in every language.
    C_Einheit_WG = {"---", "m/s", "kt", "kmh", "mph"};
    // The other half of `C_SEN_Messbereich`: its `digital` list has words to translate and is
    // filled from the tables above, while these ranges are mostly numbers and units.
    C_SEN_Messbereich.analogue = {"---", "500 Ohm", "5000 Ohm", "5V unipolar", "5V bipolar", "50mV bipolar", "20mA"};
    // The order counts here as well. "-   frei  -" keeps place 26 occupied, so that "Mobile modem
    // PPP" stays at 27 and "DAC" at 28; dropping it would move every later entry up by one. New
    // entries belong at the end.
    C_Protokoll = {"SNAP",
                   "NMEA",
                   "RPT350",
                   "PTB330",
                   "LDWHM_12",
                   "LD-40",
                   "CL31 msg2_base",
                   "FS11",
                   "nimb[o] ID=0 'SDI-12 on RS485'",
                   "Pluvio1",
                   "Pluvio2 'M' command",
                   "X81",
                   "VPF-730 compressed format",
                   "72641 'SDI-12 on RS485'",
                   "LPM_Distrometer Tel. 6",
                   "nimb[o] DWD Polling",
                   "HMP155",
                   "ADAM-4051",
                   "Sea-Bird SBE-37SIP",
                   "HM Voltmeter",
                   "IceSight 5433",
                   "M7033",
                   "Vessel Wind Monitor",
                   "Modbus Relay",
                   "Modbus Sensor",
                   "SDI12",
                   "-   frei  -",
                   "Mobile modem PPP",
                   "DAC",
                   "Tav[REC]- Pelvax",
                   "PWD 10/12/20/22/52",
                   "SWS 050/100/200/ 250",
                   "Leuze_OD"};
}

} // namespace keldra

/*
 * Checks the text tables behind the numbers in records, in the built-in wording, in English, and
 * with a language file that is absent or partial. The tables are global lists that
 * Init_Global_Array refills for the current language, so useLanguage sets the language before it
 * calls that function. A keyed row without a translation shows MissingTextMarker, while a row
 * without a key keeps its fixed text. The last tests cover the protocol values and the sending
 * intervals.
 */
#include "model/value_tables.h"
#include "model/vocabulary.h"

#include "shell/language.h"
#include "support/program_test.h"

namespace keldra::test {
namespace {

using testing::ElementsAre;

class Vocabulary : public ProgramTest {
protected:
    static QStringList allTexts() {
        return C_Betriebsart + C_Handshake_Array + C_BerechnungsArt_WR + C_BerechnungsArt_WG + C_NMEA_Format +
               C_DatenArt + C_DatenArt_W + C_DAC_Ausgabeart_Text + C_DAC_Ausgabeart_Text_57 + C_GPRS_Modus +
               C_GPRS_Power + C_GPRS_Pins + C_Export_Format + C_Header + C_IOT_Meta_Array + C_SEN_Messbereich.analogue +
               C_SEN_Messbereich.digital + C_KanalTyp + C_Polynom + C_Skalierung + C_Berechnung + C_SDIDatenTyp +
               C_Mini_Text + C_Maxi_Text + C_Verarbeitung + C_Formel + C_SenText + C_Sonderfunktion + C_PC_Sensor_Typ +
               C_Einheit_WG + C_Protokoll;
    }

    static void useLanguage(const QString& language) {
        setCurrentLanguage(language);
        Init_Global_Array();
    }
};

TEST_F(Vocabulary, RowsStandAtTheNumbersThatRecordsStore) {
    EXPECT_EQ(C_Betriebsart.value(3), "Schiff 2 Hz");
    EXPECT_EQ(C_Verarbeitung.value(11), "Summe   Niederschlag mit Korrektur ");
    EXPECT_EQ(C_Berechnung.value(18), "Bit 16 aus Einzelmesswert");
    EXPECT_EQ(C_Formel.value(28), "Status Schaltausgang");
    EXPECT_EQ(C_PC_Sensor_Typ.value(24), "Blattnässe");
    EXPECT_EQ(C_IOT_Meta_Array.value(1), "Beim Start");
    // The texts run parallel to the code table, so a code is first turned into its index.
    EXPECT_EQ(C_DAC_Ausgabeart_Text_57.value(indexOf(C_DAC_Ausgabeart_Code, 131)), "V  U1 U2 U3 N18");
    EXPECT_EQ(C_Protokoll.value(27), "Mobile modem PPP");
    EXPECT_EQ(C_Protokoll.size(), C_Protokoll_Max + 1);
}

TEST_F(Vocabulary, WithoutALanguageFileOnlyRowsWithoutAKeyAreReadable) {
    useLanguage("KLINGON");
    // This counts the rows with a key in all the lists of allTexts; adding or removing one changes
    // the number.
    EXPECT_EQ(allTexts().count(MissingTextMarker), 227);
    EXPECT_EQ(C_KanalTyp.value(4), "SDI12");
    EXPECT_THAT(C_Skalierung.mid(4), ElementsAre(MissingTextMarker, "Look_Up_Table_1", "Look_Up_Table_2"));
    EXPECT_EQ(C_Verarbeitung.value(19), "Summe > 0  ==>  Summe = 1");
}

TEST_F(Vocabulary, KeysNameTheirRowsAndValuesAreTakenAsTheyStand) {
    // The number in a key need not be the row: 110 fills row 10 of its table, and 21 fills row 1
    // of the digital ranges. C_KanalTyp_4 has no effect because that row has no key.
    folder.write("DANSK.INI", "[FELDINIT]\nC_PC_Sensor_Typ_110=Sol_data|x\nC_SEN_Messbereich_21=Puls\n"
                              "C_IOT_Meta_Array_1=Ved start\nC_Formel_12=\nC_KanalTyp_4=ignored\n");
    useLanguage("DANSK");
    EXPECT_EQ(C_PC_Sensor_Typ.value(10), "Sol_data|x");
    EXPECT_EQ(C_SEN_Messbereich.digital.value(1), "Puls");
    EXPECT_EQ(C_IOT_Meta_Array.value(1), "Ved start");
    // An empty translation stays empty and does not become the marker. Here at() is used because
    // value() would also give an empty text for a missing row.
    EXPECT_EQ(C_Formel.at(12), "");
    EXPECT_EQ(C_KanalTyp.value(4), "SDI12");
}

TEST_F(Vocabulary, EnglishHasEveryRow) {
    folder.useEnglish();
    EXPECT_EQ(C_PC_Sensor_Typ.value(7), "Wind speed");
    EXPECT_FALSE(allTexts().contains(MissingTextMarker));
    EXPECT_FALSE(allTexts().contains(""));
}

TEST_F(Vocabulary, EveryProtocolHasAHundredValues) {
    EXPECT_EQ(C_Protokoll_Werte(1).value(98), "Bad Signal");
    EXPECT_THAT(C_Protokoll_Werte(5).mid(9, 2), ElementsAre("MROD m", "10   n/a"));
    // Sixteen inputs take rows 0 to 15 and their percent forms rows 16 to 31; from 32 on, numbered
    // "n/a" rows fill up to 100.
    EXPECT_THAT(C_Protokoll_Werte(17).mid(15, 2), ElementsAre("ADAM-4051_DI_15", "ADAM-4051_DI_0__%"));
    EXPECT_THAT(C_Protokoll_Werte(17).mid(31, 2), ElementsAre("ADAM-4051_DI_15__%", "32   n/a"));
    EXPECT_EQ(C_Protokoll_Werte(20).value(0), "00   n/a");
    EXPECT_EQ(C_Protokoll_Werte(39).size(), 100);
    EXPECT_TRUE(C_Protokoll_Werte(40).isEmpty());
    EXPECT_TRUE(C_Protokoll_Werte(-1).isEmpty());
}

TEST(ValueTables, SendingTimesFollowTheIntervalsFromMidnightToTenToTwelve) {
    EXPECT_EQ(entryAt(C_Sendeintervall, 10), 1440);
    EXPECT_EQ(entryAt(C_Sendeintervall, 11), 0);
    // Times of day are negative minutes in steps of ten from index 11, so index 154 is -(154 - 11)
    // * 10 = -1430, or 23:50.
    EXPECT_EQ(entryAt(C_Sendeintervall, 154), -1430);
    EXPECT_EQ(entryAt(C_Sendeintervall, 155), std::nullopt);
}

} // namespace
} // namespace keldra::test

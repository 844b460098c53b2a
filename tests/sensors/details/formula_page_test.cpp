/*
 * Checks the page of the virtual sensors: how it arranges itself for a formula code, which input
 * channels a formula accepts and what OK stores. The fixture puts sensors of known types on fixed
 * channels and adds one virtual sensor for each formula code, so a test picks a formula by its
 * name and an input by its Source value, which is the channel number. Tests either work the
 * controls in the window or change `formula()` first and then press OK on an untouched window to
 * see what is kept and what is replaced.
 */
#include "details_test.h"
#include "sensors/details/formula_layouts.h"

namespace keldra::test {
namespace {

using testing::ElementsAre;

// Counted from 1, so its slot in the station's arrays is 19.
constexpr int virtualChannel = 20;
// The formula codes run from 0 to 28.
constexpr int formulaCount = 29;
// The channels that the fixture fills.
enum Source { Nothing, Temperature, Pressure, Humidity, DewPoint, Voltage, Empty, Deleted, Fetched, Later = 30 };

class FormulaPage : public DetailsTest {
protected:
    FormulaPage() {
        // Comes before the library is emptied, so the channel keeps a temperature sensor that the
        // library no longer knows. The other sensors have to be put after that, or they would be
        // lost as well.
        put(Deleted, sensorOf("Gone", ChannelKind::Analog, SensorType::Temperature));
        setSensorLibrary({});
        put(Temperature, sensorOf("Temp", ChannelKind::Analog, SensorType::Temperature));
        put(Pressure, sensorOf("Baro", ChannelKind::Analog, SensorType::AirPressure));
        put(Humidity, sensorOf("Hygro", ChannelKind::Analog, SensorType::Humidity));
        put(DewPoint, sensorOf("Dew", ChannelKind::Analog, SensorType::DewPoint));
        put(Voltage, sensorOf("Volt", ChannelKind::Analog, SensorType::Voltage));
        // Channel 30 lies behind the virtual channel 20. Its type would suit a pressure input, so
        // only its position can rule it out.
        put(Later, sensorOf("Later", ChannelKind::Modbus, SensorType::AirPressure));
        station.Kanal_Sensor[Fetched - 1] = QString(); // as a get leaves a channel that the logger does not use
        // These sensors go into the library only; useFormula or a pick in the window gives one to
        // the channel.
        for (int code = 0; code < formulaCount; ++code) {
            Sensor_Record sensor = sensorOf(nameOf(code), ChannelKind::Virtual);
            sensor.Sensor_Formula_Code = code;
            addToLibrary(sensor);
        }
        useFormula(Formula::Free);
    }

    static QString nameOf(int code) { return "Formula " + QString::number(code); }
    // Refers into `station`, so a change made through it is what the next opening of the window
    // shows.
    ChannelFormula& formula() { return station.Kanal_Formula[virtualChannel - 1]; }
    // Dereferences the result of the search, so the code must be one that the constructor added, 0
    // to 28.
    void useFormula(int code) { copySensorIntoSlot(station, virtualChannel - 1, *GetSensorDaten(nameOf(code))); }

    /// The captions of the inputs and of the constants that take input, and the state of the rest.
    static QString arrangement(const WindowDriver& ui) {
        // `firstLabel` is the number of the label at index 0: the five inputs have Label8 to
        // Label12 and the five constants Label13 to Label17.
        const auto captions = [&](const char* control, int firstLabel) {
            QStringList texts;
            for (int index = 0; index < formulaInputCount; ++index) {
                const QString label = "Label" + QString::number(firstLabel + index);
                const QString name = indexed(control, index);
                // A field that is visible but disabled counts as not usable.
                const bool usable = ui.isShown(name) && ui.isEnabled(name);
                // A position with neither label nor field is left out. One that takes no input
                // ends in "!", so "Schaltausgang Nr.!" is a caption without a usable list, and a
                // lone "!" has no caption text either.
                if (ui.isShown(label) || ui.isShown(name))
                    texts << (ui.isShown(label) ? ui.text(label) : "") + (usable ? "" : "!");
            }
            return texts.join(u',');
        };
        const char* field = ui.isEnabled("TXTFORMEL") ? "shown" : ui.isShown("TXTFORMEL") ? "grey" : "hidden";
        const char* lists = ui.isEnabled("CBOSENSORTYP") && ui.isEnabled("CBOVERARBEITUNG") ? "free" : "fixed";
        // Gives four parts: inputs, constants, the formula field and the two lists. Code 8, for
        // example, reads "Luftdruck|Stationshöhe|grey|fixed".
        return QStringList{captions("CBOSENSOR", 8), captions("TXTKONSTANTE", 13), field, lists}.join(u'|');
    }
};

TEST_F(FormulaPage, ArrangesItselfForEachFormula) {
    // Groups the codes that look alike; together the groups cover 1 to 28, and code 0 is checked
    // in between.
    const std::pair<std::vector<int>, const char*> cases[]{
        {{1, 2}, "Trockentemperatur,Feuchttemperatur,Luftdruck||hidden|fixed"},
        {{3}, "Trockentemperatur,relative Feuchte||hidden|fixed"},
        {{4}, "Trockentemperatur,Taupunkttemperatur||grey|fixed"},
        {{5}, "Trockentemperatur,relative Feuchte||grey|fixed"},
        {{6}, "Trockentemperatur,Luftdruck|Höhendifferenz|grey|fixed"},
        {{7}, "Trockentemperatur,Taupunkt,Luftdruck|Stationshöhe|grey|fixed"},
        {{8}, "Luftdruck|Stationshöhe|grey|fixed"},
        {{9, 14}, "WR 3fach Poti Phase 1,WR 3fach Poti Phase 2,WR 3fach Poti Phase 3||grey|fixed"},
        {{10, 11}, "Sensor||grey|fixed"},
        {{12, 13}, "||grey|fixed"},
        {{15}, "Primärsensor,Sekundärsensor||hidden|free"},
        {{16}, "Extinktionskoeffizent|Kontrastschwelle|hidden|fixed"},
        {{17}, "MOR,Umfeldleuchtdichte|!|hidden|fixed"},
        {{18}, "MOR,Umfeldleuchtdichte|Pisten-Lichtstärke|hidden|fixed"},
        {{19, 20, 21, 22}, "Windrichtung,Windgeschwindigkeit||grey|fixed"},
        {{23}, "sin Kanal,cos Kanal||hidden|free"},
        {{24}, "Windrichtung,Kompass||hidden|free"},
        {{25}, "Sensor|Grenzwert  GW,Ergebnis < GW,Ergebnis >= GW|hidden|free"},
        {{26}, "Trockentemperatur,Feuchttemperatur,Luftdruck||hidden|free"},
        {{27}, "Trockentemperatur,relative Feuchte,Luftdruck||hidden|free"},
        {{28}, "Schaltausgang Nr.!||hidden|free"},
    };
    onChannel(virtualChannel, [&](WindowDriver& ui) {
        for (const auto& [codes, expected] : cases) {
            for (const int code : codes) {
                ui.choose("CBSENSOR", nameOf(code));
                EXPECT_EQ(arrangement(ui), expected) << code;
                EXPECT_EQ(ui.isShown("CBOSCHALTAUSGANG"), code == 28);
                // Going back to the free formula after each code shows that every caption, field
                // and list is restored, and gives the next code the same starting point.
                ui.choose("CBSENSOR", nameOf(0));
                EXPECT_EQ(arrangement(ui),
                          "Sensor #0,Sensor #1,Sensor #2,Sensor #3,Sensor #4|Konstante  #5 :,"
                          "Konstante  #6 :,Konstante  #7 :,Konstante  #8 :,Konstante  #9 :|shown|free");
            }
        }
        // Goes from code 1 to code 4 without the free formula in between. Code 4 greys a visible
        // formula field, but it does not bring back the one that code 1 has hidden.
        ui.choose("CBSENSOR", nameOf(1));
        ui.choose("CBSENSOR", nameOf(4));
        EXPECT_FALSE(ui.isShown("TXTFORMEL"));
        // Code 4 needs two inputs that are not set here, so the OK that follows would be refused.
        ui.choose("CBSENSOR", "---");
    });
}

TEST_F(FormulaPage, EachFormulaTakesOnlyInputsThatFit) {
    struct Case {
        std::vector<int> codes;
        std::vector<Source> inputs; ///< each of which is needed
        // True if the sensor types must match those of `inputs` too; otherwise any channel with a
        // sensor will do.
        bool typed;
    };
    // The last group needs no inputs at all. It includes -1 and 29, which lie just outside the
    // known codes and are accepted as well.
    const Case cases[]{
        {{1, 2}, {Temperature, Temperature, Pressure}, true},
        {{3, 5}, {Temperature, Humidity}, true},
        {{4}, {Temperature, DewPoint}, true},
        {{6}, {Temperature, Pressure}, true},
        {{7}, {Temperature, DewPoint, Pressure}, true},
        {{8}, {Pressure}, true},
        {{9, 14}, {Voltage, Voltage, Voltage}, true},
        {{23}, {Voltage, Voltage}, true},
        {{10, 11}, {Humidity}, false},
        {{15}, {Humidity, Voltage}, false},
        {{-1, 0, 12, 13, 16, 17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28, 29}, {}, false},
    };
    const auto fits = [&] { return TCSVIRTUELL_CHECK(station, virtualChannel - 1) == InputCheck::Fit; };
    for (const auto& [codes, inputs, typed] : cases) {
        for (const int code : codes) {
            SCOPED_TRACE(code);
            // Starts each code from a fresh formula, so no input of the code before is left over.
            formula() = {.Formula_Code = code};
            std::ranges::copy(inputs, formula().Formula_Input.begin());
            EXPECT_TRUE(fits());
            for (std::size_t index = 0; index < inputs.size(); ++index) {
                // A channel that has a sensor, but of a type other than the one asked for at this
                // position.
                const Source otherType = inputs[index] == Voltage ? Humidity : Voltage;
                for (const Source wrong : {Nothing, Empty, Fetched, otherType, Deleted, Later}) {
                    formula().Formula_Input[index] = wrong;
                    // These three have no sensor: no channel, a channel never filled and one with
                    // an empty name. Every formula that needs the input refuses them.
                    const bool unset = wrong == Nothing || wrong == Empty || wrong == Fetched;
                    // The other type, Deleted and Later pass only where types do not matter.
                    // Deleted was put as a temperature sensor and still fails where a temperature
                    // is asked for, and Later fails even for a pressure.
                    EXPECT_EQ(fits(), !typed && !unset) << index << ' ' << wrong;
                }
                // Puts the right input back, so that only one is wrong at a time.
                formula().Formula_Input[index] = inputs[index];
            }
        }
    }
}

TEST_F(FormulaPage, StoresAFreeFormulaOnceItHasTheInputsThatItNames) {
    // Copied before the window opens; the stored fields are then entered by hand, so any other
    // change to the record fails the comparison.
    Station_Record expected = station;
    onChannel(virtualChannel, [&](WindowDriver& ui) {
        // One item for no input and one for each of the channels 1 to 19 in front of this one.
        EXPECT_EQ(ui.find<List>("CBOSENSOR(0)").count(), virtualChannel);
        ui.type("TXTKURZ", "Sum");
        ui.type("TXTBEZEICHNUNG", "Sum of two");
        // The unit takes six characters, so the 7 is lost.
        ui.type("TXTEINHEIT", "1234567");
        ui.choose("CBODEZIMAL", 3);
        ui.choose("CBOSENSORTYP", "Spannung");
        ui.choose("CBOVERARBEITUNG", "Varianz");
        // The constants are numbered from #5, so #9 is TXTKONSTANTE(4), while #4 is the input
        // CBOSENSOR(4).
        ui.type("TXTFORMEL", "#12+#4*#9");
        ui.type("TXTKONSTANTE(4)", "-2,5");
        ui.choose("CBOSENSOR(1)", "S02   Baro");
        // Input 1 is set but #4 is not, so OK is refused, the window stays open and the buffer is
        // unchanged. The second OK comes from onChannel after input 4 has been chosen.
        ui.click("OK");
        EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("Fehler bei der Sensorauswahl")));
        EXPECT_TRUE(recordsEqual(Record_Buffer_Station.fetch(), expected));
        ui.choose("CBOSENSOR(4)", "S05   Volt");
    });
    constexpr int slot = virtualChannel - 1;
    expected.Kanal_Short_Name[slot] = "Sum";
    expected.Kanal_Description[slot] = "Sum of two";
    expected.Kanal_Unit[slot] = "123456";
    expected.Kanal_Decimals[slot] = 3;
    expected.Kanal_Sensor_Type[slot] = SensorType::Voltage;
    expected.Kanal_Processing[slot] = Processing::Variance;
    expected.Kanal_Formula[slot].Formula_Text = "#12+#4*#9";
    // Holds channel numbers by input index, with 0 for an input that is not set.
    expected.Kanal_Formula[slot].Formula_Input = {0, 2, 0, 0, 5};
    expected.Kanal_Formula[slot].Formula_Constant[4] = -2.5;
    EXPECT_TRUE(recordsEqual(station, expected));
}

TEST_F(FormulaPage, KeepsWhatItCannotShow) {
    useFormula(Formula::VarianceSpeed);
    station.Kanal_Processing[virtualChannel - 1] = Processing::VarianceSpeed;
    // Channel 30 is not among the inputs that channel 20 offers, so the list cannot show it. OK
    // must not write "no input" over it.
    formula().Formula_Input[1] = Later;
    // Too small for the digits shown, so reading the field's text back would turn it into 0.
    formula().Formula_Constant[0] = 0.0000004;
    const Station_Record before = station;
    applyUnchanged(virtualChannel);
    EXPECT_TRUE(recordsEqual(station, before));
}

TEST_F(FormulaPage, StoresTheTypeAndNotItsPositionWhenTheLanguageHidesOthers) {
    // Takes one type out of the list, which moves those behind it up. The position in the list
    // then no longer equals the type's code.
    C_PC_Sensor_Typ[SensorType::SpareA] = "---";
    onChannel(virtualChannel, [](WindowDriver& ui) { ui.choose("CBOSENSORTYP", "Feuchte"); });
    EXPECT_EQ(station.Kanal_Sensor_Type[virtualChannel - 1], SensorType::Humidity);
}

TEST_F(FormulaPage, StoresTheSwitchingOutputAndTheFixedConstant) {
    useFormula(Formula::SwitchingOutputState);
    onChannel(virtualChannel, [](WindowDriver& ui) { ui.choose("CBOSCHALTAUSGANG", "10"); });
    // The list counts the outputs from 1 and the record from 0, so "10" is stored as 9.
    EXPECT_EQ(formula().Formula_Input[0], 9);
    // One past the last output, which the list cannot show; OK replaces it with the first.
    formula().Formula_Input[0] = 10;
    applyUnchanged(virtualChannel);
    EXPECT_EQ(formula().Formula_Input[0], 0);

    useFormula(Formula::HorizontalVisibility);
    // This formula's constant is fixed at 1000 and its field takes no input, so OK writes 1000
    // over whatever was stored.
    formula().Formula_Constant[0] = 7;
    applyUnchanged(virtualChannel);
    EXPECT_EQ(formula().Formula_Constant[0], 1000);
}

TEST_F(FormulaPage, IsTidyForEveryFormulaInBothLanguages) {
    const auto inspectAll = [](WindowDriver& ui) {
        // Ends with code 28, which needs no input, so the OK after the script is accepted.
        for (int code = 0; code < formulaCount; ++code) {
            ui.choose("CBSENSOR", nameOf(code));
            ui.inspect(QString::number(code));
        }
    };
    onChannel(virtualChannel, inspectAll);
    switchToEnglish();
    onChannel(virtualChannel, inspectAll);
}

} // namespace
} // namespace keldra::test

/*
 * Checks how the sensor editor turns its fields into a stored record, with a different page of
 * fields for each channel kind. `savedAsNew` enters a new sensor of a given kind, while the
 * inherited `savedAfter` stores a record, edits it and saves it again. The result is often
 * compared as a whole with a record built from `ofKind`, so a field that the expectation does not
 * mention must have its default value.
 */
#include "model/codes.h"
#include "model/vocabulary.h"
#include "sensors/library_test.h"
#include "sensors/sensor_pages.h"

namespace keldra::test {
namespace {

using testing::ElementsAre;

class SensorEditor : public LibraryTest<Sensor_Record> {
protected:
    // The name has to be the one that `savedAsNew` types, or comparisons of whole records would
    // fail.
    static Sensor_Record ofKind(int kind) {
        Sensor_Record sensor = sensorNamed("Probe");
        sensor.Sensor_Channel_Type = kind;
        return sensor;
    }

    // Erases "Probe" first, so that a test can call this more than once without the name being
    // taken. The kind is chosen before `edit` runs because it decides which fields are shown.
    Sensor_Record savedAsNew(int kind, const ModalWindows::Script& edit) {
        Erase_Record_Sensor("Probe");
        inEditor([&](WindowDriver& ui) {
            startNew(ui, "Probe");
            ui.choose("CBKANALTYP", kind);
            edit(ui);
            ui.click("CMDSAVE");
        });
        return stored("Probe");
    }

    // Expects four texts in the order signal minimum, signal maximum, value minimum, value
    // maximum.
    static void typeLimits(const WindowDriver& ui, const QStringList& texts) {
        for (int index = 0; const char* field : {"TXTSIGNALMIN", "TXTSIGNALMAX", "TXTWERTMIN", "TXTWERTMAX"})
            ui.type(field, texts[index++]);
    }
};

TEST_F(SensorEditor, StoresTheCommonFields) {
    ExtendedMode = true;
    const Sensor_Record saved = savedAsNew(ChannelKind::Analog, [](WindowDriver& ui) {
        // Several inputs are cleaned on the way. The description loses its outer blanks, the short
        // name loses the quote and the ä, and the document turns to capitals. The unit loses its
        // degree sign and is cut to six characters, `"mm/h1`. In the limit, a comma works as
        // decimal point and the trailing minus gives -1.5.
        const std::pair<const char*, QString> typed[] = {{"TXTBEZEICHNUNG", " Regen ü "},
                                                         {"TXTKURZBEZEICHNUNG", "R\"ä1"},
                                                         {"TXTEINHEIT", "°\"mm/h12"},
                                                         {"TXTSENSORDOKUMENT", "rain"},
                                                         {"TXTTOLERANZ", "2048"},
                                                         {"FTMINIMUM", "1,5-"},
                                                         {"FTMAXIMUM", "300"}};
        const std::pair<const char*, int> chosen[] = {
            {"CBWINDEINHEIT", 3},    {"CBDEZIMALSTELLEN", 2}, {"CBUNTERSCHREITUNG", 1}, {"CBUEBERSCHREITUNG", 1},
            {"CBSONDERFUNKTION", 5}, {"CBVERARBEITUNG", 10},  {"CBSENSORTYP", 14},      {"CBMINGUELTIG", 55}};
        EXPECT_FALSE(ui.isShown("FTWIPPENFAKTOR"));
        for (const auto& [field, text] : typed)
            ui.type(field, text);
        for (const auto& [list, index] : chosen)
            ui.choose(list, index);
        // This field was hidden at first and depends on the processing chosen above, so it is
        // filled in after the lists.
        ui.type("FTWIPPENFAKTOR", "0.2");
        for (const char* box : {"CHKWLMASTER", "CHKICAO", "CHKKELDRAONLY"})
            ui.click(box);
    });

    Sensor_Record sensor = ofKind(ChannelKind::Analog);
    sensor.Sensor_Description = "Regen ü";
    sensor.Sensor_Short_Name = "R1";
    sensor.Sensor_Unit = "\"mm/h1";
    sensor.Sensor_Document = "RAIN";
    sensor.Sensor_Tolerance_Bits = 2048;
    sensor.Sensor_Limit_Min = -1.5;
    sensor.Sensor_Limit_Max = 300;
    sensor.Sensor_Wind_Unit = 3;
    sensor.Sensor_Decimals = 2;
    sensor.Sensor_Underflow = sensor.Sensor_Overflow = 1;
    sensor.Sensor_Special_Function = 5;
    sensor.Sensor_Processing = 10;
    sensor.Sensor_Type = 14;
    sensor.Sensor_Min_Valid = 55;
    sensor.Sensor_Bucket_Factor = 0.2;
    sensor.Sensor_Factory = sensor.Sensor_3s_Calculation = sensor.Sensor_Maker_Only = 1;
    EXPECT_TRUE(recordsEqual(saved, sensor));
}

TEST_F(SensorEditor, DerivesTheStraightLineAndReadsHiddenFieldsToo) {
    for (const int kind : {ChannelKind::Analog, ChannelKind::Digital}) {
        const int range = kind == ChannelKind::Analog ? 6 : 2;
        const Sensor_Record saved = savedAsNew(kind, [&](WindowDriver& ui) {
            ui.choose("CBOMESSBEREICH", range);
            typeLimits(ui, {"4", "20", "-10", "90"});
            // Fields disappear as the scaling changes, but what was typed into them is still
            // saved. The expected record therefore holds the limits, the polynomial and its
            // coefficients, although a look-up table is chosen last.
            EXPECT_FALSE(ui.isShown("CBOPOLYNOM"));
            ui.choose("CBOSKALIERUNG", "Polynom");
            EXPECT_FALSE(ui.isShown("TXTWERTMAX"));
            ui.choose("CBOPOLYNOM", 5);
            for (int index = 0; index < coefficientCount; ++index)
                ui.type(indexed("TXTKOEFF", index), QString::number(index + 1));
            ui.choose("CBOSKALIERUNG", "Look_Up_Table_2");
            EXPECT_FALSE(ui.isShown("TXTWERTMAX") || ui.isShown("CBOPOLYNOM"));
        });

        Sensor_Record sensor = ofKind(kind);
        sensor.Sensor_Range = range;
        sensor.Sensor_Scaling = 6;
        sensor.Sensor_Signal_Min = 4;
        sensor.Sensor_Signal_Max = 20;
        sensor.Sensor_Value_Min = -10;
        sensor.Sensor_Value_Max = 90;
        // The line through the two points: (90 - -10) / (20 - 4) = 6.25, and the offset is -10 - 4
        // * 6.25 = -35.
        sensor.Sensor_Factor = 6.25;
        sensor.Sensor_Offset = -35;
        // Both kinds have the same signal limits, yet the flag is set for the analogue sensor
        // alone.
        sensor.Sensor_Live_Zero = kind == ChannelKind::Analog;
        sensor.Sensor_Polynomial = 5;
        sensor.Sensor_Coefficient = {1, 2, 3, 4, 5, 6};
        EXPECT_TRUE(recordsEqual(saved, sensor));
    }
}

TEST_F(SensorEditor, AStatusSensorHasItsOwnMasksAndNoStraightLine) {
    const Sensor_Record saved = savedAsNew(ChannelKind::Status, [](WindowDriver& ui) {
        ui.choose("CBOMESSBEREICH", "Status aktiv=high");
        // The signal field takes no minus and two decimals, so "-1.257" becomes 1.25, cut and not
        // rounded. The value field takes a minus and four decimals, which gives -1.2345.
        typeLimits(ui, {"-1.257", "5", "2", "-1.23456"});
    });
    Sensor_Record sensor = ofKind(ChannelKind::Status);
    sensor.Sensor_Range = 4;
    sensor.Sensor_Signal_Min = 1.25;
    sensor.Sensor_Signal_Max = 5;
    sensor.Sensor_Value_Min = 2;
    sensor.Sensor_Value_Max = -1.2345;
    // Factor and offset are left at their defaults in the expectation, so a line computed from
    // these limits would fail here.
    EXPECT_TRUE(recordsEqual(saved, sensor));
}

TEST_F(SensorEditor, StoresAModbusSensorUnlessItsDivisorIsZero) {
    const Sensor_Record saved = savedAsNew(ChannelKind::Modbus, [&](WindowDriver& ui) {
        EXPECT_EQ(ui.text("CBOBEFEHL"), "(0x01) n/a");
        EXPECT_EQ(ui.text("CBOTIMEOUT"), "1250");
        EXPECT_EQ(ui.find<List>("CBOBEFEHL").count(), 4);
        // Stores the sensor with its initial divisor of 1. The check after the refused saves
        // relies on this record.
        ui.click("CMDSAVE");

        // An empty divisor counts as zero. Copying is refused with the same message as saving, and
        // the stored record keeps its 1.
        ui.type("TXTDIVISOR", "");
        ui.click("CMDSAVE");
        ui.click("CMDCOPY");
        EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("Divisor"), HasText("Divisor")));
        EXPECT_EQ(stored("Probe").Sensor_MB_Divisor, 1);

        ui.type("TXTDIVISOR", "00007");
        // The field takes five digits, so the last one is dropped and 30001 is stored.
        ui.type("TXTREGISTER", "300012");
        ui.choose("CBODATENTYP", 7);
        ui.choose("CBOENDIAN", 3);
        ui.choose("CBOBEFEHL", "(0x04) Read Input Registers");
        ui.choose("CBOVERARBEITUNG", 2);
        ui.choose("CBOTIMEOUT", "5000");
    });
    Sensor_Record sensor = ofKind(ChannelKind::Modbus);
    sensor.Sensor_MB_Divisor = 7;
    sensor.Sensor_MB_Register = 30001;
    sensor.Sensor_MB_Data_Type = 7;
    sensor.Sensor_MB_Endian = 3;
    sensor.Sensor_MB_Function = 4;
    sensor.Sensor_Bus_Processing = 2;
    // The entry "5000" is stored as 20, so the record does not hold the number that the list
    // shows.
    sensor.Sensor_MB_Timeout = 20;
    // Nothing in the script chooses a protocol; the editor sets it for a Modbus sensor by itself.
    sensor.Sensor_Protocol = 24;
    EXPECT_TRUE(recordsEqual(saved, sensor));
}

TEST_F(SensorEditor, AModbusSensorHasOnlyTheFourReadCommands) {
    // Function code 5 would make the logger write a coil of the sensor.
    const QStringList commands{"(0x01) n/a", "(0x02) Read Discrete Inputs", "(0x03) Read Holding Registers",
                               "(0x04) Read Input Registers"};
    Sensor_Record sensor = ofKind(ChannelKind::Modbus);
    sensor.Sensor_Protocol = Protocol::ModbusSensor;
    for (int code = 1; code <= 4; ++code) {
        const Sensor_Record saved = savedAfter(sensor, [&](WindowDriver& ui) {
            QStringList listed = ui.find<List>("CBOBEFEHL").texts();
            // The entries of the list may end in blanks, which have to go before the comparison.
            std::ranges::transform(listed, listed.begin(), trimTrailingBlanks);
            EXPECT_EQ(listed, commands);
            ui.choose("CBOBEFEHL", commands[code - 1]);
        });
        EXPECT_EQ(saved.Sensor_MB_Function, code);
    }
    // Neither code is in the list, so the editor cannot show it as a choice. Saving without an
    // edit must keep it and not put a listed command in its place.
    for (const int unlisted : {0, 5}) {
        sensor.Sensor_MB_Function = unlisted;
        EXPECT_EQ(savedAfter(sensor).Sensor_MB_Function, unlisted);
    }
}

TEST_F(SensorEditor, ShowsTheBucketFactorOfARainGaugeOnly) {
    const std::pair<int, bool> cases[] = {{Processing::PrecipitationSum, true},
                                          {Processing::CorrectedPrecipitationSum, true},
                                          {Processing::Minimum, false},
                                          {Processing::Variance, false}};
    for (const auto& [processing, shown] : cases) {
        // The kind stays the same in all cases, so the processing alone decides whether the field
        // and its label appear.
        Sensor_Record sensor = ofKind(ChannelKind::Digital);
        sensor.Sensor_Processing = processing;
        store(sensor);
        inEditor([&](WindowDriver& ui) {
            ui.choose("CBSENSOR", "Probe");
            EXPECT_EQ(ui.isShown("FTWIPPENFAKTOR") && ui.isShown("Label35"), shown) << processing;
        });
    }
}

TEST_F(SensorEditor, SdiValuesPassThroughUnseen) {
    Sensor_Record sensor = ofKind(ChannelKind::Sdi12);
    // The page does not show these values, so the save has to carry them over from the stored
    // record, including the 300.
    sensor.Sensor_Bus_Processing = 17;
    sensor.Sensor_SDI_Value_Position = 1;
    sensor.Sensor_SDI_Min_Position = 2;
    sensor.Sensor_SDI_Max_Position = 300;
    const Sensor_Record saved =
        savedAfter(sensor, [](WindowDriver& ui) { EXPECT_FALSE(ui.isShown("TXTMESSWERTPOS")); });
    // The stored sensor had the default protocol; saving sets 25 for this kind.
    sensor.Sensor_Protocol = 25;
    EXPECT_TRUE(recordsEqual(saved, sensor));

    // `sensor` still has 17 as its bus processing, but with this data type the save resets it to
    // 0.
    sensor.Sensor_SDI_Data_Type = SdiDataType::ValueGroup;
    EXPECT_EQ(savedAfter(sensor).Sensor_Bus_Processing, 0);
}

TEST_F(SensorEditor, AnotherProtocolStartsAtItsFirstValue) {
    const Sensor_Record saved = savedAsNew(ChannelKind::Serial, [](WindowDriver& ui) {
        ui.choose("CBOPROTOKOLL", "NMEA");
        ui.choose("CBOWERT", "HDT Heading");
        // Choosing the same protocol again must not reset the value. The save in between shows
        // that the heading, 53, is still there.
        ui.choose("CBOPROTOKOLL", "NMEA");
        ui.click("CMDSAVE");
        EXPECT_EQ(stored("Probe").Sensor_Protocol_Value, 53);
        // A different protocol has other values, so the old 53 would mean nothing. The list jumps
        // to the first entry, which is stored as 0.
        ui.choose("CBOPROTOKOLL", "Leuze_OD");
        EXPECT_EQ(ui.text("CBOWERT"), "Distance");
    });
    EXPECT_EQ(saved.Sensor_Protocol, 32);
    EXPECT_EQ(saved.Sensor_Protocol_Value, 0);
}

TEST_F(SensorEditor, AnUnknownProtocolIsShownWithUnnamedValuesAndKept) {
    // None of these numbers has an entry in the protocol list. The list stays empty, the value
    // appears as a bare number, and saving keeps both.
    for (const int protocol : {-1, 35, 40}) {
        Sensor_Record sensor = ofKind(ChannelKind::Serial);
        sensor.Sensor_Protocol = protocol;
        sensor.Sensor_Protocol_Value = 7;
        const Sensor_Record saved = savedAfter(sensor, [](WindowDriver& ui) {
            EXPECT_EQ(ui.text("CBOPROTOKOLL"), "");
            EXPECT_EQ(ui.text("CBOWERT"), "07   n/a");
        });
        EXPECT_TRUE(recordsEqual(saved, sensor));
    }
    EXPECT_TRUE(user.boxes.empty());
}

TEST_F(SensorEditor, AStatisticNeedsItsFormula) {
    const Sensor_Record saved = savedAsNew(ChannelKind::Virtual, [&](WindowDriver& ui) {
        // Pairs of a formula and the processing that the editor must select along with it, for
        // example formula 22 with processing 18.
        const std::pair<int, int> statistics[] = {{10, 12}, {11, 13}, {19, 15}, {20, 16}, {21, 17}, {22, 18}};
        for (const auto& [formula, processing] : statistics) {
            ui.choose("CBOFORMEL", formula);
            EXPECT_EQ(ui.find<List>("CBVERARBEITUNG").index(), processing);
        }
        // The last statistic is still selected as processing but has lost its formula, so the save
        // is refused and the new sensor stays unsaved.
        ui.choose("CBOFORMEL", "Freie Formel");
        ui.click("CMDSAVE");
        EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("Auswahlfehler")));
        EXPECT_TRUE(Read_List_Sensor().isEmpty() && ui.isShown("LBLNEU"));

        // Leaving the virtual kind clears the processing. Back on it, formula 22 selects
        // processing 18 again, and the save at the end of `savedAsNew` can succeed.
        ui.choose("CBKANALTYP", "analog");
        EXPECT_EQ(ui.text("CBVERARBEITUNG"), "---");
        ui.choose("CBKANALTYP", "virtuell");
        ui.choose("CBOFORMEL", 22);
    });
    EXPECT_EQ(saved.Sensor_Formula_Code, 22);
    EXPECT_EQ(saved.Sensor_Processing, 18);
}

TEST_F(SensorEditor, AnotherKindDropsTheFieldsOfTheOldPage) {
    Sensor_Record analogue = ofKind(ChannelKind::Analog);
    // Sets fields of the old page to values other than their defaults, so that any that survived
    // the change of kind would show up in the comparison.
    analogue.Sensor_Range = analogue.Sensor_Polynomial = analogue.Sensor_Live_Zero = 1;
    analogue.Sensor_Value_Max = analogue.Sensor_Factor = analogue.Sensor_Coefficient[5] = 2.5;
    Sensor_Record modbus = ofKind(ChannelKind::Modbus);
    modbus.Sensor_MB_Register = modbus.Sensor_MB_Divisor = modbus.Sensor_Bus_Processing = 2;
    modbus.Sensor_Protocol = 24;
    for (const Sensor_Record& sensor : {analogue, modbus}) {
        const Sensor_Record saved = savedAfter(sensor, [](WindowDriver& ui) { ui.choose("CBKANALTYP", "virtuell"); });
        EXPECT_TRUE(recordsEqual(saved, ofKind(ChannelKind::Virtual)));
    }
}

TEST_F(SensorEditor, SavingWithoutAnEditChangesNothing) {
    std::mt19937 random(8);
    const auto noise = randomRecord<Sensor_Record>(random);
    // Copies the named fields from one random record into the sensor and leaves the rest at their
    // defaults. Fields that belong to another kind's page have to stay out, because a save would
    // drop them and the comparison would fail.
    const auto withNoise = [&](Sensor_Record sensor, auto... fields) {
        ((sensor.*fields = noise.*fields), ...);
        return sensor;
    };
    using S = Sensor_Record;
    Sensor_Record common =
        withNoise(ofKind(0), &S::reserved_128, &S::Sensor_Setting, &S::reserved_312, &S::reserved_324, &S::reserved_328,
                  &S::reserved_332, &S::Sensor_My_Sensors, &S::reserved_400, &S::Sensor_Wind_Unit, &S::Sensor_Decimals,
                  &S::Sensor_Type, &S::Sensor_Min_Valid, &S::Sensor_Limit_Min, &S::Sensor_Limit_Max,
                  &S::Sensor_Bucket_Factor, &S::Sensor_Underflow, &S::Sensor_Overflow, &S::Sensor_Special_Function);
    common.Sensor_Processing = Processing::SumAsFlag;

    Sensor_Record status = withNoise(common, &S::Sensor_Range, &S::Sensor_Scaling, &S::Sensor_Signal_Min,
                                     &S::Sensor_Signal_Max, &S::Sensor_Value_Min, &S::Sensor_Value_Max);
    Sensor_Record analogue =
        withNoise(status, &S::Sensor_Factor, &S::Sensor_Offset, &S::Sensor_Polynomial, &S::Sensor_Coefficient);
    // So small that a text with six decimals would show 0. An unedited field must still return the
    // stored number and not the one it displays.
    analogue.Sensor_Coefficient[1] = 0.0000004;
    Sensor_Record modbus = withNoise(common, &S::Sensor_MB_Register, &S::Sensor_MB_Data_Type, &S::Sensor_MB_Endian,
                                     &S::Sensor_MB_Timeout, &S::Sensor_MB_Divisor, &S::Sensor_Bus_Processing);
    modbus.Sensor_Protocol = 24;

    // The first number is the channel kind, written into the record inside the loop. Kind 77
    // stands for an unknown one, whose common fields must survive as well.
    const std::pair<int, Sensor_Record> cases[] = {{0, analogue},
                                                   {1, analogue},
                                                   {2, status},
                                                   {3, modbus},
                                                   {5, withNoise(common, &S::Sensor_Protocol_Value)},
                                                   {6, withNoise(common, &S::Sensor_Formula_Code)},
                                                   {77, common}};
    for (auto [kind, sensor] : cases) {
        sensor.Sensor_Channel_Type = kind;
        EXPECT_TRUE(recordsEqual(savedAfter(sensor), sensor)) << "kind " << kind;
    }
    EXPECT_TRUE(user.boxes.empty());
}

TEST_F(SensorEditor, ANumberTypedAfterAClickReplacesTheOldOne) {
    Sensor_Record sensor = ofKind(ChannelKind::Analog);
    sensor.Sensor_Value_Max = 100;
    sensor.Sensor_Limit_Min = 0.0000004;
    const Sensor_Record saved = savedAfter(sensor, [](WindowDriver& ui) {
        // A click selects the whole content, so typing replaces the 100 instead of adding to it.
        ui.click("TXTWERTMAX");
        ui.typeOn("25");
        // The text has this colour while the user is in the field and loses it once another field
        // is clicked.
        EXPECT_EQ(ui.find("TXTWERTMAX").textColor(), Rgb(0, 0, 128));
        ui.click("FTMINIMUM");
        // The old limit may already look like 0 in the field. Typing a 0 is still an edit, so 0
        // must be stored and not the old tiny number.
        ui.typeOn("0");
        EXPECT_EQ(ui.find("TXTWERTMAX").textColor(), std::nullopt);
    });
    EXPECT_EQ(saved.Sensor_Value_Max, 25);
    EXPECT_EQ(saved.Sensor_Limit_Min, 0);
}

TEST_F(SensorEditor, ASensorThatBecomesLinearGetsTheLineOfItsPoints) {
    Sensor_Record sensor = ofKind(ChannelKind::Analog);
    sensor.Sensor_Scaling = Scaling::Polynomial;
    sensor.Sensor_Signal_Max = 5;
    sensor.Sensor_Value_Min = 10;
    sensor.Sensor_Value_Max = 110;
    // The limits are not edited here; changing the scaling is enough to compute the line. The
    // factor is (110 - 10) / (5 - 0) = 20 and the offset is 10 - 0 * 20 = 10.
    const Sensor_Record saved = savedAfter(sensor, [](WindowDriver& ui) { ui.choose("CBOSKALIERUNG", "Standard"); });
    EXPECT_EQ(saved.Sensor_Factor, 20);
    EXPECT_EQ(saved.Sensor_Offset, 10);
}

TEST_F(SensorEditor, AHiddenSensorTypeDoesNotShiftTheOthers) {
    // A type named "---" is left out of the list, so positions behind it no longer equal the type
    // numbers. The editor has to translate between the two, or "Humidity" would appear under a
    // neighbour's name and "Temperatur" would not be stored as 20.
    C_PC_Sensor_Typ[SensorType::SpareA] = "---";
    Sensor_Record sensor = ofKind(ChannelKind::Analog);
    sensor.Sensor_Type = SensorType::Humidity;
    const Sensor_Record saved = savedAfter(sensor, [](WindowDriver& ui) {
        EXPECT_EQ(ui.find<List>("CBSENSORTYP").count(), 26);
        EXPECT_EQ(ui.text("CBSENSORTYP"), "Feuchte");
        ui.choose("CBSENSORTYP", "Temperatur");
    });
    EXPECT_EQ(saved.Sensor_Type, 20);
}

TEST_F(SensorEditor, TheLockOfAFactoryDefinitionSparesTheTimeOutAndEndsWithIt) {
    Sensor_Record sensor = ofKind(ChannelKind::Modbus);
    sensor.Sensor_Factory = 1;
    store(sensor);
    inEditor([](WindowDriver& ui) {
        ui.choose("CBSENSOR", "Probe");
        EXPECT_FALSE(ui.isEnabled("TXTREGISTER") || ui.isEnabled("CBKANALTYP") || ui.isShown("TXTTOLERANZ"));
        // The time-out can still be set on a locked definition, unlike the register and the
        // channel kind.
        EXPECT_TRUE(ui.isEnabled("CBOTIMEOUT"));
        // A new definition is not a factory one, so the lock left by "Probe" must be lifted.
        ui.click("CMDNEW");
        ui.choose("CBKANALTYP", "Modbus");
        EXPECT_TRUE(ui.isEnabled("TXTREGISTER"));
    });
}

TEST_F(SensorEditor, ThePageSurvivesMinimising) {
    inEditor([](WindowDriver& ui) {
        // Without a chosen or new definition there is no page; the click on New brings it up.
        EXPECT_FALSE(ui.isShown("CBOMESSBEREICH"));
        ui.click("CMDNEW");
        // Restoring the window must bring the page back both visible and usable.
        ui.window().minimize();
        ui.window().restore();
        EXPECT_TRUE(ui.isEnabled("CBOMESSBEREICH") && ui.isShown("CBOMESSBEREICH"));
    });
}

TEST_F(SensorEditor, EveryPageIsTidyInBothLanguages) {
    ExtendedMode = true;
    inEditor(inspectEverySensorPage);
    // Switched between two sessions, so that the second window is opened with the English texts.
    folder.useEnglish();
    inEditor(inspectEverySensorPage);
}

} // namespace
} // namespace keldra::test

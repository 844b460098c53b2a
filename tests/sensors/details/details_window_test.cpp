/*
 * Drives the sensor window through scripted openings and checks which sensors it offers, what it
 * remembers between openings, when a pick resets the channel and how a data sheet is found. A test
 * fills the library and `station`, then calls onChannel, which runs the script while the window is
 * open and presses OK unless told otherwise. `station` is only read back from the buffer after the
 * window has closed, so expectations on it stand behind onChannel. The filters outlive a window,
 * so in several tests the order of the openings is part of the test.
 */
#include "details_test.h"
#include "sensors/details/sensor_choice.h"
#include "support/sample_pdf.h"

#include <QDir>

namespace keldra::test {
namespace {

using testing::ElementsAre;

class DetailsWindow : public DetailsTest {
protected:
    // Serial sensors share one channel kind, so the protocol is what tells them apart in the
    // filter options.
    static Sensor_Record serial(const QString& name, std::int32_t protocol) {
        Sensor_Record sensor = sensorOf(name, ChannelKind::Serial);
        sensor.Sensor_Protocol = protocol;
        return sensor;
    }

    // Keeps the order of the list, so a comparison also checks the sorting, which ignores case:
    // "Frequency pulse Status".
    static QString offered(const WindowDriver& ui) { return itemsOf(ui, "CBSENSOR").join(u' '); }
};

TEST_F(DetailsWindow, OffersAChannelTheSensorsOfItsInput) {
    // Has the pulse range, unlike "Frequency", which makes it the only digital sensor that channel
    // 16 still offers.
    Sensor_Record pulse = sensorOf("pulse", ChannelKind::Digital);
    pulse.Sensor_Range = DigitalRange::Pulse;
    setSensorLibrary({sensorOf("Analog", ChannelKind::Analog), sensorOf("Status", ChannelKind::Status),
                      sensorOf("Frequency", ChannelKind::Digital), pulse, sensorOf("Bus", ChannelKind::Modbus)});
    // Takes the channels on both sides of each border: 12 and 13, 15 and 16, 16 and 17, 17 and 18.
    const std::pair<int, const char*> cases[]{{1, "--- Analog"},
                                              {12, "--- Analog"},
                                              {13, "--- Frequency pulse Status"},
                                              {15, "--- Frequency pulse Status"},
                                              {16, "--- pulse Status"},
                                              {17, "--- Status"},
                                              {18, "--- Bus"},
                                              {60, "--- Bus"}};
    for (const auto& [channel, names] : cases) {
        onChannel(channel, [&](WindowDriver& ui) {
            // A failed assertion leaves only this script; onChannel still presses OK and the loop
            // goes on.
            ASSERT_EQ(ui.isShown("OPTFILTER(0)"), channel >= 18);
            // Option 0 lists the sensors of every option, so the result does not depend on the
            // preselection with which the window opens.
            if (channel >= 18)
                ui.click("OPTFILTER(0)");
            EXPECT_EQ(offered(ui), names) << channel;
            EXPECT_EQ(ui.text("CBSENSOR"), "---");
        });
    }
}

TEST_F(DetailsWindow, PreselectsSerialAndVirtualSensorsAndOffersShipSensorsOnShipsOnly) {
    // "Sdi" and "Snap" are in the library to show that channel 18 offers them under none of the
    // options. The asterisk in "*Gyro" and "D*True" marks the two that need a ship's operating
    // mode.
    setSensorLibrary({serial("*Gyro", Protocol::Nmea), sensorOf("D*True", ChannelKind::Virtual),
                      sensorOf("Bus", ChannelKind::Modbus), serial("Nmea", Protocol::Nmea),
                      serial("Own", Protocol::Cl31), sensorOf("Sdi", ChannelKind::Sdi12),
                      serial("Snap", Protocol::Snap), sensorOf("Virt", ChannelKind::Virtual)});
    // The position in `offers` is the number of the option, 0 to 6. The last click is therefore on
    // option 6, which the opening of channel 19 below relies on.
    const auto expectOffers = [&](const QStringList& offers, const QString& shipCaption) {
        onChannel(18, [&](WindowDriver& ui) {
            for (int option = 0; option < offers.size(); ++option) {
                ui.click(indexed("OPTFILTER", option));
                EXPECT_EQ(offered(ui), offers[option]) << option;
            }
            EXPECT_EQ(ui.text("OPTFILTER(6)"), shipCaption);
        });
    };
    // Without a ship's mode even option 0 leaves out the names with an asterisk, and option 6 has
    // neither a caption nor sensors.
    expectOffers({"--- Bus Nmea Own Virt", "---", "--- Bus", "--- Nmea", "--- Own", "--- Virt", "---"}, "---");
    // "D*True" is a virtual sensor, yet it joins options 0 and 6 only and not the virtual sensors
    // of option 5.
    station.Operating_Mode = OperatingMode::Ship1Hz;
    expectOffers(
        {"*Gyro --- Bus D*True Nmea Own Virt", "---", "--- Bus", "--- Nmea", "--- Own", "--- Virt", "*Gyro --- D*True"},
        "Schiff");

    onChannel(19, [](WindowDriver& ui) {
        EXPECT_TRUE(ui.isChecked("OPTFILTER(6)")) << "an empty channel keeps the last preselection";
        ui.choose("CBSENSOR", "D*True");
        // Makes option 2 the last one clicked, after the pick, so that the next opening can tell
        // the remembered option from the one that belongs to the sensor.
        ui.click("OPTFILTER(2)");
    });
    // The channel now has "D*True", and its sensor decides: option 6 is checked although option 2
    // was clicked last.
    onChannel(19, [](WindowDriver& ui) {
        EXPECT_TRUE(ui.isChecked("OPTFILTER(6)"));
        EXPECT_TRUE(ui.isShown("TXTFORMEL"));
    });
}

TEST_F(DetailsWindow, FiltersByLanguageAndMarkAndRemembersBoth) {
    Sensor_Record mine = sensorOf("Mine", ChannelKind::Analog);
    mine.Sensor_My_Sensors = 1;
    // The prefixes "D_" and "e_" tie a sensor to a language, in either case of the letter. "Mine"
    // has no prefix and is offered in both.
    setSensorLibrary({sensorOf("D_Temp", ChannelKind::Analog), sensorOf("e_Wind", ChannelKind::Analog), mine});
    onChannel(
        1,
        [](WindowDriver& ui) {
            EXPECT_EQ(offered(ui), "--- D_Temp Mine");
            ui.click("OPTLANG(1)");
            EXPECT_EQ(offered(ui), "--- e_Wind Mine");
            // The mark works on top of the language: "e_Wind" fits the language but has no mark,
            // so only "Mine" remains.
            ui.click("CHKMYSENSORS");
            EXPECT_EQ(offered(ui), "--- Mine");
        },
        "CANCEL");
    // The window was left with CANCEL, so the filters are kept apart from the channel's data and
    // need no OK.
    EXPECT_EQ(WorkspaceRecord.Sensor_Language, 1);
    EXPECT_EQ(WorkspaceRecord.Sensor_Filter, 1);
    onChannel(2, [](WindowDriver& ui) { EXPECT_TRUE(ui.isChecked("OPTLANG(1)") && ui.isChecked("CHKMYSENSORS")); });
}

TEST_F(DetailsWindow, AChannelKeepsItsSensorWhenAFilterHidesIt) {
    // Differs from "Wind" in case only and has the mark. Once the filter hides "Wind", a search
    // that ignores case would select this one instead.
    Sensor_Record otherCase = sensorOf("WIND", ChannelKind::Analog);
    otherCase.Sensor_My_Sensors = 1;
    addToLibrary(otherCase);
    put(1, sensorOf("Old", ChannelKind::Analog));
    addToLibrary(sensorOf("Wind", ChannelKind::Analog, SensorType::WindSpeed));
    onChannel(1, [](WindowDriver& ui) {
        ui.choose("CBSENSOR", "Wind");
        // "Wind" has no language prefix, so it stays in the list and selected.
        ui.click("OPTLANG(1)");
        EXPECT_EQ(trimBlanks(ui.text("CBSENSOR")), "Wind");
        ui.click("CHKMYSENSORS");
        EXPECT_EQ(ui.find<List>("CBSENSOR").index(), NoSelection);
    });
    // OK was pressed with nothing selected in the list, which must not be taken for a pick of
    // "---".
    EXPECT_EQ(station.Kanal_Sensor[0].text(), "Wind");
    EXPECT_EQ(station.Kanal_Sensor_Type[0], SensorType::WindSpeed);
}

TEST_F(DetailsWindow, OnlyAPickResetsTheChannel) {
    put(1, sensorOf("Alpha", ChannelKind::Analog));
    addToLibrary(sensorOf("Beta", ChannelKind::Analog));
    // Neither value is what the sensor would give, so a reset of the channel would show in the
    // comparison.
    station.Kanal_Offset_B[0] = 2.5;
    station.Kanal_Short_Name[0] = "Own name";
    const Station_Record before = station;
    onChannel(1, [](WindowDriver& ui) {
        ui.dropDownAndCancel("CBSENSOR");
        ui.focus("CBSENSOR");
        // Each of these keys could move the selection of a closed list, Key_B by jumping to
        // "Beta".
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_Home, Qt::Key_B})
            ui.press(key);
        ui.turnWheel("CBSENSOR");
        EXPECT_EQ(trimBlanks(ui.text("CBSENSOR")), "Alpha");
    });
    EXPECT_TRUE(recordsEqual(station, before));

    // Picking the sensor that the channel already has counts as a pick: the offset returns to 0
    // and the short name to "Alph", the first four letters that sensorOf gives it.
    onChannel(1, [](WindowDriver& ui) { ui.choose("CBSENSOR", "Alpha"); });
    EXPECT_EQ(station.Kanal_Offset_B[0], 0);
    EXPECT_EQ(station.Kanal_Short_Name[0].text(), "Alph");

    onChannel(1, [](WindowDriver& ui) { ui.choose("CBSENSOR", "---"); });
    EXPECT_TRUE(recordsEqual(station, stationNamed("Nord")));
}

TEST_F(DetailsWindow, TheShortNameTakesSixteenCharactersThatTheLoggerCanShow) {
    put(1, sensorOf("Alpha", ChannelKind::Analog));
    // The "ö" and both quotation marks are dropped and do not count towards the length. "Hhe A "
    // has six characters, so ten digits fit and "xyz" falls off.
    onChannel(1, [](WindowDriver& ui) { ui.type("TXTKURZ", "Höhe \"A\" 0123456789xyz"); });
    EXPECT_EQ(station.Kanal_Short_Name[0].text(), "Hhe A 0123456789");
}

TEST_F(DetailsWindow, WhatIsTypedAfterAClickReplacesTheFieldsText) {
    Sensor_Record table = sensorOf("Table", ChannelKind::Analog);
    table.Sensor_Scaling = Scaling::LookupTable1;
    Sensor_Record formula = sensorOf("Virt", ChannelKind::Virtual);
    formula.Sensor_Description = "Sum";
    formula.Sensor_Unit = "mm";
    put(1, table);
    put(20, sensorOf("Bus", ChannelKind::Modbus));
    put(21, formula);
    // Without this interface the port field of channel 20 would be hidden and could not be
    // clicked.
    station.Kanal_Interface[19] = Interface::ModbusTcp;
    // The three channels bring up three different pages: the lookup table, the standard page and
    // the formula page.
    const std::pair<int, QStringList> cases[]{{1, {"TXTSIGNAL(0)", "TXTWERT(14)"}},
                                              {20, {"TXTA", "TXTPORT"}},
                                              {21, {"TXTBEZEICHNUNG", "TXTEINHEIT", "TXTKONSTANTE(0)"}}};
    for (const auto& [channel, fields] : cases) {
        onChannel(channel, [&](WindowDriver& ui) {
            for (const QString& field : fields) {
                // The click has to select the old text. If it only set the cursor, "15" would be
                // added to what the field shows.
                ui.click(field);
                ui.typeOn("15");
                EXPECT_EQ(ui.text(field), "15") << qPrintable(field);
            }
        });
    }
}

TEST_F(DetailsWindow, ASensorThatLeftTheLibraryIsClearedThoughAnotherNameContainsIt) {
    put(20, sensorOf("Wind", ChannelKind::Modbus));
    // Takes "Wind" out of the library while channel 20 still names it. The one sensor left
    // contains that name, so a search for a part of the name would find it.
    setSensorLibrary({sensorOf("D_Wind virtuell", ChannelKind::Virtual)});
    // Leaves option 2 as the last preselection, using another channel and CANCEL so that channel
    // 20 stays as it was.
    onChannel(
        21, [](WindowDriver& ui) { ui.click("OPTFILTER(2)"); }, "CANCEL");
    onChannel(20, [](WindowDriver& ui) {
        EXPECT_EQ(ui.text("CBSENSOR"), "---");
        EXPECT_TRUE(ui.isChecked("OPTFILTER(2)") && ui.isShown("CHKOFFSET")) << "the preselection stays";
    });
    // OK empties the whole slot and not just the sensor's name.
    EXPECT_TRUE(recordsEqual(station, stationNamed("Nord")));
}

TEST_F(DetailsWindow, ShowsAnyBytesAndEveryWayOutButOkLeavesThemAlone) {
    Sensor_Record table = sensorOf("Table", ChannelKind::Analog);
    table.Sensor_Scaling = Scaling::LookupTable2;
    setSensorLibrary({table, sensorOf("Plain", ChannelKind::Analog), sensorOf("Virt", ChannelKind::Virtual)});
    // The first three names lead to the lookup, standard and formula pages; "Gone" is not in the
    // library.
    const std::pair<int, const char*> cases[]{{1, "Table"}, {2, "Plain"}, {60, "Virt"}, {3, "Gone"}};
    // The fixed seed gives the same bytes in every run, so a failing round can be repeated.
    std::mt19937 random(6);
    for (int round = 0; round < 16; ++round) {
        const auto [channel, name] = cases[round % 4];
        station = randomRecord<Station_Record>(random);
        station.Kanal_Sensor[channel - 1] = name;
        // Index 1 is channel 2, the one of "Plain". It comes up in rounds 1, 5 and 9 with Modbus +
        // 1, + 2 and + 0, so its page is opened for three kinds.
        station.Kanal_Channel_Type[1] = ChannelKind::Modbus + round % 3;
        const Station_Record before = station;
        const auto chooseAndLeave = [&](WindowDriver& ui) {
            ui.choose("CBSENSOR", 1);
            // Rounds 0 to 7 cancel and 8 to 15 close the frame, so each of the four cases is left
            // twice in either way. The pick before it must have no effect.
            round < 8 ? ui.click("CANCEL") : ui.closeFrame();
        };
        onChannel(channel, chooseAndLeave, "");
        EXPECT_TRUE(recordsEqual(station, before));
        // OK may change random bytes, so nothing is compared here; the window only has to get
        // through it. The next round draws a new record.
        applyUnchanged(channel);
    }
}

TEST_F(DetailsWindow, FindsADataSheetOnlyInItsFolder) {
    QDir().mkpath(folder.path("sendoc/SUB"));
    // Files exist for "../SECRET", "SUB/DEEP", "C:WIND" and "A\WIND", so the default sheet
    // expected for them cannot come from a missing file.
    for (const char* name : {"sendoc/wind.pdf", "sendoc/ABC.PDF", "sendoc/SUB/DEEP.PDF", "sendoc/C:WIND.PDF",
                             "sendoc/A\\WIND.PDF", "SECRET.PDF"})
        folder.write(name, "");
    const auto sheetOf = [&](const char* document) {
        Sensor_Record sensor;
        sensor.Sensor_Document = document;
        // The path relative to the folder would begin with "../" if the sheet lay outside it.
        return QDir(folder.path("sendoc")).relativeFilePath(dataSheetPath(sensor));
    };
    // Leading blanks, case and a given extension make no difference to the match, and the result
    // has the spelling of the file.
    EXPECT_EQ(sheetOf(" Wind"), "wind.pdf");
    EXPECT_EQ(sheetOf("wind.pdf"), "wind.pdf");
    // "ABC" gets the default sheet although ABC.PDF exists. DEFAULT.PDF itself is never written,
    // as only the path is compared.
    for (const char* document : {"", "ABC", "RAIN", "../SECRET", "SUB/DEEP", "C:WIND", "A\\WIND"})
        EXPECT_EQ(sheetOf(document), "DEFAULT.PDF") << document;
}

TEST_F(DetailsWindow, OpensTheDataSheetOfTheChosenSensor) {
    QDir().mkpath(folder.path("SenDoc"));
    writeSamplePdf(folder.path("SenDoc/ALPHA.PDF"), 2);
    Sensor_Record sensor = sensorOf("Alpha", ChannelKind::Analog);
    sensor.Sensor_Document = "ALPHA";
    store(sensor);
    addToLibrary(sensor);
    onChannel(1, [&](WindowDriver& ui) {
        ui.click("PDF"); // no sensor, no viewer
        ui.choose("CBSENSOR", "Alpha");
        // Has to be registered before the click that opens the viewer. The two pages of the sample
        // show that its file was opened.
        windows.whenOpens("VIEWPDF", [](WindowDriver& viewer) {
            EXPECT_EQ(viewer.text("PAGE"), "1 / 2");
            viewer.click("EXIT");
        });
        ui.click("PDF");
    });
    // Also covers the first click, which had no sensor and must stay silent.
    EXPECT_THAT(user.takeMessages(), ElementsAre());
}

} // namespace
} // namespace keldra::test

/*
 * Tests the station editor as a whole: switching between records, reading them back from all
 * pages, locking, and the help topic of each tab. Many tests first save a record, because saving
 * brings it into the form that the editor itself produces, and then require that form to read back
 * unchanged. turnTo() shows another record in the same window, which brings out values that a page
 * failed to clear. ExtendedMode is shared by the program and is set before the editor in question
 * is built.
 */
#include "station/editor_test.h"

#include "shell/program.h"
#include "station/editor/station_pages.h"

namespace keldra::test {
namespace {

using StationEditor = EditorTest;
using testing::ElementsAre;

/// The pages that the user could change something on.
QStringList editablePages(const Form& form) {
    QStringList names;
    for (const Page* page : form.pages()) {
        // A page that holds further pages does not count itself; its inner pages are asked
        // instead, down to those that hold none.
        if (!page->pages().empty())
            names << editablePages(*page);
        else if (page->isEnabled())
            names << page->name();
    }
    return names;
}

TEST_F(StationEditor, IsTidyInBothLanguages) {
    ExtendedMode = true;
    Editor german(loopbackStation());
    EXPECT_EQ(german.window.title(), "KELDRA_Q7 konfigurieren   *A_M*");
    german.inspect();
    // A new station has fields in a state of their own, so the general page is inspected once
    // more.
    german.click("NEW");
    german.page("TCCALLGEMEIN").inspect("-new");

    folder.useEnglish();
    Editor(loopbackStation()).inspect();
}

TEST_F(StationEditor, ASavedStationReadsBackUnchangedAndClosesWithoutAQuestion) {
    const Station_Record saved = Editor(loopbackStation()).save();
    EXPECT_EQ(saved.Type_Marker.view().toByteArray(), "*KELDRA*");

    // No answer is prepared for this editor, because closing an unchanged station must not ask.
    Editor editor(saved);
    editor.visitAllTabs();
    EXPECT_TRUE(recordsEqual(editor.readBack(), saved));
    editor.closeFrame();
    EXPECT_FALSE(editor.isOpen());
}

TEST_F(StationEditor, AnyBytesCanBeShownAndLeaveNothingInTheNextStation) {
    Editor editor(loopbackStation());
    const Station_Record saved = editor.save();

    // The fixed seed gives the same records in every run, so a failure can be repeated.
    std::mt19937 random(5);
    for (int round = 0; round < 4; ++round) {
        auto noise = randomRecord<Station_Record>(random);
        noise.Name = "Noise";
        // Odd rounds are locked and even ones are not, so the lock must not linger in the next
        // station either.
        noise.Write_Protected = noise.Factory_Definition = round % 2;
        editor.turnTo(noise);
        editor.visitAllTabs();
        // The result is of no interest: noise need not read back unchanged here, but showing and
        // reading it must work.
        editor.readBack();

        editor.turnTo(saved);
        EXPECT_TRUE(recordsEqual(editor.readBack(), saved)) << "round " << round;
    }
}

TEST_F(StationEditor, AnyBytesReadBackUnchangedOnceTheyAreSaved) {
    std::mt19937 random(5);
    Editor editor(loopbackStation());
    // One round for each operating mode, as the mode is set below and not left to chance.
    for (int mode = 0; mode < std::ssize(C_Betriebsart); ++mode) {
        // Without blanks: an unterminated text that is cut at one loses it only in the next read.
        const auto bytes = randomRecord<Station_Record>(random);
        auto noise = recordFrom<Station_Record>(bytesOf(bytes).toByteArray().replace(' ', 'x'));
        noise.Name = "Noise";
        noise.Host = "127.0.0.1";
        // A random port would mostly match no adapter, and saving asks for a port if none is
        // chosen. The fixed host keeps the link on TCP/IP.
        noise.Port_Number = tcpIpPortNumber;
        // A factory definition could not be saved outside the extended mode.
        noise.Write_Protected = noise.Factory_Definition = 0;
        noise.Operating_Mode = mode;
        editor.turnTo(noise);
        // The first save may still correct the noise. What it returns is the standard that the
        // next read has to meet.
        const Station_Record saved = editor.save();

        editor.turnTo(saved);
        EXPECT_TRUE(recordsEqual(editor.readBack(), saved)) << "mode " << mode;
    }
}

TEST_F(StationEditor, ReadingBackEmptiesTheTextsOfTheSwitchingChannels) {
    Station_Record station = loopbackStation();
    station.OC1_Block.Entries[2].OC_Text = "left";
    station.OC2_Block.Entries[4].OC_Text = "over";
    const Station_Record saved = Editor(station).save();
    // Joined into one text, which is empty just when both are.
    EXPECT_EQ(saved.OC1_Block.Entries[2].OC_Text.text() + saved.OC2_Block.Entries[4].OC_Text.text(), "");
}

TEST_F(StationEditor, TheLockHoldsThroughTabChangesAndTransfers) {
    // The last column lists the buttons that work once no transfer is running. A write-protected
    // station can still be saved, a factory definition cannot, and the extended mode lifts the
    // factory lock.
    const struct {
        bool writeProtected, factory, extended, locked;
        const char* buttons;
    } cases[]{
        {false, false, false, false, "CLOCK IDENTITY GET SEND MEDIUM DELETE NEW COPY SAVE EXIT"},
        {true, false, false, true, "CLOCK IDENTITY NEW COPY SAVE EXIT"},
        {false, true, false, true, "CLOCK IDENTITY SEND MEDIUM NEW COPY EXIT"},
        {true, true, false, true, "CLOCK IDENTITY SEND MEDIUM NEW COPY EXIT"},
        {false, true, true, false, "CLOCK IDENTITY GET SEND MEDIUM DELETE NEW COPY SAVE EXIT"},
    };
    for (const auto& [writeProtected, factory, extended, locked, buttons] : cases) {
        SCOPED_TRACE(testing::Message() << writeProtected << factory << extended);
        ExtendedMode = extended;
        Station_Record station = loopbackStation();
        station.Write_Protected = writeProtected;
        station.Factory_Definition = factory;
        Editor editor(station);

        // Showing the data anew and changing tabs both set the controls again; neither may bring a
        // button back while the transfer runs.
        editor.window.setTransferRunning(true);
        editor.window.Show_Data_KPSTATION();
        editor.visitAllTabs();
        EXPECT_EQ(enabledButtons(editor), "EXIT");
        editor.window.setTransferRunning(false);

        EXPECT_EQ(enabledButtons(editor), buttons);
        // Locked means that no page at all is left to edit.
        EXPECT_EQ(editablePages(editor.window).isEmpty(), locked);
        EXPECT_EQ(editor.isEnabled("cboLanWan"), !locked);
        // Read back, a factory definition seen outside the extended mode is marked protected.
        EXPECT_EQ(editor.isShown("LOCKED"), writeProtected || (factory && !extended));
        // Whichever of the two buttons is shown, it works unless a factory definition is seen
        // outside the extended mode.
        EXPECT_EQ(editor.isEnabled(writeProtected ? "LOCKED" : "UNLOCKED"), !factory || extended);
        EXPECT_EQ(editor.isEnabled("CHKWLMASTER"), extended);
        EXPECT_EQ(editor.readBack().Write_Protected, locked);
    }
}

TEST_F(StationEditor, TheExtendedModeMakesFactoryDefinitions) {
    ExtendedMode = true;
    Editor editor(loopbackStation());
    editor.click("CHKWLMASTER");
    EXPECT_EQ(editor.save().Factory_Definition, 1);
}

TEST_F(StationEditor, IpOffSwitchesTheServicesOff) {
    Station_Record station = loopbackStation();
    station.NTP_Active = 1;
    Editor editor(station);
    // The station starts with IP off, so the stored 1 is shown as off and read back as 0.
    EXPECT_FALSE(editor.isEnabled("chkNTPaktiv"));
    EXPECT_EQ(editor.readBack().NTP_Active, 0);

    editor.page("TCKOMM").choose("cboLanWan", "Ethernet");
    editor.page("TCCNTP").click("chkNTPaktiv");
    // A change between two modes that both use IP keeps the service on.
    editor.choose("cboLanWan", 2);
    EXPECT_EQ(editor.readBack().WAN_Mode, 2);
    EXPECT_EQ(editor.readBack().NTP_Active, 1);

    editor.choose("cboLanWan", "IP  OFF");
    EXPECT_FALSE(editor.isChecked("chkNTPaktiv") || editor.isEnabled("chkNTPaktiv"));

    // 3 is no known mode and is read back as -1. That is not the same as IP off, so the service
    // stays active.
    station.WAN_Mode = 3;
    editor.turnTo(station);
    EXPECT_EQ(editor.readBack().WAN_Mode, -1);
    EXPECT_EQ(editor.readBack().NTP_Active, 1);
}

TEST_F(StationEditor, HelpFollowsTheTabsAndKeepsItsTopicOnPagesWithoutOne) {
    Editor editor(loopbackStation());
    std::vector<int> topics;
    // Called once for each tab, after it has been opened.
    editor.visitAllTabs([&] { topics.push_back(editor.window.stationPages().helpContext()); });
    // The run of 1230 comes from pages without a topic, which leave the last one standing until
    // 1180 replaces it.
    EXPECT_THAT(topics, ElementsAre(1010, 1030, 1040, 1050, 1060, 1110, 1120, 1130, 1140, 1150, 1160, 1210, 1220, 1230,
                                    1230, 1230, 1230, 1230, 1230, 1230, 1180));
}

} // namespace
} // namespace keldra::test

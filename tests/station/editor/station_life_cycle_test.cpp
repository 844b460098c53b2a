/*
 * Drives the station editor window and checks what choosing, creating, copying, saving, locking,
 * deleting and closing do to the stored records, the remembered station and the messages shown. A
 * test opens an Editor on a record, which stores it first, or on std::nullopt, which opens on
 * whatever is already stored and remembered. It then acts by widget name and reads the outcome
 * from the window or back from the station file. Answers are queued with user.willAnswer before
 * the action that asks, in the order of the questions. takeMessages also empties the message list,
 * so a later expectation sees just what came after it.
 */
#include "station/editor_test.h"

#include "shell/messages.h"
#include "shell/program.h"
#include "simulator/sample_station.h"

namespace keldra::test {
namespace {

using StationLifeCycle = EditorTest;
using testing::AllOf;
using testing::AnyOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// A station that cannot be read makes value() throw, so a missing record fails the test instead of
// passing for some number.
int storedNumber(const QString& name) {
    return Read_Record_Station(name).value().Station_Number;
}

// The distinct numbers show which record the window has loaded: 12 appears in txtNumber as "0012"
// and 7 as "0007".
Station_Record numbered(const QString& name, int number) {
    Station_Record station = loopbackStation(name);
    station.Station_Number = number;
    return station;
}

// The workspace in memory is emptied before the read, so the name returned comes from what was
// stored and not from what the editor left behind in memory.
QString rememberedStation() {
    WorkspaceRecord = emptyWorkspace();
    readWorkspace();
    return WorkspaceRecord.Current_Station.text();
}

// Leaves a new station filled in but unsaved. typeOn names no widget and types where the focus is,
// so it has to follow NEW directly, before another field is entered. The interface is chosen
// because a save without one is refused.
void startNewStation(const Editor& editor, const QString& name) {
    editor.click("NEW");
    editor.typeOn(name);
    editor.type("txtHost", "127.0.0.1");
    editor.choose("cboPort", 0);
}

TEST_F(StationLifeCycle, TheFirstOpeningCreatesTheDefaultStationAndChoosesNone) {
    // The remembered name has no record, so the opening must cope with a station that is gone: it
    // lists the default station, chooses nothing and shows the default number.
    WorkspaceRecord.Current_Station = "Gone";
    Editor editor(std::nullopt);
    EXPECT_THAT(editor.find<List>("STATION").texts(), ElementsAre(DefaultStationName));
    EXPECT_EQ(editor.text("STATION"), "");
    EXPECT_EQ(editor.text("txtNumber"), "0001");
    EXPECT_THAT(user.banners, ElementsAre(BannerKind::LADESENSOR, BannerKind::BITTEWARTEN));

    editor.click("EXIT");
    EXPECT_FALSE(editor.isOpen());
    // Reading the list from the store after the close shows that the default station was really
    // written and was not just a row in the window.
    EXPECT_THAT(Read_List_Station(), ElementsAre(DefaultStationName));
}

TEST_F(StationLifeCycle, OnlyTheOpenedChooserLoadsAStationAndItDropsEdits) {
    store(numbered("Süd", 7));
    Editor editor(numbered("Nord", 12));
    editor.focus("STATION");
    // The arrow key, a typed letter and the wheel can each move the selection of a closed list.
    // None of them may load a station here, because that would replace the record being edited by
    // accident.
    editor.press(Qt::Key_Down);
    editor.typeOn("S");
    editor.turnWheel("STATION");
    EXPECT_EQ(editor.text("STATION"), "Nord");

    // Opening the list reloads the chosen record even when it is cancelled, so the typed 99 gives
    // way to the stored 12.
    editor.type("txtNumber", "99");
    editor.dropDownAndCancel("STATION");
    EXPECT_EQ(editor.text("txtNumber"), "0012");
    editor.choose("STATION", "Süd");
    EXPECT_EQ(editor.text("txtNumber"), "0007");

    editor.click("EXIT");
    EXPECT_EQ(rememberedStation(), "Süd");
}

TEST_F(StationLifeCycle, NamesThatDifferInCaseAreDifferentStations) {
    store(numbered("NORD", 7));
    Editor editor(numbered("nord", 12));
    // The first save shows that NORD does not stand in the way of nord. The second writes 13, and
    // if both names led to one record, NORD would then read 13 instead of 7.
    editor.save();
    editor.type("txtNumber", "13");
    editor.save();
    EXPECT_EQ(storedNumber("nord"), 13);
    EXPECT_EQ(storedNumber("NORD"), 7);
}

TEST_F(StationLifeCycle, AStationThatIsNotStoredOrCannotBeReadIsNotChosen) {
    store(loopbackStation("Süd"));
    Editor editor(loopbackStation());
    // The buffer gets a record that was not written to the store. The window can show its data,
    // but the list has no row for that name, so the chooser stays empty.
    Record_Buffer_Station.store(loopbackStation("Unsaved"));
    editor.window.Show_Data_KPSTATION();
    EXPECT_EQ(editor.text("STATION"), "");

    // The record is erased behind the window's back while the list still has its row. Choosing
    // that row fails to read, and the chooser must then show no name rather than one without data
    // behind it.
    Erase_Record_Station("Süd");
    editor.choose("STATION", "Süd");
    EXPECT_EQ(editor.text("STATION"), "");
}

TEST_F(StationLifeCycle, ARowOfAnotherKeyThatReadsAsANameRefusesEverySaveAndGoesWithDelete) {
    const auto damaged = AllOf(HasText("File corrupt | Operation: GetEqual  |  File: K_LOGGER.TDF  |  Key: S002\n\n"),
                               HasText("Erasing the name removes it."));
    // Both expressions read as the name S002 but are stored under different keys: the first is a
    // blob padded with spaces to 31 characters, the second is bare text. The delete at the end of
    // a pass removes the row, so the second pass starts without the first one's.
    for (const char* key : {"CAST(printf('%-31s', 'S002') AS BLOB)", "'S002'"}) {
        changeAsAnotherProgram(DataFile::Station, {QString("INSERT INTO records VALUES (%1, x'00')").arg(key)});
        Editor editor(numbered("Nord", 12));
        editor.choose("STATION", "S002");
        EXPECT_THAT(user.takeMessages(), ElementsAre(damaged)) << key;
        EXPECT_EQ(editor.text("STATION"), "S002") << key;
        // An interface has to be chosen, or the save would stop at that check and not get as far
        // as the damaged row.
        editor.choose("cboPort", 0);
        editor.click("SAVE");
        const QStringList saving = user.takeMessages();
        // The damage may be reported more than once during a save, so the check asks for at least
        // one save error and allows nothing but these two messages.
        EXPECT_THAT(saving,
                    AllOf(Contains(Msg_Data_Save_Error.text()), Each(AnyOf(damaged, Msg_Data_Save_Error.text()))))
            << key;
        EXPECT_EQ(editor.find<List>("STATION").texts().count("S002"), 1) << key;

        // A new station of the same name is refused as existing, although the row that holds the
        // name cannot be read.
        startNewStation(editor, "S002");
        editor.click("SAVE");
        EXPECT_THAT(user.takeMessages(), ElementsAre(damaged, Msg_StationExists.text())) << key;
        // The second NEW abandons the new station and goes back to S002. The messages of that step
        // are thrown away so that the delete can be checked alone.
        editor.click("NEW");
        user.takeMessages();
        EXPECT_EQ(editor.text("STATION"), "S002") << key;

        user.willAnswer(Answer::Yes);
        editor.click("DELETE");
        EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_DATA_Erase.text())) << key;
        EXPECT_THAT(editor.find<List>("STATION").texts(), Not(Contains("S002"))) << key;
        // Looking the name up again must report it missing without another damage message, which
        // shows that the row itself is gone and not just its entry in the list.
        EXPECT_EQ(Exist_Record_Station("S002"), Existence::Missing) << key;
        EXPECT_THAT(user.takeMessages(), IsEmpty()) << key;
        editor.click("EXIT"); // the defaults shown after the delete are no change
        EXPECT_THAT(user.takeMessages(), IsEmpty()) << key;
    }
}

TEST_F(StationLifeCycle, ANewStationNeedsAnInterfaceAndAFreshName) {
    Editor editor(numbered("Nord", 12));
    editor.click("NEW");
    EXPECT_TRUE(editor.isShown("lblNeu") && !editor.isShown("STATION"));
    // The steps run into the checks one after another. SAVE without an interface and COPY of an
    // unsaved station each give a message. SAVE without a name gives none and moves the focus to
    // NEWNAME. " Nord " is then refused as existing, so the blanks around a name do not make it a
    // new one.
    editor.click("SAVE");
    editor.click("COPY");
    editor.choose("cboPort", 0);
    editor.click("SAVE");
    EXPECT_TRUE(editor.find("NEWNAME").hasFocus());
    editor.typeOn(" Nord ");
    editor.click("SAVE");
    EXPECT_THAT(user.takeMessages(),
                ElementsAre(Msg_No_Com_Port_Selected.text(), Msg_Store_Before_Copy.text(), Msg_StationExists.text()));
    EXPECT_EQ(storedNumber("Nord"), 12);

    editor.type("NEWNAME", "Ost");
    // The number comes from the defaults of a new station, not from Nord's 12, which was shown
    // before NEW.
    EXPECT_EQ(editor.save().Station_Number, 1);
    EXPECT_EQ(editor.text("STATION"), "Ost");
    EXPECT_FALSE(editor.isShown("lblNeu") || editor.isShown("NEWNAME") || editor.isShown("lblSave"));
    EXPECT_EQ(rememberedStation(), "Ost");
}

/// A character that the code page lacks would be stored as "?".
TEST_F(StationLifeCycle, ANewOrCopiedStationsNameTakesOnlyWhatItsFieldCanHold) {
    Editor editor(loopbackStation());
    // Ł and ź are dropped while typing, and the rest is kept in order: "Łódź Süd" becomes "ód
    // Süd". The euro sign further down stays, so the filter goes by the code page and not by plain
    // ASCII.
    startNewStation(editor, "Łódź Süd");
    EXPECT_EQ(editor.text("NEWNAME"), "ód Süd");
    EXPECT_EQ(stationName(editor.save()), "ód Süd");

    // The handler is registered before the click, because the copy window opens and is served
    // while the click is still being processed.
    windows.whenOpens("KPSTATIONCOPY", [](WindowDriver& ui) {
        ui.type("txtName", "Żuraw Łęg €");
        EXPECT_EQ(ui.text("txtName"), "uraw g €");
        ui.click("OK");
    });
    editor.click("COPY");
    EXPECT_THAT(Read_List_Station(), ElementsAre(DefaultStationName, "Nord", "uraw g €", "ód Süd"));
}

TEST_F(StationLifeCycle, NewAgainGoesBackToTheChosenStationAndDeleteToNone) {
    Editor editor(numbered("Nord", 12));
    startNewStation(editor, "Ost");
    // NEW works as a switch: pressed again, it drops the unsaved station and shows the one chosen
    // before, with its 12.
    editor.click("NEW");
    EXPECT_EQ(editor.text("txtNumber"), "0012");

    startNewStation(editor, "Ost");
    // DELETE on an unsaved station discards the entry without a question. Nothing is erased from
    // the store, so Nord is still listed, but no station is chosen afterwards.
    editor.click("DELETE");
    EXPECT_TRUE(editor.isShown("STATION"));
    EXPECT_EQ(editor.text("STATION"), "");
    EXPECT_THAT(Read_List_Station(), ElementsAre(DefaultStationName, "Nord"));
}

TEST_F(StationLifeCycle, ANewStationWhoseWriteFailedCanBeSavedAgain) {
    Editor editor(loopbackStation());
    startNewStation(editor, "Ost");
    {
        // Writes to the station file are refused until this block ends. The failed save must leave
        // the window in its new-station state, with the name field shown, so that the next save
        // still creates Ost.
        const RefusedWrites refused(DataFile::Station);
        editor.click("SAVE");
    }
    EXPECT_THAT(user.takeMessages(), Contains(Msg_Data_Save_Error.text()));
    EXPECT_TRUE(editor.isShown("NEWNAME"));
    EXPECT_EQ(stationName(editor.save()), "Ost");
}

/// Another PC stores the station between the editor's read and its save.
TEST_F(StationLifeCycle, ASaveOverAStationChangedOrDeletedElsewhereAsksFirst) {
    Editor editor(numbered("Mast", 7));
    Station_Record theirs = Read_Record_Station("Mast").value();
    theirs.NTP_Server = "time.example";
    // This write goes past the open editor, which still holds the record without the time server.
    // The difference between the two is what the save has to notice.
    store(theirs);

    editor.type("txtNumber", "111");
    // With No, nothing is written and the editor takes over the stored record: the typed 111 is
    // lost and 0007 is back.
    user.willAnswer(Answer::No);
    editor.click("SAVE");
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("'Mast' wurde inzwischen")));
    EXPECT_EQ(storedNumber("Mast"), 7);
    EXPECT_EQ(editor.text("txtNumber"), "0007");

    editor.type("txtNumber", "111"); // now over what it took
    // The editor now works on the other PC's version, so no question comes, and the save combines
    // the new number with the time server set elsewhere.
    const Station_Record merged = editor.save();
    EXPECT_EQ(merged.Station_Number, 111);
    EXPECT_EQ(merged.NTP_Server.text().trimmed(), "time.example");
    EXPECT_THAT(user.takeMessages(), IsEmpty());

    // This time the record is gone altogether. The question speaks of a deletion, and Yes stores
    // the station again with the number 112.
    ASSERT_EQ(Erase_Record_Station("Mast"), StoreResult::Done);
    editor.type("txtNumber", "112");
    user.willAnswer(Answer::Yes);
    EXPECT_EQ(editor.save().Station_Number, 112);
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("gelöscht")));
}

TEST_F(StationLifeCycle, ADeleteOfAStationChangedElsewhereAsksAsASaveDoes) {
    Editor editor(numbered("Mast", 7));
    Station_Record theirs = Read_Record_Station("Mast").value();
    theirs.NTP_Server = "time.example";
    store(theirs);

    // The answers are used in this order: Yes to the deletion itself, No to the question about the
    // change made elsewhere. The refusal keeps the record, and the editor takes over its new
    // state, so the next DELETE asks just once.
    user.willAnswer(Answer::Yes);
    user.willAnswer(Answer::No);
    editor.click("DELETE");
    const auto asked = HasText("wirklich löschen");
    EXPECT_THAT(user.takeMessages(), ElementsAre(asked, HasText("'Mast' wurde inzwischen")));
    EXPECT_EQ(Exist_Record_Station("Mast"), Existence::Exists);
    EXPECT_EQ(editor.text("STATION"), "Mast");

    user.willAnswer(Answer::Yes); // now over what it took
    editor.click("DELETE");
    EXPECT_THAT(user.takeMessages(), ElementsAre(asked));
    EXPECT_EQ(Exist_Record_Station("Mast"), Existence::Missing);
}

TEST_F(StationLifeCycle, DeleteAsksAndLeavesNoStationChosen) {
    Editor editor(numbered("Nord", 12));
    editor.save();
    // Two deletes must leave Nord chosen: one that the user declines, and one that is confirmed
    // but whose write fails.
    user.willAnswer(Answer::No);
    editor.click("DELETE");
    {
        const RefusedWrites refused(DataFile::Station);
        user.willAnswer(Answer::Yes);
        editor.click("DELETE");
    }
    EXPECT_EQ(editor.text("STATION"), "Nord");

    user.willAnswer(Answer::Yes);
    editor.click("DELETE");
    EXPECT_EQ(Exist_Record_Station("Nord"), Existence::Missing);
    // Joining the two texts checks both at once: an empty chooser followed by the default number
    // gives "0001".
    EXPECT_EQ(editor.text("STATION") + editor.text("txtNumber"), "0001");
    EXPECT_EQ(rememberedStation(), "");
}

TEST_F(StationLifeCycle, ClosingWithChangesAsks) {
    // Cancel keeps the window open with 12 stored, No closes it with 12 stored, and Yes closes it
    // after storing 13. Opening the Editor stores Nord with 12 anew, so no pass depends on the one
    // before.
    for (const auto& [answer, staysOpen, number] :
         {std::tuple{Answer::Cancel, true, 12}, {Answer::No, false, 12}, {Answer::Yes, false, 13}}) {
        Editor editor(numbered("Nord", 12));
        editor.save();
        editor.type("txtNumber", "13");
        user.willAnswer(answer);
        editor.closeFrame();
        EXPECT_EQ(editor.isOpen(), staysOpen);
        EXPECT_EQ(storedNumber("Nord"), number);
    }
}

/// The pages fill in what a stored record may lack (a type marker, an address of zero bytes, a time out of range), so
/// a station that no window has saved reads back otherwise than it was read. That alone is no change.
TEST_F(StationLifeCycle, AStationThatNobodyChangedClosesWithoutAQuestion) {
    // An empty optional in stored means that no record is added beforehand, and an empty chosen
    // means that the window is closed without a station being picked.
    const struct {
        const char* what;
        std::optional<Station_Record> stored;
        QString chosen;
    } cases[]{
        {"the default station of a fresh folder", std::nullopt, ""},
        {"the default station chosen from the list", std::nullopt, DefaultStationName},
        {"a station that another program stored, chosen from the list", sim::sampleStation(), "Demo Station"},
    };
    const std::pair<const char*, std::function<void(const Editor&)>> closings[]{
        {"door", [](const Editor& editor) { editor.click("EXIT"); }},
        {"frame, as by Alt+F4", [](const Editor& editor) { editor.closeFrame(); }}};
    for (const auto& [closing, close] : closings) {
        for (const auto& [what, stored, chosen] : cases) {
            SCOPED_TRACE(testing::Message() << what << ", closed by the " << closing);
            // Clearing the remembered name keeps one pass from opening with the station that the
            // last one chose.
            WorkspaceRecord.Current_Station = "";
            if (stored)
                store(*stored);
            Editor editor(std::nullopt);
            if (!chosen.isEmpty())
                editor.choose("STATION", chosen);
            // The tabs are visited because that is where pages could write filled-in values back
            // into the record.
            editor.visitAllTabs();
            const std::optional<Station_Record> before = Read_Record_Station(chosen);
            close(editor);
            EXPECT_FALSE(editor.isOpen());
            EXPECT_THAT(user.takeMessages(), IsEmpty());
            const std::optional<Station_Record> after = Read_Record_Station(chosen);
            // With nothing chosen there is no record before or after, and that counts as
            // unchanged. The test on before keeps the comparison from reaching into an empty
            // optional.
            EXPECT_TRUE(before.has_value() == after.has_value() && (!before || recordsEqual(*before, *after)));
        }
    }
}

/// An older file or an import can fill every byte of a zero-ended text, which leaves its field no room for the zero
/// byte. Such a text is no change while the user leaves it alone, and a save for another edit keeps all its bytes.
TEST_F(StationLifeCycle, AStoredTextThatFillsItsFieldIsNoChangeAndASaveKeepsIt) {
    // fill puts 40 bytes into the field, and bytes reads them back as stored, so a text cut by a
    // single byte would show up as a difference.
    const struct {
        const char* what;
        void (*fill)(Station_Record&);
        QByteArray (*bytes)(const Station_Record&);
    } fields[]{
        {"relay hub identifier", [](Station_Record& s) { s.Hub_ID.assign(QByteArray(40, 'x')); },
         [](const Station_Record& s) { return s.Hub_ID.view().toByteArray(); }},
        {"modem's relay identifier", [](Station_Record& s) { s.GPRS_Block.GPRS_Hub_ID.assign(QByteArray(40, 'y')); },
         [](const Station_Record& s) { return s.GPRS_Block.GPRS_Hub_ID.view().toByteArray(); }},
    };
    for (const auto& [what, fill, bytes] : fields) {
        SCOPED_TRACE(what);
        Station_Record station = numbered("Nord", 12);
        fill(station);
        {
            Editor editor(station);
            editor.visitAllTabs();
            editor.closeFrame();
            EXPECT_FALSE(editor.isOpen());
            EXPECT_THAT(user.takeMessages(), IsEmpty());
        }
        // Opens on the remembered station, Nord, without storing it again. The edit concerns the
        // number alone, so the full text has to pass through the save untouched.
        Editor editor(std::nullopt);
        editor.type("txtNumber", "13");
        user.willAnswer(Answer::Yes);
        editor.closeFrame();
        EXPECT_FALSE(editor.isOpen());
        EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("Datensatz speichern")));
        const Station_Record saved = Read_Record_Station("Nord").value();
        EXPECT_EQ(saved.Station_Number, 13);
        EXPECT_EQ(bytes(saved), bytes(station));
    }
}

TEST_F(StationLifeCycle, APendingLinkAddressSurvivesALookAndEndsWithTheNextSave) {
    // The lambda closes its editor before the next one opens. Saving 13 over 12 leaves
    // Link_Address at 12, the number the station had before.
    const Station_Record renumbered = [] {
        Editor editor(numbered("Nord", 12));
        editor.type("txtNumber", "13");
        return editor.save();
    }();
    ASSERT_EQ(renumbered.Link_Address, 12);
    {
        Editor editor(renumbered);
        editor.visitAllTabs();
        editor.click("EXIT");
        EXPECT_FALSE(editor.isOpen());
    }
    EXPECT_THAT(user.takeMessages(), IsEmpty());
    EXPECT_TRUE(recordsEqual(Read_Record_Station("Nord").value(), renumbered));

    // A look at the tabs followed by EXIT left the address at 12. A real save from a newly opened
    // editor clears it to noLinkAddress, even though nothing was typed.
    Editor editor(renumbered);
    EXPECT_EQ(editor.save().Link_Address, noLinkAddress);
}

TEST_F(StationLifeCycle, ForcingTheNewNumberIsAnEditOfItsOwn) {
    Editor editor(numbered("Nord", 12));
    editor.type("txtNumber", "13");
    editor.focus("txtHost");
    editor.save();
    user.willAnswer(Answer::Ok);
    // The number is already saved, so the button changes nothing but Link_Address, from 12 to 13.
    // EXIT must treat that as an edit and ask; without the question, the Yes would not store it.
    editor.click("cmdEnter");
    user.willAnswer(Answer::Yes);
    editor.click("EXIT");
    EXPECT_EQ(Read_Record_Station("Nord")->Link_Address, 13);
}

TEST_F(StationLifeCycle, TheWindowStaysOpenWhenTheSaveOnClosingComesToNothing) {
    Editor editor(loopbackStation());
    // Returns whether the window is still open after the user agreed to save on closing. The tests
    // on it are assertions, because the later steps mean nothing once the window has closed.
    const auto closeAndSave = [&] {
        user.willAnswer(Answer::Yes);
        editor.click("EXIT");
        return editor.isOpen();
    };
    editor.type("txtNumber", "13");
    {
        const RefusedWrites refused(DataFile::Station);
        ASSERT_TRUE(closeAndSave()) << "write error";
    }
    // From here each step removes one obstacle and meets the next: no interface, no name, then a
    // name already in use. Once the name is free, the save succeeds and the window closes.
    editor.click("NEW");
    editor.type("txtNumber", "14");
    ASSERT_TRUE(closeAndSave()) << "no interface";
    editor.choose("cboPort", 0);
    ASSERT_TRUE(closeAndSave()) << "no name";
    editor.type("NEWNAME", "Nord");
    ASSERT_TRUE(closeAndSave()) << "existing name";
    editor.type("NEWNAME", "Ost");
    EXPECT_FALSE(closeAndSave());
    EXPECT_EQ(rememberedStation(), "Ost");
}

TEST_F(StationLifeCycle, TheLockKeepsWhatWasTypedAndIsStoredByTheNextSave) {
    Editor editor(loopbackStation());
    editor.type("txtHost", "127.0.0.9");
    user.willAnswer(Answer::Cancel);
    editor.click("UNLOCKED");
    EXPECT_TRUE(editor.isEnabled("txtHost"));

    user.willAnswer(Answer::Yes);
    // Locking disables the fields at once, but the stored record stays writeable until the save.
    // That save still has to go through and must include the address typed before the lock.
    editor.click("UNLOCKED");
    EXPECT_FALSE(editor.isEnabled("txtHost"));
    EXPECT_EQ(Writeable_Check_Station("Nord"), Protection::Writeable);
    EXPECT_EQ(editor.save().Host.text(), "127.0.0.9");
    EXPECT_EQ(Writeable_Check_Station("Nord"), Protection::Protected);

    user.willAnswer(Answer::Yes);
    editor.click("LOCKED");
    EXPECT_TRUE(editor.isEnabled("txtHost"));
    EXPECT_EQ(editor.save().Write_Protected, 0);
}

TEST_F(StationLifeCycle, WhileBusyNothingElseStartsAndExitOnlyAborts) {
    store(numbered("Süd", 7));
    Editor editor(numbered("Nord", 12));
    int attempts = 0;
    // The flag is cleared first, so finding it set proves that EXIT asked for an abort in this
    // round. The chooser and the other buttons must leave Nord with 0012 in place.
    const auto tryEverything = [&] {
        Abbruch_Flag = false;
        editor.choose("STATION", "Süd");
        for (const char* name : {"UNLOCKED", "NEW", "DELETE", "COPY", "CLOCK", "EXIT"})
            editor.click(name);
        EXPECT_TRUE(Abbruch_Flag && editor.isOpen());
        EXPECT_EQ(editor.text("STATION") + editor.text("txtNumber"), "Nord0012");
        ++attempts;
    };

    Komm_Busy_Flag = true;
    tryEverything();
    Komm_Busy_Flag = false;

    Timer duringTheSave;
    // Fires 100 ms into the save, while lblSave is still shown, so the clicks arrive in the middle
    // of the write.
    duringTheSave.once(100ms, [&] {
        EXPECT_TRUE(editor.isShown("lblSave"));
        tryEverything();
    });
    editor.save();
    // Two attempts prove that the timer really fired during the save. Otherwise its expectations
    // would have been skipped without a trace.
    EXPECT_EQ(attempts, 2);
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

} // namespace
} // namespace keldra::test

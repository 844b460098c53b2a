/*
 * Makes database writes fail while a station is fetched or saved, and checks that the editor goes
 * on treating its contents as unsaved. The evidence is twofold: the stored records must be
 * unchanged, and closing must still ask. RefusedWrites works for as long as it lives, so each test
 * puts it in an inner block and can save normally afterwards.
 */
#include "shell/messages.h"
#include "shell/program.h"
#include "station/editor_test.h"
#include "support/logger_test.h"

namespace keldra::test {
namespace {

using testing::ElementsAre;

/// Saves that the database refuses, and changes that only a save would keep.
class FailedSaves : public LoggerTest {
protected:
    FailedSaves() {
        Login_OK = true;
        station.Retries = 0;
        installStation();
    }

    /// Closing must ask, so the answer Cancel keeps the window; anything else fails the test.
    void expectClosingToAsk(const Editor& editor) {
        // The answer has to be waiting before the click, since the question comes up while EXIT is
        // being handled.
        user.willAnswer(Answer::Cancel);
        editor.click("EXIT");
        EXPECT_THAT(user.takeMessages(), ElementsAre(Ask_Save.text()));
        EXPECT_TRUE(editor.isOpen());
    }
};

TEST_F(FailedSaves, AFetchedStationThatCouldNotBeStoredIsNotTakenForStoredNorPutInPlaceOfAnother) {
    // A logger can report a name that the database already has or one that is new to it; the two
    // cases differ in where a later save can go.
    const struct {
        QString loggerName;
        bool known;
    } cases[]{{"Demo Station", true}, {"Gipfel", false}};
    for (const auto& [loggerName, known] : cases) {
        SCOPED_TRACE(loggerName.toStdString());
        logger.changeStation([&](sim::StationView& view) { view.name = loggerName; });
        Editor editor(station);
        {
            const RefusedWrites refused(DataFile::Station);
            // Fetching into a station that exists asks first; a new name brings no such question,
            // so no answer is prepared.
            if (known)
                user.willAnswer(Answer::Yes);
            editor.click("GET");
        }
        EXPECT_EQ(user.takeMessages().last(), Msg_Data_Save_Error.text());
        EXPECT_EQ(Exist_Record_Station(loggerName), known ? Existence::Exists : Existence::Missing);
        EXPECT_TRUE(recordsEqual(storedStation(), station));
        // Entry 0 would be the default station, and the next save would go over it.
        EXPECT_EQ(editor.text("STATION"), known ? loggerName : "");
        EXPECT_EQ(enabledButtons(editor), "CLOCK IDENTITY GET SEND MEDIUM DELETE NEW COPY SAVE EXIT");

        expectClosingToAsk(editor);
        // Read before the next save, to prove that saving without a chosen station leaves the
        // default station alone.
        const Station_Record defaults = Read_Record_Station(DefaultStationName).value();
        editor.choose("cboPort", 0);
        editor.click("SAVE");
        EXPECT_TRUE(recordsEqual(Read_Record_Station(DefaultStationName).value(), defaults));
        // A later save keeps what was fetched; without a chosen station there is nowhere to put it.
        EXPECT_EQ(Read_Record_Station(loggerName).has_value(), known);
        // The fetch renewed Read_Date, so a changed date shows that the later save reached the
        // stored station.
        EXPECT_EQ(storedStation().Read_Date != station.Read_Date, known);
        EXPECT_THAT(user.takeMessages(), testing::IsEmpty());
        // For the new name the save had nowhere to go, so closing asks once more. For the known
        // one everything is stored and no answer is needed.
        if (!known)
            user.willAnswer(Answer::No);
        editor.click("EXIT");
        EXPECT_FALSE(editor.isOpen());
        user.takeMessages();
    }
}

TEST_F(FailedSaves, ASavedStationWhoseNextWriteFailedStillAsksOnClosing) {
    Editor editor(station);
    // The earlier success must not count for the later failure: 1 stays stored, 42 is lost unless
    // closing asks.
    editor.save();
    editor.type("txtNumber", "42");
    {
        const RefusedWrites refused(DataFile::Station);
        editor.click("SAVE");
    }
    EXPECT_EQ(user.takeMessages().last(), Msg_Data_Save_Error.text());
    EXPECT_EQ(storedStation().Station_Number, 1);
    expectClosingToAsk(editor);
    EXPECT_EQ(editor.save().Station_Number, 42);
}

TEST_F(FailedSaves, ALockSetOrTakenAwayIsAChangeThatClosingAsksAbout) {
    for (const bool protectedBefore : {false, true}) {
        SCOPED_TRACE(protectedBefore ? "unlocking" : "locking");
        station.Write_Protected = protectedBefore;
        Editor editor(station);
        // Takes over the record as saved, so the lock is the one difference between editor and
        // database from here on.
        station = editor.save();
        user.willAnswer(Answer::Yes);
        // The button shown names the present state, so a click on LOCKED unlocks. The Yes above
        // confirms the switch.
        editor.click(protectedBefore ? "LOCKED" : "UNLOCKED");
        user.takeMessages();
        expectClosingToAsk(editor);

        user.willAnswer(Answer::No);
        editor.click("EXIT");
        EXPECT_FALSE(editor.isOpen());
        // Answering No drops the switch, and the stored mark is still the one from before.
        EXPECT_EQ(storedStation().Write_Protected, protectedBefore);
        user.takeMessages();
    }
}

} // namespace
} // namespace keldra::test

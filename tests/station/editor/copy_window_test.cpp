/*
 * Drives the window behind the COPY button from an open editor and then compares the stored
 * records. Each handler is registered before the click, because the click opens the window and the
 * handler then plays the user. Source and copies lie in the same database, which the tests read
 * directly to see what was written.
 */
#include "station/editor_test.h"

#include "shell/messages.h"

namespace keldra::test {
namespace {

using StationCopy = EditorTest;
using testing::Contains;
using testing::ElementsAre;

TEST_F(StationCopy, TheCopyIsUnprotectedRenumberedAndShown) {
    Station_Record source = loopbackStation("A name of just 28 characters");
    source.Station_Number = 12;
    source = Editor(source).save();
    // Set after the save, so the editor gets a source with both marks, which the copy must lose.
    source.Factory_Definition = source.Write_Protected = 1;
    Editor editor(source);

    windows.whenOpens("KPSTATIONCOPY", [](WindowDriver& ui) {
        ui.inspect();
        // "Kopie " and the 28 characters make 34, so the suggested name loses its last two to fit
        // into 32.
        EXPECT_EQ(ui.text("txtName"), "Kopie A name of just 28 characte");
        EXPECT_EQ(ui.text("txtNumber"), "12");
        // A blank name is not accepted: the window is still open for the steps that follow.
        ui.type("txtName", " ");
        ui.click("OK");
        ui.choose("lstStations", DefaultStationName);
        ui.doubleClick("lstStations");
        // The field keeps digits alone, so "-7e" becomes 7.
        ui.type("txtNumber", "-7e");
        ui.click("OK");
    });
    editor.click("COPY");

    const QString name = "> " + DefaultStationName;
    Station_Record expected = Read_Record_Station(stationName(source)).value();
    expected.Name = name;
    expected.Station_Number = 7;
    expected.Factory_Definition = expected.Write_Protected = 0;
    // Both texts are made anew from the copy's number, padded to four digits: 7 gives 0007.
    expected.GPRS_Block.GPRS_Login_Text = "0007";
    expected.GPRS_Block.GPRS_KeepAlive = ">>0007<<";
    EXPECT_TRUE(recordsEqual(Read_Record_Station(name).value(), expected));
    EXPECT_EQ(editor.text("STATION"), name);
    EXPECT_TRUE(editor.isEnabled("txtNumber"));
}

TEST_F(StationCopy, OverwritesOnlyOnRequestAndNeverAProtectedStation) {
    Station_Record guarded = loopbackStation("Guarded");
    guarded.Write_Protected = 1;
    store(guarded);
    store(loopbackStation("Süd"));
    Editor editor(loopbackStation());
    editor.type("txtNumber", "12");

    windows.whenOpens("KPSTATIONCOPY", [&](WindowDriver& ui) {
        // Returns the number stored under that name after OK: 1 means the old station is still
        // there, 12 that the copy replaced it.
        const auto copyTo = [&](const QString& name, Answer overwrite) {
            ui.type("txtName", name);
            user.willAnswer(overwrite);
            ui.click("OK");
            return Read_Record_Station(name)->Station_Number.value();
        };
        EXPECT_EQ(copyTo("Guarded", Answer::Yes), 1);
        EXPECT_THAT(user.takeMessages(), Contains(HasText("schreibgeschützt")));
        EXPECT_EQ(copyTo("Süd", Answer::No), 1);
        EXPECT_EQ(copyTo("Süd", Answer::Yes), 12);
    });
    editor.click("COPY");
    EXPECT_EQ(Read_Record_Station("Nord")->Station_Number, 12) << "the source is saved first";
}

TEST_F(StationCopy, TheSourceStaysAfterACancelOrAFailedWrite) {
    folder.useEnglish();
    Editor editor(loopbackStation());
    windows.whenOpens("KPSTATIONCOPY", [](WindowDriver& ui) {
        ui.inspect();
        ui.click("CANCEL");
    });
    editor.click("COPY");
    windows.whenOpens("KPSTATIONCOPY", [](WindowDriver& ui) {
        // Lives as long as this handler, so the refusal covers the write that OK causes.
        const RefusedWrites refused(DataFile::Station);
        ui.click("OK");
    });
    editor.click("COPY");

    EXPECT_THAT(user.takeMessages(), Contains(Msg_Data_Save_Error.text()));
    EXPECT_EQ(editor.text("STATION"), "Nord");
    EXPECT_THAT(Read_List_Station(), ElementsAre(DefaultStationName, "Nord"));
}

} // namespace
} // namespace keldra::test

#include "station/editor_test.h"

#include "shell/program.h"

namespace keldra::test {
namespace {

using StationEditor = EditorTest;

TEST_F(StationEditor, IsTidyInBothLanguages) {
    ExtendedMode = true;
    Editor(loopbackStation()).inspect();
    folder.useEnglish();
    Editor(loopbackStation()).inspect();
}

TEST_F(StationEditor, ASavedStationReadsBackUnchangedAndClosesWithoutAQuestion) {
    const Station_Record saved = Editor(loopbackStation()).save();
    EXPECT_EQ(saved.Type_Marker.view().toByteArray(), "*KELDRA*");

    Editor editor(saved);
    editor.visitAllTabs();
    EXPECT_TRUE(recordsEqual(editor.readBack(), saved));
    editor.closeFrame();
    EXPECT_FALSE(editor.isOpen());
}

} // namespace
} // namespace keldra::test

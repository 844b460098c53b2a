/*
 * Drives the PDF viewer's window as a user would and checks what its page and zoom fields then
 * show. A test writes its files into the test folder and registers a script under "VIEWPDF" before
 * it calls VIEWPDF_SHOW, because the script runs while that call has the window open. File choices
 * are queued before the click that asks for them.
 */
#include "utilities/document_viewer.h"

#include "support/program_test.h"
#include "support/sample_pdf.h"
#include "support/window_driver.h"

namespace keldra::test {
namespace {

using testing::ElementsAre;
using DocumentViewer = ProgramTest;

TEST_F(DocumentViewer, TurnsPagesAndZoomsWithinTheirLimits) {
    writeSamplePdf(folder.path("sheet.pdf"), 3);
    windows.whenOpens("VIEWPDF", [](WindowDriver& ui) {
        EXPECT_EQ(ui.text("PAGE"), "1 / 3");
        EXPECT_FALSE(ui.isEnabled("PREVIOUS"));
        ui.inspect();
        ui.click("NEXT");
        ui.click("NEXT");
        EXPECT_EQ(ui.text("PAGE"), "3 / 3");
        EXPECT_FALSE(ui.isEnabled("NEXT"));
        ui.click("PREVIOUS");

        // Each inner loop ends only when the button is disabled, so the text checked is that of
        // the last zoom step. The page check shows that zooming leaves the viewer on page 2.
        for (const auto& [button, limit] : {std::pair("ZOOMIN", "400 %"), std::pair("ZOOMOUT", "50 %")}) {
            while (ui.isEnabled(button))
                ui.click(button);
            EXPECT_EQ(ui.text("ZOOM"), limit);
            EXPECT_EQ(ui.text("PAGE"), "2 / 3");
        }
        ui.inspect("-small");
        ui.click("EXIT");
    });
    VIEWPDF_SHOW(nullptr, folder.path("sheet.pdf"));
    EXPECT_THAT(user.takeMessages(), testing::IsEmpty());
}

TEST_F(DocumentViewer, StartsEmptyAndOpensWhatTheUserChooses) {
    folder.useEnglish();
    writeSamplePdf(folder.path("long.pdf"), 4);
    writeSamplePdf(folder.path("short.pdf"), 2);
    windows.whenOpens("VIEWPDF", [&](WindowDriver& ui) {
        EXPECT_EQ(ui.text("PAGE"), "");
        EXPECT_FALSE(ui.isEnabled("NEXT") || ui.isEnabled("ZOOMIN"));
        ui.inspect();

        user.willChooseFile(folder.path("long.pdf"));
        ui.click("OPEN");
        ui.click("NEXT");
        ui.click("NEXT");
        // std::nullopt stands for a file dialogue left without a choice: the open document keeps
        // its place, page 3 of 4.
        user.willChooseFile(std::nullopt);
        ui.click("OPEN");
        EXPECT_EQ(ui.text("PAGE"), "3 / 4");

        user.willChooseFile(folder.path("short.pdf"));
        ui.click("OPEN");
        EXPECT_EQ(ui.text("PAGE"), "1 / 2");
        ui.closeFrame();
    });
    VIEWPDF_SHOW(nullptr);
}

TEST_F(DocumentViewer, ReportsMissingAndBrokenFilesAndStaysUsable) {
    folder.useEnglish();
    writeSamplePdf(folder.path("good.pdf"));
    folder.write("empty.pdf", "");
    folder.write("text.pdf", "no document");
    folder.write("cut.pdf", folder.read("good.pdf").first(200));
    windows.whenOpens("VIEWPDF", [&](WindowDriver& ui) {
        // The message is already waiting when the script starts, since the missing file was given
        // to the call that opens the window.
        EXPECT_THAT(user.takeMessages(), ElementsAre("The document was not found:\n" + folder.path("none.pdf")));
        for (const char* broken : {"empty.pdf", "text.pdf", "cut.pdf"}) {
            // A good file fills the page field first, so that finding it empty afterwards is the
            // effect of the broken one.
            user.willChooseFile(folder.path("good.pdf"));
            ui.click("OPEN");
            EXPECT_EQ(ui.text("PAGE"), "1 / 1");

            user.willChooseFile(folder.path(broken));
            ui.click("OPEN");
            EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("cannot be read"))) << broken;
            EXPECT_EQ(ui.text("PAGE"), "");
        }
        ui.click("EXIT");
    });
    VIEWPDF_SHOW(nullptr, folder.path("none.pdf"));
}

} // namespace
} // namespace keldra::test

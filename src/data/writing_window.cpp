/*
 * Gives windows that write a data file their common lower part and the course of their job. A
 * subclass must call layOutBelow before anything else here runs, since it creates the controls
 * behind the pointers. The start button then leads through the source check and the question about
 * replacing to the subclass's writeFile, whose callback feeds the bar and the count.
 */
#include "data/writing_window.h"

#include "data/data_file.h"
#include "data/data_texts.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "shell/messages.h"

namespace keldra {
namespace {

constexpr int barSteps = 1000;

} // namespace

void WritingWindow::layOutBelow(std::vector<std::vector<Layout>> rows, std::vector<Control*> inputs) {
    path_ = &edit("TXTDATEI").readOnly().unselectedOnEntry().width(380);
    path_->setText(rememberedDataFile());
    Button& choose = iconButton("CMDDATEI", "open", 16).tooltip("TT_Data_Choose", "Messwertdatei auswählen");
    choose.onClicked([this] { chooseFile(); });
    rows.push_back({fixedLabel("LBLDATEI", dataText("File", "Datei:")), row({*path_, choose})});
    inputs.push_back(&choose);
    lockDuringJobs(inputs);

    bar_ = &progressBar("PROGRESS");
    bar_->setRange(0, barSteps);
    count_ = &fixedLabel("LBLCOUNT");
    showProgress(0, {});
    layOut(
        column({table(rows), gap(4), *bar_, *count_, gap(4), row({startButton([this] { runJob(); }), stopAndExit()})}));
}

void WritingWindow::chooseFile() {
    const std::optional<QString> path = UT_SAVEFILE_Dialog(this, dataFileRequest(path_->text()));
    if (!path)
        return;
    path_->setText(*path);
    // Set anew with each choice: for a file that does not exist yet it is false, so the question
    // still comes if the file appears before the start.
    replacingAllowed_ = FileExists(*path);
    rememberDataFile(*path);
}

bool WritingWindow::mayWriteFile() {
    // The exchange uses the dialog's consent up. A second start with the same file therefore asks
    // again.
    if (std::exchange(replacingAllowed_, false) || !FileExists(path_->text()))
        return true;
    const QString question = dataText("AskReplace", "Diese Datei existiert bereits:\n%1\n\nSoll sie ersetzt werden?");
    return showMessage(this, question.arg(path_->text()), {BoxIcon::Question, BoxButtons::YesNo}) == Answer::Yes;
}

void WritingWindow::runJob() {
    if (!checkSource() || !mayWriteFile())
        return;
    showProgress(0, {});
    const std::optional<DataResult> result = writePaced();
    if (!result)
        return;
    // After a failure the bar returns to empty, while the count still tells what the result
    // reports.
    showProgress(result->failed() ? 0 : 1, *result);
    showMessage(this, resultText(*result), {result->failed() ? BoxIcon::Warning : BoxIcon::Information});
}

std::optional<DataResult> WritingWindow::writePaced() {
    std::pair<double, DataResult> latest;
    // The pace may skip reports, so it reads the newest values from `latest`, which must be stored
    // before each offer. The last state may go unshown here; runJob shows the final result.
    ProgressPace pace([&] { showProgress(latest.first, latest.second); });
    return writeFile(path_->text(), [&](double share, const DataResult& soFar) {
        latest = {share, soFar};
        pace.offer();
        return mayGoOn(); // a job without waits of its own sees the window's events only here
    });
}

void WritingWindow::showProgress(double share, const DataResult& soFar) {
    // The share runs from 0 to 1: 0.256 gives position 256.
    bar_->setPosition(roundToInt32(share * barSteps));
    count_->setText(averagesText(soFar.count, soFar.firstTime, soFar.lastTime));
}

} // namespace keldra

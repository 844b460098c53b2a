#pragma once

#include "data/average_writer.h"
#include "shell/windows/job_window.h"

namespace keldra {

/// A window whose job writes a measured-data file.
class WritingWindow : public JobWindow {
protected:
    using JobWindow::JobWindow;

    /// Lays the window out: the rows that choose the source, with their inputs, and below them the file and the job.
    void layOutBelow(std::vector<std::vector<Layout>> rows, std::vector<Control*> inputs);

    /// Whether the job can start; if not, the user has been told why.
    virtual bool checkSource() = 0;
    /// Answers nothing when the source could not be reached and the user already knows.
    virtual std::optional<DataResult> writeFile(const QString& path, const DataProgress& progress) = 0;

private:
    void chooseFile();
    bool mayWriteFile();
    void runJob();
    /// Shows the job's progress some ten times a second, whatever the number of averages.
    std::optional<DataResult> writePaced();
    void showProgress(double share, const DataResult& soFar);

    Edit* path_ = nullptr;
    ProgressBar* bar_ = nullptr;
    Label* count_ = nullptr;
    /// The file dialog has just asked about replacing the file.
    bool replacingAllowed_ = false;
};

} // namespace keldra

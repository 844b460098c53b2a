#pragma once

#include "data/csv_table.h"
#include "shell/windows/job_window.h"

namespace keldra {

/// A window that shows a measured-data file: at first the one written last, then any that the user opens. Reading a
/// file that takes more than a moment shows its progress, and the stop button or leaving the window ends it.
class ReadingWindow : public JobWindow {
protected:
    ReadingWindow(Owner owner, const QString& name);

    /// The buttons that open another file and leave the window, the file's path and the progress of reading it.
    Layout fileRow() const;
    /// A file that cannot be shown gets a message, and leaves the window as it is.
    virtual void showTable(CsvTable table) = 0;

private:
    void chooseFile();
    void load(const QString& path);
    std::variant<CsvTable, CsvFault> readShowingProgress(const QString& path);

    Button& open_;
    Edit& path_;
    ProgressBar& bar_;
    Layout stopAndExit_;
};

} // namespace keldra

#pragma once

#include "data/csv_table.h"
#include "shell/windows/tool_window.h"

namespace keldra {

/// A window that shows a measured-data file: at first the one written last, then any that the user opens.
class ReadingWindow : public ToolWindow {
protected:
    ReadingWindow(Owner owner, const QString& name);

    /// The file's path, and the buttons that open another and leave the window.
    Layout fileRow() const { return row({open_, path_, exit_}); }
    /// A file that cannot be shown gets a message, and leaves the window as it is.
    virtual void showTable(CsvTable table) = 0;

private:
    void chooseFile();
    void load(const QString& path);

    Button& open_;
    Edit& path_;
    Button& exit_;
};

} // namespace keldra

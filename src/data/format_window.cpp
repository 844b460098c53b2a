/*
 * Edits the two format flags of the global workspace record. The choices start from the format in
 * force; accept() puts them into the record and writes it, and a failed write brings the old
 * record back.
 */
#include "data/format_window.h"

#include "data/csv_format.h"
#include "model/workspace_station.h"
#include "shell/messages.h"
#include "shell/windows/tool_window.h"
#include "shell/workspace.h"

namespace keldra {
namespace {

class CSVFORMAT final : public ToolWindow {
public:
    explicit CSVFORMAT(Owner owner) : ToolWindow(owner, "CSVFORMAT") {
        setCaption("Einstellungen CSV");

        numbers_.option("OPTFORMAT(0)", "Dezimalpunkt, Felder durch Komma getrennt   (12.5,80.1)").id(1001);
        numbers_.option("OPTFORMAT(1)", "Dezimalkomma, Felder durch Semikolon getrennt   (12,5;80,1)").id(1000);
        dates_.option("OPTDATUM(0)", "Tag.Monat.Jahr   (31.12.2024)").id(1003);
        dates_.option("OPTDATUM(1)", "Monat/Tag/Jahr   (12/31/2024)").id(1002);
        // The flag itself is the index: 0 is the decimal point, 1 the comma. accept() stores the
        // same index, so the options must stay in this order; the dates work alike.
        numbers_.select(workspaceCsvFormat().decimalComma);
        dates_.select(workspaceCsvFormat().monthFirst);

        layOut(column({frame("Frame1", "Zahlen").around(column({numbers_[0], numbers_[1]})),
                       frame("Frame2", "Datum").around(column({dates_[0], dates_[1]})), gap(4),
                       okAndCancel([this] { accept(); })}));
    }

private:
    void accept() {
        const Workspace before = WorkspaceRecord;
        WorkspaceRecord.CSV_Format_Flag = numbers_.index();
        WorkspaceRecord.CSV_Date_Flag = dates_.index();
        if (GetSetArbeitsplatz_Write())
            return close();
        // The write takes no argument, so the new flags had to be in the record before it. Undone
        // here, they do not stay in force unsaved, and the window remains open for another try.
        WorkspaceRecord = before;
        Msg_Data_Save_Error(this);
    }

    RadioGroup& numbers_ = radioGroup();
    RadioGroup& dates_ = radioGroup();
};

} // namespace

void CSVFORMAT_SHOW(Owner owner) {
    CSVFORMAT(owner).showModal();
}

} // namespace keldra

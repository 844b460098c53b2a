/*
 * Offers the removable drives in a modal list and hands back the text of the entry confirmed with
 * OK.
 */
#include "data/drive_choice.h"

#include "shell/drives.h"
#include "shell/messages.h"
#include "shell/windows/tool_window.h"

namespace keldra {
namespace {

class KPUSBLW final : public ToolWindow {
public:
    explicit KPUSBLW(Owner owner) : ToolWindow(owner, "KPUSBLW") {
        setCaption("Laufwerk auswählen");
        setPlacement(Placement::Centered);

        drives_.items(Get_Removable_Drives()).select(0);
        layOut(column({label("Label1", "Wechsellaufwerk:"), drives_, gap(4), okAndCancel([this] { accept(); })}));
    }

    QString Chosen_Drive;

private:
    void accept() {
        // Chosen_Drive is assigned only here, so leaving the window any other way answers "". An
        // empty text is kept too: the message appears and the window closes all the same.
        Chosen_Drive = drives_.text();
        if (Chosen_Drive.isEmpty())
            Msg_No_Removeable_Drive(this);
        close();
    }

    List& drives_ = list("CBLAUFWERK").width(340);
};

} // namespace

QString KPUSBLW_SHOW(Owner owner) {
    KPUSBLW window(owner);
    window.showModal();
    return window.Chosen_Drive;
}

} // namespace keldra

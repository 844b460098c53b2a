#include "data/drive_choice.h"

#include "shell/drives.h"
#include "shell/messages.h"
#include "shell/windows/window.h"

namespace keldra {
namespace {

class KPUSBLW final : public Window {
public:
    explicit KPUSBLW(Owner owner) : Window(owner, "KPUSBLW") {
        setCaption("Laufwerk auswählen");
        setPlacement(Placement::Centered);
        closeOnEscape();

        drives_.items(Get_Removable_Drives()).select(0);
        Button& ok = button("CMDOK", "OK").icon("accept", 20).width(104).byDefault().onClicked([this] { accept(); });
        Button& cancel = button("CMDABBRUCH", "Abbrechen").icon("cancel", 20).width(104).onClicked([this] { close(); });
        layOut(column({label("Label1", "Wechsellaufwerk:"), drives_, gap(6), row({stretch(), ok, cancel})}));
    }

    QString Chosen_Drive;

private:
    void accept() {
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

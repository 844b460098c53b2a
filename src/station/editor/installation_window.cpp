#include "station/editor/installation_window.h"

#include "model/keepers.h"
#include "platform/forms/bindings.h"
#include "shell/windows/window.h"

namespace keldra {
namespace {

class KPANLAGEINFO final : public Window, Bindings<KdBlock> {
public:
    explicit KPANLAGEINFO(Owner owner) : Window(owner, "KPANLAGEINFO") {
        setCaption("Anlageninformation");
        setPlacement(Placement::Centered);

        const Layout fields = table({
            {label("Label1", "Auftrag:"), line("txtOrder", &KdBlock::KD_Order).width(80)},
            {label("Label2", "Kunde:"), line("txtCustomer", &KdBlock::KD_Customer)},
            {{}, note("txtCustomerText", &KdBlock::KD_Customer_Text)},
            {label("Label3", "Schaltplan:"), line("txtDiagram", &KdBlock::KD_Diagram)},
            {{}, note("txtDiagramText", &KdBlock::KD_Diagram_Text)},
        });
        auto& cancel = iconButton("CANCEL", "cancel").tooltip("TT_Cancel", "Abbrechen").width(70).height(40);
        auto& accept = iconButton("OK", "accept").tooltip("TT_OK", "Ausführen").width(70).height(40);
        cancel.onClicked([this] { close(); });
        accept.onClicked([this] { store(); });
        layOut(column({fields, row({stretch(), cancel, accept})}));

        showRecord(Record_Buffer_Station.fetch().KD_Block);
    }

private:
    static constexpr int fieldWidth = 340;

    template <std::size_t N>
    Edit& line(const QString& name, ZeroText<N> KdBlock::*field) {
        return bind(edit(name).maxTyped(N - 1).width(fieldWidth), field);
    }

    template <std::size_t N>
    TextBox& note(const QString& name, ZeroText<N> KdBlock::*field) {
        return bind(textBox(name).editable(N - 1).width(fieldWidth).height(90), field);
    }

    void store() {
        Record_Buffer_Station.change([this](Station_Record& station) {
            readRecord(station.KD_Block);
            station.KD_Block.KD_Reserved = 0;
        });
        close();
    }
};

} // namespace

void KPANLAGEINFO_SHOW(Owner owner) {
    KPANLAGEINFO(owner).showModal();
}

} // namespace keldra

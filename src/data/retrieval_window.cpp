#include "data/retrieval_window.h"

#include "data/retrieval.h"
#include "data/writing_window.h"
#include "shell/dates.h"
#include "shell/messages.h"
#include "station_choice/station_chooser.h"

#include <cmath>

namespace keldra {
namespace {

class KPMITTELWERT final : public WritingWindow {
public:
    explicit KPMITTELWERT(Owner owner) : WritingWindow(owner, "KPMITTELWERT") {
        setCaption("Messwerte abrufen und speichern");
        from_.setValue(std::floor(UT_NOW()));
        to_.setValue(UT_NOW());
        layOutBelow({{label("Label1", "Station:"), stations.list()},
                     {label("Label2", "Von:"), from_},
                     {label("Label3", "Bis:"), to_}},
                    {&stations.list(), &from_, &to_});
    }

    StationChooser stations{this, list("CBSTATION").width(380)};

private:
    bool checkSource() override {
        const bool inOrder = from_.value() <= to_.value();
        if (!inOrder)
            showMessage(this, text("msgText_5", "Der Zeitraum endet vor seinem Beginn."), {BoxIcon::Warning});
        return inOrder;
    }

    std::optional<DataResult> writeFile(const QString& path, const DataProgress& progress) override {
        std::optional<DataResult> result;
        withLogger([&](KPKommunikationsStruktur& link) {
            result = Do_MittelWert(link, {from_.value(), to_.value()}, path, progress);
        });
        return result;
    }

    DatePicker& from_ = datePicker("DTVON", Picks::DateAndTime).width(150);
    DatePicker& to_ = datePicker("DTBIS", Picks::DateAndTime).width(150);
};

} // namespace

void KPMITTELWERT_SHOW(Owner owner) {
    KPMITTELWERT window(owner);
    if (window.stations.load(owner))
        window.showModal();
}

} // namespace keldra

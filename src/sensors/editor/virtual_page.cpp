/*
 * Builds the page that picks the formula of a calculated sensor and reports the matching
 * processing through a callback.
 */
#include "sensors/editor/virtual_page.h"

#include "model/vocabulary.h"
#include "sensors/editor/sensor_rules.h"

namespace keldra {
namespace {

class TCSVIRTUAL final : public InputPage {
public:
    TCSVIRTUAL(Form& host, std::function<void(int)> selectProcessing) : InputPage(host, "TCSVIRTUAL") {
        auto& formula = list("CBOFORMEL").items(C_Formel).at(171, 9, 416, 21);
        label("Label34", "Berechnungsformel:").named("LBLFORMEL").at(44, 9, 123, 21);
        bindLockable(formula, &Sensor_Record::Sensor_Formula_Code);
        formula.onChosen([&formula, selectProcessing = std::move(selectProcessing)] {
            // A formula without a statistic of its own gives no value, and the processing chosen
            // before stays. Otherwise the pair is one that processingFitsFormula accepts.
            if (const auto processing = processingOfFormula(formula.index()))
                selectProcessing(*processing);
        });
    }
};

} // namespace

std::unique_ptr<InputPage> TCSVIRTUAL_SHOW(Form& host, std::function<void(int)> selectProcessing) {
    return std::make_unique<TCSVIRTUAL>(host, std::move(selectProcessing));
}

} // namespace keldra

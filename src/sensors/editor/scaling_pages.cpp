/*
 * Builds the input pages for sensors measured as analogue, digital or status signals. A common
 * base page creates and binds the range list, the scaling list and the number fields for two
 * points of a line; the derived page adds a polynomial and switches between the two groups as the
 * scaling kind changes. The factory functions at the end choose the page class, its lists and its
 * number masks.
 */
#include "sensors/editor/scaling_pages.h"

#include "model/codes.h"
#include "model/vocabulary.h"

namespace keldra {
namespace {

struct Limit {
    const char* name;
    const char* key;
    const char* german;
    Double Sensor_Record::*field;
};

// The row number also selects the mask and the place on the page: even rows stand left and odd
// rows right, so each minimum is followed by its maximum.
constexpr std::array<Limit, 4> limits{{
    {"TXTSIGNALMIN", "Label11", "Signal Minimum:", &Sensor_Record::Sensor_Signal_Min},
    {"TXTSIGNALMAX", "Label12", "Signal Maximum:", &Sensor_Record::Sensor_Signal_Max},
    {"TXTWERTMIN", "Label13", "Wert Minimum:", &Sensor_Record::Sensor_Value_Min},
    {"TXTWERTMAX", "Label14", "Wert Maximum:", &Sensor_Record::Sensor_Value_Max},
}};
using LimitMasks = std::array<NumberMask, limits.size()>;

constexpr std::array<const char*, coefficientCount> coefficientKeys{"Label24", "Label26", "Label27",
                                                                    "Label28", "Label29", "Label30"};
constexpr NumberMask calibrationMask{8, 6};

/// Measuring range, scaling kind and the two points of a straight line.
class LinearPage : public InputPage {
public:
    LinearPage(Form& host, const QString& name, const QStringList& ranges, const QStringList& scalings,
               const LimitMasks& masks);

protected:
    using Group = std::vector<Control*>;

    /// Like fields stand in two columns, from `top` down.
    static void placeInGroup(Group& group, Label& caption, NumberField& field, int index, int top);

    List& range_;
    List& scaling_;
    Group linear_;
};

/// The analogue and the digital page: the scaling kind decides between a straight line, a polynomial and neither.
class ScalingPage final : public LinearPage {
public:
    ScalingPage(Form& host, const QString& name, const QStringList& ranges, const QStringList& scalings);

private:
    void showFieldsOfScaling();

    Group polynomial_;
};

LinearPage::LinearPage(Form& host, const QString& name, const QStringList& ranges, const QStringList& scalings,
                       const LimitMasks& masks)
    : InputPage(host, name), range_(list("CBOMESSBEREICH").items(ranges).at(148, 9, 212, 21)),
      scaling_(list("CBOSKALIERUNG").items(scalings).at(148, 38, 212, 21)) {
    label("Label8", "Messbereich").at(44, 9, 100, 21);
    bindLockable(range_, &Sensor_Record::Sensor_Range);
    label("Label10", "Skalierungsart:").at(44, 38, 100, 21);
    bindLockable(scaling_, &Sensor_Record::Sensor_Scaling);
    for (int index = 0; const Limit& limit : limits) {
        auto& field = bindLockable(numberField(limit.name, masks[index]), limit.field);
        placeInGroup(linear_, label(limit.key, limit.german), field, index++, 77);
    }
}

// With top 77, index 3 gives x = 44 + 224 = 268 and y = 77 + 24 = 101; the field starts 104
// further right, at 372.
void LinearPage::placeInGroup(Group& group, Label& caption, NumberField& field, int index, int top) {
    const int x = 44 + 224 * (index % 2);
    const int y = top + 24 * (index / 2);
    group.push_back(&caption.at(x, y, 100, 21));
    group.push_back(&field.at(x + 104, y, 110, 21));
}

ScalingPage::ScalingPage(Form& host, const QString& name, const QStringList& ranges, const QStringList& scalings)
    : LinearPage(host, name, ranges, scalings, {calibrationMask, calibrationMask, calibrationMask, calibrationMask}) {
    polynomial_ = {
        &label("Label21", "Polynom:").at(44, 136, 100, 21),
        &bindLockable(list("CBOPOLYNOM").items(C_Polynom).at(148, 136, 110, 21), &Sensor_Record::Sensor_Polynomial)};
    for (int index = 0; index < coefficientCount; ++index) {
        auto& field = numberField(indexed("TXTKOEFF", index), calibrationMask);
        // The coefficients share one record field, so the index is handed on to the binding to
        // pick the element.
        bindLockable(field, &Sensor_Record::Sensor_Coefficient, index);
        placeInGroup(polynomial_, label(coefficientKeys[index], QString("Koeffizient %1:").arg(index)), field, index,
                     166);
    }

    // The groups must match the scaling kind after a choice by the user, after a record is shown
    // and before either has happened, hence three triggers.
    scaling_.onChosen([this] { showFieldsOfScaling(); });
    onShow([this](const Sensor_Record&) { showFieldsOfScaling(); });
    showFieldsOfScaling();
}

void ScalingPage::showFieldsOfScaling() {
    // The list position is compared with the Scaling constants, so a list handed to this page must
    // keep its entries at those positions. With any other position, or no choice, both groups are
    // hidden.
    for (Control* control : linear_)
        control->setVisible(scaling_.index() == Scaling::Standard);
    for (Control* control : polynomial_)
        control->setVisible(scaling_.index() == Scaling::Polynomial);
}

} // namespace

std::unique_ptr<InputPage> TCSANALOG_SHOW(Form& host) {
    return std::make_unique<ScalingPage>(host, "TCSANALOG", C_SEN_Messbereich.analogue, C_Skalierung);
}

std::unique_ptr<InputPage> TCSDIGITAL_SHOW(Form& host) {
    return std::make_unique<ScalingPage>(
        host, "TCSDIGITAL", C_SEN_Messbereich.digital.first(DigitalRange::Frequency + 1),
        notAvailableAt(C_Skalierung, {Scaling::Pt100, Scaling::Pt1000, Scaling::Biral}));
}

std::unique_ptr<InputPage> TCSSTATUS_SHOW(Form& host) {
    constexpr NumberMask level{6, 2, Sign::Unsigned};
    // The plain base page is enough here, because the list holds a single scaling kind and no
    // group has to be switched. The masks follow the row order of limits, so {10, 4} applies to
    // TXTWERTMAX.
    return std::make_unique<LinearPage>(
        host, "TCSSTATUS", notAvailableAt(C_SEN_Messbereich.digital, {DigitalRange::Pulse, DigitalRange::Frequency}),
        C_Skalierung.first(1), LimitMasks{level, level, level, {10, 4}});
}

} // namespace keldra

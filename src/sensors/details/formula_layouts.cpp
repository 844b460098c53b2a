/*
 * Holds a table with one row for each formula of a virtual channel, and checks the inputs of a
 * channel against its row. `formulaLayout` builds the table once and hands out pointers into it;
 * `TCSVIRTUELL_CHECK` uses them to test the inputs one by one. An input is stored as a channel
 * number counted from 1, with 0 for none, while slots count from 0, so each step from an input to
 * its channel subtracts one.
 */
#include "sensors/details/formula_layouts.h"

#include "model/sensor_library.h"

namespace keldra {
namespace {

// The position in a row has a meaning: input n of a layout belongs to `Formula_Input[n]`, and
// constant n to `Formula_Constant[n]`. Changing the order within a row would give stored stations
// other inputs. The inputs and constants that several formulas share are named first, to keep the
// table to one line per formula.
std::vector<FormulaLayout> allLayouts() {
    using enum FormulaCaption;
    using enum FormulaField;
    using enum TypeAndProcessing;
    using Inputs = std::vector<FormulaInput>;
    // Makes an input that must be a channel with a sensor. If no type is given, as for
    // `redundant`, any sensor will do.
    const auto required = [](FormulaCaption caption, std::int32_t type = SensorType::None) {
        return FormulaInput{caption, type, true};
    };

    const FormulaInput temperature = required(DryTemperature, SensorType::Temperature);
    const FormulaInput humidity = required(Humidity, SensorType::Humidity);
    const FormulaInput pressure = required(AirPressure, SensorType::AirPressure);
    // None of these is marked as required, since the text of a free formula decides which ones it
    // needs; `isNamedInFormula` finds that out.
    const Inputs numbered(formulaInputCount, {Numbered});
    const Inputs psychrometer{
        temperature, required(WetTemperature, SensorType::Temperature), {AirPressure, SensorType::AirPressure}};
    const Inputs withDewPoint{temperature, required(DewPointTemperature, SensorType::DewPoint)};
    const Inputs qff{temperature, required(DewPoint, SensorType::DewPoint), pressure};
    const Inputs phases{required(Phase1, SensorType::Voltage), required(Phase2, SensorType::Voltage),
                        required(Phase3, SensorType::Voltage)};
    const Inputs redundant{required(PrimarySensor), required(SecondarySensor)};
    const Inputs visibility{{OpticalRange}, {BackgroundLuminance}};
    const Inputs wind{{WindDirection}, {WindSpeed}};
    const Inputs sineCosine{{Sine, SensorType::Voltage}, {Cosine, SensorType::Voltage}};
    const Inputs compass{{WindDirection}, {Compass}};
    const Inputs vapour{{DryTemperature}, {WetTemperature}, {AirPressure}};
    const Inputs wetBulb{{DryTemperature}, {Humidity}, {AirPressure}};
    const std::vector fiveConstants(formulaInputCount, Numbered);
    // In the order of the stored constants: 0 is the limit, 1 the result below it and 2 the result
    // from it on.
    const std::vector threshold{Limit, ResultBelowLimit, ResultFromLimit};

    // clang-format off
    return {
        {Formula::Free,                          numbered,                fiveConstants,       Shown,    Free},
        {Formula::DewPointPsychrometer,          psychrometer,            {},                  Hidden,   Fixed},
        {Formula::HumidityPsychrometer,          psychrometer,            {},                  Hidden,   Fixed},
        {Formula::DewPointHygrometer,            {temperature, humidity}, {},                  Hidden,   Fixed},
        {Formula::HumidityFromDewPoint,          withDewPoint,            {},                  Disabled, Fixed},
        {Formula::AbsoluteHumidity,              {temperature, humidity}, {},                  Disabled, Fixed},
        {Formula::Qfe,                           {temperature, pressure}, {HeightDifference},  Disabled, Fixed},
        {Formula::Qff,                           qff,                     {StationHeight},     Disabled, Fixed},
        {Formula::Qnh,                           {pressure},              {StationHeight},     Disabled, Fixed},
        {Formula::DirectionFromThreeVoltages,    phases,                  {},                  Disabled, Fixed},
        {Formula::Variance,                      {required(Sensor)},      {},                  Disabled, Fixed},
        {Formula::StandardDeviation,             {required(Sensor)},      {},                  Disabled, Fixed},
        {Formula::PtStbSelector,                 {},                      {},                  Disabled, Fixed},
        {Formula::SetNoValue,                    {},                      {},                  Disabled, Fixed},
        {Formula::DirectionFromThreeVoltagesN18, phases,                  {},                  Disabled, Fixed},
        {Formula::RedundantSensor,               redundant,               {},                  Hidden,   Free},
        {Formula::MeteorologicalVisibility,      {{Extinction}},          {ContrastThreshold}, Hidden,   Fixed},
        {Formula::HorizontalVisibility,          visibility,              {None},              Hidden,   Fixed},
        {Formula::RunwayVisualRange,             visibility,              {RunwayLight},       Hidden,   Fixed},
        {Formula::StandardDeviationDirection,    wind,                    {},                  Disabled, Fixed},
        {Formula::StandardDeviationSpeed,        wind,                    {},                  Disabled, Fixed},
        {Formula::VarianceDirection,             wind,                    {},                  Disabled, Fixed},
        {Formula::VarianceSpeed,                 wind,                    {},                  Disabled, Fixed},
        {Formula::DirectionFromSinCos,           sineCosine,              {},                  Hidden,   Free},
        {Formula::CompassCorrectedDirection,     compass,                 {},                  Hidden,   Free},
        {Formula::DerivedValue,                  {{Sensor}},              threshold,           Hidden,   Free},
        {Formula::VapourPressure,                vapour,                  {},                  Hidden,   Free},
        {Formula::WetBulbTemperature,            wetBulb,                 {},                  Hidden,   Free},
        {Formula::SwitchingOutputState,          {{SwitchingOutput}},     {},                  Hidden,   Free},
    };
    // clang-format on
}

/// The name of the sensor behind an input, if that is one of the channels before the slot.
std::optional<QString> sensorOfInput(const Station_Record& station, int slot, int input) {
    // In slot 3, which is channel 4, the inputs 1 to 3 lead to the slots 0 to 2. Input 0 is no
    // channel, and 4 would be the virtual channel itself, so both give `nullopt`. The test also
    // keeps the index into `Kanal_Sensor` within the slots before this one.
    const int channel = station.Kanal_Formula[slot].Formula_Input[input];
    if (channel < 1 || channel > slot)
        return std::nullopt;
    return station.Kanal_Sensor[channel - 1].text();
}

/// A channel without sensor holds "---", or is not in use: a get leaves the channels that the logger does not use
/// blank.
bool V_Check_SensorLeer(const Station_Record& station, int slot, int input) {
    const int channel = station.Kanal_Formula[slot].Formula_Input[input];
    const std::optional<QString> name = sensorOfInput(station, slot, input);
    // `name` is tested first, so `isSlotInUse` is asked only about a channel before this slot.
    return channel == 0 || (name && (name->startsWith(noEntryName) || !isSlotInUse(station, channel - 1)));
}

// An input that gives no name, or a blank one, has the type `None`; the library is asked only for
// a real name.
std::int32_t V_Check_SensorTyp(const Station_Record& station, int slot, int input) {
    const QString name = trimBlanks(sensorOfInput(station, slot, input).value_or(""));
    return name.isEmpty() ? SensorType::None : GetSensorTyp(name);
}

// With the free formula "#0 + #2" the inputs 0 and 2 must have a sensor, while input 1 may stay
// empty. The other formulas do not depend on their text, so for them `required` alone decides.
bool isNamedInFormula(const ChannelFormula& formula, int input) {
    return formula.Formula_Code == Formula::Free && formula.Formula_Text.text().contains(u'#' + QString::number(input));
}

} // namespace

const FormulaLayout* formulaLayout(std::int32_t code) {
    // Built at the first call and not changed afterwards, so the pointers that are returned stay
    // valid while the program runs.
    static const std::vector<FormulaLayout> layouts = allLayouts();
    // The search goes by the code in the row, so the order of the rows does not matter.
    const auto found = std::ranges::find(layouts, code, &FormulaLayout::code);
    return found == layouts.end() ? nullptr : &*found;
}

// Stops at the first input that does not fit, and does not say which one it was. It sees only what
// is in `station`, so the fields of the page must have been read into it before.
InputCheck TCSVIRTUELL_CHECK(const Station_Record& station, int slot) {
    const ChannelFormula& formula = station.Kanal_Formula[slot];
    const FormulaLayout* layout = formulaLayout(formula.Formula_Code);
    // A code without a layout is not checked and counts as `Fit`, as does a formula without
    // inputs, such as `SetNoValue`.
    for (int input = 0; layout && input < std::ssize(layout->inputs); ++input) {
        const FormulaInput& wanted = layout->inputs[input];
        if ((wanted.required || isNamedInFormula(formula, input)) && V_Check_SensorLeer(station, slot, input))
            return InputCheck::Misfit;
        // A channel with a sensor is not enough where a type is given. For `DewPointHygrometer`,
        // input 0 must be a temperature and input 1 a humidity; the same two channels in reverse
        // are a misfit.
        if (wanted.type != SensorType::None && V_Check_SensorTyp(station, slot, input) != wanted.type)
            return InputCheck::Misfit;
    }
    return InputCheck::Fit;
}

} // namespace keldra

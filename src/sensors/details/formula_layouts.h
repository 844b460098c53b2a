#pragma once

#include "model/codes.h"
#include "model/station_record.h"

#include <vector>

// What each formula of a virtual channel takes, and whether a channel gives it that.

namespace keldra {

/// The captions of inputs and constants: the rows of `C_SenText`, and two that are not in it.
enum class FormulaCaption {
    Numbered = -2, ///< by the marker that a free formula uses for it, "#0" to "#9"
    None = -1,
    DryTemperature = 0,
    WetTemperature = 1,
    AirPressure = 2,
    Humidity = 3,
    DewPointTemperature = 4,
    Phase1 = 5,
    Phase2 = 6,
    Phase3 = 7,
    StationHeight = 8,
    HeightDifference = 9,
    DewPoint = 10,
    WindDirection = 11,
    WindSpeed = 12,
    Sensor = 16,
    PrimarySensor = 17,
    SecondarySensor = 18,
    OpticalRange = 19,
    BackgroundLuminance = 20,
    RunwayLight = 21,
    Extinction = 22,
    ContrastThreshold = 23,
    Sine = 24,
    Cosine = 25,
    Compass = 26,
    Limit = 27,
    ResultBelowLimit = 28,
    ResultFromLimit = 29,
    SwitchingOutput = 30,
};

struct FormulaInput {
    FormulaCaption caption;
    std::int32_t type = SensorType::None; ///< that its sensor must have; `None`: any
    bool required = false;                ///< it must be a channel with a sensor
};

/// `Disabled` greys the field where it is still shown for an earlier formula.
enum class FormulaField { Shown, Hidden, Disabled };
/// Whether the user may change the channel's sensor type and processing.
enum class TypeAndProcessing { Fixed, Free };

struct FormulaLayout {
    std::int32_t code; ///< a `Formula`
    std::vector<FormulaInput> inputs;
    std::vector<FormulaCaption> constants;
    FormulaField formulaField;
    TypeAndProcessing typeAndProcessing;
};

/// `nullptr` for a number that is no `Formula`.
const FormulaLayout* formulaLayout(std::int32_t code);

enum class InputCheck { Fit, Misfit };

/// Checks the inputs of the virtual channel in the slot against its formula. Only earlier channels can be inputs, and
/// their sensor types are those of the library.
InputCheck TCSVIRTUELL_CHECK(const Station_Record& station, int slot);

} // namespace keldra

/*
 * Checks an edited sensor and derives its dependent fields. completeSensor first resets what does
 * not belong to the channel kind and then sets protocol and scaling from what is left, so the
 * order matters. A small table pairs statistical formulas with processings; it serves the lookup
 * from the formula, the check before saving and the masking of the processing list.
 */
#include "sensors/editor/sensor_rules.h"

#include "model/codes.h"
#include "sensors/sensor_fields.h"

namespace keldra {
namespace {

using S = Sensor_Record;

struct Statistic {
    int formula;
    int processing;
};

// The table is searched by either column and the first match counts, so a formula or a processing
// may stand in one row only.
constexpr Statistic statistics[] = {
    {Formula::Variance, Processing::Variance},
    {Formula::StandardDeviation, Processing::StandardDeviation},
    {Formula::StandardDeviationDirection, Processing::StandardDeviationDirection},
    {Formula::StandardDeviationSpeed, Processing::StandardDeviationSpeed},
    {Formula::VarianceDirection, Processing::VarianceDirection},
    {Formula::VarianceSpeed, Processing::VarianceSpeed},
};

void resetFieldsOfOtherKinds(Sensor_Record& sensor) {
    Sensor_Record defaults;
    Init_Sensor(defaults);
    // Puts the listed fields back to their defaults unless the sensor's kind is among the given
    // ones. A Modbus sensor, for example, keeps its register and Sensor_Bus_Processing but loses
    // formula, range and scaling.
    const auto onlyFor = [&](std::initializer_list<int> kinds, auto... fields) {
        if (indexOf(kinds, sensor.Sensor_Channel_Type.value()) < 0)
            ((sensor.*fields = defaults.*fields), ...);
    };
    onlyFor({ChannelKind::Analog, ChannelKind::Digital, ChannelKind::Status}, &S::Sensor_Range, &S::Sensor_Scaling,
            &S::Sensor_Signal_Min, &S::Sensor_Signal_Max, &S::Sensor_Value_Min, &S::Sensor_Value_Max);
    onlyFor({ChannelKind::Analog, ChannelKind::Digital}, &S::Sensor_Factor, &S::Sensor_Offset, &S::Sensor_Live_Zero,
            &S::Sensor_Polynomial, &S::Sensor_Coefficient);
    onlyFor({ChannelKind::Modbus}, &S::Sensor_MB_Register, &S::Sensor_MB_Data_Type, &S::Sensor_MB_Endian,
            &S::Sensor_MB_Function, &S::Sensor_MB_Timeout, &S::Sensor_MB_Divisor);
    onlyFor({ChannelKind::Sdi12}, &S::Sensor_SDI_Data_Type, &S::Sensor_SDI_Value_Position, &S::Sensor_SDI_Min_Position,
            &S::Sensor_SDI_Max_Position);
    onlyFor({ChannelKind::Modbus, ChannelKind::Sdi12}, &S::Sensor_Bus_Processing);
    onlyFor({ChannelKind::Serial}, &S::Sensor_Protocol, &S::Sensor_Protocol_Value);
    onlyFor({ChannelKind::Virtual}, &S::Sensor_Formula_Code);
}

bool haveSameLine(const Sensor_Record& a, const Sensor_Record& b) {
    const auto same = [&](auto... fields) { return (sameBytes(a.*fields, b.*fields) && ...); };
    return same(&S::Sensor_Channel_Type, &S::Sensor_Range, &S::Sensor_Scaling, &S::Sensor_Signal_Min,
                &S::Sensor_Signal_Max, &S::Sensor_Value_Min, &S::Sensor_Value_Max);
}

} // namespace

void completeSensor(Sensor_Record& edited, const Sensor_Record& shown) {
    // Must come before the switch: it resets Sensor_Protocol for every kind except Serial, and the
    // Modbus and SDI-12 cases then set it.
    resetFieldsOfOtherKinds(edited);
    switch (edited.Sensor_Channel_Type) {
    case ChannelKind::Analog:
    case ChannelKind::Digital:
        // The kind is part of the comparison: a status sensor turned analogue has its line derived
        // even if its points are unchanged.
        if (!haveSameLine(edited, shown)) {
            deriveLinearScaling(edited);
            deriveLiveZero(edited);
        }
        break;
    case ChannelKind::Modbus: edited.Sensor_Protocol = Protocol::ModbusSensor; break;
    case ChannelKind::Sdi12:
        edited.Sensor_Protocol = Protocol::Sdi12;
        if (edited.Sensor_SDI_Data_Type > SdiDataType::SingleValue)
            edited.Sensor_Bus_Processing = 0;
        break;
    }
}

bool hasZeroDivisor(const Sensor_Record& sensor) {
    return sensor.Sensor_Channel_Type == ChannelKind::Modbus && sensor.Sensor_MB_Divisor == 0;
}

std::optional<int> processingOfFormula(int formula) {
    const auto* statistic = std::ranges::find(statistics, formula, &Statistic::formula);
    return statistic == std::end(statistics) ? std::nullopt : std::optional(statistic->processing);
}

bool processingFitsFormula(const Sensor_Record& sensor) {
    // A processing outside the table fits any formula. Processing::Variance on a virtual sensor
    // passes with Formula::Variance and fails with Formula::StandardDeviation.
    const auto* statistic = std::ranges::find(statistics, sensor.Sensor_Processing.value(), &Statistic::processing);
    return sensor.Sensor_Channel_Type != ChannelKind::Virtual || statistic == std::end(statistics) ||
           statistic->formula == sensor.Sensor_Formula_Code;
}

QStringList processingTextsOfKind(int channelKind) {
    QStringList texts = processingTexts(Processing::VarianceSpeed);
    if (channelKind != ChannelKind::Virtual) {
        // The texts are overwritten, not removed, so that list positions still equal the
        // Processing values.
        for (const Statistic& statistic : statistics)
            texts[statistic.processing] = "---";
    }
    return texts;
}

bool usesBucketFactor(int processing) {
    return processing == Processing::PrecipitationSum || processing == Processing::CorrectedPrecipitationSum;
}

} // namespace keldra

#pragma once

#include "model/sensor_record.h"

#include <QStringList>

// What the sensor editor checks and derives.

namespace keldra {

/// Makes an edited sensor ready for storing: the fields of other channel kinds go back to their defaults, and the
/// derived ones follow from the rest. The straight line stays as it is while kind, range, scaling and points are
/// those of `shown`: an imported line need not pass through its points.
void completeSensor(Sensor_Record& edited, const Sensor_Record& shown);

bool hasZeroDivisor(const Sensor_Record& sensor);

/// The processing that goes with a statistical formula; other formulas have none of their own.
std::optional<int> processingOfFormula(int formula);
/// A virtual sensor may have a statistical processing only together with the formula of that statistic.
bool processingFitsFormula(const Sensor_Record& sensor);
/// The processing list of a channel kind. Only virtual sensors are offered the statistics.
QStringList processingTextsOfKind(int channelKind);

bool usesBucketFactor(int processing);

} // namespace keldra

#pragma once

#include "data/average_writer.h"

namespace keldra {

/// A text that the stored-data windows share, from the section [StoredData].
QString dataText(const QString& key, const QString& german);

/// A stored time stamp for the user to read, as the measured-data file writes it.
QString momentText(double date);
/// How many averages there are and, if any, which times they span.
QString averagesText(int count, double firstTime, double lastTime);

/// What was saved, and why that is not all.
QString resultText(const DataResult& result);

} // namespace keldra

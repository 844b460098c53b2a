#pragma once

#include "model/sensor_record.h"

namespace keldra {

/// The sensor in the older format; nothing if that has no number for its channel kind, protocol, scaling or formula.
std::optional<Sensor_Record_II> Downgrade_Sensor(const Sensor_Record& sensor);

} // namespace keldra

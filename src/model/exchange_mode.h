#pragma once

namespace keldra {

/// What an exchange file holds: records of one kind, back to back. The older sensors are only ever written.
enum class Exchange_Mode { Sensors = 0, Stations = 1, OlderSensors = 2 };

} // namespace keldra

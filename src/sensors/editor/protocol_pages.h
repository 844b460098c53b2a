#pragma once

#include "sensors/editor/input_page.h"

// The pages of the sensors whose values reach the logger over a serial line or a bus.

namespace keldra {

std::unique_ptr<InputPage> TCSMODBUS_SHOW(Form& host);
/// SDI-12 is not offered, so this page only carries a stored sensor's values from showing to saving.
std::unique_ptr<InputPage> TCSSDI_SHOW(Form& host);
std::unique_ptr<InputPage> TCSSERIAL_SHOW(Form& host);

} // namespace keldra

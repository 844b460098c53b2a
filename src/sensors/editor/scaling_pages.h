#pragma once

#include "sensors/editor/input_page.h"

// The pages of the sensors whose signal the logger measures itself.

namespace keldra {

std::unique_ptr<InputPage> TCSANALOG_SHOW(Form& host);
std::unique_ptr<InputPage> TCSDIGITAL_SHOW(Form& host);
std::unique_ptr<InputPage> TCSSTATUS_SHOW(Form& host);

} // namespace keldra

#pragma once

#include "sensors/editor/input_page.h"

namespace keldra {

/// The page of calculated sensors. Choosing a statistical formula calls `selectProcessing` with its processing.
std::unique_ptr<InputPage> TCSVIRTUAL_SHOW(Form& host, std::function<void(int processing)> selectProcessing);

} // namespace keldra

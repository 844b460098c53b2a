#pragma once

#include "shell/user.h"

namespace keldra {

/// Shows the PDF viewer: with a document centred on its owner, without one empty and beside it.
void VIEWPDF_SHOW(Owner owner, const std::optional<QString>& document = std::nullopt);

} // namespace keldra

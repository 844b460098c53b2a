#pragma once

#include "shell/windows/window.h"

namespace keldra {

/// One of the four notices without a title bar that say that the program is busy. It opens at once.
class BannerWindow final : public Window, public Banner {
public:
    BannerWindow(Owner owner, BannerKind kind);

private:
    struct Appearance;

    static const Appearance& appearanceOf(BannerKind kind);
    BannerWindow(Owner owner, const Appearance& appearance);
};

} // namespace keldra

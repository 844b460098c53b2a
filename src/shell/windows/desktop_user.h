#pragma once

#include "shell/user.h"

namespace keldra {

/// The person at the screen, reached by real message boxes, file dialogs and banners, for as long as this lives.
class DesktopUser final : public User {
public:
    DesktopUser() { setUser(this); }
    ~DesktopUser() override { setUser(nullptr); }

private:
    Answer messageBox(Owner owner, const QString& text, const QString& caption, BoxStyle style) override;
    std::optional<QString> chooseFileToOpen(Owner owner, const FileRequest& request) override;
    std::optional<QString> chooseFileToSave(Owner owner, const FileRequest& request) override;
    std::unique_ptr<Banner> showBanner(Owner owner, BannerKind kind) override;
};

} // namespace keldra

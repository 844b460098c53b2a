#pragma once

#include "shell/user.h"

#include <QStringList>

#include <deque>
#include <vector>

namespace keldra::test {

/// The user while it lives: confirms every plain message and answers questions and file dialogs as told beforehand.
/// A question without an answer fails the test, and so does an answer that was never asked for.
class ScriptedUser final : public User {
public:
    struct Box {
        QString text;
        QString caption;
        BoxStyle style;
    };

    ScriptedUser() { setUser(this); }
    ~ScriptedUser() override;

    void willAnswer(Answer answer) { answers_.push_back(answer); }
    /// `std::nullopt` cancels the dialog.
    void willChooseFile(const std::optional<QString>& path) { files_.push_back(path); }

    /// The texts of the boxes shown since the last call.
    QStringList takeMessages();

    std::vector<Box> boxes;
    std::vector<FileRequest> fileRequests;
    std::vector<BannerKind> banners;

private:
    Answer messageBox(Owner, const QString& text, const QString& caption, BoxStyle style) override;
    std::optional<QString> chooseFileToOpen(Owner, const FileRequest& request) override { return nextFile(request); }
    std::optional<QString> chooseFileToSave(Owner, const FileRequest& request) override { return nextFile(request); }
    std::unique_ptr<Banner> showBanner(Owner, BannerKind kind) override;

    std::optional<QString> nextFile(const FileRequest& request);

    std::deque<Answer> answers_;
    std::deque<std::optional<QString>> files_;
};

} // namespace keldra::test

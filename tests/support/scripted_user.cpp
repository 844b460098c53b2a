#include "support/scripted_user.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <utility>

namespace keldra::test {
namespace {

template <typename T>
T takeFirst(std::deque<T>& script, T fallback, const QString& asked) {
    if (script.empty()) {
        ADD_FAILURE() << "The user was not expected to be asked: " << asked.toStdString();
        return fallback;
    }
    const QScopeGuard drop([&] { script.pop_front(); });
    return script.front();
}

} // namespace

ScriptedUser::~ScriptedUser() {
    EXPECT_TRUE(answers_.empty()) << "An expected question was never asked";
    EXPECT_TRUE(files_.empty()) << "An expected file dialog never opened";
    setUser(nullptr);
}

QStringList ScriptedUser::takeMessages() {
    QStringList texts;
    for (const Box& box : std::exchange(boxes, {}))
        texts << box.text;
    return texts;
}

Answer ScriptedUser::messageBox(Owner, const QString& text, const QString& caption, BoxStyle style) {
    boxes.push_back({text, caption, style});
    return style.buttons == BoxButtons::Ok ? Answer::Ok : takeFirst(answers_, Answer::Cancel, text);
}

std::unique_ptr<Banner> ScriptedUser::showBanner(Owner, BannerKind kind) {
    banners.push_back(kind);
    return std::make_unique<Banner>();
}

std::optional<QString> ScriptedUser::nextFile(const FileRequest& request) {
    fileRequests.push_back(request);
    return takeFirst(files_, {}, request.title);
}

} // namespace keldra::test

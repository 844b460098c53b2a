#pragma once

#include <QString>

#include <deque>
#include <functional>

namespace keldra::test {

class WindowDriver;

/// Stands in for the user at every modal window while it lives. It fails the test for a window that was not expected,
/// one that the script leaves open, an expected one that never opens, a missing icon and an exception in a handler.
class ModalWindows {
public:
    using Script = std::function<void(WindowDriver&)>;

    ModalWindows();
    ~ModalWindows();

    void whenOpens(const QString& name, Script script) { expected_.emplace_back(name, std::move(script)); }

private:
    std::deque<std::pair<QString, Script>> expected_;
    QtMessageHandler previousHandler_;
};

} // namespace keldra::test

#pragma once

#include <QString>

#include <functional>
#include <sys/types.h>

namespace keldra::test {

/// A user with a group of its own and a second, shared group, made for a test and removed with it, so that a test
/// can write files as somebody else. Only root can make them; `unavailable()` then says why there is none.
class ScratchUser {
public:
    ScratchUser();
    ~ScratchUser();

    ScratchUser(const ScratchUser&) = delete;
    ScratchUser& operator=(const ScratchUser&) = delete;

    /// Empty when the user exists.
    const QString& unavailable() const { return unavailable_; }
    uid_t uid() const { return uid_; }
    gid_t ownGroup() const { return ownGroup_; }
    gid_t sharedGroup() const { return sharedGroup_; }

    /// Runs the work in a child process as this user, and answers whether it returned true.
    bool runs(const std::function<bool()>& work) const;

private:
    void make();

    QString name_;
    QString sharedName_;
    QString unavailable_;
    uid_t uid_ = 0;
    gid_t ownGroup_ = 0;
    gid_t sharedGroup_ = 0;
};

} // namespace keldra::test

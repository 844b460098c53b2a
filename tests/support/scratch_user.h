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
    /// A user who is also in the shared group of the other one.
    struct Joining {
        const ScratchUser& other;
    };
    explicit ScratchUser(Joining joining);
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

    /// Makes root's folder in turn one that everyone may write, with its sticky bit, such as /tmp ("sticky"), and one
    /// of this user's shared group whose new entries take its group, 02775 ("group"), and runs the check in each.
    void inEachSharedFolder(const QString& folder, const std::function<void(const char* kind)>& check) const;
    /// In each shared folder, puts this user's link at `name` in the folder, in turn to a file of root's that only
    /// root may read and write, holding `rootsContent`, and to a missing file beside it, and lets root `write` then.
    /// Root's file must stay as it was, and the missing one missing.
    void linksToRootsFiles(const QString& folder, const QString& name, const QByteArray& rootsContent,
                           const std::function<void(const char* kind)>& write) const;

private:
    void make(const ScratchUser* joined = nullptr);

    QString name_;
    QString sharedName_;
    QString unavailable_;
    uid_t uid_ = 0;
    gid_t ownGroup_ = 0;
    gid_t sharedGroup_ = 0;
};

} // namespace keldra::test

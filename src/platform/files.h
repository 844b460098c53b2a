#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QStringList>

#include <limits>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <variant>
#include <vector>

struct stat;

namespace keldra {

enum class FileUse { Read, Write };

/// Where a path leads, walked part by part: the folder that holds its last part, held open, and the name of that part
/// in it, which may be missing. A link is followed at any part only where the system's protection of shared folders
/// would follow it (in a sticky folder that everyone may write, a link of this user or of the folder's owner), also
/// where that protection is switched off; and root follows another user's link only to where that user could have
/// gone himself: the folders after it must let him pass, and the file must let him read it for a read, write it for
/// a write, or its folder let him make it. Elsewhere the link leads nowhere (EACCES).
/// A user whose link root has followed, with the groups that decide what that user may do.
struct Follower {
    uid_t uid;
    std::vector<gid_t> groups;
};

struct WalkedPath {
    WalkedPath() = default;
    ~WalkedPath();
    WalkedPath(WalkedPath&& other) noexcept;
    WalkedPath& operator=(WalkedPath&& other) noexcept;

    int folder = -1;
    QByteArray name;
    QByteArray path;                 ///< the path without links, as messages name it
    std::vector<Follower> followers; ///< the other users whose links root followed
    bool exists = false;

    /// A path that reaches the folder held open, whatever happens meanwhile to the folders on the way to it.
    QByteArray folderHere() const;
    QByteArray here() const;
    /// Whether every user whose link led here could read or write the file himself.
    bool allows(const struct stat& status, FileUse use) const;
    /// Whether every user whose link led here could make a file in the folder himself.
    bool allowsNewFile() const;
};

/// None where the path leads nowhere or through a folder that is missing; errno says why.
std::optional<WalkedPath> walkPath(const QString& path);

/// The one way in which the program opens a file: by `walkPath`, then the last part without following anything
/// further, and only an ordinary file, without waiting for a FIFO or a terminal. `flags` as for open(2). -1 with the
/// reason in errno.
/// `reached` gets the path without links.
int openPath(const QString& path, int flags, FileUse use, mode_t mode = 0666, QString* reached = nullptr);
/// Makes the folder by `walkPath`, unless it is there; a mode as the umask narrows it. Where it cannot, `failure`
/// says why.
bool makeFolder(const QString& path, QString* failure = nullptr);
/// Renames the entry itself (a link stays a link) to a name that nothing has, not even a link that leads nowhere, and
/// never copies it, as a rename across file systems or onto a taken name would, through such a link. False with the
/// reason in errno: EEXIST where the name is taken.
bool renameToFreeName(const QString& from, const QString& to);
/// The same as `openPath`, for a QFile; a file that is made gets `created`, as the umask narrows it.
bool openFile(QFile& file, const QString& path, QIODevice::OpenMode mode, mode_t created = 0666);

/// The path of `name` in the folder. An existing entry is found whatever its case; an exact match comes first.
QString pathIn(const QString& folder, const QString& name);

/// Whether there is an ordinary file at the path; a folder does not count.
bool FileExists(const QString& path);

/// The sorted names of the folder's ordinary files that match a pattern such as "*.INI", whatever their case.
QStringList SucheDateien(const QString& folder, const QString& pattern);

/// Opens the file for reading by `openPath`. Nothing that a folder lists, such as a FIFO or a terminal, can make the
/// opening or a later read wait.
bool openOrdinaryFile(QFile& file, const QString& path);

/// The whole file, or nothing when it is missing, is no ordinary file or cannot be read. Of a file that is larger than
/// `mostBytes`, only its first `mostBytes` + 1 bytes are read, which no caller takes for the file.
std::optional<QByteArray> readFile(const QString& path, qint64 mostBytes = std::numeric_limits<qint64>::max() - 1);

enum class FileAccess { Usual, OwnerOnly };

/// A file written in parts beside the old one, which it replaces by a rename only once all of it is on the disk. Until
/// the commit, and after any failure before it, the old file is as it was. The new file keeps the old one's mode,
/// owner, group, ACL and extended attributes; a secret gets its owner only, from its first byte. Where the new file
/// cannot have all of them (found at the commit), the working copy's content is written over the file at the commit
/// instead; where the file has other names or its folder takes no new file, the content is kept in memory or in the
/// temporary folder until then, and written over the file at the commit. The old content is put back if writing it in
/// place fails; a write in place locks the file, so that two saves of it never mix. A secret goes only into a file of
/// this user's own with one name: another user's file, or one with other names, is replaced, or refused where its
/// folder does not allow that. Links are followed as `walkPath` follows them, the file that they reach is replaced,
/// and its folder is held open until the end. The first failure is logged, its reason kept, and every later step fails.
class FileReplacement {
public:
    explicit FileReplacement(const QString& path, FileAccess access = FileAccess::Usual);
    /// Throws away a working copy that was not committed.
    ~FileReplacement();

    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    [[nodiscard]] bool open();
    bool isOpen() const;
    [[nodiscard]] bool write(QByteArrayView bytes);
    /// Flushes the new content to the disk, and renames the working copy over the file or writes it in place. Without
    /// a commit the new content is thrown away.
    [[nodiscard]] bool commit();

    QString path() const { return path_; }
    /// Why the first failed step failed, in the system's words ("No space left on device"); empty while none has.
    QString failure() const { return failure_; }

private:
    class Spool;
    /// The new content goes to a working copy beside the file, which takes the file's place at the commit.
    struct Replacing {
        int handle = -1;
        QByteArray workingName;      ///< while the working copy has a name in the file's folder
        QByteArray pending;          ///< written, but not yet in the working copy
        bool secretReplaces = false; ///< a secret in the place of a file that it may not be written into
    };
    /// The new content is kept aside, and written over the file itself at the commit.
    struct InPlace {
        int handle = -1; ///< the file
        std::unique_ptr<Spool> spool;
        bool oldReadable = true; ///< whether the old content can be read, and so kept until the commit
        const char* reason = "";
    };

    bool openNew(const QByteArray& folder, const QByteArray& prefix);
    int openToWrite(bool& readable) const;
    bool openInPlace(const char* reason);
    bool commitReplacement(Replacing& replacing);
    bool commitInPlace(InPlace& inPlace);
    void close();
    bool fail(const char* step, int error);
    bool failBecause(const char* step, const QString& why);

    QString path_;
    FileAccess access_;
    WalkedPath walked_;             ///< where the path led, with its folder held open
    QByteArray file_;               ///< the file behind any links, as messages and kept copies name it
    std::pair<dev_t, ino_t> old_{}; ///< the file that was looked at
    std::variant<std::monostate, Replacing, InPlace> state_;
    QString failure_;
};

/// The file that the path leads to through its symbolic links, by `walkPath`, which a replacement replaces; the path
/// itself where it leads nowhere.
QString linkTarget(const QString& path);
/// Gives the open file what the file `model` is, as a replacement does: its mode, owner, group, ACL and other extended
/// attributes. False where this user may not give it all of them; it has the rest then.
bool takePropertiesOf(int handle, const QString& model);
/// The files whose save in place was cut off while it wrote them, each with where its earlier content is kept:
/// "file: kept copy".
QStringList savesCutOff();

/// Writes the whole file in one step of a `FileReplacement`. Where that fails and `failure` is given, it says why.
[[nodiscard]] bool replaceFile(const QString& path, QByteArrayView content, FileAccess access = FileAccess::Usual,
                               QString* failure = nullptr);
/// The path and, on a line of its own, why it could not be written, as a message names a file that it could not write.
QString pathAndFailure(const QString& path, const QString& failure);

} // namespace keldra

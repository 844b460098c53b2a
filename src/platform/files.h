#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QStringList>

#include <limits>
#include <memory>
#include <optional>
#include <variant>

namespace keldra {

/// The path of `name` in the folder. An existing entry is found whatever its case; an exact match comes first.
QString pathIn(const QString& folder, const QString& name);

/// Whether there is an ordinary file at the path; a folder does not count.
bool FileExists(const QString& path);

/// The sorted names of the folder's ordinary files that match a pattern such as "*.INI", whatever their case.
QStringList SucheDateien(const QString& folder, const QString& pattern);

/// Opens the file for reading only where it is an ordinary file, as reached after links. Nothing that a folder lists,
/// such as a FIFO or a terminal, can make the opening or a later read wait.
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
/// place fails. A link is followed where the system follows it for this process, and the file that it reached is
/// replaced; another user's link in a sticky folder that everyone may write is not. The first failure is logged, its
/// reason kept, and every later step fails.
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
        QByteArray workingName;       ///< while the working copy has a name in the file's folder
        QByteArray pending;           ///< written, but not yet in the working copy
        bool madeThroughLink = false; ///< the file behind a link that led nowhere, which goes without a commit
    };
    /// The new content is kept aside, and written over the file itself at the commit.
    struct InPlace {
        int handle = -1; ///< the file
        std::unique_ptr<Spool> spool;
        bool oldReadable = true; ///< whether the old content can be read, and so kept until the commit
        const char* reason = "";
    };

    bool openMissing(const QByteArray& named);
    bool openNew(const QByteArray& folder, const QByteArray& prefix);
    bool openInPlace(const char* reason);
    bool commitReplacement(Replacing& replacing);
    bool commitInPlace(InPlace& inPlace);
    void close();
    bool fail(const char* step, int error);

    QString path_;
    FileAccess access_;
    QByteArray file_; ///< the file behind any links
    std::variant<std::monostate, Replacing, InPlace> state_;
    QString failure_;
};

/// The file that the path leads to through its symbolic links, which a replacement replaces; the path itself where one
/// of them is another user's link in a shared sticky folder, which a replacement does not follow.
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

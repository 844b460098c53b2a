#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QStringList>

#include <limits>
#include <memory>
#include <optional>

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

/// A file written in parts beside the old one, which it replaces only once all of it is on the disk. Until the rename,
/// and after any failure before it, the old one is intact. The new file keeps the old one's mode, owner, group, ACL
/// and extended attributes; a secret gets its owner only, from its first byte. Where the new file cannot have all of
/// them, or where the folder takes no new file, the content is written in place at the commit, and the old content is
/// put back if that fails; until then both are kept in the temporary folder where they are large. A link is followed
/// where the system follows it for this process, and the file that it reached is replaced; another user's link in a
/// sticky folder that everyone may write is not. The first failure is logged, and every later step fails.
class FileReplacement {
public:
    explicit FileReplacement(const QString& path, FileAccess access = FileAccess::Usual);
    /// Throws away a working copy that was not committed.
    ~FileReplacement();

    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    [[nodiscard]] bool open();
    bool isOpen() const { return handle_ >= 0; }
    [[nodiscard]] bool write(QByteArrayView bytes);
    /// Flushes the file to the disk and renames it. Without a commit the new file is thrown away.
    [[nodiscard]] bool commit();

    QString path() const { return path_; }

private:
    bool openMissing(const QByteArray& named);
    bool openNew(const QByteArray& folder, const QByteArray& prefix);
    bool preferInPlace(const char* reason);
    bool openInPlace(const char* reason);
    bool writeInPlace(int handle, const char* reason);
    bool flushPending();
    bool commitReplacement();
    bool commitInPlace();
    void close();
    bool fail(const char* step, int error);

    class Spool;

    QString path_;
    FileAccess access_;
    QByteArray file_;              ///< the file behind any links
    QByteArray workingName_;       ///< the working copy's name in the file's folder, while it has one
    QByteArray pending_;           ///< written, but not yet in the working copy
    std::unique_ptr<Spool> spool_; ///< only in place: written, but not yet in the file
    int handle_ = -1;
    bool failed_ = false;
    bool madeThroughLink_ = false; ///< the file behind a link that led nowhere, which goes without a commit
    bool oldReadable_ = true;      ///< in place: whether the old content can be read, and so kept until the commit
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

/// Writes the whole file in one step of a `FileReplacement`.
[[nodiscard]] bool replaceFile(const QString& path, QByteArrayView content, FileAccess access = FileAccess::Usual);

} // namespace keldra

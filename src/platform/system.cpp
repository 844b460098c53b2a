#include "platform/system.h"

#include "platform/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <csignal>
#include <fcntl.h>
#include <gnu/libc-version.h>
#include <link.h>
#include <unistd.h>

namespace keldra {
namespace {

QByteArray trimmedContent(const QString& path) {
    return readFile(path).value_or(QByteArray()).trimmed();
}

struct Mount {
    QString folder;
    QString disk; ///< the folder of the whole device in sys/; empty when no device is behind the mount
};

/// The mount table writes blanks, tabs, line breaks and backslashes as "\ooo".
QString unescaped(QByteArray field) {
    for (qsizetype at = field.indexOf('\\'); at >= 0; at = field.indexOf('\\', at + 1))
        field.replace(at, 4, QByteArray(1, static_cast<char>(field.mid(at + 1, 3).toInt(nullptr, 8))));
    return QFile::decodeName(field);
}

/// Some file systems have a device number of their own making; their source then names the device.
QString diskOf(const QDir& root, const QString& number, const QString& source) {
    QString device = QFileInfo(root.filePath("sys/dev/block/" + number)).canonicalFilePath();
    if (device.isEmpty() && source.startsWith("/dev/"))
        device = QFileInfo(root.filePath("sys/class/block/" + QFileInfo(source).fileName())).canonicalFilePath();
    return FileExists(device + "/partition") ? QFileInfo(device).path() : device;
}

std::vector<Mount> mounts(const QDir& root) {
    enum Column { Number = 2, Folder = 4 };
    std::vector<Mount> result;
    for (const QByteArray& line : trimmedContent(root.filePath("proc/self/mountinfo")).split('\n')) {
        const QByteArrayList fields = line.split(' ');
        const qsizetype separator = fields.indexOf("-"); // the type and the source follow it
        if (separator > Folder)
            result.push_back(
                {unescaped(fields[Folder]), diskOf(root, fields[Number], unescaped(fields.value(separator + 2)))});
    }
    return result;
}

/// Many USB sticks and all built-in card slots report "removable" as 0.
bool isRemovable(const QString& disk) {
    static const QRegularExpression onUsb("/usb[0-9]+/");
    static const QRegularExpression optical("/sr[0-9]+$");
    if (disk.isEmpty() || disk.contains(optical))
        return false;
    return disk.contains(onUsb) || trimmedContent(disk + "/removable") == "1" ||
           trimmedContent(disk + "/device/type") == "SD";
}

/// The C library's files are named after their interface, and all have the version of the C library itself.
bool isPartOfTheCLibrary(const QString& fileName) {
    static const QStringList names{"libc.so.6",    "libm.so.6",           "libdl.so.2",     "libpthread.so.0",
                                   "librt.so.1",   "libanl.so.1",         "libresolv.so.2", "libmvec.so.1",
                                   "libutil.so.1", "libBrokenLocale.so.1"};
    return names.contains(fileName) || fileName.startsWith("ld-linux");
}

/// Shared libraries carry no version inside; it is the end of the name of the file that a link leads to.
QString versionOf(const QFileInfo& library) {
    return isPartOfTheCLibrary(library.fileName()) ? QString::fromLatin1(gnu_get_libc_version())
                                                   : library.fileName().section(".so.", 1);
}

QStringList loadedLibraries() {
    QStringList paths;
    const auto collect = [](dl_phdr_info* object, std::size_t, void* list) {
        static_cast<QStringList*>(list)->append(QFile::decodeName(object->dlpi_name));
        return 0;
    };
    dl_iterate_phdr(collect, &paths);
    return paths;
}

} // namespace

QStringList mountedRemovableMedia(const QString& root) {
    const std::vector<Mount> all = mounts(QDir(root));
    QStringList skipped;
    for (const Mount& mount : all) {
        if (mount.folder == "/" || mount.folder == "/boot")
            skipped << mount.disk;
    }
    QStringList folders;
    for (const Mount& mount : all) {
        if (!skipped.contains(mount.disk) && isRemovable(mount.disk))
            folders << mount.folder;
    }
    return folders;
}

void ignoreFileSizeLimitSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

bool flushFolder(const QString& folder) {
    // A file will do as well as a folder: it is the file system that is flushed.
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const bool flushed = descriptor >= 0 && ::syncfs(descriptor) == 0;
    if (!flushed)
        qErrnoWarning("Cannot flush %s", qUtf8Printable(folder));
    if (descriptor >= 0)
        ::close(descriptor);
    return flushed;
}

QString machineIdentifier() {
    const QByteArray identifier = trimmedContent("/etc/machine-id");
    return QString::fromLatin1(identifier.isEmpty() ? QSysInfo::machineUniqueId() : identifier);
}

std::vector<Component> loadedComponents() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    std::vector<Component> components{{program.fileName(), program.filePath(), QCoreApplication::applicationVersion()}};
    for (const QString& library : loadedLibraries()) {
        // The list also has entries without a file: the program itself and the kernel's own library.
        if (const QFileInfo file(library); file.isAbsolute() && file.isFile()) {
            const QFileInfo target(file.canonicalFilePath());
            components.push_back({file.fileName(), target.filePath(), versionOf(target)});
        }
    }
    return components;
}

} // namespace keldra

/*
 * Checks what the program learns from the operating system: which removable media are mounted,
 * whether a folder could be flushed, and which components are loaded in which version. For the
 * media, the fixture builds a small imitation of /sys and /proc in the scratch folder, which is
 * then passed as the root. The other tests use the real file system and the running process.
 */
#include "platform/system.h"

#include "platform/files.h"
#include "support/program_test.h"
#include "support/scratch_user.h"

#include <QCoreApplication>
#include <QDir>

#include <array>
#include <sys/stat.h>
#include <unistd.h>

namespace keldra::test {
namespace {

class System : public ProgramTest {
protected:
    void write(const QString& name, QByteArrayView content) {
        QDir().mkpath(QFileInfo(folder.path(name)).path());
        folder.write(name, content);
    }

    // Both names are relative to the scratch folder. A failed ASSERT leaves only this helper, and
    // the test goes on.
    void link(const QString& name, const QString& target) {
        QDir().mkpath(QFileInfo(folder.path(name)).path());
        ASSERT_TRUE(QFile::link(folder.path(target), folder.path(name)));
    }

    // Follows the kernel's layout: the removable flag belongs to the disk, the partition is a
    // folder below it, and two links lead there, one by device number and one by name. For "8:1"
    // and "sda1", both sys/dev/block/8:1 and sys/class/block/sda1 lead to the folder sda/sda1.
    void addPartition(const QString& disk, const QString& name, const QString& number, const char* removable = "0\n") {
        const QString device = "sys/devices/" + disk;
        write(device + "/removable", removable);
        write(device + "/" + name + "/partition", "1\n");
        link("sys/dev/block/" + number, device + "/" + name);
        link("sys/class/block/" + name, device + "/" + name);
    }
};

TEST_F(System, FindsSticksAndCardsAmongTheMounts) {
    addPartition("usb1/1-1/block/sda", "sda1", "8:1");
    addPartition("usb1/1-1/block/sda", "sda2", "8:2");
    addPartition("ata1/block/sdb", "sdb1", "8:17");
    addPartition("usb2/2-1/block/sdc", "sdc1", "8:33");
    addPartition("ata2/block/sdd", "sdd1", "8:49", "1\n");
    addPartition("mmc0/block/mmcblk0", "mmcblk0p1", "179:1");
    write("sys/devices/mmc0/block/mmcblk0/device/type", "SD\n");
    write("sys/devices/ata3/block/sr0/removable", "1\n");
    link("sys/dev/block/11:0", "sys/devices/ata3/block/sr0");
    // In "MY\040STICK\134040" the octal escapes stand for a space and a backslash. They must be
    // decoded in one pass: the result ends in a literal "\040", which a second pass would turn
    // into a space. The btrfs line has the number 0:61, which matches no partition here, so only
    // the source /dev/sdd1 leads to its disk.
    write("proc/self/mountinfo", "20 1 8:1 / / rw shared:1 - ext4 /dev/root rw\n"
                                 "21 20 8:2 / /home rw - ext4 /dev/sda2 rw\n"
                                 "22 20 0:5 / /proc rw - proc proc rw\n"
                                 "23 20 8:17 / /data rw - ext4 /dev/sdb1 rw\n"
                                 "24 20 8:33 / /media/MY\\040STICK\\134040 rw shared:7 master:2 - vfat /dev/sdc1 rw\n"
                                 "25 20 0:61 / /media/reader rw - btrfs /dev/sdd1 rw\n"
                                 "26 20 179:1 / /media/card rw - vfat /dev/mmcblk0p1 rw\n"
                                 "27 20 11:0 / /media/cdrom ro - iso9660 /dev/sr0 ro\n"
                                 "damaged line\n");
    // The USB disk sda is left out, as it carries the root folder and /home, and so is the CD
    // despite its removable flag. The stick's own flag is 0, so its USB path has to count.
    EXPECT_THAT(mountedRemovableMedia(folder.path(".")),
                testing::ElementsAre("/media/MY STICK\\040", "/media/reader", "/media/card"));
}

TEST_F(System, FlushingAFolderThatIsGoneFails) {
    EXPECT_TRUE(flushFolder(folder.path(".")));
    EXPECT_FALSE(flushFolder(folder.path("pulled out")));
}

// As a medium's folder that others may write but not list, which holds a file of this user.
TEST_F(System, AFolderThatCannotBeOpenedIsFlushedThroughAFileInIt) {
    const ScratchUser writer;
    if (!writer.unavailable().isEmpty())
        GTEST_SKIP() << writer.unavailable().toStdString();
    ASSERT_EQ(::chmod(qPrintable(folder.path(".")), 0755), 0);
    ASSERT_TRUE(QDir().mkdir(folder.path("keldra")));
    // Mode 0733 lets others create files in the folder but not open it for reading. The 0755 above
    // lets them reach it.
    ASSERT_EQ(::chmod(qPrintable(folder.path("keldra")), 0733), 0);
    EXPECT_TRUE(writer.runs([&] {
        return replaceFile(folder.path("keldra/keldra.cfg"), "image", FileAccess::OwnerOnly) &&
               flushFolder(folder.path("keldra/keldra.cfg"));
    }));
}

TEST_F(System, ListsTheProgramAndItsLibrariesWithTheirVersions) {
    const std::vector<Component> components = loadedComponents();
    EXPECT_EQ(components.front().path, QCoreApplication::applicationFilePath());
    // An entry without a file of its own, such as the kernel's vDSO, would fail here.
    EXPECT_TRUE(std::ranges::all_of(components, FileExists, &Component::path));
    const auto core = std::ranges::find(components, "libQt6Core.so.6", &Component::name);
    ASSERT_NE(core, components.end());
    EXPECT_EQ(core->version, qVersion());

    // The C library's files are named after their interface ("libc.so.6"), not after their version.
    std::array<char, 64> cLibrary{};
    // confstr returns 0 on failure, otherwise the length with the closing zero.
    ASSERT_GT(confstr(_CS_GNU_LIBC_VERSION, cLibrary.data(), cLibrary.size()), 0U);
    const QString cVersion = QString(cLibrary.data()).section(u' ', 1); // "glibc 2.36"
    const auto c = std::ranges::find(components, "libc.so.6", &Component::name);
    ASSERT_NE(c, components.end());
    EXPECT_EQ(c->version, cVersion);
}

} // namespace
} // namespace keldra::test

/*
 * Rebuilds the database's record files and checks what is left in the folder, what the user and
 * the log are told, and that the records survive. Tests go through reorganise() or call
 * trm_Rebuild directly, to act as another instance or another user. The file names carry the
 * state: .TDF is in use, .NEW is being built, .OLD is the previous one, and TRM_Open_Files tells
 * from them whether a rebuild was cut off. Tests that move or delete a .TDF close the database
 * first and open it again afterwards.
 */
#include "model/reorganisation.h"

#include "model/engine_test.h"
#include "platform/files.h"
#include "platform/store/local_files.h"
#include "support/scratch_user.h"

#include <QDir>

#include <sys/stat.h>
#include <sys/xattr.h>

namespace keldra::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The last status of a run in which no file failed; expectFailureOf requires that it is missing
// after a failure.
const QString successText = "Reorganisation durchgeführt.";

// One record in each of three files, so that a test can spoil one file and still see the others
// rebuilt. Stations are in K_LOGGER, sensors in K_SENSOR and aktors in K_AKTOR.
class Reorganisation : public DatabaseTest {
protected:
    Reorganisation() {
        store(stationNamed("Mast"));
        store(sensorNamed("Pt100"));
        store(aktorNamed("Horn"));
    }

    // onStatus runs inside the reorganisation, after the text was noted, so a test can change the
    // folder at a known point of the rebuild.
    void reorganise(const std::function<void(const QString&)>& onStatus = [](const QString&) {}) {
        Do_Reorganisation(nullptr, {[&](const QString& name) { files.append(name); },
                                    [&](const QString& text) {
                                        statuses.append(text);
                                        onStatus(text);
                                    }});
    }

    // QDir sorts by name, so the result can be compared with a fixed list. Directories are listed
    // too.
    QStringList entries(const QString& pattern) const { return QDir(folder.path("")).entryList({pattern}); }

    // Reads through the program's own functions, so it also shows that the database is open again
    // after a reorganisation.
    void expectAllRecords() {
        EXPECT_TRUE(recordsEqual(Read_Record_Station("Mast").value(), stationNamed("Mast")));
        EXPECT_TRUE(recordsEqual(Read_Record_Sensor("Pt100").value(), sensorNamed("Pt100")));
        EXPECT_TRUE(recordsEqual(Read_Record_Aktor("Horn").value(), aktorNamed("Horn")));
    }

    /// Each file that failed is named on a line of its own, with why.
    void expectFailureOf(const QStringList& lines) {
        // All failures come in a single box, so the lines have to be given in the order in which
        // the files are rebuilt, which is by name.
        const QStringList messages = user.takeMessages();
        ASSERT_THAT(messages, ElementsAre(HasText("nicht möglich:\n\n" + lines.join('\n') + '\n')));
        // HasText accepts text after the match; this makes sure that no further file follows the
        // last expected line.
        EXPECT_TRUE(messages[0].endsWith(lines.join('\n') + '\n'));
        // The log is searched for the reason alone: "K_MODEM: Not a TSUNAMI file (opening it)" is
        // cut after the first ": " to "Not a TSUNAMI file (opening it)".
        for (const QString& line : lines)
            EXPECT_TRUE(folder.read("TRM_DBG.LOG").contains(toAnsi(line.section(": ", 1)))) << line.toStdString();
        EXPECT_FALSE(statuses.contains(successText));
        EXPECT_THAT(QDir(folder.path("")).entryList({"*.NEW"}, QDir::Files), IsEmpty());
        expectAllRecords();
    }

    // Both lists grow in the order of the callbacks and are not cleared, so a second reorganise()
    // in the same test adds to them.
    QStringList files;
    QStringList statuses;
};

TEST_F(Reorganisation, CompactsTheFilesAndKeepsThePreviousOnes) {
    for (const char* name : {"a", "b", "c"})
        store(stationNamed(name));
    // Three of the four stations go again, but the file keeps their room. That is what the rebuild
    // has to give back, and why the new file must be less than half as large.
    for (const char* name : {"a", "b", "c"})
        Erase_Record_Station(name);
    const QByteArray before = folder.read("K_LOGGER.TDF");
    // Leftovers of both kinds must not stop the rebuild: the old .OLD gives way to the file as it
    // was just before, and the stale .NEW to a fresh one.
    folder.write("K_LOGGER.OLD", "from the last reorganisation");
    folder.write("K_LOGGER.NEW", "from one that was cut off");
    // A link that leads nowhere at the previous file's name is replaced, and no copy is written through it.
    ASSERT_TRUE(QDir().mkdir(folder.path("elsewhere")));
    // The folder exists but the file "copy" does not, so a write through the link would create it,
    // and the listing of "elsewhere" below would show it.
    ASSERT_TRUE(QFile::link(folder.path("elsewhere/copy"), folder.path("K_SENSOR.OLD")));

    reorganise();

    EXPECT_THAT(files, ElementsAre("K_AKTOR", "K_LOGGER", "K_SENSOR"));
    EXPECT_TRUE(statuses.contains("K_LOGGER: 100 %"));
    EXPECT_EQ(statuses.last(), successText);
    EXPECT_THAT(user.takeMessages(), IsEmpty());
    EXPECT_THAT(entries("K_*"), ElementsAre("K_AKTOR.OLD", "K_AKTOR.TDF", "K_LOGGER.OLD", "K_LOGGER.TDF",
                                            "K_SENSOR.OLD", "K_SENSOR.TDF"));
    // The previous file is kept byte for byte, with the room of the erased records still in it.
    EXPECT_TRUE(bytesEqual(folder.read("K_LOGGER.OLD"), before));
    EXPECT_LT(folder.read("K_LOGGER.TDF").size(), before.size() / 2);
    EXPECT_EQ(QFile::permissions(folder.path("K_LOGGER.TDF")), QFile::permissions(folder.path("K_LOGGER.OLD")));
    EXPECT_FALSE(QFileInfo(folder.path("K_SENSOR.OLD")).isSymLink());
    EXPECT_THAT(QDir(folder.path("elsewhere")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), IsEmpty());
    expectAllRecords();
}

// Each of three files fails at another step, while K_LOGGER, which comes between them, must still
// be rebuilt.
TEST_F(Reorganisation, NamesTheFilesThatFailAndRebuildsTheOthers) {
    folder.write("K_MODEM.TDF", QByteArray(1000, 'x'));
    // A directory at the name of the previous file makes the rename onto it fail.
    ASSERT_TRUE(QDir().mkdir(folder.path("K_SENSOR.OLD")));
    SecondConnection other(DataFile::Aktor);
    // SQLite gives this connection the write lock at once, and it is held until the end of the
    // test. Others can still read, so expectAllRecords finds the Horn.
    other.run("BEGIN IMMEDIATE");

    reorganise();

    expectFailureOf({"K_AKTOR: Time-Out - File locked (opening it)", "K_MODEM: Not a TSUNAMI file (opening it)",
                     "K_SENSOR: I/O Error (moving it aside as K_SENSOR.OLD)"});
    EXPECT_EQ(folder.read("K_MODEM.TDF"), QByteArray(1000, 'x'));
    EXPECT_TRUE(QFile::exists(folder.path("K_LOGGER.OLD")));
}

TEST_F(Reorganisation, PutsThePreviousFileBackWhenTheNewOneCannotTakeItsPlace) {
    reorganise([&](const QString& status) {
        // At 100 % the new file is complete but not yet in place. Without it the second rename
        // fails after the first one has moved the .TDF aside, so the .OLD has to go back for the
        // records to be found.
        if (status == "K_LOGGER: 100 %")
            QFile::remove(folder.path("K_LOGGER.NEW"));
    });
    expectFailureOf({"K_LOGGER: I/O Error (putting the new file in its place)"});
}

TEST_F(Reorganisation, OneThatWasCutOffBetweenItsRenamesIsUndoneAtTheNextStart) {
    TRM_Close_Files();
    // Builds by hand what a stop between the two renames leaves: .NEW and .OLD, but no .TDF. The
    // copy comes first, because the rename takes the .TDF's name away.
    folder.write("K_LOGGER.NEW", folder.read("K_LOGGER.TDF"));
    ASSERT_TRUE(QFile::rename(folder.path("K_LOGGER.TDF"), folder.path("K_LOGGER.OLD")));

    ASSERT_EQ(TRM_Open_Files(), StoreResult::Done);
    expectAllRecords();
}

TEST_F(Reorganisation, AFileDeletedOnPurposeDoesNotComeBack) {
    reorganise();
    TRM_Close_Files();
    // A finished rebuild leaves an .OLD without a .NEW. That tells this case from the one above:
    // the opening starts with an empty file and does not fetch the .OLD back.
    ASSERT_TRUE(QFile::remove(folder.path("K_LOGGER.TDF")));

    ASSERT_EQ(TRM_Open_Files(), StoreResult::Done);
    EXPECT_THAT(Read_List_Station(), IsEmpty());
}

TEST_F(Reorganisation, AnotherInstanceCannotWriteIntoThePreviousFileUnnoticed) {
    // Opened before the rebuild, this handle stays with the file itself when it is renamed, so
    // afterwards it points to K_LOGGER.OLD.
    const OpenedFile other = openLocalFile(folder.path("K_LOGGER.TDF"));
    ASSERT_EQ(other.status, RecordStatus::Ok);

    reorganise();

    // An insert that succeeded here would go into the previous file, where nobody looks for it. It
    // has to be refused with a status.
    EXPECT_NE(other.value->insert(QByteArray("Lost").leftJustified(sizeof(Station_Record))), RecordStatus::Ok);
    EXPECT_THAT(Read_List_Station(), ElementsAre("Mast"));
}

TEST_F(Reorganisation, AFileBehindALinkIsRebuiltInItsOwnFolderAndTheLinkStays) {
    TRM_Close_Files();
    const QString link = folder.path("K_LOGGER.TDF");
    const QString shared = folder.path("shared/K_LOGGER.TDF");
    // The real file moves to the subfolder, and a link to it takes its old place.
    ASSERT_TRUE(QDir().mkdir(folder.path("shared")) && QFile::rename(link, shared) && QFile::link(shared, link));
    ASSERT_EQ(TRM_Open_Files(), StoreResult::Done);

    reorganise();

    EXPECT_EQ(statuses.last(), successText);
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), shared);
    // The .OLD lies beside the real file, not beside the link, and no .NEW remains.
    EXPECT_THAT(QDir(folder.path("shared")).entryList(QDir::Files), ElementsAre("K_LOGGER.OLD", "K_LOGGER.TDF"));
    EXPECT_FALSE(QFileInfo::exists(folder.path("K_LOGGER.OLD")));
    store(stationNamed("Zug"));
    // Read at the target's own path, to show that the store went through the link into the rebuilt
    // file. The key is the name filled up with blanks to 32 characters.
    EXPECT_EQ(openLocalFile(shared).value->get(QByteArray("Zug").leftJustified(32)).status, RecordStatus::Ok);

    // One that was cut off between its renames is undone beside the file too.
    TRM_Close_Files();
    // The finished rebuild's .OLD has to go first, because QFile::rename does not replace an
    // existing file. From here until the opening the link leads nowhere, so the .NEW and .OLD must
    // be looked for in the target's folder.
    ASSERT_TRUE(QFile::remove(folder.path("shared/K_LOGGER.OLD")) &&
                QFile::copy(shared, folder.path("shared/K_LOGGER.NEW")) &&
                QFile::rename(shared, folder.path("shared/K_LOGGER.OLD")));
    ASSERT_EQ(TRM_Open_Files(), StoreResult::Done);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(Read_Record_Station("Zug"));
    expectAllRecords();
}

TEST_F(Reorganisation, ARowThatHoldsNoRecordIsNamedAndTheFileKeptAsItIs) {
    struct Case {
        // The first change puts "Other" over the first five bytes of the data, so the name in the
        // record no longer fits its key "Mast". The second changes only the type of the key, which
        // SQLite tells apart from a BLOB with the same characters.
        const char* change;
        // The key as the report shows it: a text key stands in quotes.
        QString key;
    };
    // A key stored as text is no record's key, even where its characters are those of one.
    for (const auto& [change, key] : {Case{"UPDATE %1 SET data = CAST('Other' AS BLOB) || substr(data, 6)", "Mast"},
                                      Case{"UPDATE %1 SET key = CAST(key AS TEXT)", "'Mast'"}}) {
        SecondConnection(DataFile::Station).run(change);
        // Read after the damage, since this damaged state is what has to stay untouched.
        const QByteArray before = folder.read("K_LOGGER.TDF");

        reorganise();

        const QString why = "File corrupt (rows that hold no record, of the keys " + key + ')';
        EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("K_LOGGER: " + why + '\n'))) << change;
        EXPECT_TRUE(bytesEqual(folder.read("K_LOGGER.TDF"), before)) << change;
        EXPECT_FALSE(QFileInfo::exists(folder.path("K_LOGGER.OLD"))) << change;
        EXPECT_TRUE(folder.read("TRM_DBG.LOG").contains(toAnsi("K_LOGGER.TDF not rebuilt  |  " + why))) << change;
        // Leaves one good record for the next case. No .OLD was made, so that case starts from the
        // same folder.
        SecondConnection(DataFile::Station).run("DELETE FROM %1");
        store(stationNamed("Mast"));
    }
}

/// This process is the second instance; the first rebuilds the file under it and goes on working in the new one.
TEST_F(Reorganisation, AnotherInstancesRebuildIsNoticedAndItsFileTaken) {
    // Called directly, so this process is not told and still has the file open that is now
    // K_LOGGER.OLD.
    ASSERT_EQ(trm_Rebuild(folder.path("K_LOGGER.TDF"), [](int) {}).status, RecordStatus::Ok);
    SecondConnection(DataFile::Station).write(bytesOf(stationNamed("Neu")));

    EXPECT_THAT(Read_List_Station(), ElementsAre("Mast", "Neu"));
    // Has to land in the new file. The check after the reopening proves it, because the .OLD is
    // deleted before and cannot supply the record.
    store(stationNamed("Mine"));
    EXPECT_THAT(user.takeMessages(), IsEmpty());
    TRM_Close_Files();
    ASSERT_TRUE(QFile::remove(folder.path("K_LOGGER.OLD")));
    ASSERT_EQ(TRM_Open_Files(), StoreResult::Done);
    EXPECT_THAT(Read_List_Station(), ElementsAre("Mast", "Mine", "Neu"));
}

TEST_F(Reorganisation, TheProgramEndsWhenTheDatabaseDoesNotOpenAgain) {
    folder.write("K_SENSOR.TDF", QByteArray(1000, 'x'));
    // The statement runs in a child process, so its exit does not end the test program. The
    // pattern is matched against stderr, which is why the boxes are printed before the
    // reorganisation starts.
    EXPECT_EXIT((printMessageBoxes(), reorganise()), testing::ExitedWithCode(EXIT_FAILURE),
                "Box: Die Datenbank kann nicht");
}

/// A record file of the owner in a folder of the group, rebuilt by another user.
class SharedReorganisation : public DatabaseTest {
protected:
    void SetUp() override {
        if (!owner.unavailable().isEmpty())
            GTEST_SKIP() << owner.unavailable().toStdString();
        // The other users have to pass through this folder to reach the shared ones below it.
        ASSERT_EQ(::chmod(qPrintable(folder.path("")), 0755), 0);
    }

    struct Shape {
        const char* folder;
        mode_t folderMode;
        gid_t folderGroup;
        gid_t fileGroup;
        mode_t fileMode;
    };

    /// A file of one record.
    QString sharedFile(const Shape& shape) const {
        const QString here = folder.path(shape.folder);
        EXPECT_TRUE(QDir().mkdir(here));
        // The folder belongs to user 0, so the colleague can create files in it only through the
        // bits for the group or for others.
        EXPECT_EQ(::chown(qPrintable(here), 0, shape.folderGroup), 0);
        // Set by chmod after the creation, so that the umask takes no bits away.
        EXPECT_EQ(::chmod(qPrintable(here), shape.folderMode), 0);
        const QString path = here + "/K_LOGGER.TDF";
        EXPECT_EQ(trm_Create(path), RecordStatus::Ok);
        EXPECT_EQ(openLocalFile(path).value->insert(record('m')), RecordStatus::Ok);
        EXPECT_EQ(::chown(qPrintable(path), owner.uid(), shape.fileGroup), 0);
        EXPECT_EQ(::chmod(qPrintable(path), shape.fileMode), 0);
        return path;
    }

    // Key and filler make up a record of full length. The key is the same for every filler, so the
    // update with 's' meets the record inserted with 'm'.
    static QByteArray record(char filler) { return QByteArray("Mast").leftJustified(32).leftJustified(37'888, filler); }
    static struct stat statusOf(const QString& path) {
        struct stat status {};
        EXPECT_EQ(::stat(qPrintable(path), &status), 0);
        return status;
    }
    // Tries a real save, since the mode bits alone do not show whether a user gets through.
    static bool saves(const QString& path) {
        const OpenedFile opened = openLocalFile(path);
        return opened.status == RecordStatus::Ok && opened.value->update(record('s')) == RecordStatus::Ok;
    }

    // Declared before the colleague, who is constructed from it.
    ScratchUser owner;
    ScratchUser colleague{ScratchUser::Joining{owner}};
};

TEST_F(SharedReorganisation, TheRebuiltFileKeepsTheGroupAndModeAndTheOwnerWhereItCan) {
    const gid_t group = owner.sharedGroup();
    struct Case {
        Shape shape;
        bool byColleague;
    };
    // The colleague cannot give a file away, so the rebuilt one is the colleague's, and the owner
    // keeps access through the group. With setgid, new files take the folder's group by
    // themselves. The third rebuild runs as the test's own user and keeps the owner.
    for (const auto& [shape, byColleague] :
         {Case{{"shared", 0770, group, group, 0660}, true}, Case{{"setgid", 02770, group, group, 0660}, true},
          Case{{"root", 0755, 0, owner.ownGroup(), 0440}, false}}) {
        const QString path = sharedFile(shape);
        // Only where the owner stays: attributes could give the owner more than the group.
        const bool attributed = !byColleague && ::setxattr(qPrintable(path), "user.origin", "station 7", 9, 0) == 0;
        const auto rebuilds = [&] { return trm_Rebuild(path, [](int) {}).status == RecordStatus::Ok; };

        ASSERT_TRUE(byColleague ? colleague.runs(rebuilds) : rebuilds()) << shape.folder;

        const struct stat rebuilt = statusOf(path);
        EXPECT_EQ(rebuilt.st_uid, byColleague ? colleague.uid() : owner.uid()) << shape.folder;
        EXPECT_EQ(rebuilt.st_gid, shape.fileGroup) << shape.folder;
        // The mask drops the file type and keeps the setuid, setgid and sticky bits beside the
        // permissions.
        EXPECT_EQ(rebuilt.st_mode & 07777, shape.fileMode) << shape.folder;
        EXPECT_TRUE(QFileInfo::exists(folder.path(shape.folder) + "/K_LOGGER.OLD")) << shape.folder;
        std::array<char, 16> origin{};
        // 9 is the length of "station 7". Where no attribute was set, or the file system takes
        // none, -1 is expected.
        EXPECT_EQ(::getxattr(qPrintable(path), "user.origin", origin.data(), origin.size()), attributed ? 9 : -1);
        // Left out for the third case, whose mode 0440 gives the owner no right to write.
        EXPECT_TRUE(!byColleague || owner.runs([&] { return saves(path); })) << shape.folder;
    }
}

TEST_F(SharedReorganisation, AFileWhoseRightsCannotBeKeptIsNotReplacedAndTheReportSaysWhy) {
    struct Case {
        Shape shape;
        const char* why;
    };
    const gid_t colleagues = colleague.ownGroup();
    // In "colleagues" the owner has access by ownership alone and would lose it with a new file of
    // the colleague's. In "open" the colleague may write to the folder, but cannot give a new file
    // the owner's group.
    for (const auto& [shape, why] :
         {Case{{"colleagues", 0770, colleagues, colleagues, 0660}, "its owner would lose rights to it"},
          Case{{"open", 0777, 0, owner.ownGroup(), 0666}, "a new file could not have its group"}}) {
        const QString path = sharedFile(shape);
        const QByteArray before = readFile(path).value();

        // Status and reason are compared inside the call, because only a yes or no comes back from
        // it.
        EXPECT_TRUE(colleague.runs([&] {
            const Rebuilt rebuilt = trm_Rebuild(path, [](int) {});
            return rebuilt.status == RecordStatus::AccessDenied && rebuilt.why.contains(why);
        })) << shape.folder;

        EXPECT_EQ(readFile(path), before) << shape.folder;
        EXPECT_EQ(statusOf(path).st_uid, owner.uid()) << shape.folder;
        // Neither a .NEW nor an .OLD may remain after the refusal.
        EXPECT_THAT(QDir(folder.path(shape.folder)).entryList(QDir::Files), ElementsAre("K_LOGGER.TDF"))
            << shape.folder;
    }
}

} // namespace
} // namespace keldra::test

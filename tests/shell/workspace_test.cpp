/*
 * Checks how the workspace file moves between disk and the global WorkspaceRecord, and how the
 * language choice rests on it. Reading alone leaves a bad file as it is, while GetSetLanguage_Read
 * also replaces one of the wrong length. A language other than German counts only if its .INI file
 * exists, and after a refusal German stays in force.
 */
#include "shell/workspace.h"

#include "platform/ini_file.h"
#include "shell/language.h"
#include "shell/settings.h"
#include "support/file_size_limit.h"
#include "support/program_test.h"

#include <QDir>

namespace keldra::test {
namespace {

using WorkspaceFile = ProgramTest;

const QString fileName = "K_PLT.WRK";
// Blank texts and zero numbers: 96 + 16 + 512 + 28 = 652 bytes.
const QByteArray emptyFile = QByteArray(96, ' ') + QByteArray(16, 0) + QByteArray(512, ' ') + QByteArray(28, 0);

// The name overwrites the blanks from byte 64 on, so the file keeps its 652 bytes.
QByteArray fileWithLanguage(const QByteArray& language) {
    return QByteArray(emptyFile).replace(64, language.size(), language);
}

TEST_F(WorkspaceFile, EveryByteSurvivesReadingAndWriting) {
    std::mt19937 random(1);
    const QByteArray content = randomBytes(random, 652);
    // The four bytes behind the record must be gone after writing.
    folder.write(fileName, content + "tail");
    readWorkspace();
    ASSERT_TRUE(writeWorkspace());
    EXPECT_TRUE(bytesEqual(folder.read(fileName), content));
}

TEST_F(WorkspaceFile, ShortOneEmptiesTheRecordButStaysAsItIs) {
    // Values set beforehand show whether a failed read really clears the record.
    WorkspaceRecord.X = 5;
    WorkspaceRecord.Login_User_Name = "Anna";
    folder.write(fileName, "short");
    readWorkspace();
    EXPECT_TRUE(bytesEqual(bytesOf(WorkspaceRecord), emptyFile));
    EXPECT_EQ(folder.read(fileName), "short");
}

TEST_F(WorkspaceFile, FirstStartAsksForTheLanguageAndTheNextOneHasIt) {
    EXPECT_FALSE(GetSetLanguage_Read());
    // The language file has to exist before the choice is accepted; its lower-case name is found
    // for DANSK as well.
    folder.write("dansk.ini", "");
    ASSERT_TRUE(GetSetLanguage_Write(" Dansk "));
    EXPECT_TRUE(bytesEqual(folder.read(fileName), fileWithLanguage("DANSK")));

    // Forgets what is in memory, as a new start would, so that the language can come only from the
    // file.
    WorkspaceRecord = emptyWorkspace();
    setCurrentLanguage(BuiltInLanguage);
    EXPECT_TRUE(GetSetLanguage_Read());
    EXPECT_EQ(CurrentLanguage(), "DANSK");
}

TEST_F(WorkspaceFile, OnlyGermanNeedsNoLanguageFile) {
    for (const auto& [language, usable] : {std::pair{" deutsch", true}, {"DANSK", false}, {"", false}}) {
        folder.write(fileName, fileWithLanguage(language));
        EXPECT_EQ(GetSetLanguage_Read(), usable) << language;
        EXPECT_TRUE(isGerman());
    }
}

TEST_F(WorkspaceFile, ALanguageNameThatIsAPathIsRefusedEvenIfItsFileExists) {
    // The files exist, so that only the check of the name can be the reason for a refusal.
    ASSERT_TRUE(QDir().mkdir(folder.path("SUB")));
    folder.write("SUB/X.INI", "");
    folder.write("X.INI", "");
    folder.write("SUB\\X.INI", ""); // a path on Windows
    for (const char* name : {"SUB/X", "SUB/../X", "SUB\\X"}) {
        folder.write(fileName, fileWithLanguage(name));
        EXPECT_FALSE(GetSetLanguage_Read()) << name;
        EXPECT_TRUE(isGerman()) << name;
        EXPECT_FALSE(GetSetLanguage_Write(name)) << name;
        EXPECT_EQ(folder.read(fileName), fileWithLanguage(name)) << name;
    }
}

TEST_F(WorkspaceFile, OneOfAnotherLengthIsReplacedAtStart) {
    for (const int length : {0, 651, 653}) {
        // leftJustified also cuts: 0 leaves nothing, 651 loses the last byte, 653 gains an "x".
        folder.write(fileName, fileWithLanguage("DEUTSCH").leftJustified(length, 'x', true));
        // Must not reach the new file, which has to be the empty one and not the record in memory.
        WorkspaceRecord.CSV_Date_Flag = 1;
        EXPECT_FALSE(GetSetLanguage_Read());
        EXPECT_TRUE(bytesEqual(folder.read(fileName), emptyFile));
        EXPECT_TRUE(isGerman()) << "a message of the language window must stay readable";
    }
}

/// Its start, and then a hole up to the size, which takes no room on the disk and reads as zero bytes.
void writeSparse(const QString& path, const QByteArray& start, qint64 size) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(start) == start.size() && file.resize(size));
}

TEST_F(WorkspaceFile, ItAndTheOtherFilesOfTheProgramFolderAreRefusedUnreadWhenFarTooLarge) {
    constexpr qint64 gigabyte = 1 << 30;
    // All three begin with usable content, so that reading just the start of one would show in the
    // values below.
    writeSparse(folder.path(fileName), fileWithLanguage("DEUTSCH"), gigabyte);
    writeSparse(folder.path("keldra.conf"), "ScrambleKey=0x55\n", gigabyte);
    writeSparse(folder.path("ENGLISH.INI"), "[Messages]\nMsg_Prg_Running=Running\n", 64 << 20);

    const ResidentPeak peak;
    EXPECT_FALSE(GetSetLanguage_Read());
    loadSettings();
    const IniFile language = IniFile::read(folder.path("ENGLISH.INI"));
    // 16 MiB is less than the smallest of the three files, 64 MiB, so holding even that one in
    // memory would fail.
    EXPECT_LT(peak.growth(), 16 << 20);

    EXPECT_TRUE(bytesEqual(folder.read(fileName), emptyFile));
    EXPECT_EQ(settings().scrambleKey, Settings().scrambleKey);
    EXPECT_FALSE(language.value("Messages", "Msg_Prg_Running"));
    // Within the limits, the same files are read.
    writeSparse(folder.path("keldra.conf"), "ScrambleKey=0x55\n", IniFile::mostBytes);
    // A file of exactly the greatest size is still accepted.
    loadSettings();
    EXPECT_EQ(settings().scrambleKey, 0x55);
}

TEST_F(WorkspaceFile, ALanguageWhoseNameItCannotHoldIsNotSaved) {
    ASSERT_TRUE(GetSetLanguage_Write("DEUTSCH"));
    const QByteArray saved = folder.read(fileName);
    // One name has letters that the record cannot store, the other is one character longer than
    // its 32.
    for (const QString& name : {QString("Русский"), QString(33, u'X')}) {
        folder.write(name + ".INI", "");
        EXPECT_FALSE(GetSetLanguage_Write(name)) << name.toStdString();
        EXPECT_EQ(folder.read(fileName), saved);
        EXPECT_EQ(WorkspaceRecord.Language.text(), "DEUTSCH");
        EXPECT_TRUE(isGerman());
    }
    // 32 of these letters fit only at one byte each; in UTF-8 they would take 64. Lower case must
    // be raised beyond ASCII too.
    const QString longest(32, u'Ñ');
    folder.write(longest + ".INI", "");
    ASSERT_TRUE(GetSetLanguage_Write(longest.toLower()));
    EXPECT_TRUE(GetSetLanguage_Read());
    EXPECT_EQ(CurrentLanguage(), longest);
}

TEST_F(WorkspaceFile, FailedWriteIsReported) {
    // A folder in place of the file makes writing fail.
    ASSERT_TRUE(QDir().mkdir(folder.path(fileName)));
    EXPECT_FALSE(writeWorkspace());
    EXPECT_FALSE(GetSetLanguage_Write("DEUTSCH"));
    EXPECT_FALSE(GetSetLanguage_Read());
}

TEST_F(WorkspaceFile, OnAFullDiskTheOldOneStaysWhole) {
    const QByteArray english = fileWithLanguage("ENGLISH");
    folder.write(fileName, english);
    readWorkspace();
    WorkspaceRecord.X = 5;
    // 600 bytes are fewer than the record's 652, so the write breaks off midway. The old content
    // survives only if it is not overwritten in place.
    const FileSizeLimit belowTheWorkspace(600);
    EXPECT_FALSE(writeWorkspace());
    EXPECT_EQ(folder.read(fileName), english);
}

} // namespace
} // namespace keldra::test

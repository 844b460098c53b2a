/*
 * Gives a test its own program folder and lock folder through two environment variables, and
 * resets the program's global state. That state is shared by the whole process, so the constructor
 * overwrites what an earlier test left there; the destructor only unsets the variables.
 */
#include "support/program_folder.h"

#include "model/vocabulary.h"
#include "platform/files.h"
#include "shell/language.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "shell/workspace.h"
#include "support/source_tree.h"

#include <gtest/gtest.h>

namespace keldra::test {

TemporaryProgramFolder::TemporaryProgramFolder() {
    qputenv("KELDRA_HOME", folder_.path().toLocal8Bit());
    qputenv("KELDRA_LOCK_DIR", locks_.path().toLocal8Bit());
    setCurrentLanguage(BuiltInLanguage);
    Init_Global_Array();
    settings() = {};
    WorkspaceRecord = emptyWorkspace();
    ExtendedMode = ExtDacEnabled = ModbusRtuOnRs232 = Login_OK = Komm_Busy_Flag = Abbruch_Flag = false;
}

TemporaryProgramFolder::~TemporaryProgramFolder() {
    qunsetenv("KELDRA_HOME");
    qunsetenv("KELDRA_LOCK_DIR");
}

void TemporaryProgramFolder::write(const QString& name, QByteArrayView content) const {
    EXPECT_TRUE(replaceFile(path(name), content));
}

// An unreadable file fails the test, but the test goes on with empty bytes.
QByteArray TemporaryProgramFolder::read(const QString& name) const {
    const auto content = readFile(path(name));
    EXPECT_TRUE(content) << "Cannot read " << name.toStdString();
    return content.value_or(QByteArray());
}

// The file must be in the folder before the language is switched, and the global array is set up
// again after that.
void TemporaryProgramFolder::useEnglish() const {
    write("ENGLISH.INI", readFile(sourceFile("resources/ENGLISH.INI")).value());
    setCurrentLanguage("ENGLISH");
    Init_Global_Array();
}

} // namespace keldra::test

#include "shell/workspace.h"

#include "platform/files.h"
#include "shell/language.h"
#include "shell/program.h"

namespace keldra {
namespace {

constexpr qsizetype recordSize = sizeof(Workspace);
/// A larger file is damaged, and no more of it is read.
constexpr qint64 mostBytes = 64 * 1024;

QString workspacePath() {
    return programFile("K_PLT.WRK");
}

QString languageName(const QString& text) {
    return trimBlanks(text).toUpper();
}

/// A language is a file of the program folder, so its name must not lead out of it.
bool isLanguageName(const QString& name) {
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u"..");
}

void replaceDamagedWorkspace() {
    Workspace fresh = emptyWorkspace();
    fresh.Sensor_Filter = WorkspaceRecord.Sensor_Filter;
    fresh.Sensor_Language = WorkspaceRecord.Sensor_Language;
    fresh.Login_User_Name = WorkspaceRecord.Login_User_Name;
    WorkspaceRecord = fresh;
    writeWorkspace();
}

} // namespace

Workspace emptyWorkspace() {
    Workspace workspace;
    workspace.Current_Station = QString();
    workspace.Language = QString();
    workspace.Data_File = QString();
    workspace.Second_Path = QString();
    return workspace;
}

Workspace WorkspaceRecord = emptyWorkspace();

void readWorkspace() {
    const QString path = workspacePath();
    const auto content = readFile(path, mostBytes);
    if (content && content->size() >= recordSize && content->size() <= mostBytes)
        assignBytes(WorkspaceRecord, *content);
    else if (content || !FileExists(path))
        WorkspaceRecord = emptyWorkspace();
    else
        qWarning("Cannot read %s", qUtf8Printable(path));
}

bool writeWorkspace() {
    return replaceFile(workspacePath(), bytesOf(WorkspaceRecord));
}

bool GetSetLanguage_Read() {
    setCurrentLanguage(BuiltInLanguage);
    const auto content = readFile(workspacePath(), mostBytes);
    if (!content)
        return false;
    if (content->size() != recordSize) {
        replaceDamagedWorkspace();
        return false;
    }
    assignBytes(WorkspaceRecord, *content);
    const QString language = languageName(WorkspaceRecord.Language.text());
    if (language != BuiltInLanguage && (!isLanguageName(language) || !FileExists(programFile(language + ".INI"))))
        return false;
    setCurrentLanguage(language);
    return true;
}

bool GetSetLanguage_Write(const QString& language) {
    const Workspace before = WorkspaceRecord;
    WorkspaceRecord.Language = languageName(language);
    // A name that its field cannot hold would not be found at the next start, which would then ask again.
    const bool fits = WorkspaceRecord.Language.text() == languageName(language);
    if (!fits || !isLanguageName(languageName(language)) || !writeWorkspace()) {
        WorkspaceRecord = before;
        return false;
    }
    setCurrentLanguage(languageName(language));
    return true;
}

} // namespace keldra

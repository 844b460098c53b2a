/*
 * Looks up interface texts for the current language. The language name and its loaded file are
 * shared state that setCurrentLanguage replaces together. Lookups that take a German text return
 * it while German is current and otherwise read the file; they differ in which placeholder
 * characters they turn into blanks or line breaks.
 */
#include "shell/language.h"

#include "platform/ini_file.h"
#include "shell/program.h"

namespace keldra {
namespace {

constexpr qsizetype longestText = 511;

QString currentLanguage = BuiltInLanguage;
IniFile languageFile;

QString storedText(const QString& section, const QString& key) {
    if (const auto text = languageFile.value(section, key))
        return text->left(longestText);
    qWarning("Missing text: [%s] %s", qUtf8Printable(section), qUtf8Printable(key));
    return MissingTextMarker;
}

} // namespace

const QString& CurrentLanguage() {
    return currentLanguage;
}

bool isGerman() {
    return currentLanguage == BuiltInLanguage;
}

void setCurrentLanguage(const QString& language) {
    // Set first, because isGerman() and LanguageFilePath() both read it.
    currentLanguage = language;
    languageFile = isGerman() ? IniFile() : IniFile::read(LanguageFilePath());
}

QString LanguageFilePath() {
    return programFile(currentLanguage + ".INI");
}

QString HelpFilePath() {
    return programFile(isGerman() ? "K_PLT.CHM" : currentLanguage + ".CHM");
}

QString UT_GET_IniText(const QString& section, const QString& key, const QString& german) {
    return isGerman() ? german : storedText(section, key);
}

QString UT_INI_GetString(const QString& section, const QString& key, const QString& german) {
    return isGerman() ? german : storedText(section, key).replace(u'_', u' ');
}

// Has no German branch: no file is loaded for German, so callers such as messageText test
// isGerman() first.
QString UT_GETMSG_Text(const QString& section, const QString& key) {
    return storedText(section, key).replace(u'|', u'\n').replace(u'_', u' ');
}

QString messageText(const QString& section, const QString& key, const QString& german) {
    return isGerman() ? german : UT_GETMSG_Text(section, key);
}

} // namespace keldra

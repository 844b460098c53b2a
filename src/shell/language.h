#pragma once

#include <QString>

// German texts are built in. Any other language is a file <LANGUAGE>.INI in the program folder.

namespace keldra {

inline const QString BuiltInLanguage = "DEUTSCH";
/// Stands for a text that the language file lacks. The German text is never a fallback.
inline const QString MissingTextMarker = "§§§§§§";

/// The language's name in upper case.
const QString& CurrentLanguage();
bool isGerman();
/// Makes the language current and reads its file.
void setCurrentLanguage(const QString& language);

QString LanguageFilePath();
QString HelpFilePath();

/// A caption or tooltip: the built-in text in German, else the language file's as it is stored.
QString UT_GET_IniText(const QString& section, const QString& key, const QString& german);

/// A tab caption: as `UT_GET_IniText`, but "_" in the language file is a blank.
QString UT_INI_GetString(const QString& section, const QString& key, const QString& german);

/// A message from the language file, in which "|" is a line break and "_" a blank.
QString UT_GETMSG_Text(const QString& section, const QString& key);

/// The built-in message in German, else `UT_GETMSG_Text`.
QString messageText(const QString& section, const QString& key, const QString& german);

} // namespace keldra

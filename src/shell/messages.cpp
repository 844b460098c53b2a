/*
 * Composes messages in the current language and shows them in a message box titled with the
 * program name. Text comes from textOf or textWithValue, which choose between built-in German and
 * the language file, and showMessage is the one way to the box. Message and question objects carry
 * their own key and German text; the Msg_ functions add names, numbers or versions and pick the
 * box style.
 */
#include "shell/messages.h"

#include "platform/text.h"
#include "shell/language.h"
#include "shell/program.h"

namespace keldra {
namespace {

constexpr BoxStyle errorBox{BoxIcon::Error};
constexpr BoxStyle informationBox{BoxIcon::Information};
constexpr BoxStyle yesNoBox{BoxIcon::Question, BoxButtons::YesNo};

// A function rather than a constant, since the result depends on the language that is current at
// the time of the call. Outside German the box also has Cancel, so callers must expect a third
// answer.
BoxStyle eraseBox() {
    return {BoxIcon::Question, isGerman() ? BoxButtons::YesNo : BoxButtons::YesNoCancel};
}

QString translated(const char* key) {
    return UT_GETMSG_Text("msgUtil", key);
}

// A null key marks a text without a translation: its German wording is shown in every language.
QString textOf(const char* key, const char* german) {
    return key && !isGerman() ? translated(key) : german;
}

/// A translated text has no place for a value, which therefore follows it.
QString textWithValue(const char* key, const QString& germanPattern, const QString& value) {
    // The value is added after translated() has turned "_" into blanks and "|" into line breaks,
    // so such characters in a station name survive. In German, %1 in the pattern takes the value.
    return isGerman() ? germanPattern.arg(value) : translated(key) + "  " + value;
}

} // namespace

Answer showMessage(Owner owner, const QString& text, BoxStyle style) {
    return UT_MESSAGEBOX_Centered(owner, text, ProgramName, style);
}

QString Message::text() const {
    return textOf(key, german);
}

void Message::operator()(Owner owner) const {
    showMessage(owner, text(), {icon});
}

void Message::operator()(Owner owner, const QString& path) const {
    showMessage(owner, text() + u'\n' + path, {icon});
}

QString Question::text() const {
    return textOf(key, german);
}

Answer Question::operator()(Owner owner) const {
    return showMessage(owner, text(), {icon, buttons});
}

Answer Question::operator()(Owner owner, const QString& value) const {
    // Unlike textWithValue, this needs %1 in the translated text as well; without it arg() only
    // logs a warning and the value is not shown.
    return showMessage(owner, text().arg(value), {icon, buttons});
}

QString EraseQuestion::text() const {
    return textOf(key, german);
}

Answer EraseQuestion::operator()(Owner owner) const {
    return showMessage(owner, text(), eraseBox());
}

void Msg_Factory_Definition(Owner owner, const QString& recordName) {
    const QString text = textOf("Msg_Factory_Definition",
                                "Werkseinstellung!\nDer bereits vorhandene Datensatz kann nicht überschrieben werden!");
    showMessage(owner, recordName + "\n\n" + text, errorBox);
}

void Msg_Station_Protected(Owner owner, const QString& stationName) {
    const QString text = textOf("Msg_Station_Protected", "Diese Station ist schreibgeschützt.");
    showMessage(owner, stationName + "\n\n" + text, errorBox);
}

void Msg_CFG_ChkSum_Error(Owner owner, const QString& recordName) {
    const QString text = textOf("Msg_CFG_ChkSum_Error", "Checksumme fehlerhaft in Konfigurationsdatensatz:");
    showMessage(owner, text + "   " + recordName + "\n", errorBox);
}

void Msg_Critical_Error(Owner owner, const QString& errorText) {
    const QString text = textOf("Msg_Critical_Error", "Es ist der folgende kritische Fehler aufgetreten:");
    showMessage(owner, text + "\n\n" + errorText + "\n", errorBox);
}

void Msg_Get_ID_OK(Owner owner, int stationNumber, const QString& stationName) {
    // One message takes three keys: outside German, textWithValue can put a value only at the end
    // of its text, so number and name each need their own.
    const QString heading = textOf("Msg_Get_ID_OK_1", "Es wurde folgende Station gefunden:");
    const QString number = textWithValue("Msg_Get_ID_OK_2", "Stationsnummer: %1", formatDigits(stationNumber, 4));
    const QString name = textWithValue("Msg_Get_ID_OK_3", "Stationsname:%1", stationName);
    showMessage(owner, heading + "\n" + number + "\n" + name + "\n", informationBox);
}

void Msg_No_Reorganisation(Owner owner, const QString& fileNames) {
    const QString text = textOf("Msg_No_Reorganisation", "Eine Reorganisation dieser Dateien war nicht möglich:");
    showMessage(owner, text + "\n\n" + fileNames, informationBox);
}

void Msg_Obsolete_Firmware_Version(Owner owner, const QString& minimumVersion) {
    const QString german = "Veraltete Firmware!\n\n"
                           "Bitte aktualisieren Sie den Logger mindestens auf Firmware Version: %1";
    showMessage(owner, textWithValue("Msg_Obsolete_Firmware_Version", german, minimumVersion), informationBox);
}

void Msg_Check_Plt_Version(Owner owner, const QString& firmwareVersion) {
    const QString german = "Die Firmware Version: %1\nist neuer als das Programm.\n\n"
                           "Bitte prüfen Sie ob eine aktuellere Version des Programms verfügbar ist.\n"
                           "Besuchen Sie die Orvant Homepage  www.orvant.example ";
    showMessage(owner, textWithValue("Msg_Check_Plt_Version", german, firmwareVersion), informationBox);
}

Answer Msg_Ask_Overwrite(Owner owner, const QString& recordName) {
    const QString text = textOf("Msg_Ask_Overwrite", "Wollen Sie den vorhandenen Datensatz überschreiben?");
    return showMessage(owner, recordName + "\n\n" + text, yesNoBox);
}

Answer Msg_Ask_Overwrite_CFG_Record(Owner owner, const QString& stationName) {
    const QString german = "Es existiert bereits eine Station mit dem Namen:\n\n%1\n\n"
                           "Soll diese Station überschrieben werden?\n";
    // The translation follows the name here, so textWithValue does not fit. Nothing is put between
    // the two; a gap has to come from the translated text, for instance through "|", which becomes
    // a line break.
    const QString text =
        isGerman() ? german.arg(stationName) : trimBlanks(stationName) + translated("Msg_Ask_Overwrite_CFG_Record");
    return showMessage(owner, text, yesNoBox);
}

Answer Msg_Ask_Erase_Channel(Owner owner, const QString& channelName) {
    const QString german = "Wollen Sie folgenden Kanal löschen?     %1";
    // Uses eraseBox like EraseQuestion, so the answer can be Cancel when the language is not
    // German.
    return showMessage(owner, textWithValue("Msg_Ask_Erase_Channel", german, channelName), eraseBox());
}

} // namespace keldra

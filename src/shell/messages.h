/*
 * Holds the program's stock of message boxes as compile-time constants, so that a call site names
 * a box and hands over only the owner and, where the text needs it, a value. Icon, buttons and
 * German text are fixed in the constant, while the language is settled by text() at run time.
 * Notices return nothing; questions return an Answer, and acting on it is left to the caller.
 * Boxes whose call takes other arguments, such as a station number with a name, are declared as
 * plain functions instead. The constants keep no changing state, so their calls need no order
 * among themselves.
 */
#pragma once

#include "shell/user.h"

// The program's messages. Each is called like a function, `Msg_Port_Error(owner)`, and shows its built-in German text
// or that of its key in the section [msgUtil] of the language file.

namespace keldra {

/// A box with the program's name as its caption.
Answer showMessage(Owner owner, const QString& text, BoxStyle style);

// A plain aggregate: the constants below fill it by position, as key, icon, German text, so
// reordering the members or adding a constructor breaks them. The pointers own nothing and must
// refer to text that lives as long as the program, which string literals do.
struct Message {
    const char* key; ///< `nullptr`: German in every language
    BoxIcon icon;
    const char* german;

    // Worked out at the call and not stored, because the constants are made at compile time and
    // the language file is known only at run time.
    QString text() const;
    void operator()(Owner owner) const;
    /// With the path of the file concerned on a line of its own.
    void operator()(Owner owner, const QString& path) const;
};

// Unlike in Message, the second position holds the buttons and the icon comes last. Both texts are
// const char*, so a swapped key and German text would still compile.
struct Question {
    const char* key; ///< `nullptr`: German in every language
    BoxButtons buttons;
    const char* german;
    // Last and with a default, so that most initialisers can stop after the German text. A
    // question that warns of a loss names BoxIcon::Warning as its fourth value, as
    // Msg_Warning_Data_Erase does.
    BoxIcon icon = BoxIcon::Question;

    QString text() const;
    // For texts without a placeholder. Msg_Record_Changed_Elsewhere,
    // Msg_Record_Changed_Before_Erase and Msg_Record_Deleted_Elsewhere contain "%1" and need the
    // overload with a value.
    Answer operator()(Owner owner) const;
    /// The value takes the place of "%1" in the text.
    Answer operator()(Owner owner, const QString& value) const;
};

/// Offers Yes and No in German, and Cancel as well in any other language. Only Yes erases.
struct EraseQuestion {
    // There is no member for buttons beside the key and the text, because the set depends on the
    // language in use when the box is shown.
    const char* key;
    const char* german;

    QString text() const;
    // Callers must test for Yes and not for "other than No": outside German the answer can also be
    // Cancel, and such a test would take Cancel for consent and erase.
    Answer operator()(Owner owner) const;
};

// Messages with arguments
void Msg_Factory_Definition(Owner owner, const QString& recordName);
void Msg_Station_Protected(Owner owner, const QString& stationName);
void Msg_CFG_ChkSum_Error(Owner owner, const QString& recordName);
// The counterpart without an argument is Msg_No_Critical_Error, for a logger that has no such
// error to report.
void Msg_Critical_Error(Owner owner, const QString& errorText);
// Needs both the number and the name of the station; the failing case, Msg_Get_ID_NotOK, has
// neither to show and is a plain constant.
void Msg_Get_ID_OK(Owner owner, int stationNumber, const QString& stationName);
// Takes one string for all the files, so a caller with several names has to join them first.
void Msg_No_Reorganisation(Owner owner, const QString& fileNames);
// Expects the lowest version that is accepted, whereas Msg_Check_Plt_Version expects the version
// of the firmware. Both are plain strings, so the compiler does not notice when they are mixed up.
void Msg_Obsolete_Firmware_Version(Owner owner, const QString& minimumVersion);
void Msg_Check_Plt_Version(Owner owner, const QString& firmwareVersion);
// Takes the name of the record itself; Msg_Ask_Overwrite_CFG_Record takes the name of the station
// instead. The box only asks, and the overwriting is left to the caller, depending on the Answer.
Answer Msg_Ask_Overwrite(Owner owner, const QString& recordName);
Answer Msg_Ask_Overwrite_CFG_Record(Owner owner, const QString& stationName);
// A function and not an EraseQuestion, since that type has no call that takes a name to show.
Answer Msg_Ask_Erase_Channel(Owner owner, const QString& channelName);

// Errors
inline constexpr Message Msg_Server_Not_Reorganised{
    "Msg_Server_Not_Reorganised", BoxIcon::Information,
    "Die Datensätze auf dem Datenbankserver werden nicht reorganisiert; der Server räumt seine Tabellen selbst "
    "auf.\nLokale Dateien gibt es keine."};
// The text ends in a colon because the names of the reorganised files are to follow. It therefore
// belongs with the overload that takes a path; without one the sentence stays open. Where there
// are no local files, Msg_Server_Not_Reorganised is the complete text.
inline constexpr Message Msg_Server_Not_Reorganised_Local_Done{
    "Msg_Server_Not_Reorganised_Local_Done", BoxIcon::Information,
    "Die Datensätze auf dem Datenbankserver werden nicht reorganisiert; der Server räumt seine Tabellen selbst "
    "auf.\nReorganisiert wurden die lokalen Dateien im Programmordner:"};
// The text announces that the program ends, so it fits only where the caller goes on to end it.
inline constexpr Message Msg_CX_Terminated{"Msg_CX_Terminated", BoxIcon::Error,
                                           "Die Datenbank kann nicht geöffnet werden.\n\nK_Plt wird beendet."};
inline constexpr Message Msg_Port_Error{"Msg_Port_Error", BoxIcon::Error,
                                        "Die angewählte Schnittstelle kann nicht geöffnet werden.\n"
                                        "Sie ist entweder nicht vorhanden oder bereits durch eine \n"
                                        "andere Anwendung geöffnet!\n"};
// The forbidden braces and the limit of 39 characters are written out in the text and not filled
// in from a constant. If the rule for the ID changes, this text and its translations must change
// with it.
inline constexpr Message Msg_Hub_ID_Error{
    "Msg_Hub_ID_Error", BoxIcon::Error,
    "Die DataRelay-ID der Station kann nicht an den DataRelay gesendet werden.\n"
    "Sie darf weder { noch } noch Steuerzeichen enthalten und höchstens 39 Zeichen haben.\n\n"
    "Bitte korrigieren Sie die DataRelay-ID auf der Seite \"Allgemein\" des Stationseditors."};
// This text and that of Msg_No_Station_Selected tell the user that the current function is
// cancelled, so the caller has to return after the box and not carry on.
inline constexpr Message Msg_Not_KELDRA_Q7{
    "Msg_Not_KELDRA_Q7", BoxIcon::Error,
    "Der angeschlossene Logger ist kein KELDRA_Q7!\n\nDie aktuelle Funktion wird abgebrochen.\n"};
inline constexpr Message Msg_No_Station_Selected{
    "Msg_No_Station_Selected", BoxIcon::Error,
    "Es ist keine Station ausgewählt.\n\nDie aktuelle Funktion wird abgebrochen.\n"};
inline constexpr Message Msg_SensorExists{"Msg_SensorExists", BoxIcon::Error,
                                          "Ein Sensor mit diesem Namen existiert bereits!\n"};
// The text speaks of a Modbus relay, not of an "Aktor"; sensors have their own message,
// Msg_SensorExists.
inline constexpr Message Msg_AktorExists{"Msg_AktorExists", BoxIcon::Error,
                                         "Ein Modbus Relais  mit diesem Namen existiert bereits!\n"};
inline constexpr Message Msg_No_Valid_Password{"Msg_No_Valid_Password", BoxIcon::Error, "Ungültiges Passwort"};
inline constexpr Message Msg_No_Response{"Msg_No_Response", BoxIcon::Error, "Der Logger antwortet nicht."};
inline constexpr Message Msg_Wrong_STAT_Type{"Msg_Wrong_STAT_Type", BoxIcon::Error, "Falsche Stationsdefinition."};
inline constexpr Message Msg_Err_Processing{"Msg_Err_Processing", BoxIcon::Error,
                                            "Auswahlfehler Messwertverarbeitung!\n"};
inline constexpr Message Msg_No_Com_Port{"Msg_No_Com_Port", BoxIcon::Error, "Kein COM Port vorhanden!"};
inline constexpr Message Msg_StationExists{"Msg_StationExists", BoxIcon::Error,
                                           "Eine Station mit diesem Namen existiert bereits!\n"};
// Refuses an erase because the record is write-protected, a state the user is asked about in
// Msg_Ask_Set_RO and Msg_Ask_Set_RW. Msg_Factory_Definition_Erase refuses it for another reason,
// that the record is a factory setting.
inline constexpr Message Msg_Record_Protection{
    "Msg_Record_Protection", BoxIcon::Error,
    "Schreibschutz!\nDer Datensatz ist geschützt und kann kann nicht gelöscht werden!"};
inline constexpr Message Msg_Factory_Definition_Erase{"Msg_Factory_Definition_Erase", BoxIcon::Error,
                                                      "Werkseinstellung!\nDer Datensatz kann nicht gelöscht werden!"};
// Says that the login as a whole failed because of the password, where Msg_No_Valid_Password only
// calls the password invalid.
inline constexpr Message Msg_Login_Failed{"Msg_Login_Failed", BoxIcon::Error,
                                          "Sie konnten nicht angemeldet werden.\nDas Passwort war ungültig!"};
inline constexpr Message Msg_Get_CFG_Error{"Msg_Get_CFG_Error", BoxIcon::Error,
                                           "Die Konfiguration konnte nicht abgerufen werden!\n"};
inline constexpr Message Msg_CFG_to_USB_Not_OK{
    "Msg_CFG_to_USB_Not_OK", BoxIcon::Error,
    "Die Konfiguration konnte nicht auf den Datenträger geschrieben werden!\n"};
// Reports that carrying out the configuration failed. Reading it, writing it to a medium and
// storing it in the logger have messages of their own, so that the user learns which step went
// wrong.
inline constexpr Message Msg_CFG_No_Success{"Msg_CFG_No_Success", BoxIcon::Error,
                                            "Die Konfiguration konnte nicht erfolgreich durchgeführt werden!\n"};
inline constexpr Message Msg_Error_Write_CFG_On_Logger{
    "Msg_Error_Write_CFG_On_Logger", BoxIcon::Error, "Die Konfiguration konnte im Logger nicht gespeichert werden!\n"};
inline constexpr Message Msg_Data_Save_Error{"Msg_Data_Save_Error", BoxIcon::Error,
                                             "Der Datensatz konnte nicht gespeichert werden."};
// A warning and not an error, because the outcome is unknown: the confirmation came too late, yet
// the record may have been stored. Msg_Data_Save_Error is for a save that is known to have failed.
// The caller must not treat the record as lost or as saved; the text promises that the next save
// finds out.
inline constexpr Message Msg_Data_Save_Unconfirmed{
    "Msg_Data_Save_Unconfirmed", BoxIcon::Warning,
    "Der Server hat das Speichern nicht rechtzeitig bestätigt. Er hat den Datensatz möglicherweise trotzdem "
    "gespeichert; das nächste Speichern stellt es fest."};
inline constexpr Message Msg_No_Com_Port_Selected{"Msg_No_Com_Port_Selected", BoxIcon::Error,
                                                  "Kein COM Port ausgewählt!"};
inline constexpr Message Msg_Reboot_Error{"Msg_Reboot_Error", BoxIcon::Error,
                                          "Der Logger konnte nicht neu gestartet werden.\n\n"};
// One of the two outcomes after Msg_Ask_Clear_Memory; the other is Msg_Clear_Memory_OK.
inline constexpr Message Msg_Clear_Memory_ERR{
    "Msg_Clear_Memory_ERR", BoxIcon::Error,
    "Der Datenspeicher im Logger konnte nicht gelöscht und neu initialisiert werden.\n\n"};
inline constexpr Message Msg_Factory_Reset_ERR{
    "Msg_Factory_Reset_ERR", BoxIcon::Error,
    "Der Logger konnte nicht auf seine Werkseinstellungen zurückgesetzt werden.\n\n"};
// A divisor of 0 has to be refused at entry, since no value can be divided by it.
inline constexpr Message Msg_MB_Divisor_Null{"Msg_MB_Divisor_Null", BoxIcon::Error,
                                             "Der Divisor darf nicht den Wert 0 haben!"};
inline constexpr Message Msg_Err_Sensor_Select{"Msg_Err_Sensor_Select", BoxIcon::Error,
                                               "Fehler bei der Sensorauswahl. Bitte prüfen!"};
// Reset here means switching the security settings off. A failed restart is Msg_Reboot_Error, and
// a failed return to the factory settings is Msg_Factory_Reset_ERR.
inline constexpr Message Msg_Reset_Failed{"Msg_Reset_Failed", BoxIcon::Error,
                                          "Deaktivierung der Sicherheitseinstellungen fehlgeschlagen."};
inline constexpr Message Msg_Security_Active_Failed{"Msg_Security_Active_Failed", BoxIcon::Error,
                                                    "Aktivierung der Sicherheitseinstellungen fehlgeschlagen."};
inline constexpr Message Msg_Menue_PW_Failed{"Msg_Menue_PW_Failed", BoxIcon::Error,
                                             "Aktivierung des Menü Passworts fehlgeschlagen."};

// Warnings
inline constexpr Message Msg_No_Removeable_Drive{"Msg_No_Removeable_Drive", BoxIcon::Warning,
                                                 "Es wurde kein Wechsellaufwerk gefunden!\n"};
// Speaks of factory definitions in general, in the plural and as a warning;
// Msg_Factory_Definition_Erase speaks of the one record at hand.
inline constexpr Message Msg_Warning_Factory_Setting{"Msg_Warning_Factory_Setting", BoxIcon::Warning,
                                                     "Werksdefinitionen können nicht gelöscht werden!\n"};
// Copying works from stored records, so an edited or new record has to be saved before it can be
// copied.
inline constexpr Message Msg_Store_Before_Copy{"Msg_Store_Before_Copy", BoxIcon::Warning,
                                               "Es können nur gespeicherte Datensätze kopiert werden!\n"};
inline constexpr Message Msg_Save_First_Please{"Msg_Save_First_Please", BoxIcon::Warning, "Bitte zuerst speichern!"};
inline constexpr Message Msg_Invalid_StationName{"Msg_Invalid_StationName", BoxIcon::Warning,
                                                 "Kein gültiger Stationsname!"};
// Number 0 cannot be given to a device. The text shows it with four digits, as 0000, and asks for
// another number.
inline constexpr Message Msg_Invalid_StationNumber{
    "Msg_Invalid_StationNumber", BoxIcon::Warning,
    "Das Gerät kann nicht auf die Stationsnummer  0000 eingestellt werden!\n"
    "Bitte legen Sie eine andere Stationsnummer fest!\n"};
inline constexpr Message Msg_Invalid_Configuration{
    "Msg_Invalid_Configuration", BoxIcon::Warning,
    "Die Konfiguration ist unvollständig.\n"
    "Bitte überprüfen Sie die Vollständigkeit und Korrektheit Ihrer Konfiguration!\n"};
// A warning with its own key, although Msg_Get_CFG_Error reports a configuration that could not be
// fetched too, as an error. A translation of one does not change the other.
inline constexpr Message Msg_Get_ID_NotOK{"Msg_Get_ID_NotOK", BoxIcon::Warning,
                                          "Die Konfiguration konnte nicht abgerufen weden!"};

// Information
inline constexpr Message Msg_Prg_Running{"Msg_Prg_Running", BoxIcon::Information, "K_Plt wird bereits ausgeführt!"};
inline constexpr Message Msg_CFG_to_USB_OK{"Msg_CFG_to_USB_OK", BoxIcon::Information,
                                           "Die Konfiguration wurde auf den Datenträger geschrieben!\n"};
inline constexpr Message Msg_No_Critical_Error{"Msg_No_Critical_Error", BoxIcon::Information,
                                               "Es liegt kein kritischer Fehler im Logger vor.\n"};
inline constexpr Message Msg_Reboot_No_Error{"Msg_Reboot_No_Error", BoxIcon::Information,
                                             "Der Loggger führt einen Warmstart durch.\n"};
inline constexpr Message Msg_Clear_Memory_OK{"Msg_Clear_Memory_OK", BoxIcon::Information,
                                             "Der Datenspeicher im Logger wurde gelöscht und neu initialisiert.\n"};
// A gratuitous ARP announces the sender's own address to its network and expects no reply, so the
// message can confirm only that it was sent, not that a neighbour took note of it.
inline constexpr Message Msg_ARP_OK{"Msg_ARP_OK", BoxIcon::Information, "Gratuitous ARP wurde gesendet.\n"};
inline constexpr Message Msg_ARP_ERR{"Msg_ARP_ERR", BoxIcon::Information, "Gratuitous ARP wurde nicht gesendet.\n"};
inline constexpr Message Msg_Factory_Reset_OK{"Msg_Factory_Reset_OK", BoxIcon::Information,
                                              "Der Logger wurde auf seine Werkseinstellungen zurückgesetzt.\n"};
inline constexpr Message Msg_Export_OK{"Msg_Export_OK", BoxIcon::Information,
                                       "Der Export wurde erfolgreich durchgeführt!"};
inline constexpr Message Msg_Import_OK{"Msg_Import_OK", BoxIcon::Information,
                                       "Der Import wurde erfolgreich durchgeführt!"};
inline constexpr Message Msg_My_Sensors_Only_OK{"Msg_My_Sensors_Only_OK", BoxIcon::Information,
                                                "Die Auswahl wurde gespeichert!"};
inline constexpr Message MSG_RTC_OK{"MSG_RTC_OK", BoxIcon::Information,
                                    "Die Echtzeituhr des Loggers wurde erfolgreich eingestellt!"};
inline constexpr Message MSG_RTC_ERR{"MSG_RTC_ERR", BoxIcon::Information,
                                     "Die Echtzeituhr des Loggers konnte nicht eingestellt werden!"};
// The remedy named is to read the data from the logger again; the user is not offered a conversion
// of the old file.
inline constexpr Message Msg_Obsolete_CSV_Format{"Msg_Obsolete_CSV_Format", BoxIcon::Information,
                                                 "Veraltetes Dateiformat!\n\nBitte Daten vom Logger neu einlesen!"};
// Does not tell which requirement was missed, so it suits a check with a single yes-or-no result
// such as UT_ANALYZE_Password. Msg_Password_Too_Short names the length as the cause.
inline constexpr Message Msg_Passwort_Invalid{"Msg_Passwort_Invalid", BoxIcon::Information,
                                              "Das Passwort erfüllt nicht die Sicherheitsanforderungen"};
// Only informs: as a Message it returns no answer, so the user cannot decline the overwriting
// here. A caller that wants consent needs a Question.
inline constexpr Message Msg_Store_Password{"Msg_Store_Password", BoxIcon::Information,
                                            "Das bisherige Passwort wird überschrieben.\n"
                                            "Der gespeicherte Wert wird nicht mehr angezeigt.\n"
                                            "Merken Sie sich das Passwort gut. Es wird noch gebraucht!"};
inline constexpr Message Msg_Password_Not_The_Same{"Msg_Password_Not_The_Same", BoxIcon::Information,
                                                   "Die beiden Passworte stimmen nicht überein."};
inline constexpr Message Msg_Password_Too_Short{"Msg_Password_Too_Short", BoxIcon::Information,
                                                "Das eingegebene Passwort ist zu kurz!"};
inline constexpr Message Msg_No_PW_No_Code{"Msg_No_PW_No_Code", BoxIcon::Information,
                                           "Es ist weder der Fusions-Code, noch der Generalschlüssel definiert."};
// The success that belongs to Msg_Reset_Failed: the security settings are off. It says nothing
// about a restart of the logger.
inline constexpr Message Msg_Reset_OK{"Msg_Reset_OK", BoxIcon::Information,
                                      "Sicherheitseinstellungen erfolgreich deaktiviert."};
inline constexpr Message Msg_Security_Active_Ok{"Msg_Security_Active_Ok", BoxIcon::Information,
                                                "Sicherheitseinstellungen erfolgreich aktiviert."};
inline constexpr Message Msg_Menue_PW_Ok{"Msg_Menue_PW_Ok", BoxIcon::Information,
                                         "Menü Passwort erfolgreich aktiviert."};
// Describes a state of the logger, not the result of an action; switching the settings on or off
// is reported by Msg_Security_Active_Ok and Msg_Reset_OK.
inline constexpr Message Msg_No_Security_System{"Msg_No_Security_System", BoxIcon::Information,
                                                "Das Sicherheitssystem im Logger ist nicht aktiv."};
// An MQTT broker allows one connection for each client ID and drops the older one when the same ID
// connects again. With equal IDs, the clients for momentary and mean values would push each other
// out.
inline constexpr Message MSG_CID_Identical{
    "MSG_CID_Identical", BoxIcon::Information,
    "MQTT - Die Client IDs  für Momentanwert und Mittelwert dürfen nicht identisch sein."};
inline constexpr Message Msg_MB_TCP_Server_No_Info_File_possible{
    "Msg_MB_TCP_Server_No_Info_File_possible", BoxIcon::Information,
    " Die Modbus TCP Server Info Dateien können nicht geschrieben werden!"};

// Questions
inline constexpr Question Msg_DATA_Erase{"Msg_DATA_Erase", BoxButtons::YesNo,
                                         "Wollen Sie die Daten wirklich löschen?\n"};
// OK and Cancel instead of Yes and No, because the text asks for an action and tells the user to
// click OK when it is done. Only after OK can the caller expect the medium to be there.
inline constexpr Question Msg_InsertMedium{"Msg_InsertMedium", BoxButtons::OkCancel,
                                           "Bitte schließen Sie den Datenträger an den Computer an!\n"
                                           "Klicken Sie bitte auf OK, wenn der Datenträger angeschlossen ist."};
inline constexpr Question Msg_Warning_Data_Erase{
    "Msg_Warning_Data_Erase", BoxButtons::YesNo,
    "Die Daten im Logger Speicher werden bei Veränderung folgender Eigenschaften gelöscht:\n"
    "- Kanalbelegung\n"
    "- Mittelwertzeit\n"
    "- Extremwertspeicherung\n\n"
    "Wollen Sie jetzt die Konfiguration durchführen?\n",
    BoxIcon::Warning};
// Yes sets the write protection, and Msg_Ask_Set_RW asks the opposite, where Yes removes it. With
// Cancel beside No, a caller can tell "leave the protection as it is" from "stop the whole
// action".
inline constexpr Question Msg_Ask_Set_RO{"Msg_Ask_Set_RO", BoxButtons::YesNoCancel,
                                         "Wollen Sie den Datensatz mit Schreibschutz versehen?"};
inline constexpr Question Msg_Ask_Set_RW{"Msg_Ask_Set_RW", BoxButtons::YesNoCancel,
                                         "Wollen Sie den Schreibschutz entfernen?"};
// The text names the OK and Cancel buttons, so the button set cannot be changed without rewriting
// the text and its translations.
inline constexpr Question Msg_Force_ID{
    "Msg_Force_ID", BoxButtons::OkCancel,
    "Benutzen Sie diese Funktion nur wenn Sie die Stationsnummer ändern müssen um den Logger anzusprechen.\n"
    "Ist dies der Fall, dann klicken Sie auf OK ansonsten auf Abbrechen.\n"};
// The three answers differ: Yes saves, No goes on without saving, and Cancel leaves room to stop
// what raised the question. Treating Cancel like No would lose the user's changes.
inline constexpr Question Ask_Save{"Ask_Save", BoxButtons::YesNoCancel, "Wollen Sie den Datensatz speichern?"};
// The text gives each button its meaning, and the caller must follow it: Yes stores the user's
// version over the other one, No takes over the stored version, Cancel saves nothing. The value is
// the record's name; with "Hafen" the box begins "Der Datensatz 'Hafen' wurde inzwischen".
inline constexpr Question Msg_Record_Changed_Elsewhere{
    "Msg_Record_Changed_Elsewhere", BoxButtons::YesNoCancel,
    "Der Datensatz '%1' wurde inzwischen an einem anderen Arbeitsplatz oder in einem anderen Programmfenster "
    "geändert.\n\nJa: Ihre Fassung speichern und die andere überschreiben.\nNein: die gespeicherte Fassung "
    "übernehmen.\nAbbrechen: nichts speichern.",
    BoxIcon::Warning};
// The same conflict met while erasing, so Yes now means erase and not save. No takes over the
// stored version and Cancel erases nothing, so the record survives both. Code shared with
// Msg_Record_Changed_Elsewhere must keep the two meanings of Yes apart.
inline constexpr Question Msg_Record_Changed_Before_Erase{
    "Msg_Record_Changed_Before_Erase", BoxButtons::YesNoCancel,
    "Der Datensatz '%1' wurde inzwischen an einem anderen Arbeitsplatz oder in einem anderen Programmfenster "
    "geändert.\n\nJa: ihn trotzdem löschen.\nNein: die gespeicherte Fassung übernehmen.\nAbbrechen: nichts "
    "löschen.",
    BoxIcon::Warning};
// Only two buttons, because a deleted record leaves no stored version to take over. Yes stores the
// user's version again, and No leaves the record deleted.
inline constexpr Question Msg_Record_Deleted_Elsewhere{
    "Msg_Record_Deleted_Elsewhere", BoxButtons::YesNo,
    "Der Datensatz '%1' wurde inzwischen an einem anderen Arbeitsplatz oder in einem anderen Programmfenster "
    "gelöscht.\n\nWollen Sie ihn wieder speichern?",
    BoxIcon::Warning};
// A Question and not an EraseQuestion, so it offers Yes and No in each language. The data in the
// logger are lost after Yes, so the box has to come before the command is sent.
inline constexpr Question Msg_Ask_Clear_Memory{"Msg_Ask_Clear_Memory", BoxButtons::YesNo,
                                               "Der Datenspeicher im Logger wird gelöscht und neu initialisiert.\n"
                                               "Vorhandene Daten werden entfernt.\n\n"
                                               "Wollen Sie den Datenspeicher wirklich löschen?\n"};
// Warns that the reset also erases the data in the logger, not just its settings. The outcome
// belongs to Msg_Factory_Reset_OK or Msg_Factory_Reset_ERR.
inline constexpr Question Msg_Ask_Factory_Reset{"Msg_Ask_Factory_Reset", BoxButtons::YesNo,
                                                "Der Logger wird auf seine Werkseinstellungen zurückgesetzt.\n"
                                                "im Logger vorhandene Daten werden gelöscht.\n\n"
                                                "Wollen Sie den Logger auf seine Werkseinstellungen zurücksetzen?\n"};
// Covers the settings of all logic channels at once; the question about a single channel is
// Msg_Ask_Erase_Channel, which shows its name.
inline constexpr EraseQuestion Msg_Ask_Erase_OC{"Msg_Ask_Erase_OC",
                                                "Wollen Sie die Einstellungen aller Logik-Kanäle löschen?"};
// One Yes covers both NMEA_1 and NMEA_2, so a caller that erases just one of them must not use
// this text.
inline constexpr EraseQuestion Msg_Ask_Erase_NMEA{"Msg_Ask_Erase_NMEA",
                                                  "Wollen Sie alle NMEA Einstellungen (NMEA_1, NMEA_2) löschen?"};
// Concerns the current table only, whereas the other questions of this group speak of all settings
// of their kind.
inline constexpr EraseQuestion Msg_Ask_Erase_Look_Up{"Msg_Ask_Erase_Look_Up",
                                                     "Wollen Sie die aktuelle 'Look Up Tabelle' löschen?"};
inline constexpr EraseQuestion Msg_Ask_Erase_DAC{"Msg_Ask_Erase_DAC", "Wollen Sie alle DAC Einstellungen löschen?"};
inline constexpr EraseQuestion Msg_Ask_Erase_Ship{"Msg_Ask_Erase_Ship",
                                                  "Wollen Sie alle Schiffseinstellungen löschen?"};

// Service functions, which are not translated
inline constexpr Question Msg_Ask_Terminate_Firmware{
    nullptr, BoxButtons::YesNo,
    "Wollen Sie die Ausführung der Logger Firmware wirklich abbrechen?\n"
    "Der Logger kann dann nur noch von der Konsole aus betrieben werden!\n"
    "Ausschalten und wieder Einschalten setzen KELDRA wieder in den normalen Betriebsmodus.\n"};
// With a null key the German text is the only one there is, so it must not be left empty. The same
// holds for the other service texts.
inline constexpr Message Msg_Terminate_OK{nullptr, BoxIcon::Information, "Die Logger Firmware wurde beendet.\n"};
inline constexpr Message Msg_Terminate_Failed{nullptr, BoxIcon::Error,
                                              "Die Ausführung der Logger Firmware konnte nicht beendet werden!\n\n"};
// Asks for the scope of the export: Yes limits it to factory definitions. No is therefore an
// answer about what to export, not a wish to give up the export.
inline constexpr Question Msg_Ask_Export_Factory_Only{nullptr, BoxButtons::YesNo,
                                                      "Wollen Sie ausschließlich Werksdefinitionen exportieren?"};

} // namespace keldra

/*
 * Checks the station editor's text fields from both sides: stored texts that are too long must
 * survive a visit, and typed characters that a field cannot hold must not get in. Each test walks
 * a table whose lambdas write or read one part of a station record. The first compares whole
 * records, the second both the text on the page and the text in the saved record.
 */
#include "model/nmea_block.h"
#include "shell/passwords.h"
#include "station/editor_test.h"

namespace keldra::test {
namespace {

using StoredTexts = EditorTest;

/// A logger or an import can hold texts longer than their fields let anyone type. Looking at them must not cut them.
TEST_F(StoredTexts, LongerThanTypingAllowsAreShownAndSavedWhole) {
    // The lambdas capture nothing, so they convert to plain function pointers and the cases can
    // stand in an array.
    const struct {
        const char* what;
        void (*store)(Station_Record&);
    } cases[] = {
        {"FTP servers, 127 of 63",
         [](Station_Record& s) {
             s.FTP_Block.FTP_Server_1 = QString(127, u'a');
             s.FTP_Block.FTP_Server_2 = QString(120, u'b') + ".example";
         }},
        {"relay hub identifier, 39 of 32", [](Station_Record& s) { s.GPRS_Block.GPRS_Hub_ID = QString(39, u'7'); }},
        {"PINs, 7 of 4",
         [](Station_Record& s) {
             s.GPRS_Block.GPRS_PIN = "1234567";
             s.GPRS_Block.GPRS_PIN_2 = "76543";
         }},
        {"time server, 64 of 63", [](Station_Record& s) { s.NTP_Server = QString(64, u'n'); }},
        {"HTTPS reply, 23 bytes of 15 characters",
         [](Station_Record& s) { s.PDP1_Block.HTTPS_OK_Reply = "HTTP/1.1 200 OK, thanks"; }},
        {"transducer type and unit, 3 of 2",
         [](Station_Record& s) {
             // Neither the block nor the sensor is the first of its array, so the case also covers
             // fields that belong to later rows.
             XdrSensor& sensor = s.NMEA_Block.XDR[1].Sensors[2];
             sensor.Type = "ABC";
             sensor.Unit = "m/s";
         }},
    };
    // The baseline has already been through one save. Whatever the editor itself changes in a
    // station when saving is thus in it, and a later difference comes from the overlong text. Each
    // case starts from its own copy.
    const Station_Record saved = Editor(loopbackStation()).save();
    for (const auto& [what, store] : cases) {
        Station_Record station = saved;
        store(station);
        Editor editor(station);
        editor.visitAllTabs();
        EXPECT_TRUE(recordsEqual(editor.save(), station)) << what;
    }
}

/// The logger gets what the user sees: a field in Windows-1252 takes no character that the code page lacks.
TEST_F(StoredTexts, TakeOnlyCharactersThatTheirFieldCanHold) {
    // Of the eight characters typed, Windows-1252 lacks Ł, ź, Ω and 温, which leaves "ód€x".
    const QString typed = "Łódź€Ω温x";
    const QString ansi = "ód€x";
    // `shown` is expected on the page and in the record alike. XDR_ID(0) keeps only the first
    // three of the accepted characters, and the Ł typed ahead of them uses up none of that room.
    // The two passwords of TCCALLGEMEIN are stored encrypted, so they are decrypted before the
    // comparison. MQTT_User keeps the whole input.
    const struct {
        const char* page;
        const char* field;
        QString shown;
        QString (*stored)(const Station_Record&);
    } cases[] = {
        {"TCCFTP", "txtPassword", ansi, [](const Station_Record& s) { return s.FTP_Block.FTP_Password.text(); }},
        {"TCCMQTT", "txtPasswort", ansi, [](const Station_Record& s) { return s.PDP1_Block.MQTT_Password.text(); }},
        {"TCCGPRS", "TXTAPN", ansi, [](const Station_Record& s) { return s.GPRS_Block.GPRS_APN.text(); }},
        {"TCCNTP", "TXTNTPSERVER", ansi, [](const Station_Record& s) { return s.NTP_Server.text(); }},
        {"TMNMEA2", "XDR_ID(0)", "ód€",
         [](const Station_Record& s) { return s.NMEA_Block.XDR[0].Sensors[0].ID.text(); }},
        {"TCCALLGEMEIN", "txtLoggerPassword", ansi, [](const Station_Record& s) { return DecryptPW(s.RTC_Password); }},
        {"TCCALLGEMEIN", "txtPcPassword", ansi, [](const Station_Record& s) { return DecryptPW(s.PC_Password); }},
        {"TCCMQTT", "txtUser", typed, [](const Station_Record& s) { return s.PDP1_Block.MQTT_User.text(); }},
    };
    Editor editor(loopbackStation());
    for (const auto& [page, field, shown, stored] : cases) {
        editor.page(page).type(field, typed);
        EXPECT_EQ(editor.page(page).text(field), shown) << field;
    }
    // One save follows the typing in all fields, so a field that overwrote another one would show
    // up in the checks below.
    const Station_Record saved = editor.save();
    for (const auto& [page, field, shown, stored] : cases)
        EXPECT_EQ(stored(saved), shown) << field;
}

} // namespace
} // namespace keldra::test

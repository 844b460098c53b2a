/*
 * Stores one group of overlong texts at a time in an otherwise ordinary station, opens it in the
 * editor, visits every tab and saves. The saved record must equal the one that went in, byte for
 * byte.
 */
#include "model/nmea_block.h"
#include "station/editor_test.h"

// A logger or an import can hold texts longer than their fields let anyone type. Looking at them must not cut them.

namespace keldra::test {
namespace {

using LongStoredTexts = EditorTest;

TEST_F(LongStoredTexts, AreShownAndSavedWhole) {
    // `what` gives the stored length against the length that can be typed, and names the case when
    // it fails. The lambdas capture nothing, so they fit a plain function pointer.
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
             XdrSensor& sensor = s.NMEA_Block.XDR[1].Sensors[2];
             sensor.Type = "ABC";
             sensor.Unit = "m/s";
         }},
    };
    // A station that has been through the editor once is the base, so a difference later on can
    // only come from the long text.
    const Station_Record saved = Editor(loopbackStation()).save();
    for (const auto& [what, store] : cases) {
        Station_Record station = saved;
        store(station);
        Editor editor(station);
        editor.visitAllTabs();
        EXPECT_TRUE(recordsEqual(editor.save(), station)) << what;
    }
}

} // namespace
} // namespace keldra::test

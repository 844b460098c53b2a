/*
 * Checks the rules by which the e-mail, FTP, SMS, MQTT and HTTPS POST pages keep or change what
 * they are given: values outside their lists, blanks, text lengths and fields that depend on one
 * another. The page tests set fields in `station`, call `show`, act through `ui` and look at the
 * controls or at what `read` writes back. FtpRules calls its function directly, without a window.
 */
#include "model/codes.h"
#include "shell/messages.h"
#include "station/interface_pages/communication_page_test.h"
#include "station/interface_pages/communication_rules.h"
#include "station/interface_pages/email_page.h"
#include "station/interface_pages/ftp_page.h"
#include "station/interface_pages/https_post_page.h"
#include "station/interface_pages/mqtt_page.h"
#include "station/interface_pages/sms_page.h"

namespace keldra::test {
namespace {

using EMailPage = CommunicationPage<TCCEMAIL>;
using FtpPage = CommunicationPage<TCCFTP>;
using SmsPage = CommunicationPage<TCCSMS>;
using MqttPage = CommunicationPage<TCCMQTT>;
using HttpsPostPage = CommunicationPage<TCCHTTPSPOST>;

// The typed text replaces the old one only if the click has selected it whole; otherwise parts of
// both are in the result.
QString afterClickAndTyping(const WindowDriver& ui, const QString& field, const QString& typed) {
    ui.click(field);
    ui.typeOn(typed);
    return ui.text(field);
}

TEST_F(EMailPage, KeepsAnIntervalAndAFormatThatItDoesNotOffer) {
    EMailBlock& mail = station.EMail_Block;
    // Shown once with the defaults first, so that a list which clings to its earlier choice is
    // noticed after the second showing.
    show();
    mail.EMail_Interval = 7;
    mail.EMail_Format = ExportFormat::Binary64;
    mail.EMail_Security = 3;
    show();
    EXPECT_EQ(ui.text("cbInterval") + ui.text("cbFormat"), "");
    read();
    EXPECT_EQ(mail.EMail_Interval, 7);
    EXPECT_EQ(mail.EMail_Format, ExportFormat::Binary64);
    // An unknown security is not kept like the two values above but becomes -1.
    EXPECT_EQ(mail.EMail_Security, -1);
}

TEST_F(EMailPage, OnlyTheMessagesKeepTheirBlanks) {
    station.EMail_Block.EMail_Message[0] = " frost ";
    station.EMail_Block.EMail_Subject = " alarm ";
    show();
    EXPECT_EQ(read().EMail_Block.EMail_Message[0].text(), " frost ");
    EXPECT_EQ(station.EMail_Block.EMail_Subject.text(), "alarm");
}

TEST_F(EMailPage, OffersIntervalsAndThenTimesOfDay) {
    const QStringList texts = ui.find<List>("cbInterval").texts();
    // Position 10 holds the last interval. From there on come the times of day in steps of ten
    // minutes.
    EXPECT_EQ(texts.mid(10, 3), (QStringList{"1440 min", "00:00 h", "00:10 h"}));
    EXPECT_EQ(texts.last(), "23:50 h");
}

TEST_F(EMailPage, TabbingIntoThePortDoesNotSelectIt) {
    station.EMail_Block.EMail_Port = 46;
    show();
    ui.focus("txtServer");
    ui.press(Qt::Key_Tab);
    // Lands behind the 46. Had the tab key selected the port, only the 5 would be left.
    ui.typeOn("5");
    EXPECT_EQ(ui.text("txtPort"), "465");
}

TEST_F(EMailPage, AClickSelectsATextWhole) {
    station.EMail_Block.EMail_Subject = "old";
    station.EMail_Block.EMail_Message[2] = "old";
    show();
    // TXTMSG counts from 1, so TXTMSG(3) shows EMail_Message[2].
    for (const char* field : {"txtSubject", "TXTMSG(3)"})
        EXPECT_EQ(afterClickAndTyping(ui, field, "new"), "new") << field;
}

TEST_F(FtpPage, AClickSelectsATextOrThePortWhole) {
    station.FTP_Block.FTP_Server_2 = "old";
    show();
    for (const char* field : {"txtServer2", "txtPort"})
        EXPECT_EQ(afterClickAndTyping(ui, field, "7"), "7") << field;
}

// The result is the port to change to, or nothing if the port stays. Explicit TLS turns 990 into
// 21 but has nothing to change about 21 itself, and 2121 is none of the usual ports 21, 22 and
// 990, so it is left alone.
TEST(FtpRules, OnlyAUsualPortFollowsTheSecurity) {
    EXPECT_EQ(ftpPortFor(FtpSecurity::ImplicitTls, 21), 990);
    EXPECT_EQ(ftpPortFor(FtpSecurity::Sftp, 990), 22);
    EXPECT_EQ(ftpPortFor(FtpSecurity::None, 22), 21);
    EXPECT_EQ(ftpPortFor(FtpSecurity::ExplicitTls, 990), 21);
    EXPECT_EQ(ftpPortFor(FtpSecurity::ExplicitTls, 21), std::nullopt);
    EXPECT_EQ(ftpPortFor(FtpSecurity::Sftp, 2121), std::nullopt);
}

TEST_F(FtpPage, TidiesSuffixAndPathWhenTheyAreLeft) {
    // An empty suffix stays empty, while a blank path becomes "/". A suffix that gets its dot also
    // loses its blanks, but " .csv" stays as typed.
    const struct {
        QString field, typed, tidied;
    } cases[] = {
        {"txtSuffix", " csv ", ".csv"},          {"txtSuffix", "", ""},  {"txtSuffix", " .csv", " .csv"},
        {"txtPfad", "data\\logs", "/data/logs"}, {"txtPfad", "  ", "/"}, {"txtPfad", "\\data ", "/data"},
    };
    for (const auto& [field, typed, tidied] : cases) {
        ui.type(field, typed);
        // Tidying waits until the field loses the focus, so another field has to take it.
        ui.focus("txtUser");
        EXPECT_EQ(ui.text(field), tidied);
    }
}

TEST_F(FtpPage, KeepsASecurityAndAnIntervalThatItDoesNotOffer) {
    FtpBlock& ftp = station.FTP_Block;
    show();
    ftp.FTP_Security = 4;
    ftp.FTP_Interval = -5;
    ftp.FTP_Reserved = 9;
    show();
    // No option stands for 4, so the first must not be ticked in its place; reading then leaves
    // the stored 4 alone.
    EXPECT_FALSE(ui.isChecked("optSecure_0"));
    read();
    EXPECT_EQ(ftp.FTP_Security, 4);
    EXPECT_EQ(ftp.FTP_Interval, -5);
    // The reserved field is cleared on reading, whatever it held.
    EXPECT_EQ(ftp.FTP_Reserved, 0);
}

TEST_F(SmsPage, TakesNoMoreThanItCanStoreAndLeavesTriggersUnchosen) {
    show();
    ui.type("TXTRUF2", QString(40, u'1'));
    ui.type("TXTMSG(4)", QString(120, u'm'));
    // The limit already holds while typing, so the window shows no more than can be stored.
    EXPECT_EQ(ui.text("TXTRUF2").size(), 31);
    EXPECT_EQ(ui.text("TXTMSG(4)").size(), 99);

    ui.choose("CBTRIGGER(2)", "---");
    // Choosing "---" stores 0 in the second trigger, while those never touched keep their -1.
    EXPECT_THAT(read().SMS_Block.SMS_Trigger, testing::ElementsAre(-1, 0, -1, -1));
}

TEST_F(MqttPage, IsTidyInTheCommonMode) {
    station.PDP3_Block.MQTT_Mode = MqttMode::CommonTopic;
    inspect("common");
}

TEST_F(MqttPage, TheCommonModeEmptiesAndLocksTheMomentaryFields) {
    station.PDP1_Block.MQTT_Topic_Momentary = "now";
    station.PDP3_Block.MQTT_Client_ID_Momentary = "id";
    station.PDP3_Block.MQTT_Mode = MqttMode::CommonTopic;
    show();
    // Showing the common mode empties the topic but leaves the identifier visible. It goes only
    // when the user changes back to the common mode, as at the end of this test.
    EXPECT_EQ(ui.text("txtTopicMomentan"), "");
    EXPECT_EQ(ui.text("txtClientIDMomentan"), "id");
    EXPECT_FALSE(ui.isEnabled("txtTopicMomentan") || ui.isEnabled("txtClientIDMomentan"));
    EXPECT_THAT(ui.text("Frame1"), HasText("gemeinsamen"));

    ui.choose("CBBETRIEBSART", 0);
    EXPECT_TRUE(ui.isEnabled("txtTopicMomentan") && ui.isEnabled("txtClientIDMomentan"));
    EXPECT_EQ(ui.text("Frame1"), "Mittelwerte");
    ui.choose("CBBETRIEBSART", 1);
    EXPECT_EQ(read().PDP3_Block.MQTT_Client_ID_Momentary.text(), "");
}

TEST_F(MqttPage, WarnsOnlyOfEqualClientIdentifiersThatAreInUse) {
    const QStringList warning{MSG_CID_Identical.text()};
    // Taking the messages also removes them, so each call answers for its own showing alone.
    const auto showWith = [this](bool active, const QString& momentary, const QString& average) {
        station.PDP1_Block.MQTT_Active = active;
        station.PDP1_Block.MQTT_Topic_Momentary = "now";
        station.PDP3_Block.MQTT_Client_ID_Momentary = momentary;
        station.PDP3_Block.MQTT_Client_ID_Average = average;
        show();
        return user.takeMessages();
    };
    // Equal identifiers count only while MQTT is active and they are not empty.
    EXPECT_EQ(showWith(true, "a", "a"), warning);
    EXPECT_EQ(showWith(false, "a", "a"), QStringList());
    EXPECT_EQ(showWith(true, "a", "b"), QStringList());
    EXPECT_EQ(showWith(true, "", ""), QStringList());

    // The blank, #, / and ä are dropped, which leaves a-_9. Typing the same into the other field
    // then warns without a new showing.
    ui.type("txtClientIDMittel", "a #/ä-_9");
    EXPECT_EQ(ui.text("txtClientIDMittel"), "a-_9");
    ui.type("txtClientIDMomentan", "a-_9");
    EXPECT_EQ(user.takeMessages(), warning);
}

TEST_F(MqttPage, AnIntervalThatItDoesNotOfferMeansNever) {
    // Neither value is in its list, but they end differently: the interval becomes 0, shown as
    // "---", and the mode -1.
    station.PDP1_Block.MQTT_Interval_Momentary = 7;
    station.PDP3_Block.MQTT_Mode = 2;
    show();
    EXPECT_EQ(ui.text("cbIntervallMomentan"), "---");
    EXPECT_EQ(read().PDP1_Block.MQTT_Interval_Momentary, 0);
    EXPECT_EQ(station.PDP3_Block.MQTT_Mode, -1);
}

TEST_F(HttpsPostPage, LimitsTextsByTheirBytesAndNeverSplitsACharacter) {
    show();
    // The name takes 47 bytes. 23 ä fill 46 of them, a 24th would need 48 and is left out, and the
    // one-byte a still fits.
    ui.type("txtKeyName", QString(24, u'ä') + "ab");
    ui.type("txtOkReply", QString(16, u'ä'));
    EXPECT_EQ(ui.text("txtKeyName"), QString(23, u'ä') + 'a');
    // Two limits apply to the reply: 15 characters in the window, and in the record 11 whole
    // characters, which are 22 bytes.
    EXPECT_EQ(ui.text("txtOkReply").size(), 15);
    EXPECT_EQ(read().PDP1_Block.HTTPS_OK_Reply.untilZero().toByteArray(), QByteArray("\xC3\xA4").repeated(11));
}

} // namespace
} // namespace keldra::test

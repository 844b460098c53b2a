/*
 * Runs the communication pages inside the real editor and compares the bytes they leave in a
 * station record. One table, `entriesByPage`, pairs what a user does with the bytes expected at an
 * offset; `enterEverything` plays it and `expectEverythingIn` checks it. The tests send this input
 * through saving, the logger's configuration records, a transfer there and back, and a change of
 * station, so a value lost on one of these ways is reported with its page and offset.
 */
#include "link/configuration.h"
#include "model/codes.h"
#include "shell/program.h"
#include "station/editor_test.h"
#include "support/logger_test.h"

#include <QLineEdit>

namespace keldra::test {
namespace {

using Action = std::function<void(const WindowDriver&)>;

/// What the user does on a page, and the bytes that the station then holds at an offset.
struct Entry {
    Action action;
    qsizetype offset;
    QByteArray bytes;
};

QByteArray int32(std::int32_t value) {
    return bytesOf(Int32(value)).toByteArray();
}

/// `text` is ASCII, or goes into a UTF-8 field.
Entry typed(const QString& name, const QString& text, qsizetype offset) {
    // The added zero proves that the text ends there and that nothing of a longer one follows.
    return {[=](const WindowDriver& page) { page.type(name, text); }, offset, text.toUtf8() + '\0'};
}

// Types like the function above, but expects a four-byte number instead of characters.
Entry typed(const QString& name, int number, qsizetype offset) {
    return {typed(name, QString::number(number), offset).action, offset, int32(number)};
}

// `value` is what the field holds after the click: 0 for a box that was ticked before, such as
// chkDNS.
Entry clicked(const QString& name, qsizetype offset, int value = 1) {
    return {[=](const WindowDriver& page) { page.click(name); }, offset, int32(value)};
}

// `item` is a text or a position in the list and `value` what is stored for it. The two can
// differ, as with "10:00 h" and -600.
Entry chosen(const QString& name, auto item, qsizetype offset, int value) {
    return {[=](const WindowDriver& page) { page.choose(name, item); }, offset, int32(value)};
}

// Does nothing itself and checks bytes that the page derives from earlier entries, such as port
// 990 after the click on optSecure_1.
Entry follows(qsizetype offset, const QByteArray& bytes) {
    return {[](const WindowDriver&) {}, offset, bytes};
}

// The list entry contains the sensor's name, so the label is built when the action runs, from the
// station that is current then. The channel goes into the fourth row, yet its bytes are expected
// in the first, because reading closes the gap.
Action chooseSecondChannel(const QString& grid) {
    return [=](const WindowDriver& page) {
        page.chooseInCell(grid, 3, 0, "S02   " + storedName(Record_Buffer_Station.fetch().Kanal_Sensor[1]));
    };
}

// Start of the modem's block in the record. The offsets of its page are given relative to it.
constexpr qsizetype modem = 28556;

// Offsets count from the start of Station_Record, so a field that moves fails here. Order matters
// within a page: the MQTT mode comes before the momentary fields, which the common mode locks, and
// the grid cell is typed after its row has a channel. Some values are converted: the reboot choice
// "240" is stored as 240 * 3600 = 864'000, and the time of day "10:00 h" as negative minutes, -(10
// * 60) = -600. In a grid, int32(1) + int32(-1) is the second channel followed by an empty row.
const std::vector<std::pair<QString, std::vector<Entry>>> entriesByPage{
    {"TCKOMM", {chosen("cboLanWan", "Ethernet", 940, 1)}},
    {"TCCGPRS",
     {chosen("CBMODUS", 1, modem + 116, 1),
      clicked("chkDNS", modem + 476, 0),
      typed("TXTAPN", "apn1", modem + 4),
      typed("TXTUSER", "user1", modem + 68),
      typed("TXTPASSWORD", "word1", modem + 100),
      typed("TXTPIN", "1234", modem + 388),
      typed("TXTAPN2", "apn2", modem + 276),
      typed("TXTUSER2", "user2", modem + 340),
      typed("TXTPASSWORD2", "word2", modem + 372),
      typed("TXTPIN2", "5678", modem + 396),
      chosen("CBPOWER", 1, modem, 0),
      chosen("CBPINS", 1, modem + 488, 1),
      chosen("CBSTARTPAUSE", "120", modem + 492, 120),
      typed("TXTOFFPAUSE", 45, modem + 272),
      typed("TXTHOST", "datarelay.orvant.example", modem + 120),
      typed("TXTPORT", 6001, modem + 184),
      typed("TXTRELAYID", QString(32, u'r'), modem + 436),
      typed("TXTLOGIN", "north", modem + 244),
      follows(modem + 188, "north{" + QByteArray(32, 'r') + '}'),
      follows(modem + 252, ">>0001<<"),
      typed("TXTHEARTBEAT", 240, modem + 268),
      chosen("CBREBOOT", "240", modem + 484, 864'000)}},
    {"TCCNTP",
     {clicked("chkNTPaktiv", 1008),
      {typed("TXTNTPSERVER", "time.example", 1012).action, 1012, "time.example  "},
      chosen("CBOFFSETH", "-3 h", 1076, -3),
      chosen("CBINTERVAL", "6 h", 1080, 6),
      chosen("CBOFFSETMIN", "45 min", 1084, 45)}},
    {"TCCFTP",
     {clicked("chkFTPaktiv", 29580), typed("txtServer1", "one.example", 29584),
      typed("txtServer2", "two.example", 29712), typed("txtUser", "ftpuser", 29852),
      typed("txtPassword", "ftpword", 29916), clicked("optSecure_1", 29848, 1), follows(29840, int32(990)),
      typed("txtFileName", "values", 29980), chosen("cbExtension", "_YYYYMMDD_HHmm", 30028, 1),
      typed("txtSuffix", ".csv", 30032), typed("txtPfad", "/in", 30048), chosen("cbInterval", "10:00 h", 30176, -600),
      chosen("cbFormat", 3, 30180, 3)}},
    {"TCCEMAIL",
     {clicked("chkEMAILaktiv", 30732), typed("txtServer", "smtp.example", 31056), typed("txtPort", 465, 31200),
      chosen("cbSecurity", "TLS", 31204, 2), typed("txtUser", "mailuser", 31120),
      typed("txtPassword", "mailword", 31180), typed("txtSender", "from", 30736), typed("txtRecipient", "to", 30800),
      typed("txtCC", "a;b", 30864), typed("txtSubject", "subject", 30992), typed("TXTMSG(1)", "frost", 31232),
      typed("TXTMSG(4)", "storm", 31616), chosen("CBTRIGGER(4)", "Schaltkanal:_10", 31228, 10),
      clicked("chkMesswert", 31208), chosen("cbInterval", "720 min", 31212, 720), chosen("cbFormat", 1, 31744, 3)}},
    {"TCCEXPORT",
     {{chooseSecondChannel("grdExport"), 29068, int32(1) + int32(-1)},
      {[](const WindowDriver& page) { page.clickCell("grdExport", 3, 3); }, 29308, int32(4)},
      chosen("cbHeader", 3, 29548, 3),
      clicked("chkDoubleQuotes", 29552)}},
    {"TCCMQTT",
     {clicked("chkAktiv", 32756), typed("txtBroker", "broker.example", 32760), typed("txtPort", 8883, 32888),
      clicked("chkSecure", 33292), typed("txtUser", "Jörg", 32892), typed("txtPasswort", "mqttword", 32988),
      chosen("CBBETRIEBSART", 0, 35764, 0), clicked("chkIDManuell", 35768), typed("txtClientIDMomentan", "now", 35772),
      typed("txtTopicMomentan", "süd/now", 33036), typed("txtClientIDMittel", "mean", 35796),
      typed("txtTopicMittel", "süd/mean", 33164), clicked("chkExtrem", 33304),
      chosen("cbIntervallMomentan", "120 sec", 33296, 120), chosen("cbIntervallMittel", "30 min", 33300, 30)}},
    {"TCCHTTPSPOST",
     {clicked("chkAktiv", 33308), typed("txtHost", "post.example", 33312), typed("txtRessource", "/in", 33440),
      typed("txtKeyName", "Schlüssel", 33568), typed("txtKey", "tür", 33616), chosen("cbIntervallMeta", 3, 33712, 3),
      chosen("cbIntervallMomentan", "900 sec", 33716, 900), chosen("cbIntervallMittel", "60 min", 33720, 60),
      clicked("chkExtrem", 33724), typed("txtOkReply", "schön", 33728)}},
    {"TCCSMS",
     {clicked("chkSMSaktiv", 30220), typed("TXTRUF1", "+001", 30224), typed("TXTRUF2", "+002", 30256),
      clicked("chkRuf2aktiv", 30288), typed("TXTMSG(4)", "rain", 30608), chosen("CBTRIGGER(4)", 3, 30304, 3)}},
    {"TCCMHPSATZ",
     {typed("txtSuffixMomentan", "_now", 35476),
      typed("txtSuffixMittel", "_ø", 35492),
      typed("txtSuffixMin", "_min", 35508),
      typed("txtSuffixMax", "_max", 35524),
      typed("txtZeitstempel", "time", 35540),
      clicked("chkZeitzone", 35564),
      {chooseSecondChannel("grdDatensatz"), 33780, int32(1) + int32(-1)},
      {[](const WindowDriver& page) { page.typeInCell("grdDatensatz", 3, 1, "Böe"); }, 34020,
       "B\xC3\xB6"
       "e"}}},
};

void enterEverything(const Editor& editor) {
    for (const auto& [name, entries] : entriesByPage) {
        // Pages are filled one after the other, so what was entered on one must outlast the move
        // to the next.
        const WindowDriver page = editor.page(name);
        for (const Entry& entry : entries)
            entry.action(page);
    }
}

void expectEverythingIn(const Station_Record& station) {
    for (const auto& [name, entries] : entriesByPage) {
        // Compares only as many bytes as the entry gives, so a text without an added zero, such as
        // "Böe", is checked as a beginning.
        for (const auto& [action, offset, bytes] : entries)
            EXPECT_EQ(bytesOf(station).sliced(offset, bytes.size()).toByteArray(), bytes)
                << name.toStdString() << " at " << offset;
    }
}

class CommunicationInEditor : public LoggerTest {
protected:
    CommunicationInEditor() { installStation(); }
};

TEST_F(CommunicationInEditor, EveryControlReachesTheSavedStationAndSurvivesTheLoggersRecords) {
    Editor editor(station);
    enterEverything(editor);
    Station_Record saved = editor.save();
    expectEverythingIn(saved);

    const BuiltConfiguration built = Build_CFG_Records(BuildMode::SilentAboutFiles, saved);
    ASSERT_FALSE(built.missing);
    // `station` still has none of the entries, so what the second check finds has come through the
    // records alone.
    Rebuild_STAT_SEN(station, built.records);
    SCOPED_TRACE("after the rebuild");
    expectEverythingIn(station);
}

TEST_F(CommunicationInEditor, WhatIsEnteredReachesTheLoggerAndComesBackFromIt) {
    Login_OK = true;
    {
        // The block closes the sending editor before the receiving one opens.
        const Editor sender(station);
        enterEverything(sender);
        sender.page("TCCSMS").click("chkSMSaktiv"); // a logger cannot have both SMS and HTTPS POST
        user.willAnswer(Answer::Yes);
        // Registered before the click on SEND because the window opens during it. The test clock
        // jumps 16 s ahead, so the test need not wait.
        windows.whenOpens("KPCONFIGMSG", [this](WindowDriver&) { clock.advance(16s); });
        sender.click("SEND");
    }
    const QByteArray inLogger = logger.storedConfiguration.image();
    // Searches the whole image for the plain texts, so their place in it does not matter.
    for (const char* text : {"north{r", "two.example", "smtp.example", "+002", "süd/mean", "Böe", "_max"})
        EXPECT_TRUE(inLogger.contains(text)) << text;

    Editor receiver(station);
    // The number is empty before GET, which shows that the values checked below cannot be left
    // over from the sender.
    ASSERT_EQ(receiver.page("TCCSMS").text("TXTRUF2"), "");
    user.willAnswer(Answer::Yes);
    receiver.click("GET");
    // SMS was switched off before sending. This click turns it on again, as the table expects a 1
    // at 30220.
    receiver.page("TCCSMS").click("chkSMSaktiv");
    expectEverythingIn(receiver.readBack());
}

TEST_F(CommunicationInEditor, EveryValueIsShownAgainAndNoneRemainsForTheNextStation) {
    // The temporary editor is gone at the end of this statement. Saving first gives the record in
    // the form the editor itself writes, so it can be compared byte by byte below.
    const Station_Record plain = Editor(loopbackStation("Plain")).save();
    Editor editor(station);
    enterEverything(editor);
    const Station_Record saved = editor.save();

    editor.turnTo(plain);
    // The pages were full just before, so a control that keeps its old value makes the records
    // differ.
    EXPECT_TRUE(recordsEqual(editor.readBack(), plain));
    editor.turnTo(saved);
    // Going through the tabs before reading also catches a page that alters a value merely by
    // being opened.
    editor.visitAllTabs();
    EXPECT_TRUE(recordsEqual(editor.readBack(), saved));
}

TEST_F(CommunicationInEditor, TheGridsFollowAChannelThatChangesOnAnotherTab) {
    Editor editor(station);
    chooseSecondChannel("grdExport")(editor.page("TCCEXPORT"));
    // Leaves the export tab, so that the name changes while another page is in front and the grid
    // has to pick it up on return. By then the row has also moved from 3 to 0.
    editor.page("TCCALLGEMEIN");
    Record_Buffer_Station.change([](Station_Record& current) { current.Kanal_Sensor[1] = "Other"; });

    const Grid& grid = editor.page("TCCEXPORT").find<Grid>("grdExport");
    EXPECT_EQ(grid.text(0, 0), "S02   Other");
}

TEST_F(CommunicationInEditor, SecretsAreMaskedAndAProtectedStationLocksEveryPage) {
    station.Write_Protected = 1;
    const Editor editor(station);
    const std::pair<QString, QString> secrets[] = {
        {"TCCGPRS", "TXTPASSWORD"},  {"TCCGPRS", "TXTPIN2"},     {"TCCFTP", "txtPassword"},
        {"TCCEMAIL", "txtPassword"}, {"TCCMQTT", "txtPasswort"}, {"TCCHTTPSPOST", "txtKey"},
    };
    for (const auto& [page, name] : secrets) {
        const QWidget& field = editor.page(page).find<Edit>(name).widget();
        // static_cast does not check the type, so a name added to the list above must belong to a
        // line edit too.
        EXPECT_EQ(static_cast<const QLineEdit&>(field).echoMode(), QLineEdit::Password) << name.toStdString();
        EXPECT_FALSE(field.isEnabled()) << name.toStdString();
    }
    EXPECT_FALSE(editor.page("TCCSMS").isEnabled("chkSMSaktiv"));
    EXPECT_FALSE(editor.page("TCCMHPSATZ").isEnabled("grdDatensatz"));
}

TEST_F(CommunicationInEditor, WithoutIpFtpIsOff) {
    station.WAN_Mode = WanMode::Off;
    // Stored as on, so the 0 below is the page's doing.
    station.FTP_Block.FTP_Active = 1;
    Editor editor(station);
    EXPECT_FALSE(editor.page("TCCFTP").isEnabled("chkFTPaktiv"));
    EXPECT_EQ(editor.readBack().FTP_Block.FTP_Active, 0);
}

TEST_F(CommunicationInEditor, AnyStoredBytesCanBeShownAndRead) {
    std::mt19937 random(9);
    for (int round = 0; round < 3; ++round) {
        // The noise covers the record from the modem's block up to AUX1_Block; what lies outside
        // stays as it was. The fixed seed gives the same bytes in each run.
        const QByteArray noise = randomBytes(random, offsetof(Station_Record, AUX1_Block) - modem);
        const QByteArray bytes = bytesOf(station).toByteArray().replace(modem, noise.size(), noise);
        Editor editor(recordFrom<Station_Record>(bytes));
        // The random channel numbers name no usable sensor, so their rows fall out and the first
        // column reads as empty.
        EXPECT_EQ(editor.readBack().Export_Block.Export_Channel[0], -1);
    }
}

} // namespace
} // namespace keldra::test

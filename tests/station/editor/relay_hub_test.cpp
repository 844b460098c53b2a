/*
 * Checks which relay identifiers get from the editor or the database into the greeting that the
 * hub receives, and which are stopped before that. The greeting is the station number in four
 * digits followed by the identifier in braces, so braces, control characters and excess length
 * would spoil it. The same limits hold for the modem's identifier, which travels inside the login
 * text of the configuration. The simulated logger records greetings, connections and its stored
 * configuration, and the tests compare these with the messages shown to the user.
 */
#include "link/clock_commands.h"
#include "link/logger_operation.h"
#include "shell/language.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "station/editor_test.h"
#include "support/logger_test.h"

#include <QClipboard>
#include <QGuiApplication>

namespace keldra::test {
namespace {

using testing::ElementsAre, testing::IsEmpty;

class RelayHub : public LoggerTest {
protected:
    RelayHub() {
        station.Retries = 0;
        connectBy(Transport::RelayHub);
        installStation();
    }

    /// What the hub receives while an operation on the station reads the logger's clock.
    std::vector<QByteArray> greetingsFor(const Station_Record& reaching) {
        // Drops the greetings of earlier operations, so the result belongs to this one.
        logger.greetings.clear();
        {
            LoggerOperation operation(nullptr, reaching);
            // An identifier that cannot be sent keeps the operation from opening; the list then
            // stays empty, which the callers check.
            if (operation.isOpen()) {
                EXPECT_TRUE(KP_GetClock(operation.link()));
            }
        }
        clock.advance(1ms);
        return logger.greetings;
    }
};

TEST_F(RelayHub, TheEditorTakesNoBraceNorControlCharacterIntoTheIdentifier) {
    Editor editor(station);
    // The omega has no place in Windows-1252, whereas the euro sign has one.
    const std::pair<QString, QString> cases[]{{"a{b}c", "abc"}, {u"Ωd€"_qs, u"d€"_qs}};
    for (const auto& [typed, taken] : cases) {
        editor.type("txtHubId", typed);
        EXPECT_EQ(editor.text("txtHubId"), taken) << typed.toStdString();
    }
    // "end" is a literal of its own because its e would otherwise be read as a further hex digit
    // of \x85. Pasting brings in characters that cannot simply be typed.
    QGuiApplication::clipboard()->setText(u"tab\there\nline\r\x7f\x85"_qs + "end");
    editor.type("txtHubId", "");
    editor.press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor.text("txtHubId"), "tabherelineend");
}

TEST_F(RelayHub, ReadsExactlyTheIdentifiersThatTheEditorTakes) {
    // Every character of Windows-1252, and two beyond it, typed 32 at a time.
    QString candidates = u"Ω😀"_qs;
    for (int byte = 1; byte <= 0xFF; ++byte)
        candidates += fromAnsi(QByteArray(1, static_cast<char>(byte)));
    Editor editor(station);
    qsizetype taken = 0;
    // A step is as long as the field, so nothing is lost for lack of room and each missing
    // character was refused for its own sake.
    for (qsizetype start = 0; start < candidates.size(); start += 32) {
        editor.type("txtHubId", candidates.mid(start, 32));
        taken += editor.text("txtHubId").size();
        const Station_Record edited = editor.readBack();
        const QByteArray id = edited.Hub_ID.untilZero().toByteArray();
        // The record drops blanks at the ends. The second piece needs this: it starts with bytes
        // 30 and 31, which are refused, so the blank comes first.
        EXPECT_EQ(fromAnsi(id), trimBlanks(editor.text("txtHubId")));
        EXPECT_THAT(greetingsFor(edited), ElementsAre("0001{" + id + '}')) << id.toHex().toStdString();
    }
    // The 32 control characters are the 31 below the blank and 0x7F.
    EXPECT_EQ(taken, 256 - 1 - 32 - 5 - 2); // not the zero byte, 32 control characters, 5 unassigned bytes, 2 braces
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

// An older file or an import can fill all 40 bytes, one more than the header takes and than reading back can keep.
TEST_F(RelayHub, AnIdentifierThatFillsItsFieldStaysWholeInTheEditorAndIsNotSent) {
    station.Hub_ID.assign(QByteArray(40, 'x'));
    Editor editor(station);
    const Station_Record edited = editor.readBack();
    // An identifier that nobody edits is passed on whole, even if it is too long to send.
    EXPECT_EQ(edited.Hub_ID, station.Hub_ID);
    EXPECT_THAT(greetingsFor(edited), IsEmpty());
    EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_Hub_ID_Error.text()));

    editor.type("txtHubId", QString(32, 'y'));
    EXPECT_THAT(greetingsFor(editor.readBack()), ElementsAre("0001{" + QByteArray(32, 'y') + '}'));
}

// The modem's identifier goes to the logger inside its login text, "login{id}", when the modem's peer is the hub.
TEST_F(RelayHub, TheModemsIdentifierStaysWholeThroughTheEditorAndOnlyOneThatTheLoginTextCarriesIsSent) {
    Login_OK = true;
    const QString refused =
        messageText("KPSTATION", "msgText_Hub_ID",
                    "Die DataRelay-ID des Mobilfunkmodems kann nicht in den Login-Text übernommen werden.\n"
                    "Sie darf weder { noch } noch Steuerzeichen enthalten und höchstens 39 Zeichen haben.\n\n"
                    "Bitte korrigieren Sie die ID auf der Seite \"Mobilfunk\" der \"IP-Kommunikation\".");
    // 39 characters are the most that the login text carries; with 40, or with a brace or control
    // character, the send is refused.
    const struct {
        QByteArray stored;
        bool sent;
    } cases[]{
        {QByteArray(40, 'x'), false}, {"a}b", false},  {"{ab", false}, {"tab\there", false}, {"\x81", false},
        {QByteArray(39, 'x'), true},  {"plain", true},
    };
    for (const auto& [stored, sent] : cases) {
        SCOPED_TRACE(stored.toStdString());
        Station_Record modem = station;
        // Makes the hub the modem's peer, without which the identifier would not enter the login
        // text.
        modem.GPRS_Block.GPRS_Host = settings().DataRelay_Host;
        modem.GPRS_Block.GPRS_Hub_ID.assign(stored);
        const QByteArray before = logger.storedConfiguration.image();
        const Editor editor(modem);

        const Station_Record saved = editor.save();
        // Saving is not what refuses a bad identifier: it is stored unchanged, and the check waits
        // until SEND.
        EXPECT_EQ(saved.GPRS_Block.GPRS_Hub_ID, modem.GPRS_Block.GPRS_Hub_ID);
        EXPECT_TRUE(saved.GPRS_Block.GPRS_Login_Text.text().endsWith('{' + fromAnsi(stored) + '}'));

        logger.greetings.clear();
        // The check comes before the warning that a send erases the logger's data.
        if (sent) {
            user.willAnswer(Answer::Yes);
            // The logger restarts after a send, and its window needs 16 seconds to count down from
            // 15 and close.
            windows.whenOpens("KPCONFIGMSG", [this](WindowDriver&) { clock.advance(16s); });
        }
        editor.click("SEND");
        const QStringList messages = user.takeMessages();
        EXPECT_EQ(messages.contains(refused), !sent);
        EXPECT_EQ(logger.greetings.empty(), !sent);
        const QByteArray inLogger = logger.storedConfiguration.image();
        EXPECT_EQ(inLogger.contains('{' + stored + '}'), sent);
        // A refused identifier must leave the logger's configuration untouched to the last byte.
        EXPECT_EQ(inLogger == before, !sent);
    }
}

// As an older file or an import can bring them. The station stays as it is.
TEST_F(RelayHub, NoOtherIdentifierReachesTheLine) {
    // In the last row two blanks and 38 letters already fill the 40 bytes. It is sent all the
    // same, because blanks at the ends do not count.
    const struct {
        QByteArray stored;
        bool sent;
    } cases[]{
        {"a}b", false},
        {"{ab", false},
        {"line\nbreak", false},
        {"\x81", false},
        {QByteArray(40, 'x'), false},
        {QByteArray(39, 'x'), true},
        {"  " + QByteArray(38, 'x') + "  ", true},
    };
    for (const auto& [stored, sent] : cases) {
        station.Hub_ID.assign(stored);
        const int connections = logger.acceptedConnections;
        const std::vector<QByteArray> greetings = greetingsFor(station);
        EXPECT_EQ(greetings.size(), sent ? 1U : 0U) << stored.toStdString();
        // The refusal comes before any connection is made, so the count must not move.
        EXPECT_EQ(logger.acceptedConnections, connections + (sent ? 1 : 0)) << stored.toStdString();
        EXPECT_EQ(user.takeMessages(), sent ? QStringList() : QStringList{Msg_Hub_ID_Error.text()})
            << stored.toStdString();
    }
}

} // namespace
} // namespace keldra::test

/*
 * Calls the message functions and compares what the recording user received: text, caption, icon
 * and buttons. German texts are built in, while those of another language come from a language
 * file and are joined with their arguments in a different way. The last test reads the program's
 * sources, so that a newly declared message without an English text is noticed.
 */
#include "shell/messages.h"

#include "shell/language.h"
#include "support/program_test.h"
#include "support/source_tree.h"

#include <QRegularExpression>

namespace keldra::test {
namespace {

using testing::ElementsAre;

class Messages : public ProgramTest {
protected:
    // The file holds nothing but the given entries, so a message whose key is left out shows the
    // missing-text marker.
    void useLanguageFile(const QByteArray& entries) {
        folder.write("TEST.INI", "[MsgUtil]\n" + entries);
        setCurrentLanguage("TEST");
    }
};

TEST_F(Messages, ShowTheirTextAndStyleUnderTheProgramsName) {
    Msg_No_Response(nullptr);
    // The answer has to be set before the question is asked, as the call returns it at once.
    user.willAnswer(Answer::No);
    EXPECT_EQ(Msg_Warning_Data_Erase(nullptr), Answer::No);

    ASSERT_EQ(user.boxes.size(), 2u);
    EXPECT_EQ(user.boxes[0].text, "Der Logger antwortet nicht.");
    EXPECT_EQ(user.boxes[0].caption, "KELDRA_Q7_Plt");
    EXPECT_EQ(user.boxes[0].style, (BoxStyle{BoxIcon::Error, BoxButtons::Ok}));
    EXPECT_EQ(user.boxes[1].style, (BoxStyle{BoxIcon::Warning, BoxButtons::YesNo}));
}

TEST_F(Messages, GermanTextsHoldTheirArguments) {
    // The station name holds %1 on purpose: an argument must appear as it is and not be taken for
    // a place to fill in. The number is padded to four digits, 42 to 0042.
    Msg_Get_ID_OK(nullptr, 42, "Brocken %1");
    user.willAnswer(Answer::Yes);
    Msg_Ask_Overwrite_CFG_Record(nullptr, "Brocken");
    EXPECT_THAT(user.takeMessages(),
                ElementsAre("Es wurde folgende Station gefunden:\nStationsnummer: 0042\nStationsname:Brocken %1\n",
                            "Es existiert bereits eine Station mit dem Namen:\n\nBrocken\n\n"
                            "Soll diese Station überschrieben werden?\n"));
}

TEST_F(Messages, TranslatedTextsAreJoinedWithTheirArguments) {
    // Underscores and bars are converted in the translation before the argument is joined to it:
    // "d_e" becomes "d e", but the argument "E_1" keeps its underscore. "|f" starts with a line
    // break, so the trimmed station name stands on the line above.
    useLanguageFile("Msg_Get_ID_OK_1=a\nMsg_Get_ID_OK_2=b\nMsg_Get_ID_OK_3=c\nMsg_Critical_Error=d_e\n"
                    "Msg_Ask_Overwrite_CFG_Record=|f\nMsg_Check_Plt_Version=g\n");
    Msg_Get_ID_OK(nullptr, 12345, "Brocken");
    Msg_Critical_Error(nullptr, "E_1");
    user.willAnswer(Answer::Yes);
    Msg_Ask_Overwrite_CFG_Record(nullptr, " Brocken  ");
    Msg_Check_Plt_Version(nullptr, "2.400");
    // This key is not in the file, so the marker takes the place of the text and the argument
    // still follows. Msg_Terminate_OK after it shows German although another language is set.
    Msg_CFG_ChkSum_Error(nullptr, "SR");
    Msg_Terminate_OK(nullptr);
    EXPECT_THAT(user.takeMessages(), ElementsAre("a\nb  12345\nc  Brocken\n", "d e\n\nE_1\n", "Brocken\nf", "g  2.400",
                                                 "§§§§§§   SR\n", "Die Logger Firmware wurde beendet.\n"));
}

TEST_F(Messages, EraseQuestionsOfferCancelOnlyInTranslation) {
    // The first pass runs in German. useEnglish at the end of the body switches the language for
    // the second pass, which is why the buttons are listed in this order.
    for (const BoxButtons expected : {BoxButtons::YesNo, BoxButtons::YesNoCancel}) {
        user.willAnswer(Answer::Yes);
        EXPECT_EQ(Msg_Ask_Erase_DAC(nullptr), Answer::Yes);
        EXPECT_EQ(user.boxes.back().style.buttons, expected);
        user.willAnswer(Answer::No);
        EXPECT_EQ(Msg_Ask_Erase_Channel(nullptr, "Wind"), Answer::No);
        EXPECT_EQ(user.boxes.back().style.buttons, expected);
        folder.useEnglish();
    }
}

/// Every message and question declared anywhere in the program, and those of shell/messages.cpp that take values.
TEST_F(Messages, EveryKeyHasAnEnglishText) {
    folder.useEnglish();
    // Captures the name of the declared object and its first initializer, up to a comma or closing
    // brace; that initializer is the key.
    const QRegularExpression declaration(R"re(\b(?:Message|Question|EraseQuestion)\s+(\w+)\s*=?\s*\{\s*([^,}]*))re");
    const QRegularExpression quotedKey(R"re("((?:Msg|MSG|Ask)_\w+)")re");
    QMap<QString, QString> keys; // and where each is declared
    for (const SourceText& source : programSources()) {
        for (const QRegularExpressionMatch& found : declaration.globalMatch(source.text)) {
            const QString key = found.captured(2).trimmed();
            if (key == "nullptr")
                continue; // German in every language
            // A key given as a constant or an expression cannot be looked up from the source text,
            // so it fails the test instead of going unchecked.
            if (key.startsWith(u'"') && key.endsWith(u'"'))
                keys.insert(key.sliced(1, key.size() - 2), source.path);
            else
                ADD_FAILURE() << source.path.toStdString() << ": the key of " << found.captured(1).toStdString()
                              << " is no quoted text";
        }
        // Messages that take values name their keys inside functions, where the declaration
        // pattern does not find them. Here any quoted text with one of the key prefixes counts.
        if (source.path.startsWith("src/shell/messages.")) {
            for (const QRegularExpressionMatch& found : quotedKey.globalMatch(source.text))
                keys.insert(found.captured(1), source.path);
        }
    }
    // Without this check, patterns that no longer match the sources would leave the map empty and
    // the loop below would pass without testing anything.
    EXPECT_THAT(keys.keys(), testing::IsSupersetOf({"Msg_Port_Error", "Msg_Get_ID_OK_2", "Msg_SDI_Init_Failed"}));
    for (const auto& [key, path] : keys.asKeyValueRange())
        EXPECT_NE(UT_GETMSG_Text("msgUtil", key), MissingTextMarker)
            << "[msgUtil] " << key.toStdString() << " of " << path.toStdString();
}

} // namespace
} // namespace keldra::test

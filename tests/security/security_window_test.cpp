/*
 * Drives the security window page by page against a user store in the test folder and a simulated
 * logger. Scripts run through onPage, which shows the window, leaves it and loads the store again;
 * checks inside a script therefore see messages, fields and the logger, while checks after it see
 * what reached the file. Another instance of the program is imitated by keeping the bytes of the
 * store file and writing them back later, so that file and memory disagree. The tests of
 * ProtectionOver run once over each link and add lost answers, refusals and cut connections.
 */
#include "security/security_window.h"

#include "security/login_windows.h"
#include "shell/crc32.h"
#include "shell/program.h"
#include "shell/workspace.h"
#include "support/logger_test.h"
#include "support/user_accounts.h"
#include "support/window_driver.h"

namespace keldra::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The constructor gives each test a store whose administrator has a password. A station and codes
// come only with installStation and prepareLoggerAndCodes, so tests that need a logger call these
// first.
class SecurityWindow : public LoggerTest {
protected:
    SecurityWindow() { prepareStoreWithPassword(); }

    /// Afterwards the store is loaded anew, so that only what was saved counts.
    void onPage(const QString& name, const ModalWindows::Script& script) {
        windows.whenOpens("KPSECURITY", [&](WindowDriver& ui) {
            // The script gets a driver for the one page, while CMDEXIT is clicked through the
            // driver of the whole window. If the script leaves unsaved input behind, that click
            // raises a question, and the script must have queued the answer.
            WindowDriver page = ui.page(name);
            script(page);
            ui.click("CMDEXIT");
        });
        KPSECURITY_SHOW(nullptr);
        // A failed ASSERT returns from this helper only; the calling test goes on and fails at the
        // end.
        ASSERT_TRUE(Get_Security_Parameter());
    }

    static void typeTwice(const WindowDriver& ui, const QString& password) {
        ui.type("TXTPASSWORD", password);
        ui.type("TXTREPEAT", password);
    }

    static void enterCodes(const WindowDriver& ui, const QString& fusionCode, const QString& masterKey) {
        // The empty suffix fills TXTFUSION and TXTMASTER, the other one TXTFUSIONREPEAT and
        // TXTMASTERREPEAT. Both entries agree until a test overwrites one of them.
        for (const QString repeat : {"", "REPEAT"}) {
            ui.type("TXTFUSION" + repeat, fusionCode);
            ui.type("TXTMASTER" + repeat, masterKey);
        }
    }

    void prepareLoggerAndCodes() {
        installStation();
        // Must be set before the window opens: without it the protection page reports that there
        // is no station until one is chosen in CBSTATION.
        WorkspaceRecord.Current_Station = station.Name.text();
        ASSERT_TRUE(Set_Security_Codes(nullptr, "fusion", "master"));
    }

    // Takes the waiting messages and demands exactly one, so a message left over from an earlier
    // step fails here too. Steps that give a question and a result must read the list themselves.
    void expectMessage(const char* part) { EXPECT_THAT(user.takeMessages(), ElementsAre(HasText(part))); }
};

TEST_F(SecurityWindow, AllWindowsAreTidyInBothLanguages) {
    const auto inspectAndClose = [](const QString& suffix) {
        // The suffix is captured by value, because the script runs after this outer lambda has
        // returned.
        return [suffix](WindowDriver& ui) {
            ui.inspect(suffix);
            ui.closeFrame();
        };
    };
    for (const bool english : {false, true}) {
        if (english)
            folder.useEnglish();
        // With the empty state the administrator has the password "x"; with "_first" there is none
        // yet, and the login window is inspected under that suffix.
        for (const QString state : {"", "_first"}) {
            ASSERT_TRUE(changeUserStore(nullptr, [&](UserStore& store) {
                store.accounts[0].Password = state.isEmpty() ? StoredPassword::of("x") : StoredPassword();
            }));
            windows.whenOpens("LOGIN", inspectAndClose(state));
            LOGIN_SHOW(nullptr);
        }
        windows.whenOpens("NEUPW", inspectAndClose({}));
        NEUPW_SHOW(nullptr);
        // A new driver for the whole window replaces that of the page, so that the inspection
        // covers the frame around the page as well.
        onPage("TCUSERS", [](WindowDriver& ui) { WindowDriver(ui.window()).inspect(); });
        ASSERT_TRUE(switchLoginOff(nullptr));
        onPage("TCUSERS", [](WindowDriver& ui) { WindowDriver(ui.window()).inspect("_off"); });
    }
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

/// A character that the code page lacks would be stored as "?", and the user could never log in.
TEST_F(SecurityWindow, AUsersNameTakesOnlyWhatTheCodePageHolds) {
    onPage("TCUSERS", [&](WindowDriver& ui) {
        ui.type("TXTNAME", "Łucja Ødegård");
        // The Ł is already gone from the field, while Ø and å stay, so the user sees the name that
        // will be saved.
        EXPECT_EQ(ui.text("TXTNAME"), "ucja Ødegård");
        typeTwice(ui, "Sonne+123");
        ui.click("CMDNEW");
    });
    EXPECT_THAT(userStore().userNames(), ElementsAre("Administrator", "ucja Ødegård"));
}

TEST_F(SecurityWindow, AddsChangesAndDeletesUsers) {
    onPage("TCUSERS", [&](WindowDriver& ui) {
        EXPECT_FALSE(ui.isEnabled("CMDDELETE"));
        for (const char* name : {"Anna", "Bert"}) {
            ui.type("TXTNAME", name);
            typeTwice(ui, "Sonne+123");
            ui.click("CMDNEW");
        }
        // A name of blanks counts as no name, although the passwords are valid and agree.
        ui.type("TXTNAME", " ");
        typeTwice(ui, "Sonne+123");
        ui.click("CMDNEW");
        expectMessage("Benutzername");

        ui.choose("LSTUSERS", "Anna");
        // "schnee" has 6 characters and is refused, while "Sonne+123" with 9 was accepted above.
        // The refused entry must leave the old password in place until the next one is saved.
        typeTwice(ui, "schnee");
        ui.click("CMDPASSWORD");
        expectMessage("zu kurz");
        typeTwice(ui, "Schnee+456");
        ui.click("CMDPASSWORD");

        ui.choose("LSTUSERS", "Bert");
        // No comes first and must keep the user, so that the second click still has the same one
        // to delete. The list read after the page shows what Yes removed.
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            user.willAnswer(answer);
            ui.click("CMDDELETE");
        }
    });
    ASSERT_THAT(userStore().userNames(), ElementsAre("Administrator", "Anna"));
    EXPECT_TRUE(userStore().find("Anna")->Password.matches("Schnee+456"));
    // Changing another user's password must not touch the administrator's, although both go
    // through the same fields.
    EXPECT_TRUE(userStore().find("Administrator")->Password.matches(AdministratorPassword));
}

TEST_F(SecurityWindow, SwitchesTheLoginOffAfterSayingHowToGetItBack) {
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        user.willAnswer(answer);
        onPage("TCUSERS", [](WindowDriver& ui) { ui.click("CMDLOGINOFF"); });
        // The message names the store file whichever answer follows, so the user learns the way
        // back before the login is gone.
        expectMessage("RIVIZUDI.PARF");
        // 1 is login on and 0 is off: No leaves the 1, and Yes turns it into 0 for the step below.
        EXPECT_EQ(Security_Parameter.Policy_Flag, answer == Answer::Yes ? 0 : 1);
    }
    // No user is chosen in the list here. Saving a password while the login is off switches it on
    // again, so the flag returns from 0 to 1.
    onPage("TCUSERS", [](WindowDriver& ui) {
        typeTwice(ui, "Schnee+456");
        ui.click("CMDPASSWORD");
    });
    EXPECT_EQ(Security_Parameter.Policy_Flag, 1);
}

TEST_F(SecurityWindow, SavesOnlyAPolicyThatCanBeMet) {
    onPage("TCPOLICY", [&](WindowDriver& ui) {
        ui.type("TXTLENGTH", "10");
        ui.type("TXTDAYS", "90");
        ui.type("TXTGROUPS", "5");
        ui.click("CMDSAVE");
        // 5 lies outside 1 to 4, so the save is refused and Required_Groups keeps its 3, until 2
        // is typed and saved.
        expectMessage("Zeichengruppen: 1 ... 4");
        EXPECT_EQ(Security_Parameter.Required_Groups, 3);
        ui.type("TXTGROUPS", "2");
        ui.click("CMDSAVE");

        // Typed but not saved: the CMDEXIT in onPage notices the change and asks, and the queued
        // Yes saves the 7.
        ui.type("TXTLOGINS", "7");
        user.willAnswer(Answer::Yes); // on leaving
    });
    EXPECT_EQ(Security_Parameter.Minimum_Password_Length, 10);
    EXPECT_EQ(Security_Parameter.Validity_Days, 90);
    EXPECT_EQ(Security_Parameter.Required_Groups, 2);
    EXPECT_EQ(Security_Parameter.Maximum_Failed_Logins, 7);
}

TEST_F(SecurityWindow, StoresCodesThatWereTypedTwiceAndAsksBeforeReplacingTheFusionCode) {
    onPage("TCCODES", [&](WindowDriver& ui) {
        // Both entries of the blank master key agree, so only its length can be the reason for the
        // refusal.
        enterCodes(ui, "fusion", " ");
        ui.click("CMDSAVE");
        expectMessage("zu kurz");
        enterCodes(ui, "fusion", "master");
        // Only the repetition of the master key differs now. The correct fusion code beside it
        // must not make the codes count as set.
        ui.type("TXTMASTERREPEAT", "muster");
        ui.click("CMDSAVE");
        expectMessage("nicht überein");
        EXPECT_FALSE(securityCodesAreSet());

        ui.type("TXTMASTERREPEAT", "master");
        ui.click("CMDSAVE");
        // A successful save empties the field, so the code does not stay on the screen.
        EXPECT_EQ(ui.text("TXTFUSION"), "");

        enterCodes(ui, "other", "other");
        // The question is about the fusion code, but No must keep the master key as well: both
        // hashes below are still those of the first save.
        user.willAnswer(Answer::No);
        ui.click("CMDSAVE");
    });
    EXPECT_EQ(Security_Parameter.Fusion_Code_Hash, Password_Hash("fusion"));
    EXPECT_EQ(Security_Parameter.Master_Key_Hash, Password_Hash("master"));
}

TEST_F(SecurityWindow, AsksBeforeReplacingAFusionCodeThatAnotherInstanceSaved) {
    // Keeps the bytes before and after the other instance's save, then puts the earlier ones back
    // and loads them. This instance therefore starts without knowing of any codes.
    const QByteArray withoutCodes = folder.read(UserStoreFileName);
    ASSERT_TRUE(Set_Security_Codes(nullptr, "theirs", "master"));
    const QByteArray withTheirs = folder.read(UserStoreFileName);
    folder.write(UserStoreFileName, withoutCodes);
    ASSERT_TRUE(Get_Security_Parameter());
    onPage("TCCODES", [&](WindowDriver& ui) {
        // The file changes while the page is open. Memory still says that no code is set, so the
        // question can appear only if saving looks at the file again.
        folder.write(UserStoreFileName, withTheirs);
        enterCodes(ui, "mine", "mine");
        user.willAnswer(Answer::No);
        ui.click("CMDSAVE");
        expectMessage("Fusions-Code ersetzen?");
    });
    EXPECT_EQ(Security_Parameter.Fusion_Code_Hash, Password_Hash("theirs"));
}

TEST_F(SecurityWindow, SetsChecksAndResetsALoggersProtection) {
    prepareLoggerAndCodes();
    onPage("TCPROTECTION", [&](WindowDriver& ui) {
        ui.click("CMDCHECK");
        expectMessage("nicht aktiv");

        // Twelve characters are just enough; a menu password of 11 is refused as too short in a
        // later test.
        ui.type("TXTMENU", "123456789012");
        user.willAnswer(Answer::Yes);
        ui.click("CMDSET");
        // Two messages in order: the question that names the station, then the result.
        EXPECT_THAT(user.takeMessages(), ElementsAre(HasText(station.Name.text()), HasText("erfolgreich aktiviert")));
        ASSERT_TRUE(logger.protection.codes);
        EXPECT_EQ(logger.protection.codes->policy, 1);
        // The logger gets the plain CRC-32 of each code. The store keeps fusion code and master
        // key with the machine's fingerprint added, which has to come off before they are sent.
        EXPECT_EQ(logger.protection.codes->menuPassword, UT_CRC32("123456789012"));
        EXPECT_EQ(logger.protection.codes->fusionCode, UT_CRC32("fusion"));
        EXPECT_EQ(logger.protection.codes->masterKey, UT_CRC32("master"));

        logger.protection.logOut();
        ui.click("CMDCHECK");
        expectMessage("ist aktiv");

        // A wrong code must leave the protection standing, or the correct one would have nothing
        // left to reset.
        ui.type("TXTFUSION", "wrong");
        ui.click("CMDRESET");
        expectMessage("fehlgeschlagen");
        ui.type("TXTFUSION", "fusion");
        ui.click("CMDRESET");
        expectMessage("erfolgreich deaktiviert");
    });
    EXPECT_FALSE(logger.protection.codes);
}

TEST_F(SecurityWindow, ProtectsOnlyWithTheCodesThatTheFileHoldsNow) {
    // Must be read before prepareLoggerAndCodes, which saves the first codes; the bytes with the
    // replaced codes are kept after it.
    const QByteArray withoutCodes = folder.read(UserStoreFileName);
    prepareLoggerAndCodes();
    ASSERT_TRUE(Set_Security_Codes(nullptr, "replaced", "master"));
    const QByteArray replaced = folder.read(UserStoreFileName);
    onPage("TCPROTECTION", [&](WindowDriver& ui) {
        ui.type("TXTMENU", "123456789012");
        // Another instance takes the codes away, or replaces them, while this one still holds the first ones.
        ASSERT_TRUE(Set_Security_Codes(nullptr, "fusion", "master"));
        folder.write(UserStoreFileName, withoutCodes);
        ui.click("CMDSET");
        expectMessage("weder der Fusions-Code");
        // The missing codes are noticed before any connection is made.
        EXPECT_EQ(logger.acceptedConnections, 0);

        // Saving puts "fusion" back into memory as well as the file; overwriting the file then
        // leaves the old code in memory only.
        ASSERT_TRUE(Set_Security_Codes(nullptr, "fusion", "master"));
        folder.write(UserStoreFileName, replaced);
        user.willAnswer(Answer::Yes);
        ui.click("CMDSET");
        // The question comes first in the list, so the last message is the result.
        EXPECT_THAT(user.takeMessages().last(), HasText("erfolgreich aktiviert"));
        ASSERT_TRUE(logger.protection.codes);
        EXPECT_EQ(logger.protection.codes->fusionCode, UT_CRC32("replaced"));
    });
}

TEST_F(SecurityWindow, NothingIsSentWithoutStationCodesMenuPasswordAndConsent) {
    installStation();
    onPage("TCPROTECTION", [&](WindowDriver& ui) {
        ui.type("TXTMENU", "123456789012");
        ui.click("CMDSET");
        expectMessage("keine Station");

        ui.choose("CBSTATION", station.Name.text());
        // One missing code is enough to stop: each turn saves both and then clears a single one,
        // first the fusion code, then the master key.
        for (const auto code : {&UserStore::fusionCodeHash, &UserStore::masterKeyHash}) {
            ASSERT_TRUE(Set_Security_Codes(nullptr, "fusion", "master"));
            ASSERT_TRUE(changeUserStore(nullptr, [&](UserStore& store) { store.*code = hashNotSet; }));
            ui.click("CMDSET");
            expectMessage("weder der Fusions-Code");
        }

        ASSERT_TRUE(Set_Security_Codes(nullptr, "fusion", "master"));
        user.willAnswer(Answer::No);
        ui.click("CMDSET");
        // Exactly one message, the question itself: after No there is neither a result nor an
        // error.
        expectMessage("schützen?");
        // 11 characters, one fewer than the 12 that pass.
        ui.type("TXTMENU", "12345678901");
        ui.click("CMDSET");
        expectMessage("zu kurz");
    });
    // Holds for every refusal above: no station, either code missing, no consent and a short
    // password.
    EXPECT_EQ(logger.acceptedConnections, 0);
}

TEST_F(SecurityWindow, ALoggerThatRefusesIsExplainedAndCanBeFreedWithItsOwnCode) {
    prepareLoggerAndCodes();
    onPage("TCPROTECTION", [&](WindowDriver& ui) {
        logger.criticalError = 253;
        ui.click("CMDCHECK");
        expectMessage("ist gesperrt");

        logger.criticalError = 0;
        // The logger is now protected with a code that differs from the one in this store.
        logger.protection.codes = {.fusionCode = UT_CRC32("theirs")};
        ui.type("TXTMENU", "123456789012");
        user.willAnswer(Answer::Yes);
        ui.click("CMDSET");
        EXPECT_THAT(user.takeMessages().last(), HasText("nicht angenommen"));

        // The reset uses the code typed on the page, not the stored one, so a logger protected
        // elsewhere can be freed.
        ui.type("TXTFUSION", "theirs");
        ui.click("CMDRESET");
    });
    EXPECT_FALSE(logger.protection.codes);
}

TEST_F(SecurityWindow, AnUnreadableStateIsCalledInvalidAndNotUnprotected) {
    prepareLoggerAndCodes();
    logger.protection.codes = {.fusionCode = UT_CRC32("fusion")};
    onPage("TCPROTECTION", [&](WindowDriver& ui) {
        for (const sim::Fault& unreadable : unreadableStateAnswers()) {
            // Only one answer is spoilt. The second check of each turn gets a proper one and shows
            // that the protection was there all along.
            logger.misbehave(unreadable, onCommand(code::GetCriticalError).times(1));
            ui.click("CMDCHECK");
            EXPECT_THAT(user.takeMessages(), ElementsAre("Die Antwort des Loggers ist ungültig."));
            ui.click("CMDCHECK");
            expectMessage("ist aktiv");
        }
    });
}

TEST_F(SecurityWindow, LeavingDuringAnOperationOnlyAbortsIt) {
    prepareLoggerAndCodes();
    onPage("TCPROTECTION", [&](WindowDriver& ui) {
        // Each request that reaches the logger asks the window to close, so the attempt falls in
        // the middle of the operation.
        logger.onRequest = [&](const sim::Request&) { ui.window().requestClose(); };
        ui.type("TXTMENU", "123456789012");
        user.willAnswer(Answer::Yes);
        ui.click("CMDSET");
        // The request ends the operation but not the window: the button is usable again, and
        // onPage can still leave by CMDEXIT.
        EXPECT_TRUE(ui.isOpen());
        EXPECT_TRUE(ui.isEnabled("CMDSET"));
    });
    EXPECT_FALSE(logger.protection.codes);
}

/// The protection over either link, with the station's 5 retries and 3 seconds.
class ProtectionOver : public SecurityWindow, public testing::WithParamInterface<Transport> {
protected:
    ProtectionOver() {
        connectBy(GetParam());
        prepareLoggerAndCodes();
    }

    /// Sets the protection with the menu password 123456789012, or resets it with `fusionCode`, and gives the
    /// messages that follow.
    QStringList protect(WindowDriver& ui) {
        ui.type("TXTMENU", "123456789012");
        user.willAnswer(Answer::Yes);
        ui.click("CMDSET");
        // mid(1) drops the question about consent, so the callers see only what follows it. An
        // empty list stays empty.
        return user.takeMessages().mid(1);
    }
    QStringList unprotect(WindowDriver& ui, const QString& fusionCode = "fusion") {
        ui.type("TXTFUSION", fusionCode);
        ui.click("CMDRESET");
        return user.takeMessages();
    }

    // Taking the commands empties the logger's record, so a count covers the time since the last
    // call, and a second call for another command would miss what the first one took.
    int sent(int command) { return static_cast<int>(std::ranges::count(logger.takeCommands(), command)); }
};
INSTANTIATE_TEST_SUITE_P(, ProtectionOver, overTcpAndSerial(), testing::PrintToStringParamName());

TEST_P(ProtectionOver, TheCodesGoOutAsTheStoreHoldsThemWhenTheyAreSent) {
    ASSERT_TRUE(Set_Security_Codes(nullptr, "replaced", "other master"));
    const QByteArray replaced = folder.read(UserStoreFileName);
    ASSERT_TRUE(Set_Security_Codes(nullptr, "fusion", "master"));
    // The lambda returns a value, where ASSERT_TRUE does not compile, hence EXPECT_TRUE.
    const QByteArray withoutCodes = [&] {
        EXPECT_TRUE(changeUserStore(nullptr, [](UserStore& store) { store.fusionCodeHash = hashNotSet; }));
        return folder.read(UserStoreFileName);
    }();
    onPage("TCPROTECTION", [&](WindowDriver& ui) {
        // Another instance changes the store while this one asks and connects.
        for (const bool taken : {true, false}) {
            const QByteArray& changed = taken ? withoutCodes : replaced;
            // Puts "fusion" back into memory and file, since the turn before left other bytes in
            // the file.
            ASSERT_TRUE(Set_Security_Codes(nullptr, "fusion", "master"));
            logger.onRequest = [&](const sim::Request& request) {
                // The request for the state comes before the codes are sent, so the file changes
                // after the user agreed and the link stands, yet before the codes are needed.
                if (request.command == code::GetCriticalError)
                    folder.write(UserStoreFileName, changed);
            };
            const QStringList said = protect(ui);
            // The hook refers to a local of this turn and would go on rewriting the store, so it
            // is removed at once.
            logger.onRequest = {};
            if (taken) {
                EXPECT_THAT(said, ElementsAre(HasText("weder der Fusions-Code")));
                EXPECT_FALSE(logger.protection.codes);
            } else {
                EXPECT_THAT(said, ElementsAre(HasText("erfolgreich aktiviert")));
                ASSERT_TRUE(logger.protection.codes);
                EXPECT_EQ(logger.protection.codes->fusionCode, UT_CRC32("replaced"));
                // Both codes must come from the same state of the file; a new fusion code with the
                // old master key would fail here.
                EXPECT_EQ(logger.protection.codes->masterKey, UT_CRC32("other master"));
            }
        }
    });
}

TEST_P(ProtectionOver, ARefusedCodeIsFinalAndReportedAtOnce) {
    logger.protection.codes = {.fusionCode = UT_CRC32("theirs")};
    onPage("TCPROTECTION", [&](WindowDriver& ui) {
        // Empties the record, so that the count below starts with the reset.
        logger.takeCommands();
        Milliseconds start = clock.ticks();
        EXPECT_THAT(unprotect(ui, "wrong"), ElementsAre(HasText("Deaktivierung der Sicherheitseinstellungen fehl")));
        EXPECT_EQ(sent(code::ResetSecurity), 1);
        // A single wait for an answer would take 3 seconds, so less than 1 second shows that the
        // refusal was not treated as silence.
        EXPECT_LT(clock.ticks() - start, 1s);

        start = clock.ticks();
        ui.click("CMDCHECK");
        // The check sends the store's "fusion" to a logger that expects "theirs". It is refused
        // once and not repeated.
        EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("nicht angenommen")));
        EXPECT_EQ(sent(code::SendFusionCode), 1);
        EXPECT_LT(clock.ticks() - start, 1s);

        // An answer that never came is still tried again.
        logger.misbehave(fault::silence(), onCommand(code::ResetSecurity).times(2));
        EXPECT_THAT(unprotect(ui, "theirs"), ElementsAre(HasText("erfolgreich deaktiviert")));
        EXPECT_EQ(sent(code::ResetSecurity), 3);
    });
    EXPECT_FALSE(logger.protection.codes);
}

TEST_P(ProtectionOver, AChangeWhoseAnswerNeverCameIsReportedAsTheLoggersStateShowsIt) {
    const sim::Fault cutAfterwards{[](const sim::Frame&) { return sim::Transmission{.hangsUp = true}; }};
    const bool overTcp = GetParam() == Transport::Tcp;
    onPage("TCPROTECTION", [&](WindowDriver& ui) {
        logger.misbehave(fault::silence(), onCommand(code::SetSecurity));
        // No answer came and the logger's state shows no protection, so a failure is reported.
        EXPECT_THAT(protect(ui), ElementsAre(HasText("Aktivierung der Sicherheitseinstellungen fehl")));
        logger.behave();

        // Here the logger carries the command out and only the answer is lost. To the program this
        // looks like the silence above, and only asking for the state tells the two apart.
        logger.misbehave(fault::lostAnswer(), onCommand(code::SetSecurity));
        EXPECT_THAT(protect(ui), ElementsAre(HasText("erfolgreich aktiviert")));
        EXPECT_TRUE(logger.protection.codes);
        logger.behave();

        logger.misbehave(fault::lostAnswer(), onCommand(code::ResetSecurity));
        EXPECT_THAT(unprotect(ui), ElementsAre(HasText("erfolgreich deaktiviert")));
        EXPECT_FALSE(logger.protection.codes);

        // The logger cannot be asked either.
        logger.misbehave(fault::lostAnswer(), onCommand(code::SetSecurity));
        // The first state request is answered, so that setting can begin. From the second on there
        // is silence, so the question after the lost answer fails as well, and neither success nor
        // failure may be claimed.
        logger.misbehave(fault::silence(), onCommand(code::GetCriticalError).from(2));
        EXPECT_THAT(protect(ui), ElementsAre(HasText("nicht bekannt")));
        EXPECT_TRUE(logger.protection.codes);
        logger.behave();
        // The step before left the logger protected, so it is freed by hand for the next one.
        logger.protection.codes.reset();

        // Carried out, and the link cut at once: a new TCP connection asks; a vanished serial adapter cannot.
        logger.misbehave(cutAfterwards, onCommand(code::SetSecurity));
        const QStringList said = protect(ui);
        EXPECT_TRUE(logger.protection.codes);
        // The codes are set in both cases. Over TCP the result is known; over the serial link the
        // error of the interface comes first and the outcome stays open.
        if (overTcp)
            EXPECT_THAT(said, ElementsAre(HasText("erfolgreich aktiviert")));
        else
            EXPECT_THAT(said, ElementsAre(HasText("Schnittstelle"), HasText("nicht bekannt")));
    });
}

} // namespace
} // namespace keldra::test

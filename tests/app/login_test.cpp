/*
 * Drives the whole program through WINMAIN to check who gets past the password dialog and what the
 * user store holds afterwards. A test first prepares the store and its policy, then registers
 * scripts for the windows it expects, and only then calls WINMAIN, during which the scripts work
 * the windows as they open. Scripts for the same window are used up in the order of registration,
 * so three registered logins are three successive tries. The outcome is read from the ending, the
 * messages and the files in the test folder.
 */
#include "app/start_up.h"
#include "shell/program.h"
#include "shell/workspace.h"
#include "support/program_test.h"
#include "support/user_accounts.h"
#include "support/window_driver.h"

#include <QApplication>
#include <QDir>

namespace keldra::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Login : public ProgramTest {
protected:
    Login() {
        EXPECT_TRUE(GetSetLanguage_Write("DEUTSCH"));
        // Captures this and reads beforeLogin and afterLogin only when the start window opens, so
        // a test may still replace both after construction.
        windows.whenOpens("KPSTART", [this](WindowDriver& ui) {
            beforeLogin(ui);
            clock.advance(500ms);
            // The window is already gone if beforeLogin clicked the exit or the login failed for
            // good.
            if (!ui.isOpen())
                return;
            afterLogin(ui);
            ui.click("CMDEXIT");
        });
    }

    void willLogIn(const QString& name, const QString& password) {
        windows.whenOpens("LOGIN", [=](WindowDriver& ui) {
            ui.choose("CBUSER", name);
            ui.type("TXTPASSWORD", password);
            ui.press(Qt::Key_Return);
        });
    }

    void willClickInLogin(const QString& button) {
        windows.whenOpens("LOGIN", [=](WindowDriver& ui) { ui.click(button); });
    }

    void willChangePassword(const QString& old, const QString& password) {
        windows.whenOpens("NEUPW", [=](WindowDriver& ui) {
            ui.type("TXTOLD", old);
            enterNew(ui, password, password);
        });
    }

    static void enterNew(const WindowDriver& ui, const QString& password, const QString& repeated) {
        ui.type("TXTNEW", password);
        ui.type("TXTREPEAT", repeated);
        ui.click("CMDOK");
    }

    static void setPolicy(Int32 PasswordPolicy::*field, int value) {
        ASSERT_TRUE(changeUserStore(nullptr, [&](UserStore& store) { store.policy.*field = value; }));
    }

    // Get_Security_Parameter has to succeed before accounts[0], the administrator's entry, is
    // looked at.
    static bool administratorHas(const QString& password) {
        return Get_Security_Parameter() && userStore().accounts[0].Password.matches(password);
    }

    static void chooseSecuritySettings(WindowDriver& ui) {
        ui.click("CMDMENU");
        ui.chooseFromMenu(1392);
    }

    ModalWindows::Script beforeLogin = [](WindowDriver&) {};
    ModalWindows::Script afterLogin = [](WindowDriver&) { EXPECT_TRUE(Login_OK); };
};

TEST_F(Login, TheFirstOneAsksForAPasswordThatMeetsThePolicy) {
    PasswordRounds = 2;
    willClickInLogin("CMDOK");
    windows.whenOpens("NEUPW", [](WindowDriver& ui) {
        // The dialog stays open after a refusal, so one script makes all four attempts: a repeat
        // that differs in its last character, seven characters, nine without a capital or a sign,
        // and one that is accepted.
        enterNew(ui, "Sonne+123", "Sonne+124");
        enterNew(ui, "Son+123", "Son+123");
        enterNew(ui, "sonne1234", "sonne1234");
        EXPECT_FALSE(Login_OK);
        enterNew(ui, "Sonne+123", "Sonne+123");
    });
    windows.whenOpens("KPSECURITY", [](WindowDriver& ui) { ui.click("CMDEXIT"); });
    afterLogin = chooseSecuritySettings;
    EXPECT_EQ(WINMAIN({}), Ending::Exit);
    EXPECT_THAT(user.takeMessages(),
                ElementsAre(HasText("nicht überein"), HasText("zu kurz"), HasText("Sicherheitsanforderungen")));
    EXPECT_TRUE(administratorHas("Sonne+123"));
}

TEST_F(Login, NothingButExitWorksBeforeIt) {
    prepareStoreWithPassword();
    beforeLogin = [this](WindowDriver& ui) {
        for (const char* button : {"CMDSTATION", "CMDSENSOR", "CMDINFO", "CMDHELP", "CMDMENU"})
            ui.click(button);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // One millisecond short of the 500 after which the login appears; no LOGIN script is
        // registered, because the exit has to come first.
        clock.advance(499ms);
        ui.click("CMDEXIT");
    };
    EXPECT_EQ(WINMAIN({}), Ending::Exit);
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

TEST_F(Login, OneFailureMoreThanAllowedEndsTheProgramWithoutSaving) {
    prepareStoreWithPassword();
    setPolicy(&PasswordPolicy::Maximum_Failed_Logins, 2);
    const QByteArray workspace = folder.read("K_PLT.WRK");
    // Three failures against a limit of 2. The cancelled dialog counts as one of them, and the
    // lower-case password shows that case matters.
    willLogIn(AdministratorName, "");
    willClickInLogin("CMDABBRUCH");
    willLogIn(AdministratorName, AdministratorPassword.toLower());
    EXPECT_EQ(WINMAIN({}), Ending::Failed);
    EXPECT_THAT(user.takeMessages(),
                ElementsAre("Ungültiges Passwort", "Ungültiges Passwort", HasText("nicht angemeldet")));
    EXPECT_EQ(folder.read("K_PLT.WRK"), workspace);
    EXPECT_EQ(Current_User, "");
}

TEST_F(Login, TheLastTrySucceedsAndItsUserIsRememberedButIsNoAdministrator) {
    prepareStoreWithPassword();
    setPolicy(&PasswordPolicy::Maximum_Failed_Logins, 2);
    ASSERT_TRUE(addUser(nullptr, "Anna", "Sonne+123"));
    // Two failures under different names use up the limit of 2 without passing it, so the third
    // try is still allowed.
    willLogIn("Anna", AdministratorPassword);
    willLogIn(AdministratorName, "Sonne+123");
    willLogIn("Anna", "Sonne+123");
    afterLogin = chooseSecuritySettings;
    EXPECT_EQ(WINMAIN({}), Ending::Exit);
    // The name is stored from byte 632 with a terminating NUL; the explicit length 5 keeps that
    // NUL in the expected value.
    EXPECT_EQ(folder.read("K_PLT.WRK").mid(632, 5), QByteArray("Anna\0", 5));

    windows.whenOpens("KPSTART", [this](WindowDriver& ui) {
        clock.advance(500ms);
        ui.click("CMDEXIT");
    });
    // No user is chosen here: the name remembered by the first run has to be preselected, with the
    // keyboard focus already in the password field.
    windows.whenOpens("LOGIN", [](WindowDriver& ui) {
        ui.typeOn("Sonne+123");
        ui.click("CMDOK");
    });
    EXPECT_EQ(WINMAIN({}), Ending::Exit);
    EXPECT_EQ(Current_User, "Anna");
}

TEST_F(Login, APasswordIsChangedOnlyByWhoKnowsItAndAWrongGuessUsesUpATry) {
    prepareStoreWithPassword();
    setPolicy(&PasswordPolicy::Maximum_Failed_Logins, 1);
    for (const char* guess : {"", "Geraten+1"}) {
        willClickInLogin("CMDNEUPW");
        willChangePassword(guess, "Sonne+123");
    }
    EXPECT_EQ(WINMAIN({}), Ending::Failed);
    EXPECT_TRUE(administratorHas(AdministratorPassword));
}

TEST_F(Login, AnExpiredPasswordMustBeReplacedByAnother) {
    prepareStoreWithPassword();
    setPolicy(&PasswordPolicy::Validity_Days, 30);
    clock.setNow(clock.now().addDays(29));
    EXPECT_FALSE(userStore().accounts[0].Password.isDue(30));
    // Now 31 days after the password was set, one more than its validity; at 29 days it was not
    // yet due.
    clock.setNow(clock.now().addDays(2));

    willLogIn(AdministratorName, AdministratorPassword);
    windows.whenOpens("NEUPW", [](WindowDriver& ui) {
        EXPECT_FALSE(Login_OK);
        ui.type("TXTOLD", AdministratorPassword);
        // The old password is refused as the new one. TXTOLD keeps its text, so the second attempt
        // need not type it again.
        enterNew(ui, AdministratorPassword, AdministratorPassword);
        enterNew(ui, "Sonne+123", "Sonne+123");
    });
    EXPECT_EQ(WINMAIN({}), Ending::Exit);
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("abgelaufen"), HasText("unterscheiden")));
    EXPECT_TRUE(administratorHas("Sonne+123"));
    EXPECT_FALSE(userStore().accounts[0].Password.isDue(30));
}

TEST_F(Login, AnInstanceThatWaitedSinceTheFirstStartCannotReplaceThePasswordSetMeanwhile) {
    prepareStoreWithPassword();
    const QByteArray withPassword = folder.read(UserStoreFileName);
    // Without the file the program takes this for a first start; the script puts it back while the
    // new password is being entered.
    QFile::remove(folder.path(UserStoreFileName));
    willClickInLogin("CMDOK");
    windows.whenOpens("NEUPW", [&](WindowDriver& ui) {
        folder.write(UserStoreFileName, withPassword);
        enterNew(ui, "Fremd+123", "Fremd+123");
        EXPECT_FALSE(Login_OK);
    });
    willLogIn(AdministratorName, AdministratorPassword);
    EXPECT_EQ(WINMAIN({}), Ending::Exit);
    EXPECT_TRUE(administratorHas(AdministratorPassword));
}

TEST_F(Login, AUserWhomAnotherInstanceRemovedMeanwhileIsRefused) {
    prepareStoreWithPassword();
    setPolicy(&PasswordPolicy::Maximum_Failed_Logins, 0);
    // Read after setPolicy, so that putting these bytes back removes Anna but keeps the limit of
    // 0, with which the first failure ends the program.
    const QByteArray withoutAnna = folder.read(UserStoreFileName);
    ASSERT_TRUE(addUser(nullptr, "Anna", "Sonne+123"));
    beforeLogin = [&](WindowDriver&) { folder.write(UserStoreFileName, withoutAnna); };
    willLogIn("Anna", "Sonne+123");
    EXPECT_EQ(WINMAIN({}), Ending::Failed);
}

TEST_F(Login, SwitchedOffItIsNotShownAndTheSecuritySettingsStayShut) {
    prepareStoreWithoutLogin();
    afterLogin = chooseSecuritySettings;
    EXPECT_EQ(WINMAIN({}), Ending::Exit);
}

using LoginStore = ProgramTest;

TEST_F(LoginStore, NobodyGetsInWhileItCannotBeRead) {
    ASSERT_TRUE(GetSetLanguage_Write("DEUTSCH"));
    // A folder under the file's name exists but cannot be read as a file, which must not be
    // mistaken for a first start.
    QDir().mkdir(folder.path(UserStoreFileName));
    EXPECT_EQ(WINMAIN({}), Ending::Failed);
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("nicht gelesen")));
}

} // namespace
} // namespace keldra::test

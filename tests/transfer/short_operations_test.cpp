/*
 * Runs the short operations on a simulated logger: showing its identity, sending the menu
 * password, and reading and setting its clock. The tests check that each asks for the logger's
 * state first, logs in where a code protects it, and reports a failure in its own words. The last
 * tests add the get and the send, to hold all operations to the same behaviour when the link does
 * not open or the user aborts.
 */
#include "link/critical_errors.h"
#include "link/logger_operation.h"
#include "link/security_parameter.h"
#include "transfer/get_configuration.h"
#include "transfer/identity.h"
#include "transfer/logger_clock.h"
#include "transfer/send_configuration.h"
#include "transfer/transfer_test.h"

#include <QTcpServer>

namespace keldra::test {
namespace {

using namespace sim::code;
using testing::ElementsAre;

const QString menuPassword = "123456789012";

class ShortOperations : public TransferTest {
protected:
    // Security_Parameter is global, so a code left in it would carry over into later tests.
    ~ShortOperations() override { Security_Parameter = {}; }

    // Both sides get the same code, so the login succeeds and puts a SendFusionCode after
    // GetCriticalError.
    void protectLogger() {
        Security_Parameter.Fusion_Code_Hash = 4711;
        logger.protection.codes = {.fusionCode = 4711};
    }
};

TEST_P(ShortOperations, IdentityNamesWhicheverLoggerAnswers) {
    // The 36 characters fill the name field and leave no room for a terminator. The reader has to
    // stop at the field's end, or the line break would not follow the name directly.
    const QString unterminatedName(36, u'n');
    logger.changeStation([&](sim::StationView& view) {
        view.number = 42;
        view.name.assign(unterminatedName.toLatin1());
        view.unused_40.assign("x");
    });
    showLoggerIdentity(host);
    EXPECT_THAT(logger.takeCommands(), ElementsAre(GetCriticalError, GetIdent, GetStation));
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("nummer: 0042\nStationsname:" + unterminatedName + '\n')));
    EXPECT_TRUE(Record_Buffer_Station.holds(station));
}

TEST_P(ShortOperations, TheMenuPasswordGoesOnlyToAProtectedLogger) {
    // GetCriticalError tells whether the logger is protected. If it is not, the password does not
    // go out.
    sendMenuPassword(nullptr, menuPassword);
    EXPECT_THAT(logger.takeCommands(), ElementsAre(GetCriticalError));
    EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_No_Security_System.text()));

    protectLogger();
    sendMenuPassword(nullptr, menuPassword);
    EXPECT_THAT(logger.takeCommands(), ElementsAre(GetCriticalError, SendFusionCode, SetMenuPassword));
    EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_Menue_PW_Ok.text()));
    EXPECT_EQ(logger.protection.codes->menuPassword, sim::crc32(menuPassword.toLatin1()));
}

TEST_P(ShortOperations, NoMenuPasswordGoesOutAfterAnUnreadableState) {
    protectLogger();
    // Such an answer says neither protected nor unprotected, so the operation has to end after
    // this one request.
    for (const sim::Fault& unreadable : unreadableStateAnswers()) {
        logger.misbehave(unreadable, onCommand(GetCriticalError).times(1));
        sendMenuPassword(nullptr, menuPassword);
        EXPECT_THAT(logger.takeCommands(), ElementsAre(GetCriticalError));
        EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_Unknown_Answer.text()));
    }
}

TEST_P(ShortOperations, TheClockIsSetToThePickedTimePlusTheDelayWithThePasswordAsStored) {
    station.PC_Password.assign("as it stands");
    station.Timeout_Index = 9;
    installStation();
    // The first answer comes five seconds late, after the time was picked. The picked 03:04:05
    // therefore has to arrive in the logger as 03:04:10.
    logger.misbehave(fault::lateAnswer(5s), atRequest(1));
    setLoggerClock(nullptr, [] { return UT_TIMESERIAL(2030, 1, 2, 3, 4, 5); });

    EXPECT_THAT(user.takeMessages(), ElementsAre(MSG_RTC_OK.text()));
    EXPECT_EQ(logger.requests.at(1).data.sliced(4), "as it stands");
    EXPECT_THAT(logger.takeCommands(), ElementsAre(GetCriticalError, SetClock, GetClock));
    EXPECT_EQ(UT_FORMAT_DATE(readLoggerClock(nullptr).time.value(), "YYYY-MM-DD HH:NN:SS"), "2030-01-02 03:04:10");
}

TEST_P(ShortOperations, AnInterruptionAtAnyCommandIsReportedAndTheNextTryWorks) {
    struct Operation {
        std::function<void()> run;
        // The count includes the login: the identity takes GetCriticalError, SendFusionCode,
        // GetIdent and GetStation, hence 4.
        std::size_t requests;
        Message failure;
        bool addsFailureToLoginError = false;
        /// From this request on, an abort leaves open whether the logger carried the command out.
        int firstWithEffect = 0;
    };
    const Operation operations[] = {
        {[&] { showLoggerIdentity(host); }, 4, Msg_Get_ID_NotOK, true},
        {[] { sendMenuPassword(nullptr, menuPassword); }, 3, Msg_Menue_PW_Failed},
        {[] { readLoggerClock(nullptr); }, 3, Msg_No_Response},
        {[] { setLoggerClock(nullptr, UT_NOW); }, 4, MSG_RTC_ERR, false, 3},
    };
    const QStringList loginErrors{"Der Logger antwortet nicht!",
                                  "Der Logger ist geschützt. Das Login am Logger schlug fehl."};
    protectLogger();
    for (const Operation& operation : operations) {
        atEachRequest(operation.requests, [&](int request, Interruption how) {
            interruptAt(request, how);
            operation.run();
            EXPECT_EQ(std::ssize(logger.takeCommands()), request);
            // Request 1 yields the first text and request 2 the second. From request 3 on the list
            // is empty, because the login is over.
            QStringList expected = loginErrors.mid(request - 1, 1);
            if (how == Interruption::Abort && !expected.isEmpty())
                expected = {Msg_Aborted.text()}; // a stop during the opening check blames no logger
            // For setting the clock, request 3 is SetClock: an abort there or at request 4 gives
            // Msg_Aborted_After_Command, while another interruption gives MSG_RTC_ERR. An abort at
            // request 2 still falls under the login.
            const bool mayHaveTakenEffect =
                how == Interruption::Abort && operation.firstWithEffect > 0 && request >= operation.firstWithEffect;
            if (expected.isEmpty() || operation.addsFailureToLoginError)
                expected << (mayHaveTakenEffect ? Msg_Aborted_After_Command : operation.failure).text();
            EXPECT_EQ(user.takeMessages(), expected);
            expectReleasedAndRecover(how);

            operation.run();
            EXPECT_EQ(logger.takeCommands().size(), operation.requests);
            EXPECT_FALSE(user.takeMessages().contains(operation.failure.text()));
        });
    }
}

TEST_P(ShortOperations, ALinkThatDoesNotOpenIsTheOnlyComplaintOfEveryOperation) {
    logger.stopListening();
    logger.hangUp();
    showLoggerIdentity(host);
    sendMenuPassword(nullptr, menuPassword);
    EXPECT_TRUE(readLoggerClock(nullptr).portError);
    setLoggerClock(nullptr, UT_NOW);
    EXPECT_FALSE(getConfiguration(host));
    // Five calls give five messages, so none adds a failure of its own to the port error.
    EXPECT_EQ(user.takeMessages(), QStringList(5, Msg_Port_Error.text()));

    user.willAnswer(Answer::Yes);
    EXPECT_FALSE(sendConfiguration(host));
    // A send asks for consent before it opens the link, so its warning comes first.
    EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_Warning_Data_Erase.text(), Msg_Port_Error.text()));
    EXPECT_FALSE(host.busy || Komm_Busy_Flag);
}

TEST_P(ShortOperations, AnAbortWhileConnectingIsReportedByEveryOperation) {
    QTcpServer mute; // never answers the TLS greeting
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost));
    connectBy(Transport::Tcp);
    station.TCP_Port = mute.serverPort();
    station.Connect_Option = 1;
    installStation();
    Timer exitButton;
    // Sets the abort flag while an operation is busy. When none is, the same assignment takes the
    // flag back, so the next operation starts without it.
    exitButton.every(50ms, [] { Abbruch_Flag = Komm_Busy_Flag; });

    showLoggerIdentity(host);
    sendMenuPassword(nullptr, menuPassword);
    // The user's abort must not be passed off as a port that failed to open.
    EXPECT_FALSE(readLoggerClock(nullptr).portError);
    setLoggerClock(nullptr, UT_NOW);
    EXPECT_FALSE(getConfiguration(host));
    user.willAnswer(Answer::Yes);
    EXPECT_FALSE(sendConfiguration(host));
    EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_Get_ID_NotOK.text(), Msg_Menue_PW_Failed.text(),
                                                 Msg_No_Response.text(), MSG_RTC_ERR.text(), Msg_Get_CFG_Error.text(),
                                                 Msg_Warning_Data_Erase.text(), Msg_CFG_No_Success.text()));
    EXPECT_FALSE(host.busy || Komm_Busy_Flag || Abbruch_Flag);
}

INSTANTIATE_TEST_SUITE_P(, ShortOperations, overTcpAndSerial(), testing::PrintToStringParamName());

} // namespace
} // namespace keldra::test

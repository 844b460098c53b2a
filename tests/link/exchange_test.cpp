#include "link/exchange.h"

#include "link/clock_commands.h"
#include "link/logger_operation.h"
#include "link/paced_exchange.h"
#include "link/record_commands.h"
#include "link/security_commands.h"
#include "link/service_commands.h"
#include "link/snap_transport.h"
#include "link/value_commands.h"
#include "open_link_test.h"
#include "shell/dates.h"
#include "shell/program.h"
#include "simulator/configuration.h"
#include "simulator/sample_station.h"

#include <set>

namespace keldra::test {
namespace {

class Exchange : public OpenLinkTest, public testing::WithParamInterface<Transport> {
protected:
    Exchange() { reopen(GetParam()); }
};
INSTANTIATE_TEST_SUITE_P(, Exchange, overTcpAndSerial(), testing::PrintToStringParamName());

/// What a command puts on the line, and how long one unanswered try takes on a link with a time-out of 4 seconds: the
/// time-out, and the pause after the try, if its command has one.
struct CommandCase {
    std::function<bool(KPKommunikationsStruktur&)> run;
    int code;
    bool wantsAcknowledgement;
    Milliseconds oneTry;
    std::optional<QByteArray> data = QByteArray(); ///< none: it differs from call to call
};

/// The command's row of the table.
const Command& rowOf(int code) {
    const auto* row = std::ranges::find(command::table, code, &Command::code);
    EXPECT_NE(row, command::table.end()) << "no command has the code " << code;
    return row != command::table.end() ? *row : command::Reset;
}

template <typename Function, typename... Arguments>
auto calling(Function function, Arguments... arguments) {
    return [=](KPKommunikationsStruktur& link) { return bool(function(link, arguments...)); };
}

std::vector<CommandCase> commandCases() {
    const auto gettingStation = [](auto& link) { return KP_Get_Station(link, *std::make_unique<Cfg_Image>()); };
    const auto gettingState = [](auto& link) { return KP_Get_Critical_Error(link) != -1; };
    return {
        {KP_Restart, 0, true, 8250ms, "RESTART"},
        {calling(KP_Get_Identitat), 2, false, 4250ms},
        {gettingStation, 4, false, 4250ms},
        {calling(KP_GetClock), 14, false, 4250ms},
        {calling(KP_Get_Momentanwert), 15, false, 4000ms},
        {calling(KP_Get_LastMittelwert), 16, false, 4000ms},
        {calling(KP_Get_Mittelwert, UnixEpoch + 1), 17, false, 4000ms, QByteArray::fromHex("80510100")},
        {calling(KP_Get_Next_Mittelwert), 18, false, 4000ms},
        {calling(KP_Get_WindDaten), 21, false, 4000ms},
        {calling(KP_Get_Station_Status), 22, false, 4000ms},
        {gettingState, 24, false, 4000ms},
        {calling(KP_Get_Rohwert), 27, false, 4000ms},
        {KP_Terminate_QD, 28, true, 8250ms, "TERMINATE"},
        {calling(KP_Get_Version_Number), 44, false, 4250ms},
        {calling(KP_Set_Security, Security_Parameter, "menu"), 48, true, 8250ms, {}},
        {calling(KP_Set_FusionsCode, Security_Parameter), 49, true, 7250ms, {}},
        {calling(KP_Set_Operator_Password, "menu"), 50, true, 7250ms, {}},
        {calling(KP_Reset_Security, "fusion"), 53, true, 7250ms, {}},
        {KP_SDI_Init, 55, true, 8250ms},
        {KP_SDI_Exit, 57, true, 8250ms},
        {calling(KP_Get_CFG_Records_CRC), 62, false, 4000ms},
        {KP_ARP, 187, true, 4250ms, "ARP"},
        {KP_Clear_CF, 204, true, 4250ms, "CLEAR_SD"},
        {KP_Write_CFG, 205, true, 4250ms},
        {KP_Reset, 255, true, 4250ms, "RESET"},
        {calling(KP_Get_StationsNummer), 4, false, 4250ms},
    };
}

TEST_P(Exchange, EveryCommandSendsItsRequestAndGivesUpInItsTime) {
    link.Timeout = 4s;
    link.Retries = 1;
    logger.misbehave(fault::silence());
    for (const CommandCase& command : commandCases()) {
        SCOPED_TRACE(command.code);
        EXPECT_FALSE(command.run(link));
        EXPECT_EQ(lap(), 2 * command.oneTry);
        for (const sim::Request& request : logger.requests) {
            EXPECT_EQ(request.data, command.data.value_or(request.data));
            EXPECT_EQ(request.wantsAcknowledgement, command.wantsAcknowledgement);
        }
        EXPECT_EQ(logger.takeCommands(), std::vector(2, command.code));
    }
}

TEST_P(Exchange, AnAbortEndsEveryCommandAtOnceAndNothingMoreIsSent) {
    logger.misbehave(fault::silence());
    Timer user;
    // A try that was stopped stays owed, and the next command on its link waits for its answer first; so each command
    // has a link of its own.
    for (const CommandCase& command : commandCases()) {
        SCOPED_TRACE(command.code);
        Abbruch_Flag = false;
        ASSERT_TRUE(OpenComPort(link));
        lap();
        user.once(70ms, [] { Abbruch_Flag = true; });
        EXPECT_FALSE(command.run(link));
        EXPECT_FALSE(command.run(link));
        EXPECT_EQ(lap(), 70ms);
        EXPECT_EQ(logger.takeCommands(), std::vector{command.code});
    }

    Abbruch_Flag = false;
    ASSERT_TRUE(OpenComPort(link));
    lap();
    logger.misbehave(fault::refusal());
    user.once(70ms, [] { Abbruch_Flag = true; });
    EXPECT_FALSE(KP_ARP(link));
    EXPECT_EQ(lap(), 70ms) << "within the pause";

    Abbruch_Flag = false;
    logger.behave();
    logger.takeCommands();
    user.once(0ms, [] { Abbruch_Flag = true; }); // while what is on the line is dropped before the request
    EXPECT_FALSE(KP_Clear_CF(link));
    EXPECT_EQ(logger.takeCommands(), std::vector<int>{});
    EXPECT_EQ(logger.memoryClears, 0);
}

struct PacedCase {
    std::function<bool(KPKommunikationsStruktur&)> run;
    int code;
    int tries;            ///< with one retry
    Milliseconds givenUp; ///< with a time-out of 4 seconds
    QByteArray data;
};

std::vector<PacedCase> pacedCases() {
    return {
        {[](auto& link) { return KP_Load_Start(link, 2049); }, 45, 1, 8250ms, QByteArray::fromHex("01080000")},
        {[](auto& link) { return KP_Load_Data(link, "block"); }, 46, 1, 8250ms, "block"},
        {[](auto& link) { return KP_Load_Data(link, {}); }, 46, 1, 8250ms, {}},
        {[](auto& link) { return KP_Flash(link) == Reply::Confirmed; }, 47, 2, 27500ms, "FLASH"},
        {[](auto& link) { return KP_Update_FTP(link) == Reply::Confirmed; }, 43, 2, 27500ms, "UPDATE_FTP"},
        {[](auto& link) { return KP_SDI_Dialog(link, "0I!").has_value(); }, 56, 2, 12s, QByteArray("0I!", 4)},
    };
}

/// The commands of an upload and of the SDI-12 dialogue, whose tries must never be confused: a try listens for its
/// time-out and pause, and a try that went unanswered is owed its answer for one time-out more. What the logger
/// appends, the file's length and its blocks, is not tried again; the command that installs and a text for the bus
/// keep the link's tries. An answer, a refusal too, ends the tries.
TEST_P(Exchange, UploadAndSdiCommandsAreTriedAgainOnlyWhereNoTwoTriesCanBeConfused) {
    link.Timeout = 4s;
    link.Retries = 1;
    Timer user;
    for (const PacedCase& command : pacedCases()) {
        SCOPED_TRACE(command.code);
        ASSERT_TRUE(OpenComPort(link)); // the stop at the end leaves a try owed on the link
        lap();
        logger.misbehave(fault::silence());
        EXPECT_FALSE(command.run(link));
        EXPECT_EQ(lap(), command.givenUp);
        for (const sim::Request& request : logger.requests) {
            EXPECT_EQ(request.data, command.data);
            EXPECT_TRUE(request.wantsAcknowledgement);
        }
        EXPECT_EQ(logger.takeCommands(), std::vector(command.tries, command.code));

        logger.misbehave(fault::refusal());
        EXPECT_FALSE(command.run(link));
        EXPECT_EQ(logger.takeCommands(), std::vector{command.code});
        lap();

        user.once(70ms, [] { Abbruch_Flag = true; });
        logger.misbehave(fault::silence());
        EXPECT_FALSE(command.run(link));
        EXPECT_FALSE(command.run(link));
        EXPECT_EQ(lap(), 70ms);
        EXPECT_EQ(logger.takeCommands(), std::vector{command.code});
        Abbruch_Flag = false;
    }
}

TEST_P(Exchange, ARefusedCodeOrProtectionCommandIsNotSentAgain) {
    // A logger that counts failed attempts counts one; an unanswered try is still repeated.
    link.Retries = 5;
    for (const CommandCase& command : commandCases()) {
        if (!rowOf(command.code).kind.refusalIsFinal)
            continue;
        SCOPED_TRACE(command.code);
        logger.misbehave(fault::refusal());
        EXPECT_FALSE(command.run(link));
        EXPECT_EQ(logger.takeCommands(), std::vector{command.code});
        logger.misbehave(fault::silence(), atRequest(1));
        command.run(link);
        EXPECT_EQ(logger.takeCommands(), std::vector(2, command.code));
    }
}

TEST_P(Exchange, AFailedTryIsRepeated) {
    // An answer that never came cannot be told from one still on its way: the repeat's answer may have been the first
    // try's, 3.25 s late, so the repeat's own is awaited before the next request for as long as a try of it listens at
    // most, two time-outs and the pause, and a second more. An answer that came damaged or misaddressed is owed no
    // more. Each case has a link of its own, which has learnt nothing of the line.
    const std::tuple<sim::Fault, Milliseconds, Milliseconds> cases[] = {
        {fault::refusal(), 250ms, 0ms},         {fault::wrongSender(), 3250ms, 0ms},
        {fault::wrongReceiver(), 3250ms, 0ms},  {fault::lostAnswer(), 3250ms, 7250ms},
        {fault::garbage(50'000), 3250ms, 0ms},  {fault::corruptFrame(), 3250ms, 0ms},
        {fault::truncatedFrame(), 3250ms, 0ms},
    };
    link.Timeout = 3s;
    for (const auto& [fault, lostTime, owedTime] : cases) {
        ASSERT_TRUE(OpenComPort(link));
        lap();
        logger.misbehave(fault, atRequest(1));
        EXPECT_TRUE(KP_ARP(link));
        EXPECT_EQ(logger.takeCommands().size(), 2U);
        EXPECT_EQ(lap(), lostTime);
        awaitOwedAnswers(link);
        EXPECT_EQ(lap(), owedTime);
    }
}

TEST_P(Exchange, AFrameForOrFromAnotherIsPassedOverAndNamedOnlyWhenNoAnswerCame) {
    const std::tuple<sim::Fault, LinkResult, Milliseconds> cases[] = {
        {fault::foreignFrameFirst(sim::Foreign::Sender, 100ms), LinkResult::Ok, 100ms},
        {fault::foreignFrameFirst(sim::Foreign::Receiver, 240ms), LinkResult::Ok, 240ms},
        {fault::wrongSender(), LinkResult::WrongAddress, 3s},
        {fault::wrongReceiver(), LinkResult::WrongAddress, 3s},
        {fault::lostAnswer(), LinkResult::ReceiveError, 3s},
    };
    const QByteArray clockRequest(1, code::GetClock);
    for (const auto& [fault, result, time] : cases) {
        logger.misbehave(fault);
        ASSERT_EQ(SNAP_Print(link, clockRequest, Ack::NotRequested, 3s), LinkResult::Ok);
        EXPECT_EQ(SNAP_Read(link, 3s).result, result);
        EXPECT_EQ(lap(), time);
    }
}

TEST_P(Exchange, RequestsWithoutPauseAreTriedAgainAtOnce) {
    link.Timeout = 3s; // the defaults
    link.Retries = 5;
    logger.misbehave(fault::silence());
    EXPECT_EQ(KP_Hallo_Login(link, {}).stopCode, -1);
    EXPECT_EQ(logger.takeCommands(), std::vector(6, int{code::GetCriticalError}));
    EXPECT_EQ(lap(), 18s);
    EXPECT_FALSE(KP_Get_Station_Status(link));
    EXPECT_EQ(lap(), 18s);
    EXPECT_FALSE(KP_GetClock(link));
    EXPECT_EQ(lap(), 19500ms) << "a request with a pause listens through it";
}

TEST_P(Exchange, TriesOnceMoreThanItsRetries) {
    logger.misbehave(fault::refusal());
    for (const auto& [retries, tries] : {std::pair{5, 6}, {0, 1}, {-3, 1}}) {
        link.Retries = retries;
        EXPECT_FALSE(KP_Reset(link));
        EXPECT_EQ(std::ssize(logger.takeCommands()), tries);
        EXPECT_EQ(lap(), tries * 250ms);
    }
}

TEST_P(Exchange, ReadsAnswersThatAreSplitLateOrBehindGarbage) {
    link.Retries = 0;
    for (const sim::Check check : {sim::Check::Sum, sim::Check::Crc16}) {
        logger.answerCheck = check;
        for (const sim::Fault& fault : {fault::splitFrame(), fault::lateAnswer(999ms), fault::garbageFirst(50'000)}) {
            logger.misbehave(fault);
            EXPECT_EQ(KP_Get_Identitat(link).value().Serial_Number.text(), logger.serialNumber);
        }
    }
}

TEST_P(Exchange, AnAnswerJustAfterTheTimeOutCountsOnceAndForItsOwnRequest) {
    // Those that the sample logger carries out and that leave it able to answer; init, dialogue and exit in turn. It
    // refuses the codes that the test's protection commands carry.
    constexpr Milliseconds justLate = 3100ms;
    link.Timeout = 3s;
    logger.misbehave(fault::lateAnswer(justLate));
    for (const CommandCase& command : commandCases()) {
        if (const Command& row = rowOf(command.code); row.kind.refusalIsFinal || row.silencesLogger)
            continue;
        SCOPED_TRACE(command.code);
        // The identity's answer comes within its pause, after its time-out; from then on every try listens about as
        // long, so a command without a pause goes out once too.
        EXPECT_TRUE(command.run(link));
        EXPECT_EQ(logger.takeCommands(), std::vector{command.code});
        EXPECT_EQ(lap(), justLate);
        clock.advance(justLate); // brings the answer to the repeat, which the next request drops
        lap();
    }
    EXPECT_EQ(KP_SDI_Dialog(link, "0I!"), std::nullopt) << "the mode has ended";
}

/// A new command of the table goes through the tests above as a row of its own, and the simulated logger must carry out
/// every row that it can. A command that moves a configuration record is the simulator's by its record's kind, and
/// `RecordCommands` carries every kind there and back; the clock's setting, with tries and a read-back of its own, has
/// the tests of `Commands`.
TEST_P(Exchange, EveryCommandOfTheTableHasARowAndAnAnswerInTheSimulator) {
    std::set<int> rows;
    for (const CommandCase& command : commandCases())
        rows.insert(command.code);
    for (const PacedCase& command : pacedCases())
        rows.insert(command.code);
    for (const Command& command : command::table) {
        const bool elsewhere = sim::recordKindOf(command.code) || command.code == command::SetClock.code;
        EXPECT_TRUE(rows.contains(command.code) || elsewhere) << "no row for " << int{command.code};
    }

    // A request takes a refusal for an answer, so the request that the row sent goes to a logger of its own as well.
    for (const CommandCase& command : commandCases()) {
        if (const Command& row = rowOf(command.code); row.kind.refusalIsFinal || row.silencesLogger)
            continue;
        SCOPED_TRACE(command.code);
        logger.requests.clear();
        EXPECT_TRUE(command.run(link));
        ASSERT_FALSE(logger.requests.empty());
        sim::Logger fresh(sim::sampleConfiguration());
        EXPECT_TRUE(fresh.execute(command.code, logger.requests.front().data)) << "the simulator refuses it";
    }
}

TEST_P(Exchange, AnAnswerLeftOnTheLineIsNotTakenForTheNextOne) {
    link.Timeout = 3s;
    link.Retries = 0;
    const Milliseconds tooLate = 4s;
    logger.misbehave({.distort = fault::lateAnswer(tooLate).distort, .carriesOut = false}, atRequest(1));
    EXPECT_FALSE(KP_ARP(link));
    clock.advance(1s);
    EXPECT_TRUE(KP_Clear_CF(link)) << "a late refusal of the request before";
    EXPECT_EQ(logger.memoryClears, 1);

    logger.misbehave(fault::lateAnswer(tooLate), atRequest(1));
    EXPECT_FALSE(KP_Get_Identitat(link));
    clock.advance(1s);
    const std::optional<Station_Status_Record> status = KP_Get_Station_Status(link);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->Station_Number, station.Station_Number) << "the identity record came late";

    // One that comes only after the next request went out is known by its form when it neither confirms nor refuses.
    logger.behave();
    logger.misbehave(fault::lateAnswer(3400ms), onCommand(code::GetStatus).times(1));
    logger.misbehave(fault::lateAnswer(1s), onCommand(code::ClearMemory).times(1));
    logger.takeCommands();
    EXPECT_FALSE(KP_Get_Station_Status(link));
    EXPECT_TRUE(KP_Clear_CF(link));
    EXPECT_EQ(logger.takeCommands(), (std::vector<int>{code::GetStatus, code::ClearMemory}));
}

// An answer that comes after its request was given up, on a line that had answered in time, is known by its form
// where it cannot be the next request's answer: it is waited past, and never filled up into a record.
TEST_P(Exchange, AnAnswerOfAnotherRequestsFormIsWaitedPastAndNeverMadeARecord) {
    link.Timeout = 3s;
    link.Retries = 0;
    const QByteArray checkValues = logger.execute(code::GetCheckValues, {}).value();
    const auto statusIsRight = [&] {
        const std::optional<Station_Status_Record> status = KP_Get_Station_Status(link);
        return status && trimBlanks(status->Type_Text.text()) == logger.typeText;
    };
    const auto clockIsRight = [&] {
        const std::optional<double> time = KP_GetClock(link);
        return time && std::abs(double(logger.time()) - UT_WIN_TO_UNIX(*time)) <= 3;
    };
    const auto listIsRight = [&] {
        const std::optional<Record_CRC_List> list = KP_Get_CFG_Records_CRC(link);
        return list && bytesEqual(bytesOf(*list), checkValues);
    };
    const std::tuple<int, std::function<bool()>, std::function<bool()>, int> cases[] = {
        {code::GetCriticalError, [&] { return KP_Get_Critical_Error(link) != loggerState::noAnswer; }, statusIsRight,
         code::GetStatus},
        {code::GetCriticalError, [&] { return KP_Get_Critical_Error(link) != loggerState::noAnswer; }, listIsRight,
         code::GetCheckValues},
        {code::GetStatus, [&] { return KP_Get_Station_Status(link).has_value(); }, clockIsRight, code::GetClock},
        {code::GetClock, [&] { return KP_GetClock(link).has_value(); }, statusIsRight, code::GetStatus},
    };
    for (const auto& [given, ask, askNext, next] : cases) {
        SCOPED_TRACE(testing::Message() << given << " before " << next);
        ASSERT_TRUE(OpenComPort(link));
        logger.behave();
        logger.misbehave(fault::lateAnswer(4s), onCommand(given).times(1));
        logger.misbehave(fault::lateAnswer(2s), onCommand(next).times(1)); // behind the one that is late
        EXPECT_FALSE(ask());
        EXPECT_TRUE(askNext());
        EXPECT_EQ(logger.takeCommands(), (std::vector{given, next}));
        clock.advance(5s);
    }
}

// Every try that went unanswered is owed its answer, however late, and the answers are booked to the tries in turn;
// what is owed is waited out before a different request, and an answer of another request's form is waited past.
TEST_P(Exchange, AnAnswerThatATryStillOwesIsAwaitedAndNotTakenForTheNextRequest) {
    link.Timeout = 3s; // the defaults
    link.Retries = 5;
    const QByteArray checkValues = logger.execute(code::GetCheckValues, {}).value();
    std::vector<SlowLine> lines = slowLines();
    std::ranges::copy(lateLines(12), std::back_inserter(lines));
    for (const SlowLine& line : lines) {
        SCOPED_TRACE(testing::Message() << line);
        ASSERT_TRUE(OpenComPort(link)); // a link of its own, as each operation has
        line.slowDown(logger);
        logger.takeCommands();
        const int clearsBefore = logger.memoryClears;
        const auto lateness = line.delay / 1s + 1;

        EXPECT_EQ(KP_Get_Critical_Error(link), loggerState::noError);
        const std::optional<Station_Status_Record> status = KP_Get_Station_Status(link);
        ASSERT_TRUE(status);
        EXPECT_EQ(status->Station_Number, station.Station_Number);
        EXPECT_EQ(trimBlanks(status->Type_Text.text()), logger.typeText);
        EXPECT_TRUE(KP_Clear_CF(link));
        const std::optional<Ident_Record> identity = KP_Get_Identitat(link);
        ASSERT_TRUE(identity);
        EXPECT_EQ(identity->Serial_Number.text(), logger.serialNumber);
        const std::optional<Record_CRC_List> list = KP_Get_CFG_Records_CRC(link);
        ASSERT_TRUE(list);
        EXPECT_TRUE(bytesEqual(bytesOf(*list), checkValues));
        const std::optional<Live_Value_Record> values = KP_Get_Momentanwert(link);
        ASSERT_TRUE(values);
        EXPECT_LE(logger.time() - values->Time, 3 * lateness) << "values of a moment ago, and no other record";
        const double lead = 1.0 / 24; // an hour
        EXPECT_TRUE(KP_SetClock(link, UT_NOW() + lead, station.RTC_Password));
        EXPECT_LE(std::abs(double(logger.time()) - UT_WIN_TO_UNIX(UT_NOW() + lead)), 1);
        const std::optional<double> time = KP_GetClock(link);
        ASSERT_TRUE(time);
        EXPECT_LE(std::abs(double(logger.time()) - UT_WIN_TO_UNIX(*time)), 3 * lateness);
        EXPECT_EQ(KP_Get_Critical_Error(link), loggerState::noError);

        const std::vector<int> sent = logger.takeCommands();
        const auto clears = std::ranges::count(sent, code::ClearMemory);
        EXPECT_LE(clears, 2);
        EXPECT_EQ(logger.memoryClears - clearsBefore, clears);
        logger.behave();
        logger.onRequest = nullptr;
        logger.latency = 0ms;
        clock.advance(60s); // what is still on its way comes, and goes with the next link
    }
}

TEST_P(Exchange, AnAnswerThatAPacedCommandLeftOwedIsAwaitedByTheNextRequest) {
    // Both tries of the clock request go unanswered in their time; the first answer, 7 s late, comes while the paced
    // command waits out what it owes, the second only after it gave up, before any answer to the next request.
    link.Timeout = 3s;
    link.Retries = 5;
    logger.latency = 7s;
    const PacedAnswer clock = askPaced(link, command::GetClock, {}, 2);
    EXPECT_EQ(clock.reply, Reply::Confirmed);
    EXPECT_EQ(logger.takeCommands(), std::vector(2, int{code::GetClock}));
    EXPECT_EQ(lap(), 9500ms);

    const std::optional<Station_Status_Record> status = KP_Get_Station_Status(link);
    ASSERT_TRUE(status);
    EXPECT_EQ(trimBlanks(status->Type_Text.text()), logger.typeText) << "the clock's late answer is not the status";
    logger.latency = 0ms;
}

TEST_P(Exchange, AnswersThatJitterAroundTheTimeOutAreNeverTakenForAnotherRequest) {
    link.Timeout = 3s;
    link.Retries = 5;
    std::mt19937 random(23);
    logger.onRequest = [&](const sim::Request&) { logger.latency = Milliseconds(2700 + random() % 601); };
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const std::optional<Station_Status_Record> status = KP_Get_Station_Status(link);
        ASSERT_TRUE(status);
        EXPECT_EQ(trimBlanks(status->Type_Text.text()), logger.typeText);
        const std::optional<Live_Value_Record> values = KP_Get_Momentanwert(link);
        ASSERT_TRUE(values);
        EXPECT_LE(logger.time() - values->Time, 8U) << "values of a moment ago, and no other record";
        EXPECT_EQ(KP_Get_Critical_Error(link), loggerState::noError);
    }
    logger.onRequest = nullptr;
}

// Once an answer came late, a try listens about as long before it is repeated: each request goes out once.
TEST_P(Exchange, OnASlowLineEveryRequestGoesOutOnceItsPaceIsKnown) {
    link.Timeout = 3s;
    link.Retries = 5;
    for (const Milliseconds delay : {3300ms, 4000ms, 5000ms}) {
        for (const bool inTheLink : {false, true}) {
            const SlowLine line{delay, inTheLink};
            SCOPED_TRACE(testing::Message() << line);
            ASSERT_TRUE(OpenComPort(link));
            line.slowDown(logger);
            EXPECT_EQ(KP_Get_Critical_Error(link), loggerState::noError); // shows how slow the line is
            logger.takeCommands();
            EXPECT_TRUE(KP_Get_Station_Status(link));
            EXPECT_TRUE(KP_Get_Momentanwert(link));
            EXPECT_TRUE(KP_Clear_CF(link));
            EXPECT_TRUE(KP_Get_Identitat(link));
            EXPECT_TRUE(KP_Get_CFG_Records_CRC(link));
            EXPECT_EQ(logger.takeCommands(), (std::vector<int>{code::GetStatus, code::GetLiveValues, code::ClearMemory,
                                                               code::GetIdent, code::GetCheckValues}));
            logger.behave();
            logger.latency = 0ms;
            clock.advance(30s);
        }
    }
}

TEST_P(Exchange, OnALineThatAnswersInTimeNothingWaitsLonger) {
    link.Timeout = 3s;
    link.Retries = 5;
    logger.latency = 2900ms;
    EXPECT_EQ(KP_Get_Critical_Error(link), loggerState::noError);
    EXPECT_TRUE(KP_Get_Station_Status(link));
    EXPECT_TRUE(KP_Clear_CF(link));
    EXPECT_EQ(lap(), 3 * 2900ms);
    EXPECT_EQ(logger.takeCommands().size(), 3U);

    logger.latency = 0ms;
    logger.misbehave(fault::silence());
    EXPECT_EQ(KP_Get_Critical_Error(link), -1);
    EXPECT_EQ(lap(), 18s);
    EXPECT_FALSE(KP_Get_Station_Status(link));
    EXPECT_EQ(lap(), 18s) << "no answer is awaited from a logger that fell silent";
}

// After a silence the first answer looks as late as the silence was long, and the tries in between are waited for
// once; none of their answers comes, so the link is not taken for slow from then on.
TEST_P(Exchange, ASilenceThatEndsIsWaitedOutOnceAndDoesNotMakeTheLinkSlow) {
    link.Timeout = 3s;
    link.Retries = 5;
    logger.misbehave(fault::silence(), onCommand(code::GetStatus).times(4));
    EXPECT_TRUE(KP_Get_Station_Status(link));
    EXPECT_EQ(lap(), 12s);
    EXPECT_EQ(KP_Get_Critical_Error(link), loggerState::noError);
    EXPECT_EQ(lap(), 12s + 1s) << "as long as the first answer seemed late, and a second";
    logger.misbehave(fault::silence());
    EXPECT_EQ(KP_Get_Critical_Error(link), -1);
    EXPECT_EQ(lap(), 18s) << "each try listens for its time-out, as before";
    EXPECT_FALSE(KP_Get_Station_Status(link));
    EXPECT_EQ(lap(), 18s);
}

TEST_P(Exchange, WhatAnOperationStillExpectsDoesNotReachTheNextOne) {
    CloseComPort(link);
    logger.keepsAverages = true;
    for (const Milliseconds gap : {0ms, 1000ms, 2500ms}) {
        SCOPED_TRACE(gap.count());
        logger.behave();
        logger.misbehave(fault::lateAnswer(3300ms), onCommand(code::GetLastAverage)); // the logger answers in turn
        {
            LoggerOperation operation(nullptr, station);
            ASSERT_TRUE(operation.isOpen());
            EXPECT_TRUE(KP_Get_LastMittelwert(operation.link()));
        }
        clock.advance(gap);
        logger.takeCommands();
        const int clearsBefore = logger.memoryClears;
        {
            LoggerOperation operation(nullptr, station);
            ASSERT_TRUE(operation.isOpen());
            EXPECT_EQ(KP_Get_Critical_Error(operation.link()), loggerState::noError);
            EXPECT_TRUE(KP_Clear_CF(operation.link()));
        }
        EXPECT_EQ(logger.takeCommands(), (std::vector<int>{code::GetCriticalError, code::ClearMemory}));
        EXPECT_EQ(logger.memoryClears - clearsBefore, 1);
    }
}

// A try that the user stopped before its time-out is owed its answer like any other, also on a line that had answered
// in time: the close of a serial line waits for it, so that it cannot answer the next operation's request.
TEST_P(Exchange, WhatAStoppedTryStillOwesDoesNotReachTheNextOperation) {
    CloseComPort(link);
    const sim::LoggerTime now = logger.time();
    const double earlier = UT_UNIX_TO_WIN(now - 7200);
    const double later = UT_UNIX_TO_WIN(now - 3600);
    for (const Milliseconds late : {1600ms, 4000ms, 6500ms}) {
        SCOPED_TRACE(late.count());
        logger.behave();
        logger.misbehave(fault::lateAnswer(late), onCommand(code::GetAverage).times(1));
        {
            LoggerOperation operation(nullptr, station);
            ASSERT_TRUE(operation.isOpen());
            Timer user;
            user.once(1500ms, [] { Abbruch_Flag = true; });
            EXPECT_FALSE(KP_Get_Mittelwert(operation.link(), earlier));
        }
        {
            LoggerOperation operation(nullptr, station);
            ASSERT_TRUE(operation.isOpen());
            const std::optional<AverageAnswer> average = KP_Get_Mittelwert(operation.link(), later);
            ASSERT_TRUE(average);
            EXPECT_GE(average->record.Time, now - 3600) << "not the average asked for before";
        }
        clock.advance(10s);
    }
}

TEST_P(Exchange, OnASlowLineTheClockIsSetAtMostTwiceAndReportedSet) {
    link.Timeout = 3s;
    link.Retries = 5;
    for (const SlowLine& line : slowLines()) {
        SCOPED_TRACE(testing::Message() << line);
        line.slowDown(logger);
        logger.takeCommands();
        const double lead = 1.0 / 24; // an hour
        EXPECT_TRUE(KP_SetClock(link, UT_NOW() + lead, station.RTC_Password));
        EXPECT_LE(std::ranges::count(logger.takeCommands(), code::SetClock), 2);
        EXPECT_LE(std::abs(double(logger.time()) - UT_WIN_TO_UNIX(UT_NOW() + lead)), 1);
        logger.behave();
        logger.latency = 0ms;
        clock.advance(10s);
    }
}

TEST_P(Exchange, AddressZeroFindsAnyLogger) {
    logger.changeStation([](sim::StationView& view) { view.number = 42; });
    EXPECT_FALSE(KP_GetClock(link));
    EXPECT_EQ(KP_Get_StationsNummer(link), 42);
    EXPECT_TRUE(KP_GetClock(link));
    logger.misbehave(fault::shortAnswer(1023));
    EXPECT_FALSE(KP_Get_StationsNummer(link));
    logger.misbehave(fault::wrongReceiver());
    EXPECT_FALSE(KP_GetClock(link));
}

TEST_P(Exchange, ALostConnectionFailsWithoutWaitingForAnswers) {
    link.Retries = 2;
    logger.misbehave(fault::droppedConnection());
    EXPECT_FALSE(KP_Write_CFG(link));
    EXPECT_EQ(lap(), 750ms);
    for (const CommandCase& command : commandCases())
        EXPECT_FALSE(command.run(link)) << command.code;
}

TEST_P(Exchange, RandomAnswersMakeNoCommandOverrunItsTime) {
    link.Timeout = 4s;
    link.Retries = 0;
    std::mt19937 random(2);
    const std::array sizes{0, 1, 2, 3, 4, 5, 15, 16, 20, 127, 219, 363, 1023, 1452, 1453, 5000};
    for (const CommandCase& command : commandCases()) {
        for (const int size : sizes) {
            const QByteArray bytes = randomBytes(random, size);
            logger.misbehave({.distort = (random() % 4 ? fault::answerWith(bytes) : fault::rawBytes(bytes)).distort,
                              .carriesOut = false});
            command.run(link);
            ASSERT_LE(lap(), command.oneTry) << command.code;
        }
    }
}

using TcpExchange = OpenLinkTest;

TEST_F(TcpExchange, AnAnswerCountsThoughTheLoggerHangsUpBehindIt) {
    logger.misbehave({[](const sim::Frame& answer) {
        return sim::Transmission{.pieces = {{0ms, sim::encode(answer)}}, .hangsUp = true};
    }});
    EXPECT_TRUE(KP_Restart(link));
    EXPECT_EQ(logger.restarts, 1);
}

} // namespace
} // namespace keldra::test

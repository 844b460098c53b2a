/*
 * Sends a station to a simulated logger and checks the order of commands, the messages, what the
 * logger has stored and what is saved locally. A send opens with questions, transfers the records,
 * writes the station record near the end, clears the memory if the measurements no longer fit,
 * then stores and restarts. The logger keeps its working and its stored configuration apart, and a
 * station counts as sent once the store is confirmed.
 */
#include "transfer/send_configuration.h"

#include "link/logger_operation.h"
#include "simulator/sample_station.h"
#include "transfer/transfer_test.h"

#include <span>

namespace keldra::test {
namespace {

using namespace sim::code;
using testing::ElementsAre, testing::IsEmpty;

const Commands opening{GetCriticalError, GetStatus, GetCheckValues};
// These four go out even if nothing differs. The station record is read before it is written, and
// the store follows it.
const Commands closing{GetStation, SetStation, StoreConfiguration, Restart};
// The clear stands between the last record and the store, so a send that breaks off at the clear
// leaves the stored configuration as it was.
const Commands closingWithClear{GetStation, SetStation, ClearMemory, StoreConfiguration, Restart};
// A Clean send has 90 commands: 3 to open, 60 channels, then 6, 4, 4 and 8 further records, and 5
// to close. messagesAfterInterrupted looks commands up here by position, so the order matters.
const Commands everything = joined({opening,
                                    Commands(60, SetChannel),
                                    {SetOpenCollector, SetOpenCollector, SetNmea, SetDac, SetCustomer, SetExport},
                                    {SetGprs, SetFtp, SetSms, SetEmail},
                                    Commands(4, SetModbus),
                                    {SetSdi, SetSdi, SetNb, SetPdp, SetPdp, SetPdp, SetAux1, SetAux2},
                                    closingWithClear});

class SendConfiguration : public TransferTest {
protected:
    /// The sample station in that mode from now on.
    bool send(int mode) {
        // The test's own copy takes the mode as well, or later comparisons with the saved record
        // would differ in this field.
        station.Transfer_Mode = mode;
        return TransferTest::send(station, mode);
    }
};

TEST_P(SendConfiguration, CleanSendsEveryRecordThenClearsStoresAndRestarts) {
    // The logger starts with an empty configuration that has just its number, so what the final
    // comparison finds came from this send.
    sim::Configuration blank{QByteArray()};
    blank.setStation({.number = 1});
    logger.configure(blank);
    const sim::LoggerTime start = logger.time();
    ASSERT_TRUE(send(TransferMode::Clean));

    std::vector<Milliseconds> lastTimes;
    // The last four are SetStation, ClearMemory, StoreConfiguration and Restart, one second apart.
    // Another second passes after the restart, which makes 4 in all.
    for (const sim::Request& request : std::span(logger.requests).last(4))
        lastTimes.push_back(request.at);
    EXPECT_THAT(lastTimes, ElementsAre(0s, 1s, 2s, 3s));
    EXPECT_EQ(clock.ticks(), 4s);
    EXPECT_EQ(logger.takeCommands(), everything);
    EXPECT_THAT(messages, IsEmpty());
    EXPECT_TRUE(std::ranges::is_sorted(host.positions));
    EXPECT_EQ(host.positions.back(), 100);

    sim::Configuration expected = sim::sampleConfiguration();
    sim::StationView dated = expected.station();
    dated.configuredAt = start;
    expected.setStation(dated);
    EXPECT_TRUE(bytesEqual(logger.storedConfiguration.image(), expected.image()));

    station.Config_Date = UT_TIMESERIAL(2024, 3, 5, 14, 7, 9);
    // Config_Date is the start, 14:07:09. Send_Date is three seconds later, the moment at which
    // the restart goes out.
    station.Send_Date = UT_TIMESERIAL(2024, 3, 5, 14, 7, 12);
    EXPECT_TRUE(recordsEqual(storedStation(), station));
}

TEST_P(SendConfiguration, SmartSendsWhatDiffersAndClearsOnlyWhenTheAveragesNoLongerFit) {
    // The changes add up: each send leaves the logger with the station so far, so the next one
    // finds a single difference. The server name travels in the station record and needs no clear,
    // and one switching channel sends both open collector records. A new interval, the extreme
    // values or another sensor make the old measurements unfit.
    const std::pair<std::function<void()>, Commands> changes[] = {
        {[] {}, closing},
        {[&] { station.NTP_Server = "time.example"; }, closing},
        {[&] { station.KD_Block.KD_Order = "4711"; }, joined({{SetCustomer}, closing})},
        {[&] { switchingChannel(station, 7).OC_Error_Active = 1; }, joined({Commands(2, SetOpenCollector), closing})},
        {[&] { station.Average_Time = 0; }, closingWithClear},
        {[&] { station.Extreme_Values = 0; }, closingWithClear},
        {[&] { station.Kanal_Sensor[2] = "Demo Barometer"; }, joined({{SetChannel}, closingWithClear})},
    };
    for (const auto& [change, expected] : changes) {
        change();
        EXPECT_TRUE(send(TransferMode::Smart));
        EXPECT_EQ(logger.takeCommands(), joined({opening, expected}));
    }
}

TEST_P(SendConfiguration, RenumbersTheLoggerWhichItFindsUnderItsOldNumber) {
    const bool serial = GetParam() == Transport::Serial;
    logger.changeStation([](sim::StationView& view) { view.number = 42; });
    station.Station_Number = 9;
    // The serial line does not use the stale address 5: GetCriticalError and GetStatus go to 0,
    // and the rest to 42. Over TCP all requests go to 42. The new number 9 takes hold late, so
    // even the restart is still sent to 42.
    station.Link_Address = serial ? 5 : 42;
    ASSERT_TRUE(send(TransferMode::Smart));

    for (std::size_t i = 0; i < logger.requests.size(); ++i)
        EXPECT_EQ(logger.requests[i].destination, serial && i < 2 ? 0 : 42) << i;
    EXPECT_EQ(logger.address(), 9);
    EXPECT_EQ(storedStation().Link_Address, -1);
}

TEST_P(SendConfiguration, OpensNoLinkWithoutConsentOrWithIncompleteRecords) {
    // This edit is in the buffer alone. Without consent it must not reach the saved record.
    Record_Buffer_Station.change([](Station_Record& edited) { edited.Average_Time = 0; });
    user.willAnswer(Answer::No);
    EXPECT_FALSE(sendConfiguration(host));
    EXPECT_TRUE(recordsEqual(storedStation(), station));
    user.takeMessages();

    // With a sensor that cannot be found the records are incomplete. This is noticed before the
    // link opens, as the empty command list shows.
    station.Kanal_Sensor[2] = "Gone";
    EXPECT_FALSE(send(TransferMode::Clean));
    EXPECT_THAT(messages, ElementsAre(HasText("Gone"), Msg_Invalid_Configuration.text()));
    EXPECT_TRUE(recordsEqual(storedStation(), station));
    EXPECT_THAT(logger.takeCommands(), IsEmpty());
}

TEST_P(SendConfiguration, SendsNothingToAnotherTypeOrAnOldFirmwareButAcceptsANewerOne) {
    // 2.199 lies just below the limit of 2.200. Both refusals come after GetStatus, before a
    // record is sent.
    for (const auto& [type, reason] : {std::pair{"OTHER V2.300", "kein KELDRA_Q7"}, {"KELDRA V2.199", "2.200"}}) {
        logger.typeText = type;
        EXPECT_FALSE(send(TransferMode::Clean));
        EXPECT_THAT(messages, ElementsAre(HasText(reason)));
        EXPECT_THAT(logger.takeCommands(), ElementsAre(GetCriticalError, GetStatus));
    }
    logger.typeText = "KELDRA V2.310";
    EXPECT_TRUE(send(TransferMode::Smart));
    // A newer version passes in silence here, whereas a get names it in a message.
    EXPECT_THAT(messages, IsEmpty());
}

TEST_P(SendConfiguration, ARefusedClearOrRestartIsReportedButDoesNotFailTheTransfer) {
    for (const auto& [command, message] : {std::pair{ClearMemory, Msg_Clear_Memory_ERR}, {Restart, Msg_Reboot_Error}}) {
        logger.behave();
        // A refusal is an answer, so the remaining commands still go out and the send counts as
        // done. A clear that gets no answer ends the send instead.
        logger.misbehave(fault::refusal(), onCommand(command));
        EXPECT_TRUE(send(TransferMode::Clean));
        EXPECT_EQ(logger.takeCommands(), everything);
        EXPECT_THAT(messages, ElementsAre(message.text()));
    }
}

TEST_P(SendConfiguration, ASmartSendThatBreaksOffBeforeItsClearAdvisesACleanOne) {
    const auto changeChannel = [&] { station.Kanal_Sensor[2] = "Demo Barometer"; };
    const auto changeInterval = [&] { station.Average_Time = 0; };
    // The advice is due while the logger may hold records that its measurements do not fit. A
    // silent SetChannel may have arrived, so it counts. At GetCheckValues nothing has been sent
    // yet, and at StoreConfiguration the clear is already done.
    const std::tuple<std::function<void()>, int, bool> cases[] = {
        {changeChannel, GetCheckValues, false},
        {changeChannel, SetChannel, true},
        {changeChannel, SetStation, true},
        {changeChannel, StoreConfiguration, false},
        {changeInterval, GetStation, false},
        {changeInterval, SetStation, true},
        {[] {}, SetStation, false},
    };
    const Station_Record unchanged = station;
    for (const auto& [change, failingCommand, advised] : cases) {
        // Station and logger both go back to the sample. Smart sends differences, so a leftover of
        // the last case would change what is sent.
        station = unchanged;
        change();
        logger.configure(sim::sampleConfiguration());
        logger.behave();
        logger.misbehave(fault::silence(), onCommand(failingCommand));
        EXPECT_FALSE(send(TransferMode::Smart));
        EXPECT_EQ(messages.first().contains("\"Clean\""), advised) << failingCommand;
        EXPECT_EQ(messages.last(), Msg_CFG_No_Success.text());
    }
}

TEST_P(SendConfiguration, ALateAnswerNeverCostsTheMeasurements) {
    station.Retries = 5;
    for (const Milliseconds latency : {0ms, 100ms}) {
        for (const int command : {GetCriticalError, GetStatus, GetCheckValues, SetCustomer, GetStation}) {
            SCOPED_TRACE(testing::Message() << "command " << command << ", latency " << latency.count());
            connectBy(GetParam());
            logger.configure(sim::sampleConfiguration());
            station.KD_Block.KD_Order = "4711";
            answerTwice(onCommand(command), latency);
            const bool stored = send(TransferMode::Smart);

            const Commands commands = logger.takeCommands();
            // Two or more prove that the command was repeated, so there was a second answer to
            // mistake.
            EXPECT_GE(std::ranges::count(commands, command), 2);
            // Check values misread from a late answer would make channels look changed, and
            // sending those would clear the memory.
            EXPECT_EQ(std::ranges::count(commands, SetChannel), 0);
            EXPECT_EQ(std::exchange(logger.memoryClears, 0), 0);
            // The send may fail under these conditions, but then it has to say so.
            EXPECT_EQ(stored, messages.isEmpty());
            if (command == GetStatus) {
                EXPECT_EQ(commands,
                          joined({{GetCriticalError, GetStatus, GetStatus, GetCheckValues, SetCustomer}, closing}));
            }
        }
    }
}

TEST_P(SendConfiguration, AStrayAcknowledgementBehindAnyAmountOfNoiseIsNotTakenForTheStore) {
    for (const qsizetype noise : {3'000, 20'000}) {
        SCOPED_TRACE(noise);
        logger.behave();
        // The clear is acknowledged a second time behind the noise, while the store gets no answer
        // at all. If the send reports success, it has taken the stray one for the store's.
        logger.misbehave(fault::repeatedBehindNoise(noise, 100ms), onCommand(ClearMemory));
        logger.misbehave(fault::silence(), onCommand(StoreConfiguration));
        EXPECT_FALSE(send(TransferMode::Clean));
        EXPECT_THAT(messages, ElementsAre(Msg_Error_Write_CFG_On_Logger.text(), Msg_CFG_No_Success.text()));
    }
}

/// Once a channel record may have reached the logger, its measurements may no longer fit the records that it holds. An
/// abort after the clear, the store or the restart went out leaves open whether the logger carried it out.
std::vector<testing::Matcher<QString>> messagesAfterInterrupted(int request, Interruption how) {
    const QString failed = Msg_CFG_No_Success.text();
    const bool aborted = how == Interruption::Abort;
    // The request number counts from 1: in the Clean list, 88 is the clear, 89 the store and 90
    // the restart.
    switch (everything.at(request - 1)) {
    case GetCriticalError: return {aborted ? Msg_Aborted.text() : QString("Der Logger antwortet nicht!")};
    case ClearMemory:
        if (aborted)
            return {Msg_Aborted_After_Command.text(), HasText("\"Clean\"")};
        return {Msg_Error_Write_CFG_On_Logger.text(), Msg_Clear_Memory_ERR.text(), failed};
    case StoreConfiguration:
        if (aborted)
            return {Msg_Aborted_After_Command.text()};
        return {Msg_Error_Write_CFG_On_Logger.text(), failed};
    case Restart: return {aborted ? Msg_Aborted_After_Command.text() : Msg_Reboot_Error.text()};
    default:
        // Requests 1 to 3 just ask. Request 4 is the first SetChannel, and from there up to
        // SetStation the advice comes before the failure.
        if (request <= std::ssize(opening))
            return {failed};
        return {HasText("\"Clean\""), failed};
    }
}

TEST_P(SendConfiguration, AnInterruptionAtAnyCommandIsReportedAndLeavesTheStationAsSaved) {
    station.Average_Time = 0;
    atEachRequest(everything.size(), [&](int request, Interruption how) {
        const int command = everything.at(request - 1);
        logger.configure(sim::sampleConfiguration());
        interruptAt(request, how);
        // A break at the restart still counts as sent, since the store was confirmed before it.
        EXPECT_EQ(send(TransferMode::Clean), command == Restart);
        EXPECT_EQ(logger.takeCommands(), Commands(everything.begin(), everything.begin() + request));
        EXPECT_THAT(messages, testing::ElementsAreArray(messagesAfterInterrupted(request, how)));
        if (command != Restart) {
            EXPECT_TRUE(recordsEqual(storedStation(), station));
            // The station to send has Average_Time 0, which is 1 minute. Unless the store is
            // carried out, the logger must keep the sample's 10.
            EXPECT_EQ(logger.storedConfiguration.station().averageMinutes, 10);
        }
        expectReleasedAndRecover(how);

        EXPECT_TRUE(send(TransferMode::Smart));
        EXPECT_EQ(logger.storedConfiguration.station().averageMinutes, 1);
    });
}

TEST_P(SendConfiguration, OnASlowLineIsReportedDoneExactlyWhenTheLoggerConfirmedTheStore) {
    station.Retries = 5; // with the time-out of 3 seconds
    // Both delays exceed the time-out, so the clear may go out again before its first answer
    // arrives. That late answer must not pass for the store's.
    for (const Milliseconds late : {3300ms, 4000ms}) {
        for (const std::optional<sim::Fault>& store :
             std::initializer_list<std::optional<sim::Fault>>{fault::refusal(), fault::silence(), std::nullopt}) {
            SCOPED_TRACE(testing::Message() << late.count() << " ms, store " << (store ? "fails" : "works"));
            logger.configure(sim::sampleConfiguration());
            logger.behave();
            logger.misbehave(fault::lateAnswer(late), onCommand(ClearMemory));
            if (store)
                logger.misbehave(*store, onCommand(StoreConfiguration));
            clock.advance(1s); // a send date of its own
            EXPECT_EQ(send(TransferMode::Clean), !store);
            const Commands commands = logger.takeCommands();
            EXPECT_LE(std::ranges::count(commands, ClearMemory), 2);
            EXPECT_EQ(std::exchange(logger.memoryClears, 0), std::ranges::count(commands, ClearMemory));
            EXPECT_EQ(storedStation().Send_Date != station.Send_Date, !store) << "saved as sent";
            if (store)
                EXPECT_THAT(messages, ElementsAre(Msg_Error_Write_CFG_On_Logger.text(), Msg_CFG_No_Success.text()));
            else
                EXPECT_THAT(messages, IsEmpty());
            clock.advance(10s);
        }
    }
}

TEST_P(SendConfiguration, OnALineSlowerThanItsTimeOutACleanSendStoresWhatWasSentAndClearsAtMostTwice) {
    station.Retries = 5; // with the time-out of 3 seconds
    for (const SlowLine& line : slowLines()) {
        SCOPED_TRACE(testing::Message() << line);
        logger.configure(sim::sampleConfiguration());
        line.slowDown(logger);
        const sim::LoggerTime start = logger.time();
        EXPECT_TRUE(send(TransferMode::Clean));
        EXPECT_THAT(messages, IsEmpty());
        const Commands commands = logger.takeCommands();
        EXPECT_LE(std::ranges::count(commands, ClearMemory), 2);
        EXPECT_EQ(std::exchange(logger.memoryClears, 0), std::ranges::count(commands, ClearMemory));
        sim::Configuration expected = sim::sampleConfiguration();
        sim::StationView dated = expected.station();
        // The time that a slow line takes is not fixed here, so the date comes from the logger and
        // is checked against the start below.
        dated.configuredAt = logger.storedConfiguration.station().configuredAt;
        expected.setStation(dated);
        EXPECT_TRUE(bytesEqual(logger.storedConfiguration.image(), expected.image()));
        EXPECT_GE(dated.configuredAt, start);
        logger.latency = 0ms;
        clock.advance(10s);
    }
}

// The logger's check values come in their own answer, however late: a Smart send of the station that the logger holds
// clears nothing.
TEST_P(SendConfiguration, OnALineOfAnyLatenessASmartSendOfWhatTheLoggerHoldsClearsNothing) {
    station.Retries = 5;
    for (const SlowLine& line : lateLines(6)) {
        SCOPED_TRACE(testing::Message() << line);
        logger.configure(sim::sampleConfiguration());
        line.slowDown(logger);
        EXPECT_TRUE(send(TransferMode::Smart));
        EXPECT_THAT(messages, IsEmpty());
        EXPECT_EQ(std::exchange(logger.memoryClears, 0), 0);
        logger.onRequest = nullptr;
        logger.latency = 0ms;
        clock.advance(60s);
    }
}

TEST_P(SendConfiguration, AnAbortWhileTheLoggerStoresSaysThatItMayHaveStored) {
    logger.misbehave(fault::lateAnswer(5s), onCommand(StoreConfiguration));
    Timer user;
    logger.onRequest = [&](const sim::Request& request) {
        // The abort comes one second after the store went out, long before its answer, which is
        // five seconds late.
        if (request.command == StoreConfiguration)
            user.once(1s, [] { Abbruch_Flag = true; });
    };
    EXPECT_FALSE(send(TransferMode::Clean));
    EXPECT_THAT(messages, ElementsAre(Msg_Aborted_After_Command.text()));
    EXPECT_EQ(storedStation().Send_Date, station.Send_Date) << "not saved as sent";
    EXPECT_TRUE(bytesEqual(logger.storedConfiguration.image(), logger.configuration.image())) << "it did store";
}

INSTANTIATE_TEST_SUITE_P(, SendConfiguration, overTcpAndSerial(), testing::PrintToStringParamName());

} // namespace
} // namespace keldra::test

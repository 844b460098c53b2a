/*
 * Reads a whole configuration from a simulated logger and checks the commands that the logger
 * received, the messages that the user saw and the station record that was saved. A test first
 * shapes the local station or the logger, then runs the get. Taking the commands or messages
 * empties their lists, so a later check sees what came since the last take.
 */
#include "transfer/get_configuration.h"

#include "link/configuration.h"
#include "link/logger_operation.h"
#include "model/database.h"
#include "model/sensor_library.h"
#include "transfer/transfer_test.h"

namespace keldra::test {
namespace {

using namespace sim::code;
using testing::ElementsAre, testing::IsEmpty;

// The check values come last, after the type, the firmware and the stored station have been looked
// at. A get that fails on one of these ends with GetStatus.
const Commands opening{GetCriticalError, GetCriticalError, GetStatus, GetCheckValues};
// A full get makes 88 requests: 4 to open, 60 channels, then groups of 6, 4, 4, 5 and 5. The order
// counts too, because the interruption test expects a prefix of this list.
const Commands everything = joined({opening,
                                    Commands(60, GetChannel),
                                    {GetOpenCollector, GetOpenCollector, GetNmea, GetDac, GetCustomer, GetExport},
                                    {GetGprs, GetFtp, GetSms, GetEmail},
                                    Commands(4, GetModbus),
                                    {GetNb, GetSdi, GetSdi, GetIdent, GetStation},
                                    {GetPdp, GetPdp, GetPdp, GetAux1, GetAux2}});

const auto isOverwriteQuestion = HasText("Soll diese Station überschrieben werden?");

class GetConfiguration : public TransferTest {
protected:
    // The get takes its mode from the installed station, so setting the field alone has no effect.
    void useMode(int mode) {
        station.Transfer_Mode = mode;
        installStation();
    }

    // The question comes up in the middle of the get, so the answer has to be set before the call.
    bool getAndOverwrite() {
        user.willAnswer(Answer::Yes);
        return getConfiguration(host).has_value();
    }

    void renameLogger(const QString& name) {
        logger.changeStation([&](sim::StationView& view) { view.name = name; });
    }
};

// Both local edits must give way to the logger's values. Average_Time is an index: 5 stands for
// the sample's 10 minutes, 0 for 1 minute.
TEST_P(GetConfiguration, CleanReadsEveryRecordAndUndoesLocalChanges) {
    station.Average_Time = 0;
    station.Kanal_Sensor[2] = "Demo Barometer";
    useMode(TransferMode::Clean);
    ASSERT_TRUE(getAndOverwrite());

    EXPECT_EQ(logger.takeCommands(), everything);
    EXPECT_THAT(user.takeMessages(), ElementsAre(isOverwriteQuestion));
    EXPECT_TRUE(std::ranges::is_sorted(host.positions));
    EXPECT_EQ(host.positions.back(), 85);

    Station_Record stored = storedStation();
    EXPECT_TRUE(recordsEqual(Record_Buffer_Station.fetch(), stored));
    EXPECT_EQ(stored.Average_Time, 5);
    EXPECT_EQ(stored.Kanal_Sensor[2].text(), "Demo Thermometer");
    EXPECT_EQ(stored.Serial_Number.text(), logger.serialNumber);
    EXPECT_EQ(stored.Firmware_Version.text(), logger.typeText);
    EXPECT_EQ(stored.Read_Date, UT_NOW());
    EXPECT_EQ(stored.Port_Number, station.Port_Number);
    // Round trip: records built again from the saved station must give the logger's image byte for
    // byte. A field lost on the way in shows up here even if no line above names it.
    const Cfg_Image rebuilt = Build_CFG_Records(BuildMode::SilentAboutFiles, stored).records;
    EXPECT_TRUE(bytesEqual(sim::Configuration(bytesOf(rebuilt)).image(), logger.configuration.image()));
}

TEST_P(GetConfiguration, SmartReadsOnlyWhatDiffersAndNoChannelThatTheLoggerHasFree) {
    useMode(TransferMode::Smart);
    ASSERT_TRUE(getAndOverwrite());
    EXPECT_EQ(logger.takeCommands(), joined({opening, {GetIdent}}));

    station.Kanal_Sensor[2] = "Demo Barometer";
    // Slot 5 is filled here but free in the logger. The get must not request it, and the local
    // sensor stays in place.
    copySensorIntoSlot(station, 5, Read_Record_Sensor("Demo Hygrometer").value());
    installStation();
    QByteArray& third = logger.configuration.record(GetModbus, 2);
    // Drops the four check bytes and the last data byte, appends a new last byte and seals the
    // record afresh. This one changed Modbus record is enough for all four to be read.
    third = sim::sealed(third.chopped(5) + '\1');
    ASSERT_TRUE(getAndOverwrite());
    // Index 4 is the first request after the opening, and its first data byte is the channel,
    // counted from zero. Read it before takeCommands empties the list.
    EXPECT_EQ(logger.requests.at(opening.size()).data.front(), 2);
    EXPECT_EQ(logger.takeCommands(), joined({opening, {GetChannel}, Commands(4, GetModbus), {GetIdent}}));
    EXPECT_EQ(storedStation().Kanal_Sensor[2].text(), "Demo Thermometer");
    EXPECT_EQ(storedStation().Kanal_Sensor[5].text(), "Demo Hygrometer");
}

// No stored station is called Gipfel, so Smart has nothing to compare with and reads as much as
// Clean, without a question. The leading blanks are cut from the name, and the erased sensor is
// back in the library afterwards.
TEST_P(GetConfiguration, AnUnknownLoggerBecomesANewStationWithItsSensors) {
    useMode(TransferMode::Smart);
    renameLogger("  Gipfel");
    Erase_Record_Sensor("Demo Barometer");
    Load_All_Sensors();
    ASSERT_TRUE(getConfiguration(host));

    EXPECT_EQ(logger.takeCommands(), everything);
    EXPECT_THAT(user.takeMessages(), IsEmpty());
    EXPECT_EQ(Read_Record_Station("Gipfel").value().Type_Marker.view().toByteArray(), "*KELDRA*");
    EXPECT_TRUE(recordsEqual(storedStation(), station));
    EXPECT_EQ(Sensor_Library.size(), 6U);
}

TEST_P(GetConfiguration, SavesNothingWithoutConsentOverAProtectedStationOrWithoutAName) {
    // A refusal must leave both the saved record and the edit buffer as they were.
    const auto expectRefusal = [&](const auto& lastMessage) {
        EXPECT_FALSE(getConfiguration(host));
        EXPECT_THAT(user.takeMessages().last(), lastMessage);
        EXPECT_TRUE(recordsEqual(storedStation(), station));
        EXPECT_TRUE(Record_Buffer_Station.holds(station));
    };
    user.willAnswer(Answer::No);
    expectRefusal(isOverwriteQuestion);

    station.Write_Protected = 1;
    installStation();
    user.willAnswer(Answer::Yes);
    expectRefusal(HasText("Diese Station ist schreibgeschützt."));

    renameLogger(" ");
    expectRefusal(Msg_Invalid_StationName.text());
}

// A failed lookup has to end the get. Taken for no match, it would lead down the path of an
// unknown logger and create a new station.
TEST_P(GetConfiguration, AStoredStationThatCannotBeReadIsNotTakenForANewOne) {
    TRM_Close_Files();
    EXPECT_FALSE(getConfiguration(host));
    EXPECT_EQ(user.takeMessages().last(), Msg_Get_CFG_Error.text());
    EXPECT_THAT(logger.takeCommands(), ElementsAre(GetCriticalError, GetCriticalError, GetStatus));
}

TEST_P(GetConfiguration, StationNumberZeroReachesAnyLogger) {
    station.Station_Number = 0;
    station.Link_Address = 77;
    installStation();
    EXPECT_TRUE(getAndOverwrite());
    EXPECT_THAT(logger.requests, testing::Each(testing::Field(&sim::Request::destination, 0)));
}

TEST_P(GetConfiguration, ChecksTypeAndFirmwareBeforeAnyRecord) {
    // Version 2.150 lies below 2.200, the lowest one accepted. 2.310 passes as well, but a message
    // names it before the question.
    for (const auto& [type, reason] : {std::pair{"OTHER V2.300", "kein KELDRA_Q7"}, {"KELDRA V2.150", "2.200"}}) {
        logger.typeText = type;
        EXPECT_FALSE(getConfiguration(host));
        EXPECT_THAT(user.takeMessages(), ElementsAre(HasText(reason), Msg_Get_CFG_Error.text()));
        EXPECT_THAT(logger.takeCommands(), ElementsAre(GetCriticalError, GetCriticalError, GetStatus));
    }
    logger.typeText = "KELDRA V2.200";
    EXPECT_TRUE(getAndOverwrite());
    EXPECT_THAT(user.takeMessages(), ElementsAre(isOverwriteQuestion));
    logger.typeText = "KELDRA V2.310 beta";
    EXPECT_TRUE(getAndOverwrite());
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("2.310"), isOverwriteQuestion));
}

TEST_P(GetConfiguration, FindsTheStoredStationByAStatusWithoutZeroBytes) {
    // The type text follows the first 80 bytes and has no terminator. The name field, bytes 40 to
    // 75, gets the 12 characters of the name and 24 blanks, so the name has to be found without a
    // zero byte to end it.
    QByteArray status = logger.execute(GetStatus, {}).value().first(80) + "KELDRA V2.300";
    logger.misbehave(fault::answerWith(status.replace(40, 36, QByteArray("Demo Station").leftJustified(36))),
                     onCommand(GetStatus));
    useMode(TransferMode::Smart);
    EXPECT_TRUE(getAndOverwrite());
    EXPECT_EQ(logger.takeCommands(), joined({opening, {GetIdent}}));
}

TEST_P(GetConfiguration, ADamagedChannelIsResetAndOtherDamagedRecordsAreKept) {
    useMode(TransferMode::Clean);
    // Changed without sealing, so the check value no longer matches. The record is reported as KD,
    // yet its content is kept, as the order 4711 below shows.
    logger.configuration.record(GetCustomer).replace(0, 4, "4711");
    // The third channel answer is slot 2, counted from zero. The fault strikes once, so slot 3
    // must come through intact.
    logger.misbehave(fault::corruptData(), onCommand(GetChannel).from(3).times(1));
    logger.misbehave(fault::corruptData(), onCommand(GetSdi).from(2));
    logger.misbehave(fault::corruptData(), onCommand(GetIdent));
    ASSERT_TRUE(getAndOverwrite());

    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("   Kanal\n"), HasText("   KD\n"), HasText("   SDI2\n"),
                                                 HasText("   Ident\n"), isOverwriteQuestion));
    const Station_Record stored = storedStation();
    EXPECT_TRUE(isSlotInUse(stored, 2));
    EXPECT_EQ(stored.Kanal_Sensor[2].text(), "");
    EXPECT_EQ(stored.Kanal_Sensor[3].text(), "Demo Hygrometer");
    EXPECT_EQ(stored.KD_Block.KD_Order.text(), "4711");
}

// The repeat's answer is awaited and dropped, so the get goes on with the right records.
TEST_P(GetConfiguration, ALateAnswerIsNotTakenForTheNextRecord) {
    station.Retries = 5;
    for (const int command : {GetChannel, GetStation, GetPdp}) {
        connectBy(GetParam());
        useMode(TransferMode::Clean);
        answerTwice(onCommand(command), 0ms);
        EXPECT_TRUE(getAndOverwrite()) << command;
        EXPECT_THAT(user.takeMessages(), ElementsAre(isOverwriteQuestion));
        // An answer taken for the next request's would shift the records by one, which would show
        // in these values.
        const Station_Record stored = storedStation();
        EXPECT_EQ(stored.Kanal_Sensor[2].text(), station.Kanal_Sensor[2].text());
        EXPECT_EQ(stored.Station_Number, station.Station_Number);
        EXPECT_EQ(stored.Serial_Number.text(), logger.serialNumber);
    }
}

// Answers later than two time-outs, or jittering around them, neither make the logger another kind of logger nor bring
// another request's record.
TEST_P(GetConfiguration, OnALineSlowerThanItsTimeOutGetsTheWholeStation) {
    station.Retries = 5; // with the time-out of 3 seconds
    std::vector<SlowLine> lines = slowLines();
    std::ranges::copy(lateLines(6), std::back_inserter(lines));
    for (const SlowLine& line : lines) {
        SCOPED_TRACE(testing::Message() << line);
        connectBy(GetParam());
        useMode(TransferMode::Clean);
        line.slowDown(logger);
        EXPECT_TRUE(getAndOverwrite());
        EXPECT_THAT(user.takeMessages(), ElementsAre(isOverwriteQuestion));
        const Station_Record stored = storedStation();
        EXPECT_EQ(stored.Kanal_Sensor[2].text(), station.Kanal_Sensor[2].text());
        EXPECT_EQ(stored.Serial_Number.text(), logger.serialNumber);
        logger.onRequest = nullptr;
        logger.latency = 0ms;
        // Gives answers that are still under way time to run out before the next line is tried.
        clock.advance(60s);
    }
}

TEST_P(GetConfiguration, AnInterruptionAtAnyCommandIsReportedAndChangesNothing) {
    atEachRequest(everything.size(), [&](int request, Interruption how) {
        useMode(TransferMode::Clean);
        interruptAt(request, how);
        EXPECT_FALSE(getConfiguration(host));
        EXPECT_EQ(logger.takeCommands(), Commands(everything.begin(), everything.begin() + request));

        QStringList expected;
        // Requests 1 and 2 are GetCriticalError. At request 1 the login message stands alone, at
        // request 2 Msg_Get_CFG_Error follows it, and from request 3 on that one stands alone.
        if (everything.at(request - 1) == GetCriticalError)
            expected << (how == Interruption::Abort ? Msg_Aborted.text() : QString("Der Logger antwortet nicht!"));
        if (request > 1)
            expected << Msg_Get_CFG_Error.text();
        EXPECT_EQ(user.takeMessages(), expected);
        EXPECT_TRUE(recordsEqual(storedStation(), station));
        EXPECT_TRUE(Record_Buffer_Station.holds(station));
        expectReleasedAndRecover(how);

        useMode(TransferMode::Smart);
        EXPECT_TRUE(getAndOverwrite());
        user.takeMessages();
    });
}

INSTANTIATE_TEST_SUITE_P(, GetConfiguration, overTcpAndSerial(), testing::PrintToStringParamName());

} // namespace
} // namespace keldra::test

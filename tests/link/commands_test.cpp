/*
 * Sends the logger commands over an open link to a simulated logger and checks three things: the
 * result, the requests that the logger recorded, and the time used. Time is that of the test's
 * clock, and lap() gives what has passed since its previous call. A test scripts the logger with
 * misbehave, for a single request, for one command or for all that follow, and then calls the KP_
 * functions. Further tests feed the average parser and the time stamp function directly, without a
 * link.
 */
#include "link/clock_commands.h"
#include "link/security_commands.h"
#include "link/service_commands.h"
#include "link/value_commands.h"

#include "open_link_test.h"
#include "shell/dates.h"
#include "shell/program.h"

namespace keldra::test {
namespace {

using testing::ElementsAre;

class Commands : public OpenLinkTest {
protected:
    // The scripted answer stays in force until the next misbehave, so several commands in a row
    // can be given the same bytes.
    void willAnswer(const QByteArray& data) { logger.misbehave(fault::answerWith(data)); }
    void willAnswerHex(const char* digits) { willAnswer(QByteArray::fromHex(digits)); }

    const double newYear = UT_TIMESERIAL(2025, 1, 1, 0, 0, 0);
    // The same moment as newYear, but in the logger's unit: seconds since the start of 1970.
    static constexpr sim::LoggerTime newYearSeconds = 1'735'689'600;
};

TEST_F(Commands, ClockIsSetAndReadBack) {
    logger.misbehave(fault::silence(), atRequest(1));
    link.Timeout = 5s;
    ASSERT_TRUE(KP_SetClock(link, newYear, station.RTC_Password));
    // The confirmation of the repeat may have been the first try's, 5.5 s late, so the repeat's own is awaited for as
    // long as a try listens at most, two time-outs and the pause, and a second more before the clock is read.
    EXPECT_EQ(lap(), 5s + 500ms + 10500ms + 1s);
    const QByteArray password = station.RTC_Password.view().toByteArray();
    // The time travels lowest byte first: 80 85 74 67 is 0x67748580, or 1,735,689,600. The repeat
    // goes out 5.5 s later and carries 0x85 in the first byte, 5 s more, with the half second
    // dropped.
    EXPECT_EQ(logger.requests.at(0).data, QByteArray::fromHex("80857467") + password);
    EXPECT_EQ(logger.requests.at(1).data, QByteArray::fromHex("85857467") + password) << "the time lost is added";
    EXPECT_THAT(logger.takeCommands(), ElementsAre(13, 13, 14));

    logger.setTime(newYearSeconds);
    EXPECT_EQ(KP_GetClock(link), newYear);
    logger.misbehave(fault::shortAnswer(3));
    EXPECT_FALSE(KP_GetClock(link));
}

TEST_F(Commands, ClockMayBeOffByThreeSeconds) {
    reopen(Transport::Serial);
    link.Retries = 1;
    // Three seconds either way are accepted and four are not. An error of 62 s shows as 00:01:02,
    // which would seem only 2 s off if the seconds field alone were compared.
    for (const int error : {3, -3, 4, -4, 62}) {
        const UInt32 shown = newYearSeconds + error;
        logger.misbehave(fault::answerWith(bytesOf(shown).toByteArray()), onCommand(code::GetClock));
        const bool confirmed = std::abs(error) <= 3;
        EXPECT_EQ(KP_SetClock(link, newYear, station.RTC_Password), confirmed) << error;
        EXPECT_EQ(lap(), confirmed ? 0ms : 500ms);
    }
}

// Its clock counts unsigned 32-bit seconds; what lies beyond would arrive reduced modulo 2^32.
TEST_F(Commands, ClockIsNotSentATimeThatItCannotShow) {
    // Restarts the measurement, so that the lap at the end covers just the time since the logger's
    // clock is read below.
    lap();
    const sim::LoggerTime before = logger.time();
    // One second before 1970 would be -1, which an unsigned count cannot hold.
    EXPECT_FALSE(KP_SetClock(link, UT_TIMESERIAL(1969, 12, 31, 23, 59, 59), station.RTC_Password));
    EXPECT_TRUE(logger.takeCommands().empty());

    // The time itself still fits, but the repeat would have to add the seconds lost in the first
    // try and pass 0xFFFFFFFF. Hence a single SetClock is recorded.
    logger.misbehave(fault::silence(), atRequest(1));
    EXPECT_FALSE(KP_SetClock(link, UT_UNIX_TO_WIN(0xFFFF'FFFF), station.RTC_Password))
        << "the time that the first try took carries the second beyond the last second";
    EXPECT_THAT(logger.takeCommands(), ElementsAre(code::SetClock));
    // The logger's clock has merely run on by the elapsed time, so neither call has set it.
    EXPECT_EQ(logger.time(), before + std::chrono::duration_cast<std::chrono::seconds>(lap()).count());
}

TEST_F(Commands, ClockIsNotSetAfterAnAbort) {
    Abbruch_Flag = true;
    EXPECT_FALSE(KP_SetClock(link, newYear, station.RTC_Password));
    // Gives a request that was already on its way the time to arrive; without this step an empty
    // list would prove little.
    clock.advance(1ms);
    EXPECT_TRUE(logger.requests.empty());
}

TEST(AverageTimeStamp, MovesOnToTheEndOfItsInterval) {
    const auto stamp = [](int minute, int interval) {
        return UT_FORMAT_DATE(KP_ClockDate_MW(10 * 3600 + minute * 60 + 30, interval), "HH:NN:SS");
    };
    // The minute is rounded up to a multiple of the interval and the seconds stay: 10:07:30
    // becomes 10:10:30, while minute 10 is a multiple already and does not move on to 20.
    EXPECT_EQ(stamp(7, 10), "10:10:30");
    EXPECT_EQ(stamp(10, 10), "10:10:30");
    EXPECT_EQ(stamp(7, 60), "11:00:30");
    // Intervals such as these leave the time alone. Rounding 10:09:30 up to a multiple of 4 would
    // have given 10:12:30.
    for (const int otherInterval : {1, 4, 7, 0, -5})
        EXPECT_EQ(stamp(9, otherInterval), "10:09:30");
}

TEST_F(Commands, ValuesArriveInTheirPlaces) {
    logger.setTime(newYearSeconds);
    logger.measurements.fixedValues = {{0, 7.5}, {1, 270}};
    const Live_Value_Record live = KP_Get_Momentanwert(link).value();
    EXPECT_EQ(live.Time, newYearSeconds);
    EXPECT_EQ(live.Values[1], 270);
    EXPECT_EQ(KP_Get_Rohwert(link).value().Values[0], 7.5);

    QByteArray wind(220, 0);
    // All bytes are zero except an integer at 116 and a double at 204, both within the second
    // pair. A wrong stride or padding would therefore read 0.
    wind.replace(116, 4, bytesOf(Int32(9))).replace(168 + 36, 8, bytesOf(Double(2.5)));
    willAnswer(wind);
    const Wind_Pair_Data second = KP_Get_WindDaten(link).value().Pairs[1];
    EXPECT_EQ(second.Groups[0].Channel, 9);
    EXPECT_EQ(second.Groups[1].Ten_Minutes.Minimum, 2.5);
}

TEST_F(Commands, StatusIsCutOrFilledWithBlanksAndItsTextsEndWithTheirFields) {
    EXPECT_EQ(KP_Get_Station_Status(link).value().MAC_Address.text(), logger.macAddress);
    // An acknowledgement, a state and a clock answer other requests; blanks would make a status of them. A status
    // holds at least its fields up to the type text, and the type text begins.
    for (const QByteArray& other :
         {QByteArray(), QByteArray::fromHex("1700"), QByteArray(4, 'x'), QByteArray(80, 'x')}) {
        willAnswer(other);
        EXPECT_FALSE(KP_Get_Station_Status(link)) << other.size();
    }
    willAnswer(QByteArray(81, 'x'));
    EXPECT_TRUE(bytesEqual(bytesOf(KP_Get_Station_Status(link).value()), QByteArray(81, 'x') + QByteArray(283, ' ')));
    // Longer than the record's 364 bytes, so the rest is cut off. No text has a terminator here,
    // and each must still stop at its field's end instead of running into the next.
    willAnswer(QByteArray(512, 'x'));
    const Station_Status_Record status = KP_Get_Station_Status(link).value();
    EXPECT_EQ(status.Name.text(), QString(36, 'x'));
    EXPECT_EQ(status.Type_Text.text(), QString(44, 'x'));
}

TEST_F(Commands, AverageIsReadFromItsBytes) {
    // The time 0x201 is 513, followed by the doubles 1, 2 and -3 and the status 0x80000005. The
    // last four bytes are the sum of all bytes before them: 0x2BF, or 703.
    willAnswerHex("01020000 000000000000F03F 0000000000000040 00000000000008C0 05000080 BF020000");
    for (const Average_Record& record : {KP_Get_LastMittelwert(link).value(), KP_Get_Mittelwert(link, newYear)->record,
                                         KP_Get_Next_Mittelwert(link)->record}) {
        EXPECT_EQ(record.Time, 513U);
        EXPECT_THAT(record.Values, ElementsAre(1, 2, -3));
        EXPECT_EQ(record.Status, 0x80000005);
    }
    // An answer of 17 and a code is a refusal. KP_Get_Next_Mittelwert passes the code on, whereas
    // KP_Get_LastMittelwert just returns nothing.
    willAnswerHex("17 05");
    EXPECT_EQ(KP_Get_Next_Mittelwert(link).value().errorCode, 5);
    EXPECT_FALSE(KP_Get_LastMittelwert(link));
}

TEST_F(Commands, AverageNeedsItsSumAndASoundLength) {
    // A run of bytes of value 1 adds up to its own length, so the checksum is right exactly when
    // both arguments are equal.
    const auto ones = [](int size, int sum) { return QByteArray(size, 1).append(bytesOf(Int32(sum))); };
    for (const QByteArray& answer : {ones(16, 17), ones(15, 15), ones(1449, 1449), ones(0, 0), QByteArray(),
                                     QByteArray::fromHex("17 00"), QByteArray::fromHex("16 05")}) {
        willAnswer(answer);
        EXPECT_FALSE(KP_Get_Mittelwert(link, newYear)) << answer.size();
        EXPECT_FALSE(KP_Get_LastMittelwert(link)) << answer.size();
    }
    // Time and status take 8 bytes and each value 8 more. With 23 bytes, (23 - 8) / 8 gives one
    // value and the 7 left over are ignored; 1448 bytes hold the largest number, 180.
    for (const auto& [size, values] : {std::pair{16, 1U}, {23, 1U}, {1448, 180U}}) {
        willAnswer(ones(size, size));
        EXPECT_EQ(KP_Get_LastMittelwert(link).value().Values.size(), values);
    }
}

TEST(AverageRecord, OfAnyLengthIsReadWithinItsBytes) {
    // The fixed seed gives the same bytes on every run, so a random sum that happened to match
    // could not come and go.
    std::mt19937 random(4);
    for (int size = 0; size < 1500; ++size) {
        std::vector<char> bytes(size); // no spare byte behind it hides an overrun from the sanitizer
        std::ranges::generate(bytes, random);
        EXPECT_FALSE(ChkSumRecord(bytes));
        EXPECT_EQ(parseAverageRecord(bytes).value_or(Average_Record()).Values.size(),
                  size >= 16 && size <= 1448 ? (size - 8U) / 8 : 0U);
    }
}

TEST_F(Commands, UploadIsInstalled) {
    const QByteArray file = QByteArray(1024, 'a') + "end";
    // The operators stop at the first failure, so nothing is flashed unless both parts, the full
    // 1024 bytes and the remaining 3, were accepted.
    EXPECT_TRUE(KP_Load_Start(link, file.size()) && KP_Load_Data(link, file.first(1024)) &&
                KP_Load_Data(link, file.sliced(1024)) && KP_Flash(link) == Reply::Confirmed);
    EXPECT_EQ(logger.installedFirmware, file);

    EXPECT_EQ(KP_Get_Version_Number(link), logger.ftpClientVersion);
    willAnswerHex("01 02");
    EXPECT_EQ(KP_Get_Version_Number(link), 513U);
}

TEST_F(Commands, SdiAnswerComesWithoutBlanksWhateverItsAcknowledgement) {
    ASSERT_TRUE(KP_SDI_Init(link));
    EXPECT_EQ(KP_SDI_Dialog(link, "0D0!"), "0+12.4+71.0");
    // Blanks go at both ends, but the line end stays. The byte B0 has to arrive as the degree
    // sign.
    logger.misbehave({.distort = fault::answerWith("  0 \xb0\r\n  ").distort, .carriesOut = false}, atRequest(1));
    EXPECT_EQ(KP_SDI_Dialog(link, "0!"), "0 °\r\n");
    logger.misbehave(fault::answerWith("   "), atRequest(1));
    EXPECT_FALSE(KP_SDI_Dialog(link, "0!"));
    EXPECT_TRUE(KP_SDI_Exit(link));
}

TEST_F(Commands, OpeningCheckStopsAtACriticalErrorOrSilence) {
    // The columns are the answer, the state read from it and the code that stops the opening.
    // States 0 and 255 let it go on, and others stop it with their own number. An answer of the
    // wrong length or first byte gives state 0, while 17 00 gives 255.
    for (const auto& [answer, state, stopCode] : {std::tuple{"17 00", 255, 0},
                                                  {"17 07", 7, 7},
                                                  {"17 FD", 253, 253},
                                                  {"17 FF", 255, 0},
                                                  {"17 07 00", 0, 0},
                                                  {"16 07", 0, 0}}) {
        willAnswerHex(answer);
        EXPECT_EQ(KP_Get_Critical_Error(link), state) << answer;
        const OpeningCheck check = KP_Hallo_Login(link, {});
        EXPECT_EQ(std::tuple(check.stopCode, check.securityActive), std::tuple(stopCode, false)) << answer;
    }
    logger.misbehave(fault::silence());
    EXPECT_EQ(KP_Hallo_Login(link, {}).stopCode, -1);
}

TEST_F(Commands, ProtectedLoggerOpensOnlyToItsFusionCode) {
    constexpr std::int64_t crcOf123456789 = 0xCBF43926;
    constexpr std::int64_t crcOfA = 0xE8B7BE43;
    constexpr std::uint32_t fingerprint = 0xF0000000;
    // The record keeps each hash with the fingerprint added, and the logger receives the bare CRC.
    // The sum for the master key exceeds 32 bits, so the fields have to be 64 bits wide.
    const Security_Parameter_Record ours{.Policy_Flag = 1,
                                         .Machine_Fingerprint = fingerprint,
                                         .Master_Key_Hash = fingerprint + std::int64_t{0xFFFFFFFF},
                                         .Fusion_Code_Hash = fingerprint + crcOf123456789};
    ASSERT_TRUE(KP_Set_Security(link, ours, " a "));
    const auto [policy, menuPassword, masterKey, fusionCode] = logger.protection.codes.value();
    // The menu password matches the CRC of "a", so KP_Set_Security strips the blanks around it.
    EXPECT_EQ(std::tuple(policy, menuPassword, masterKey, fusionCode),
              std::tuple(1, crcOfA, 0xFFFFFFFF, crcOf123456789));

    logger.protection.logOut();
    const OpeningCheck stranger = KP_Hallo_Login(link, {});
    EXPECT_EQ(std::tuple(stranger.stopCode, stranger.securityActive), std::tuple(1000, true));
    const OpeningCheck owner = KP_Hallo_Login(link, ours);
    EXPECT_TRUE(owner.passed() && owner.securityActive);

    EXPECT_TRUE(KP_Set_Operator_Password(link, " a "));
    // Unlike above, the blanks count here: KP_Set_Operator_Password hashes the text as typed.
    EXPECT_EQ(logger.protection.codes->menuPassword, sim::crc32(" a "));
    EXPECT_FALSE(KP_Reset_Security(link, "12345678"));
    // The code is stripped of blanks before it is hashed, and a match removes the protection
    // altogether.
    EXPECT_TRUE(KP_Reset_Security(link, " 123456789 "));
    EXPECT_FALSE(logger.protection.codes);
}

} // namespace
} // namespace keldra::test

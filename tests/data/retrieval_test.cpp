/*
 * Checks how averages get from a simulated logger into a CSV file, first through Do_MittelWert
 * itself and then through the windows around it. A test prepares the logger's data and faults,
 * runs retrieve() or inWindow(), and compares the file, the result and the messages. Faults come
 * from misbehave(), for chosen requests, or from a hook in logger.onRequest that acts in the
 * middle of a retrieval. Faults, hooks, messages and the file outlast a single run, so loops reset
 * what would disturb their next round.
 */
#include "data/retrieval.h"

#include "data/average_layout.h"
#include "data/data_texts.h"
#include "data/last_average_window.h"
#include "data/retrieval_window.h"
#include "data_test.h"
#include "link/station_check.h"
#include "link/status_file.h"
#include "model/keepers.h"
#include "platform/files.h"
#include "shell/messages.h"
#include "shell/program.h"
#include "simulator/frame.h"
#include "simulator/sample_station.h"
#include "support/file_size_limit.h"
#include "support/local_zone.h"
#include "support/tcp_proxy.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

namespace keldra::test {
namespace {

using testing::AllOf, testing::ElementsAre, testing::IsEmpty;

// The second byte is the number that the message about a refused retrieval is expected to show as
// "(Code 5)".
const QByteArray errorAnswer = "\x17\x05";

class Retrieval : public DataTest {
protected:
    // Do_Get_Station makes the opening check and then calls the work with the open link, so faults
    // planted before this call can also hit the requests of that check. The progress function
    // returns true, which lets the retrieval run to its end.
    DataResult retrieve(double from, double to) {
        DataResult result;
        const auto work = [&](KPKommunikationsStruktur& link) {
            result = Do_MittelWert(link, {from, to}, path, [](double, const DataResult&) { return true; });
        };
        EXPECT_EQ(Do_Get_Station(nullptr, work), StationCheck::Passed);
        return result;
    }

    // Closes the window after the script unless the script or an error has closed it already; the
    // modal call below returns only once the window is closed.
    void inWindow(const ModalWindows::Script& script) {
        windows.whenOpens("KPMITTELWERT", [&](WindowDriver& ui) {
            script(ui);
            if (ui.isOpen())
                ui.click("CMDEXIT");
        });
        KPMITTELWERT_SHOW(nullptr);
    }

    // The counter lives in the hook, so each call of this method starts counting anew. The action
    // runs before the third "next" is answered: with a period from 12:00, one average asked for by
    // its time and two by "next" have arrived by then, which is why a failure here leaves 12:00,
    // 12:10 and 12:20. It replaces any other hook in onRequest.
    void atThirdNextAverage(const std::function<void()>& action) {
        logger.onRequest = [action, seen = 0](const sim::Request& request) mutable {
            if (request.command == code::GetNextAverage && ++seen == 3)
                action();
        };
    }
};

TEST_F(Retrieval, WritesHeadingAndValuesInTheChosenFormat) {
    // The keys are channel numbers counted from 0, so key 12 is column S13. The value of key 3 is
    // no measurement but a marker, which the file shows as the word "Checks.". The channel name
    // below holds a comma and quotes, so its heading must be quoted and its inner quotes doubled.
    logger.measurements.fixedValues = {{0, 3.25}, {1, 270}, {2, -4.5}, {3, 99'999'916}, {4, 1013.26}, {12, 0}};
    station.Kanal_Short_Name[0] = "Wind, \"top\"";
    installStation();

    EXPECT_EQ(retrieve(today(13), today(13)).end, DataEnd::Complete);
    // The literal is split after the byte order mark because the escape \xBF would otherwise take
    // the "Da" of "Date" as further hexadecimal digits.
    EXPECT_EQ(folder.read("CF.CSV"),
              "\xEF\xBB\xBF"
              "Date,Time,\"S01 Wind, \"\"top\"\" [m/s]\",S02 Wind direction [°],S03 Temperature [°C],S04 Humidity [%],"
              "S05 Pressure [hPa],S13 Rain [mm]\r\n"
              "05.03.2024,13:00:00,3.2,270,-4.50,Checks.,1013.3,0.00\r\n");

    // The first flag changes the separator to a semicolon and the decimal point to a comma, the
    // second puts the month first with slashes. The file is replaced, not extended, by the second
    // retrieval.
    WorkspaceRecord.CSV_Format_Flag = WorkspaceRecord.CSV_Date_Flag = 1;
    retrieve(today(13), today(13));
    EXPECT_EQ(lines().last(), "03/05/2024;13:00:00;3,2;270;-4,50;Checks.;1013,3;0,00");
}

TEST_F(Retrieval, WritesMidnightAsTheEndOfTheDayBefore) {
    for (const bool monthFirst : {false, true}) {
        WorkspaceRecord.CSV_Date_Flag = monthFirst;
        // DaysPerSecond turns seconds into the day fractions of these times: 10 * 60 seconds
        // before midnight is 23:50.
        retrieve(today(0) - 10 * DaysPerSecond * 60, today(0, 10));
        QByteArrayList dates;
        for (const QByteArray& line : lines().mid(1))
            dates << line.first(19);
        EXPECT_THAT(dates, monthFirst
                               ? ElementsAre("03/04/2024,23:50:00", "03/04/2024,24:00:00", "03/05/2024,00:10:00")
                               : ElementsAre("04.03.2024,23:50:00", "04.03.2024,24:00:00", "05.03.2024,00:10:00"));
    }
}

TEST_F(Retrieval, NamesTheColumnsByTheNumberOfValuesAndTheLibrarysSensor) {
    Sensor_Record anemometer = sim::sampleSensors().front();
    anemometer.Sensor_Unit = "kt";
    store(anemometer);
    // Changes the station inside the logger, whose averages then carry a minimum and a maximum
    // too. The heading has to follow what the logger sends, while the unit "kt" comes from the
    // sensor stored in the library above.
    logger.changeStation([](sim::StationView& view) { view.storesExtremes = 1; });
    retrieve(today(13), today(13));
    EXPECT_THAT(lines().first().split(',').mid(2, 4), ElementsAre("S01 Wind speed [kt]", "S01 Wind speed Min [kt]",
                                                                  "S01 Wind speed Max [kt]", "S02 Wind direction [°]"));

    // The stored station now has one channel fewer than the logger's averages. Names can no longer
    // be matched to the values, so the columns are merely numbered, up to 18 for six channels with
    // three values each.
    station.Kanal_Active[12] = 0;
    installStation();
    retrieve(today(13), today(13));
    EXPECT_THAT(QString(lines().first()), AllOf(HasText("Time,Value 1,Value 2,"), HasText(",Value 18")));
}

TEST_F(Retrieval, TakesThePeriodAsFarAsTheLoggerHasIt) {
    // With an average every ten minutes, recording since 12:35 makes 12:40 the oldest one. A start
    // between two averages moves on to the next, so 13:01 begins with 13:10, and an end after the
    // newest average stops at 14:00.
    logger.recordingSince = UT_WIN_TO_UNIX(today(12, 35));
    const std::tuple<double, double, const char*> cases[] = {
        {today(13, 1), today(13, 39), "13:10 13:20 13:30"},
        {today(13, 10), today(13, 20), "13:10 13:20"},
        {UT_DATESERIAL(1950, 1, 1), today(12, 50), "12:40 12:50"},
        {today(13, 50), UT_DATESERIAL(2200, 1, 1), "13:50 14:00"},
    };
    for (const auto& [from, to, expected] : cases) {
        EXPECT_EQ(retrieve(from, to).end, DataEnd::Complete);
        EXPECT_EQ(times(), expected);
    }
    // One period lies before the first average and the other after the last. Finding nothing is no
    // failure, and it leaves the file of the last case above untouched, hence the times still read
    // from it.
    for (const int hour : {3, 20}) {
        const DataResult none = retrieve(today(hour), today(hour + 1));
        EXPECT_TRUE(none.count == 0 && !none.failed());
        EXPECT_EQ(times(), "13:50 14:00");
    }
}

// The first time asked for is moved on to the end of its interval, which can lie beyond the logger's last second.
TEST_F(Retrieval, APeriodBeyondTheLoggersClockAsksForNoAverageBeforeIt) {
    logger.recordingSince = UT_WIN_TO_UNIX(today(12, 35));
    // An unsigned 32-bit count of seconds since 1970 ends at 06:28:15 on that day. Moved on to the
    // end of its ten-minute interval, 06:28:00 becomes 06:30:00, which would wrap round to 104
    // seconds after the start of 1970 and so match every average in the memory.
    for (const double from : {UT_TIMESERIAL(2106, 2, 7, 6, 28, 0), UT_DATESERIAL(2200, 1, 1)}) {
        // Empties the list of commands, so that the count below covers this retrieval alone.
        logger.takeCommands();
        const DataResult none = retrieve(from, UT_DATESERIAL(2201, 1, 1));
        EXPECT_TRUE(none.count == 0 && !none.failed());
        EXPECT_EQ(std::ranges::count(logger.takeCommands(), code::GetNextAverage), 0);
    }
}

TEST_F(Retrieval, LosesAndRepeatsNothingOnABadLine) {
    // One fault at each stage: the request for the newest average, the one for the first average
    // by its time, and the second and fourth "next". The limit of one occurrence lets the repeated
    // request succeed.
    const sim::Occasion requests[] = {
        onCommand(code::GetLastAverage).times(1),
        onCommand(code::GetAverage).times(1),
        onCommand(code::GetNextAverage).from(2).times(1),
        onCommand(code::GetNextAverage).from(4).times(1),
    };
    // A Timeout_Index of 0 stands for 1 s, so index + 2 seconds is one second later than the
    // time-out: the answer comes when the request has already been repeated, and must not be
    // booked twice.
    for (const sim::Fault& bad : {fault::lostAnswer(), fault::corruptData(), fault::corruptFrame(), fault::silence(),
                                  fault::lateAnswer(std::chrono::seconds(station.Timeout_Index + 2))}) {
        for (const sim::Occasion& request : requests) {
            logger.behave();
            logger.misbehave(bad, request);
            EXPECT_EQ(retrieve(today(13, 20), today(15)).end, DataEnd::Complete);
            EXPECT_EQ(times(), "13:20 13:30 13:40 13:50 14:00");
        }
    }
}

// Every request of a retrieval is sent again at once after its time-out, so an answer that comes later than that is
// known only by its form.
TEST_F(Retrieval, AnswersJustWithinTheTimeOutCostTimeAndNothingElse) {
    // An undisturbed run gives the commands and the file that the slow run must reproduce exactly.
    retrieve(today(13, 20), today(15));
    const std::vector<int> sent = logger.takeCommands();
    const QByteArray file = folder.read("CF.CSV");

    constexpr Milliseconds slow = 2900ms;
    logger.latency = slow;
    const Milliseconds start = clock.ticks();
    EXPECT_EQ(retrieve(today(13, 20), today(15)).end, DataEnd::Complete);
    // Each request costs its 2.9 s once. A repeated request or an additional wait would make the
    // time longer than this product.
    EXPECT_EQ(clock.ticks() - start, std::ssize(sent) * slow);
    EXPECT_EQ(logger.takeCommands(), sent);
    EXPECT_EQ(folder.read("CF.CSV"), file);
}

TEST_F(Retrieval, OnALineThatTurnsSlowIsCompleteOnlyWithEveryAverageOfThePeriod) {
    for (const Transport transport : {Transport::Tcp, Transport::Serial}) {
        connectBy(transport);
        installStation();
        // All three delays exceed the usual time-out of 3 s, so each answer arrives after its
        // request has been sent again.
        for (const Milliseconds late : {3100ms, 3300ms, 4000ms}) {
            for (const bool inTheLink : {false, true}) {
                SCOPED_TRACE(testing::Message() << testing::PrintToString(transport) << ", " << late.count() << " ms "
                                                << (inTheLink ? "in the link" : "in the logger"));
                logger.behave();
                // From the third request on, after the opening check and the status.
                if (inTheLink)
                    logger.onRequest = [&, seen = 0](const sim::Request&) mutable {
                        logger.latency = ++seen >= 3 ? late : 0ms;
                    };
                else
                    logger.misbehave(fault::lateAnswer(late), fromRequest(3));
                const DataResult result = retrieve(today(12), today(14));
                EXPECT_EQ(result.end, DataEnd::Complete);
                EXPECT_EQ(times(), "12:00 12:10 12:20 12:30 12:40 12:50 13:00 13:10 13:20 13:30 13:40 13:50 14:00");
                // The hook goes first, as it would set the latency again with the next request.
                // The pause then lets answers that are still under way arrive before the next
                // round.
                logger.onRequest = nullptr;
                logger.latency = 0ms;
                clock.advance(10s);
            }
        }
    }
}

// Answers later than any try listens, and answers that overtake their time-out by turns: each average is booked to the
// request that asked for it, and what a repeated "next" moved the logger on by is asked for by its time.
TEST_F(Retrieval, OnALineOfAnyLatenessHoldsEveryAverageOfThePeriodWithoutAGap) {
    for (const Transport transport : {Transport::Tcp, Transport::Serial}) {
        connectBy(transport);
        installStation();
        for (const SlowLine& line : lateLines(12)) {
            SCOPED_TRACE(testing::Message() << testing::PrintToString(transport) << ", " << line);
            line.slowDown(logger);
            EXPECT_EQ(retrieve(today(12), today(13)).end, DataEnd::Complete);
            EXPECT_EQ(times(), "12:00 12:10 12:20 12:30 12:40 12:50 13:00");
            // There is no pause before this second retrieval, so answers to the first may still
            // arrive during it. Its period lies within the first one, which means that such an
            // answer can carry a time that looks right.
            line.slowDown(logger);
            EXPECT_EQ(retrieve(today(12, 10), today(12, 40)).end, DataEnd::Complete);
            EXPECT_EQ(times(), "12:10 12:20 12:30 12:40");
            logger.behave();
            logger.onRequest = nullptr;
            logger.latency = 0ms;
            clock.advance(60s); // what is still on its way comes, and goes with the next opening check
        }
    }
}

// The simulator program, on the real clock, through a line that delays each reply by 0.8 to 3.3 s: with a time-out of
// 1 s, some replies come after the third try of their request, as 7-s replies do with the usual 3 s.
TEST_F(Retrieval, FromTheSimulatorThroughAJitteringLineHoldsEveryAverageOfTheHour) {
    setProgramClock(nullptr);
    QProcess simulator;
    // Port 0 lets the system pick a free port, so the test has to read from the program's output
    // which one it got.
    simulator.start(QCoreApplication::applicationDirPath() + "/keldra-logger-sim",
                    {"--tcp-port", "0", "--udp-port", "0", "--keep-averages"});
    const QRegularExpression announcement(R"(TCP +127.0.0.1:(\d+))");
    QString output;
    // The announcement may arrive in pieces, so the output is collected until the pattern fits.
    // Ten seconds without new output end the loop, and the assertion below then shows what was
    // read.
    while (!output.contains(announcement) && simulator.waitForReadyRead(10'000))
        output += simulator.readAll();
    ASSERT_TRUE(output.contains(announcement)) << output.toStdString();
    TcpProxy line(announcement.match(output).captured(1).toInt());
    // The remainder is 0 to 2500, which gives 800 to 3300 ms. The fixed seed makes the sequence of
    // delays the same in each run.
    line.delayReplies([random = std::mt19937(1)]() mutable { return Milliseconds(800 + random() % 2501); });

    station = sim::sampleStation(); // as the simulator's logger holds it
    station.TCP_Port = line.port();
    station.Timeout_Index = 0;
    installStation();
    const std::uint32_t interval = layoutOfStoredStation(station).intervalMinutes * 60;
    // Integer division cuts the time down to a full interval, and one more is taken off. With ten
    // minutes, 14:07 becomes 14:00 and then 13:50. The hour before it includes both ends, which
    // makes seven averages.
    const std::uint32_t last = (UT_WIN_TO_UNIX(UT_NOW()) / interval - 1) * interval; // one that the logger holds
    const std::uint32_t first = last - 3600;
    QByteArrayList expected;
    for (std::uint32_t time = first; time <= last; time += interval)
        expected << UT_FORMAT_DATE24(UT_UNIX_TO_WIN(time), "HH:NN").toLatin1();

    EXPECT_EQ(retrieve(UT_UNIX_TO_WIN(first), UT_UNIX_TO_WIN(last)).end, DataEnd::Complete);
    EXPECT_EQ(times(), expected.join(' '));
    simulator.terminate();
    EXPECT_TRUE(simulator.waitForFinished(10'000));
}

TEST_F(Retrieval, AFirstAverageThatCannotBeTheOneAskedForIsNotSaved) {
    // Builds a complete data answer, the record followed by the sum of its bytes as a 32-bit
    // number. As the sum is right, only the time within the record can tell that it is not the
    // average asked for.
    const auto averageAt = [&](double time) {
        const QByteArray record = logger.measurements.averageRecord(UT_WIN_TO_UNIX(time));
        return record + bytesOf(UInt32(sim::byteSum(record))).toByteArray();
    };
    const QByteArray newest = averageAt(today(14));
    const QByteArray earlier = averageAt(today(11));
    const std::tuple<QByteArray, DataEnd, const char*> cases[] = {
        {newest, DataEnd::Complete, "12:00 12:10 12:20"}, // asked once more, the logger gives the one asked for
        {earlier, DataEnd::Complete, "12:00 12:10 12:20"},
    };
    for (const auto& [first, end, expected] : cases) {
        logger.behave();
        logger.misbehave(fault::answerWith(first), onCommand(code::GetAverage).times(1));
        EXPECT_EQ(retrieve(today(12), today(12, 20)).end, end);
        EXPECT_EQ(times(), expected);
    }
    // Without times(1) the wrong average answers each repetition as well. The retrieval must then
    // give up with nothing saved, rather than take 11:00 for 12:00.
    logger.misbehave(fault::answerWith(earlier), onCommand(code::GetAverage));
    const DataResult none = retrieve(today(12), today(12, 20));
    EXPECT_EQ(none.end, DataEnd::NoAnswer);
    EXPECT_EQ(none.count, 0);
}

// After a "next" that skipped some, an average is asked for by its time; one that answers a request before, later than
// the time asked for, is no reason to leave out what lies between.
TEST_F(Retrieval, AnAverageAskedForByItsTimeIsTakenOnlyWhereItIsTheOneAskedFor) {
    const auto averageAt = [&](double time) {
        const QByteArray record = logger.measurements.averageRecord(UT_WIN_TO_UNIX(time));
        return record + bytesOf(UInt32(sim::byteSum(record))).toByteArray();
    };
    // The second "next" should bring 12:20 but brings 13:00, so the retrieval asks for 12:20 by
    // its time. That request, the second of its kind, is answered with one of these times, each
    // later than 12:20. Taking it would lose 12:20 and whatever else lies before it.
    for (const double stale : {today(12, 30), today(12, 50), today(13, 0)}) {
        SCOPED_TRACE(UT_FORMAT_DATE(stale, "HH:NN").toStdString());
        logger.behave();
        logger.misbehave(fault::answerWith(averageAt(today(13))), onCommand(code::GetNextAverage).from(2).times(1));
        logger.misbehave(fault::answerWith(averageAt(stale)), onCommand(code::GetAverage).from(2).times(1));
        EXPECT_EQ(retrieve(today(12), today(13)).end, DataEnd::Complete);
        EXPECT_EQ(times(), "12:00 12:10 12:20 12:30 12:40 12:50 13:00");
    }
}

TEST_F(Retrieval, GoesOnBehindAGapInTheMemory) {
    // From the third "next" on, the logger's memory begins at 13:50, so the answer after 12:20 is
    // 13:50. The averages between are then asked for by their time and refused, which shows that
    // the gap is real and the retrieval may go on behind it.
    atThirdNextAverage([this] {
        logger.recordingSince = UT_WIN_TO_UNIX(today(13, 50));
        logger.misbehave(fault::answerWith(errorAnswer), onCommand(code::GetAverage));
    });
    EXPECT_EQ(retrieve(today(12), today(14)).end, DataEnd::Complete);
    EXPECT_EQ(times(), "12:00 12:10 12:20 13:50 14:00");
}

TEST_F(Retrieval, KeepsWhatArrivedBeforeAFailure) {
    // Four ways to fail once three averages have arrived. The last one changes what the logger
    // stores, so its further records no longer fit the columns of the file that has been begun.
    const std::pair<std::function<void()>, DataEnd> cases[] = {
        {[this] { logger.misbehave(fault::silence()); }, DataEnd::NoAnswer},
        {[this] { logger.misbehave(fault::droppedConnection()); }, DataEnd::NoAnswer},
        {[this] { logger.misbehave(fault::answerWith(errorAnswer)); }, DataEnd::Refused},
        {[this] { logger.changeStation([](sim::StationView& view) { view.storesExtremes = 1; }); },
         DataEnd::LayoutChanged},
    };
    for (const auto& [failure, end] : cases) {
        logger.behave();
        // The older content must be gone afterwards: three averages are worth replacing it, even
        // though the retrieval failed.
        folder.write("CF.CSV", "older");
        atThirdNextAverage(failure);
        EXPECT_EQ(retrieve(today(12), today(14)).end, end);
        EXPECT_EQ(times(), "12:00 12:10 12:20");
    }
}

TEST_F(Retrieval, GivesUpOnALoggerThatFallsSilentAfterTheTriesOfTwoRequests) {
    Milliseconds silentSince{0};
    atThirdNextAverage([&] {
        logger.misbehave(fault::silence());
        silentSince = clock.ticks();
    });
    EXPECT_EQ(retrieve(today(12), today(14)).end, DataEnd::NoAnswer);
    EXPECT_EQ(clock.ticks() - silentSince, 36s) << "the next average and the one at its time, six tries of 3 s each";
}

TEST_F(Retrieval, AFailureBeforeTheFirstAverageLeavesTheOlderFileAndSaysThatNothingWasSaved) {
    const std::tuple<std::function<void()>, DataEnd, const char*> cases[] = {
        {[this] { logger.misbehave(fault::silence(), onCommand(code::GetAverage)); }, DataEnd::NoAnswer, "antwortet"},
        {[this] { logger.misbehave(fault::answerWith(errorAnswer), onCommand(code::GetAverage)); }, DataEnd::Refused,
         "(Code 5)"},
        {[this] { logger.onRequest = [](const sim::Request&) { Abbruch_Flag = true; }; }, DataEnd::Aborted,
         "abgebrochen"},
    };
    for (const auto& [failure, end, reason] : cases) {
        logger.behave();
        logger.onRequest = {};
        folder.write("CF.CSV", "older");
        // Arms the failure only after the opening check has passed, which is why retrieve() is not
        // used here: its callers cannot act between the check and the first request of the
        // retrieval.
        const auto work = [&](KPKommunikationsStruktur& link) {
            failure();
            const DataResult result =
                Do_MittelWert(link, {today(12), today(14)}, path, [](double, const DataResult&) { return true; });
            EXPECT_EQ(result.end, end);
            EXPECT_THAT(resultText(result), AllOf(HasText("nichts gespeichert"), HasText(reason)));
        };
        EXPECT_EQ(Do_Get_Station(nullptr, work), StationCheck::Passed);
        EXPECT_EQ(folder.read("CF.CSV"), "older") << reason;
    }
}

TEST_F(Retrieval, StoresStatusWordsAsOneBlock) {
    logger.measurements.statusWords = {{UT_WIN_TO_UNIX(today(13, 10)), 1}, {UT_WIN_TO_UNIX(today(13, 30)), 64}};
    retrieve(today(13), today(14));
    const auto stored = readStatusFile().value();
    ASSERT_EQ(stored.size(), 2U);
    // Both times are compared in whole seconds, because a time held as a fraction of a day need
    // not come back bit for bit. Only the first word of a retrieval is marked as the start of a
    // block.
    EXPECT_EQ(UT_WIN_TO_UNIX(stored[1].Time), UT_WIN_TO_UNIX(today(13, 30)));
    EXPECT_EQ(stored[1].Status, 64U);
    EXPECT_EQ(stored[1].Station_Number, station.Station_Number);
    EXPECT_TRUE(stored[0].New_Block == 1 && stored[1].New_Block == 0);
}

TEST_F(Retrieval, WindowRetrievesTodayAndReplacesNoFileUnasked) {
    for (const bool english : {false, true}) {
        if (english)
            folder.useEnglish();
        folder.write("CF.CSV", "older");
        inWindow([this](WindowDriver& ui) {
            // The first start must leave the older file as it is, and the second, in the same
            // window, may replace it.
            user.willAnswer(Answer::No);
            ui.click("CMDSTART");
            EXPECT_EQ(folder.read("CF.CSV"), "older");
            user.willAnswer(Answer::Yes);
            ui.click("CMDSTART");
            ui.inspect();
        });
        // One heading and the averages from midnight to 14:00, both included: 14 * 6 + 1 = 85.
        // Midnight is written as 24:00:00 of the day before.
        EXPECT_EQ(lines().size(), 1 + 85);
        EXPECT_THAT(user.takeMessages().last(), HasText("85   (04.03.2024 24:00:00 – 05.03.2024 14:00:00)"));
    }
}

TEST_F(Retrieval, WindowRemembersTheChosenFileIfTheWorkspaceCanHoldIt) {
    inWindow([this](WindowDriver& ui) {
        // Both files are written, but the second name is one that the workspace's text field
        // cannot hold. Read back from the disk, the workspace must still have the first name, not
        // a mangled second one.
        for (const QString name : {"march.csv", "березень.csv"}) {
            user.willChooseFile(folder.path(name));
            ui.click("CMDDATEI");
            ui.click("CMDSTART");
            EXPECT_TRUE(FileExists(folder.path(name)));
        }
    });
    readWorkspace();
    EXPECT_EQ(WorkspaceRecord.Data_File.text(), folder.path("march.csv"));
}

TEST_F(Retrieval, WindowStopsOnRequestAndSaysThatTheFileIsIncomplete) {
    for (const QString button : {"CMDSTOP", "CMDEXIT"}) {
        // Without an existing file the window has no reason to ask about replacing one, so the
        // incomplete result is the only message.
        QFile::remove(path);
        inWindow([&](WindowDriver& ui) {
            atThirdNextAverage([&] {
                EXPECT_FALSE(ui.isEnabled("CBSTATION"));
                // The logger falls silent just before the click, so no further average can arrive
                // while the retrieval is being stopped.
                logger.misbehave(fault::silence());
                ui.click(button);
            });
            ui.click("CMDSTART");
            // CMDEXIT pressed during a retrieval only stops it; the window stays open until
            // inWindow() presses the button once more.
            EXPECT_TRUE(ui.isOpen());
        });
        logger.behave();
        EXPECT_EQ(times(), "24:00 00:10 00:20");
        EXPECT_THAT(user.takeMessages(), ElementsAre(AllOf(HasText("unvollständig"), HasText("abgebrochen"))));
    }
}

TEST_F(Retrieval, WindowShowsTheProgressSomeTenTimesASecondAndStopsAtOnce) {
    logger.misbehave(fault::lateAnswer(10ms)); // 373 averages take some four seconds
    for (const bool stopping : {false, true}) {
        QFile::remove(path);
        std::vector<Milliseconds> changes;
        Milliseconds stoppedAt{0};
        inWindow([&](WindowDriver& ui) {
            // Two days and 14 hours at six averages an hour, with both ends included, make 2 * 144
            // + 84 + 1 = 373.
            ui.find<DatePicker>("DTVON").setValue(today(0) - 2);
            // Looks at the label at each request and notes when its text has changed. The requests
            // come far more often than the label should change, so few changes are missed.
            logger.onRequest = [&, shown = QString()](const sim::Request&) mutable {
                if (ui.text("LBLCOUNT") != shown)
                    changes.push_back(clock.ticks());
                shown = ui.text("LBLCOUNT");
            };
            Timer stop;
            if (stopping) {
                stop.once(2s, [&] {
                    stoppedAt = clock.ticks();
                    ui.click("CMDSTOP");
                });
            }
            const Milliseconds start = clock.ticks();
            ui.click("CMDSTART");
            const Milliseconds spent = clock.ticks() - start;
            // The upper limit allows one change per interval and two more for the beginning and
            // the end. The lower one asks for half that pace, so a label that stands still fails
            // as well.
            EXPECT_LE(std::ssize(changes), spent / ProgressPace::interval + 2);
            EXPECT_GE(std::ssize(changes), spent / ProgressPace::interval / 2);
            // The second word of the label is the count, which must agree with the lines in the
            // file after a stop too.
            EXPECT_EQ(ui.text("LBLCOUNT").section(' ', 1, 1), QString::number(lines().size() - 1));
            EXPECT_TRUE(!stopping || clock.ticks() - stoppedAt < 100ms);
        });
        logger.onRequest = {};
        EXPECT_EQ(lines().size() - 1 < 373, stopping);
        EXPECT_THAT(user.takeMessages(), ElementsAre(HasText(stopping ? "abgebrochen" : "373")));
    }
}

// Runs the fixture's tests once for each time zone, given by its name.
class RetrievalAroundTheWorld : public Retrieval, public testing::WithParamInterface<QByteArray> {};

// The logger stores its averages by the wall clock, and that is the clock of the period the user types.
TEST_P(RetrievalAroundTheWorld, WindowOpensOnTodayAndRetrievesThePeriodTypedOnTheWallClock) {
    const LocalZone zone(GetParam());
    for (const QDateTime& moment : trickyLocalMoments()) {
        SCOPED_TRACE(moment.toString(Qt::ISODate).toStdString());
        clock.setNow(moment);
        QFile::remove(path);
        // Using the day before puts the typed period wholly in the past, whatever the time of the
        // moment is.
        const QDate dayBefore = moment.date().addDays(-1);
        inWindow([&](WindowDriver& ui) {
            EXPECT_EQ(ui.text("DTVON"), moment.toString("dd.MM.yyyy  00:00"));
            EXPECT_EQ(ui.text("DTBIS"), moment.toString("dd.MM.yyyy  HH:mm"));
            for (const auto& [name, time] : {std::pair("DTVON", "2330"), std::pair("DTBIS", "2350")}) {
                // The focus goes elsewhere first, so that the date field gains it anew before the
                // digits are typed. They fill day, month, year, hour and minute in turn, without
                // separators.
                ui.focus("CBSTATION");
                ui.focus(name);
                ui.typeOn(dayBefore.toString("ddMMyyyy") + time);
            }
            ui.click("CMDSTART");
        });
        EXPECT_EQ(times(), "23:30 23:40 23:50");
        EXPECT_TRUE(lines().last().startsWith(dayBefore.toString("dd.MM.yyyy,").toLatin1()));
        user.takeMessages();
    }
}

INSTANTIATE_TEST_SUITE_P(, RetrievalAroundTheWorld, testing::ValuesIn(zonesAroundTheWorld()), zoneName);

TEST_F(Retrieval, WindowReportsWhatKeepsItFromWorking) {
    // The folder stays missing to the end of the script. The later steps each bring just their own
    // message, so the period and the connection are dealt with before the file is.
    WorkspaceRecord.Data_File = folder.path("missing/CF.CSV");
    inWindow([this](WindowDriver& ui) {
        ui.click("CMDSTART");
        EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("kann nicht geschrieben werden")));

        ui.find<DatePicker>("DTVON").setValue(today(15));
        ui.click("CMDSTART");
        EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("endet vor seinem Beginn")));

        ui.find<DatePicker>("DTVON").setValue(today(1));
        logger.stopListening();
        ui.click("CMDSTART");
        EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_Port_Error.text()));
        // A failed connection closes the window, unlike the two errors before it, which the user
        // can correct there.
        EXPECT_FALSE(ui.isOpen());
    });
}

TEST_F(Retrieval, WindowKeepsTheOlderFileOfAFullDiskAndSaysThatNothingWasSaved) {
    folder.write("CF.CSV", "older");
    inWindow([this](WindowDriver& ui) {
        // The user agrees to the replacement, yet the older file must survive, since the new one
        // fails before it is complete.
        user.willAnswer(Answer::Yes);
        const FileSizeLimit onePage(4096); // the whole day takes some 5 KiB
        ui.click("CMDSTART");
    });
    EXPECT_EQ(folder.read("CF.CSV"), "older");
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("ersetzt werden?"),
                                                 AllOf(HasText("nichts gespeichert"), HasText("nicht geschrieben"))));
}

TEST_F(Retrieval, WithoutTheWorkspacesStationTheWindowsWaitForAChoice) {
    Record_Buffer_Station.store(station);
    for (const auto& [name, show] :
         {std::pair("KPMITTELWERT", &KPMITTELWERT_SHOW), std::pair("KPGETLASTMW", &KPGETLASTMW_SHOW)}) {
        // Names a station that does not exist. It is set in each round because the choice made in
        // the first window may have changed it.
        WorkspaceRecord.Current_Station = "Gone";
        windows.whenOpens(name, [this](WindowDriver& ui) {
            ui.click("CMDSTART");
            EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_No_Station_Selected.text()));
            // The start without a station must end before anything is sent to the logger.
            EXPECT_THAT(logger.takeCommands(), IsEmpty());
            ui.choose("CBSTATION", station.Name.text());
            ui.click("CMDSTART");
            EXPECT_THAT(logger.takeCommands(), testing::Contains(code::GetLastAverage));
            user.takeMessages();
            ui.click("CMDEXIT");
        });
        show(nullptr);
    }
}

using LastAverage = DataTest;

TEST_F(LastAverage, ShowsTimeValuesAndStatusOrNothing) {
    // The value of channel 3 is again a marker, here shown as "Open-Ch". The status word has two
    // bits set, so two names are expected in the status text.
    logger.measurements.fixedValues = {{2, 21.5}, {3, 99'999'901}};
    logger.measurements.statusWords = {{UT_WIN_TO_UNIX(today(14)), 0b101}};
    inBothLanguages("KPGETLASTMW", KPGETLASTMW_SHOW, [this](WindowDriver& ui) {
        // The script runs once per language, and the fault planted at its end would otherwise
        // spoil the first retrieval of the second run.
        logger.behave();
        ui.click("CMDSTART");
        ui.inspect();
        const Grid& values = ui.find<Grid>("GRID");
        EXPECT_EQ(ui.text("LBLZEIT"), "05.03.2024 14:00:00");
        EXPECT_EQ(values.text(2, 0) + '|' + values.text(2, 1) + '|' + values.text(2, 2), "S03 Temperature|21.50|°C");
        EXPECT_EQ(values.text(3, 1), "Open-Ch");
        EXPECT_EQ(ui.text("TXTSTATUS"), "POWER_ON     SD_CLEAR");
        EXPECT_THAT(user.takeMessages(), IsEmpty());

        logger.misbehave(fault::corruptData(), onCommand(code::GetLastAverage));
        ui.click("CMDSTART");
        // After a failed retrieval the table must be empty, so that the values of the one before
        // are not taken for new ones.
        EXPECT_EQ(values.rowCount(), 0);
        EXPECT_EQ(user.takeMessages().size(), 1);
        ui.click("CMDEXIT");
    });
}

} // namespace
} // namespace keldra::test

/*
 * Plays timed scripts against the live value window and a simulated logger, over TCP and over a
 * serial line. after() and clickAfter() queue steps, each with a delay counted from the one
 * before, and nothing runs until play(). The window asks the logger once a second, so most scripts
 * begin with a step at 500 ms and go on in whole seconds, which puts their checks between two
 * polls. A change made to the logger in one step is thus visible in the next.
 */
#include "live/live_test.h"

namespace keldra::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class LinkCycle : public LiveTest, public testing::WithParamInterface<Transport> {
protected:
    LinkCycle() {
        connectBy(GetParam());
        // Channels are counted from 0 here, but row(), value() and valueColor() count from 1:
        // channel 2 is shown in row 3.
        logger.measurements.fixedValues = {{0, 4.26}, {1, 270}, {2, 12.345678}, {12, 0.25}};
    }

    // A reference into the logger's own values, so that assigning to it changes what the next poll
    // returns.
    double& temperature() { return logger.measurements.fixedValues[2]; }
};

INSTANTIATE_TEST_SUITE_P(, LinkCycle, overTcpAndSerial(), testing::PrintToStringParamName());

TEST_P(LinkCycle, ShowsNamedAndColouredValuesOnceASecond) {
    clickAfter(0s, "CMDSTANDARD");
    after(500ms, [&] {
        EXPECT_EQ(row(3), "Temperature|12.35|°C");
        EXPECT_EQ(row(13), "Rain|0.25|mm");
        EXPECT_EQ(row(6), "||");
        EXPECT_EQ(cell("SENSOR", 2).backgroundColor(), paleYellow);
        EXPECT_EQ(valueColor(3), green);
        EXPECT_EQ(time(), "05.03.2024    14.07.09");
        EXPECT_EQ(activityColor(), green);
        // A value in the status range, shown as a word in place of the number.
        temperature() = 99'999'901;
    });
    after(1s, [&] {
        EXPECT_EQ(value(3), "Open-Ch");
        EXPECT_EQ(valueColor(3), darkRed);
        EXPECT_EQ(cell("WERT", 2).textColor(), (Rgb{255, 255, 0}));
        EXPECT_EQ(time(), "05.03.2024    14.07.10");
        EXPECT_EQ(activityColor(), darkGreen);
        temperature() = -3;
    });
    after(1s, [&] {
        EXPECT_EQ(value(3), "-3.00");
        EXPECT_EQ(valueColor(3), green);
    });
    play();
    // The critical error and the status are asked for once at the start; the three polls after
    // that fall within 2.5 seconds.
    EXPECT_THAT(logger.takeCommands(), ElementsAre(code::GetCriticalError, code::GetStatus, code::GetLiveValues,
                                                   code::GetLiveValues, code::GetLiveValues));
}

TEST_P(LinkCycle, OnlyThePageInFrontIsPolled) {
    clickAfter(0s, "CMDSTANDARD");
    after(500ms, [&] {
        ui->selectTab("TAB", 1);
        // The value changes while its page is hidden. Row 3 must go on showing 12.35 until the
        // page is in front again and has been polled.
        temperature() = 0;
        // Empties the record of commands, so that the next step sees those of the wind page alone.
        logger.takeCommands();
    });
    after(1s, [&] {
        EXPECT_THAT(logger.takeCommands(), ElementsAre(code::GetWind));
        EXPECT_EQ(windCell("SENSOR", 0).text(), "Wind direction");
        EXPECT_EQ(windCell("WERTAVR2", 0).text(), "270");
        EXPECT_EQ(windCell("SENSOR", 1).text(), "Wind speed");
        // Wind speed comes from channel 0, where 4.26 is rounded to one decimal.
        EXPECT_EQ(windCell("WERTMAX10", 1).text(), "4.3");
        EXPECT_EQ(windCell("WERTMAX10", 1).backgroundColor(), green);
        EXPECT_EQ(windCell("WERTAVR2", 2).text(), "");
        EXPECT_EQ(time(), "05.03.2024    14.07.10");
        EXPECT_EQ(value(3), "12.35");
        ui->selectTab("TAB", 0);
    });
    after(1s, [&] { EXPECT_EQ(value(3), "0.00"); });
    play();
}

TEST_P(LinkCycle, RawValuesHaveFourDecimalsNoUnitAndBlinkOnlyForAnAnswer) {
    clickAfter(0s, "CMDSTANDARD");
    after(500ms, [&] { EXPECT_EQ(row(3), "Temperature|12.35|°C"); });
    clickAfter(0s, "CMDRAW");
    // Declared outside the steps because one stores it and a later one compares it, both during
    // play().
    std::optional<Rgb> activity;
    after(1s, [&] {
        EXPECT_EQ(row(3), "Temperature|12.3457|");
        EXPECT_EQ(cell("EINHEIT", 2).backgroundColor(), paleYellow);
        EXPECT_THAT(logger.takeCommands(), Contains(code::GetRawValues));
        logger.misbehave(fault::silence());
        activity = activityColor();
    });
    // The colour changes with each answer, so it has to stay as it was after a poll that got none.
    after(1s, [&] { EXPECT_EQ(activityColor(), activity); });
    play();
}

TEST_P(LinkCycle, GoesOnWhenTheClockIsSetBack) {
    clickAfter(0s, "CMDSTANDARD");
    after(500ms, [&] {
        // Polling that waited for the old time to come round again would pause for an hour.
        clock.setNow(clock.now().addSecs(-3600));
        logger.takeCommands();
    });
    after(3s, [&] { EXPECT_THAT(logger.takeCommands(), Contains(code::GetLiveValues).Times(4)); });
    play();
}

TEST_P(LinkCycle, AFailedPollChangesNothingAndTheNextOneIsShown) {
    clickAfter(0s, "CMDSTANDARD");
    int turn = 0;
    QString timeBefore;
    // The first answer after a silence may be the late one of the first try that went unanswered, so the answers of
    // the tries in between are waited for once, for as long as that one took and a second, before the next poll.
    for (const sim::Fault& failure : {fault::silence(), fault::garbage(3000), fault::corruptFrame(),
                                      fault::truncatedFrame(), fault::wrongSender()}) {
        // The logger gets a new number in each round, and the long delay lets the link recover
        // from the fault before.
        after(20s, [&] { temperature() = ++turn; });
        // The fault is captured by copy, because the list it comes from no longer exists when
        // play() runs the step.
        after(1500ms, [&, failure] {
            logger.misbehave(failure);
            // Must not appear: the check below expects the number of the round, which was shown
            // before the fault began.
            temperature() = 99;
            timeBefore = time();
        });
        after(10s, [&] {
            EXPECT_EQ(value(3), QString("%1.00").arg(turn));
            EXPECT_EQ(time(), timeBefore);
            logger.behave();
        });
    }
    play();
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

TEST_P(LinkCycle, WindDataThatCameLateAreNotTakenForChannelValues) {
    // Sends the wind answer twice, the second time 300 ms later, when the window may already be
    // waiting for something else.
    const auto alsoAnswersARepeat = [](const sim::Frame& answer) {
        sim::Transmission twice = fault::lateAnswer(0ms).distort(answer);
        twice.pieces.push_back({300ms, twice.pieces.back().bytes});
        return twice;
    };
    logger.misbehave({alsoAnswersARepeat}, onCommand(code::GetWind));
    // Holds back the real answer, which gives a stray wind answer the chance to arrive first.
    logger.misbehave(fault::lateAnswer(100ms), onCommand(code::GetLiveValues));
    after(0s, [&] { ui->selectTab("TAB", 1); });
    clickAfter(0s, "CMDSTANDARD");
    after(700ms, [&] { ui->selectTab("TAB", 0); });
    after(700ms, [&] {
        EXPECT_EQ(value(3), "12.35");
        EXPECT_EQ(time(), "05.03.2024    14.07.10");
    });
    play();
}

TEST_P(LinkCycle, ADroppedConnectionLeavesTheLastValuesAndAWindowThatCloses) {
    // The first poll succeeds and fills the window; from the second on the connection is dropped.
    logger.misbehave(fault::droppedConnection(), onCommand(code::GetLiveValues).from(2));
    clickAfter(0s, "CMDSTANDARD");
    after(5s, [&] {
        EXPECT_EQ(value(3), "12.35");
        EXPECT_EQ(time(), "05.03.2024    14.07.09");
        ui->click("CMDEXIT");
    });
    // The window has to close promptly although the logger no longer answers.
    after(210ms, [&] { EXPECT_FALSE(ui->isOpen()); });
    play();
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

TEST_P(LinkCycle, AShortAnswerEmptiesTheCellsThatItLacks) {
    clickAfter(0s, "CMDSTANDARD");
    // The cut answer still contains channel 1 but not channel 2. Name and unit do not come from
    // the answer, so they stay while value and colour are cleared.
    after(500ms, [&] { logger.misbehave(fault::shortAnswer(20)); });
    after(1s, [&] {
        EXPECT_EQ(value(2), "270");
        EXPECT_EQ(row(3), "Temperature||°C");
        EXPECT_EQ(valueColor(3), std::nullopt);
        ui->selectTab("TAB", 1);
    });
    after(1s, [&] {
        EXPECT_EQ(windCell("WERTAVR2", 0).text(), "270");
        EXPECT_EQ(windCell("WERTMIN2", 0).text(), "");
        EXPECT_EQ(windCell("WERTAVR2", 1).text(), "");
        // The cells left empty have to fill again with the next complete answer.
        logger.behave();
    });
    after(1s, [&] { EXPECT_EQ(windCell("WERTAVR2", 1).text(), "4.3"); });
    play();
}

TEST_P(LinkCycle, OutlivesAnswersOfAnySizeAndContent) {
    std::mt19937 random(7);
    clickAfter(0s, "CMDSTANDARD");
    after(500ms, [] {});
    for (int poll = 0; poll < 40; ++poll) {
        // poll is captured by value, since the loop is over when the steps run. The answers grow
        // from 1 to 976 bytes and alternate between the two pages.
        after(1s, [&, poll] {
            ui->selectTab("TAB", poll % 2);
            logger.misbehave(fault::answerWith(randomBytes(random, 1 + poll * 25)));
        });
    }
    after(1s, [&] {
        ui->selectTab("TAB", 0);
        logger.behave();
    });
    // One proper answer is enough to show the right value again after forty random ones.
    after(1s, [&] { EXPECT_EQ(value(3), "12.35"); });
    play();
}

} // namespace
} // namespace keldra::test

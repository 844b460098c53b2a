/*
 * Operates the utility window and its SDI dialogue against a simulated logger, and compares what
 * the user is told with what the logger received. A script is registered for a window before the
 * call or click that opens it, and runs while the window is open. A click that starts an operation
 * returns only when the operation has ended, so stops and other clicks meant to fall into it are
 * put on the test clock or a timer beforehand. The later tests repeat the operations on slow and
 * jittering lines, where an answer may arrive after its request was given up, and check that it is
 * not taken for the answer to something else.
 */
#include "utilities/utility_window.h"

#include "link/logger_operation.h"
#include "link/security_parameter.h"
#include "model/keepers.h"
#include "shell/program.h"
#include "shell/workspace.h"
#include "support/logger_test.h"
#include "support/window_driver.h"

#include <QScopedValueRollback>

namespace keldra::test {
namespace {

using namespace sim::code;
using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

// One button with the command it sends and a part of the texts that go with it. The question is
// null where the command is sent without asking.
struct CommandCase {
    const char* button;
    int code;
    const char* question;
    const char* done;
    const char* failed;
};

// The order matters: the test of stops with an answer owed takes the entry at index 2 as the
// clear.
const CommandCase commandCases[] = {
    {"cmdRestart", Restart, nullptr, "Warmstart", "nicht neu gestartet"},
    {"cmdARP", Arp, nullptr, "ARP wurde gesendet", "ARP wurde nicht gesendet"},
    {"cmdClearMemory", ClearMemory, "wirklich löschen?", "wurde gelöscht", "konnte nicht gelöscht"},
    {"cmdFactoryReset", Reset, "zurücksetzen?", "wurde auf seine Werks", "konnte nicht auf seine Werks"},
    {"cmdTerminate", Terminate, "wirklich abbrechen?", "wurde beendet", "konnte nicht beendet"},
};

class UtilityWindow : public LoggerTest {
protected:
    UtilityWindow() {
        // Without retries each request is sent once, which keeps the expected command lists short.
        // The value is set before installStation, so that the installed station has it.
        station.Retries = 0;
        installStation();
        WorkspaceRecord.Current_Station = station.Name.text();
    }

    // The script must leave the window open, because the exit button is clicked after it.
    void inWindow(const ModalWindows::Script& script) {
        windows.whenOpens("KPUTILITY", [&](WindowDriver& ui) {
            script(ui);
            ui.click("CMDEXIT");
        });
        KPUTILITY_SHOW(nullptr);
    }

    /// Answers Yes to the command's question and gives the messages that follow it.
    QStringList confirm(WindowDriver& ui, const CommandCase& command) {
        // The answer is queued before the click, since the question comes up while the click is
        // being handled.
        if (command.question)
            user.willAnswer(Answer::Yes);
        ui.click(command.button);
        // The question itself is the first message and is dropped; without one the list is kept
        // from index 0.
        return user.takeMessages().mid(command.question ? 1 : 0);
    }

    // Prepares all that an upload button will ask for, the file and the confirmation, so it has to
    // be called before the click.
    void willUpload(const QByteArray& content, Answer answer = Answer::Yes) {
        folder.write("new.bin", content);
        user.willChooseFile(folder.path("new.bin"));
        user.willAnswer(answer);
    }
};

TEST_F(UtilityWindow, EachCommandIsSentAfterTheOpeningCheckAndReportsItsResult) {
    inWindow([&](WindowDriver& ui) {
        for (const CommandCase& command : commandCases) {
            SCOPED_TRACE(command.button);
            // Only the first sending is refused. The loop below therefore sees the failure text
            // first and the success text on the second click.
            logger.misbehave(fault::refusal(), onCommand(command.code).times(1));
            for (const char* result : {command.failed, command.done}) {
                EXPECT_THAT(confirm(ui, command), ElementsAre(HasText(result)));
                EXPECT_THAT(logger.takeCommands(), ElementsAre(GetCriticalError, command.code));
                // Taking the banners out empties the list, so each click has to account for
                // exactly one of its own.
                EXPECT_THAT(std::exchange(user.banners, {}), ElementsAre(BannerKind::MELDUNG));
            }
        }
    });
}

TEST_F(UtilityWindow, NoCommandIsSentAfterNoOrAFailedOpeningCheck) {
    // With this value the opening check itself fails, and the command behind it must stay unsent.
    logger.criticalError = 253;
    inWindow([&](WindowDriver& ui) {
        for (const CommandCase& command : commandCases) {
            SCOPED_TRACE(command.button);
            if (command.question) {
                user.willAnswer(Answer::No);
                ui.click(command.button);
                EXPECT_THAT(user.takeMessages(), ElementsAre(HasText(command.question)));
            }
            EXPECT_THAT(confirm(ui, command), ElementsAre(HasText("entsperren")));
            // The list also covers the click answered with No: a single check in it means that No
            // sent nothing, not even that check.
            EXPECT_THAT(logger.takeCommands(), ElementsAre(GetCriticalError));
        }
    });
}

TEST_F(UtilityWindow, OnlyAHealthyLoggerIsReportedFreeOfCriticalErrors) {
    inWindow([&](WindowDriver& ui) {
        // Joining all messages into one string lets the exact comparisons below also prove that
        // there was just one message.
        const auto verdict = [&] {
            ui.click("cmdCriticalError");
            return user.takeMessages().join('|');
        };
        EXPECT_THAT(verdict(), HasText("kein kritischer Fehler"));
        logger.criticalError = 1;
        EXPECT_THAT(verdict(), AllOf(HasText("folgende kritische Fehler"), HasText("SD-Card")));

        logger.criticalError = 0;
        // The logger now asks for a code that the program does not have, so the login fails
        // although no critical error is set.
        logger.protection.codes = {.fusionCode = 4711};
        EXPECT_THAT(verdict(), HasText("Login am Logger schlug fehl"));
        // Security_Parameter is shared by the whole program. The rollback puts the old value back
        // at the end of the script, so that later tests do not inherit the code.
        const QScopedValueRollback paired(Security_Parameter, Security_Parameter_Record{.Fusion_Code_Hash = 4711});
        EXPECT_THAT(verdict(), HasText("kein kritischer Fehler"));

        logger.misbehave(fault::answerWith("abc"));
        EXPECT_EQ(verdict(), "Die Antwort des Loggers ist ungültig.");
        logger.misbehave(fault::silence());
        EXPECT_EQ(verdict(), "Der Logger antwortet nicht!");
        // A logger that cannot be reached gets another message than one that is reached and stays
        // silent.
        logger.stopListening();
        EXPECT_THAT(verdict(), HasText("Schnittstelle kann nicht geöffnet"));
    });
}

TEST_F(UtilityWindow, ACommandGoesToTheChosenStation) {
    Station_Record other = station;
    other.Name = "Other";
    other.Station_Number = 77;
    store(other);
    inWindow([&](WindowDriver& ui) {
        ui.choose("CBSTATION", "Other");
        ui.click("cmdRestart");
    });
    // A wrong size ends the test here, before the first element of a possibly empty list is read.
    ASSERT_EQ(logger.requests.size(), 1U);
    EXPECT_EQ(logger.requests[0].destination, 77);
}

TEST_F(UtilityWindow, NothingIsSentToTheStationUsedLastWhileNoneIsChosen) {
    // The buffer still holds a usable station while the workspace names one that is not stored. A
    // button that fell back on the buffer would reach the logger, and the count of connections
    // would show it.
    Record_Buffer_Station.store(station);
    WorkspaceRecord.Current_Station = "Gone";
    inWindow([&](WindowDriver& ui) {
        for (const char* button : {"cmdRestart", "cmdClearMemory", "cmdFirmware", "cmdSDI"}) {
            ui.click(button);
            EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("keine Station")));
        }
        EXPECT_EQ(logger.acceptedConnections, 0);
        ui.choose("CBSTATION", station.Name.text());
        ui.click("cmdRestart");
    });
    EXPECT_THAT(logger.takeCommands(), ElementsAre(GetCriticalError, Restart));
}

using UtilitiesWithoutStations = DatabaseTest;

// No script is registered here: the call has to return with the message alone.
TEST_F(UtilitiesWithoutStations, DoNotOpen) {
    KPUTILITY_SHOW(nullptr);
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("keine Station")));
}

TEST_F(UtilityWindow, UploadsOnlyAUsableFileThatTheUserConfirmed) {
    folder.useEnglish();
    inWindow([&](WindowDriver& ui) {
        user.willChooseFile(std::nullopt);
        ui.click("cmdFirmware");
        folder.write("empty.bin", "");
        user.willChooseFile(folder.path("empty.bin"));
        ui.click("cmdFirmware");
        willUpload("declined", Answer::No);
        ui.click("cmdFirmware");
        // Three clicks leave two messages: the cancelled choice says nothing, the empty file is
        // reported, and the last is the question that was answered with No. The text "declined"
        // gives the 8 bytes.
        EXPECT_THAT(user.takeMessages(),
                    ElementsAre(HasText("is empty"),
                                AllOf(HasText("Demo Station"), HasText("new.bin (8 bytes)"), HasText("firmware"))));
        EXPECT_EQ(logger.acceptedConnections, 0);

        willUpload("client");
        ui.click("cmdFTPClient");
        EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("FTP client")));
        willUpload("firmware");
        ui.click("cmdFirmware");
        EXPECT_EQ(ui.text("txtVersion"), "KELDRA V2.300");
        EXPECT_EQ(ui.text("txtResult"), "The logger has accepted the file.");
        ui.inspect();
    });
    EXPECT_EQ(logger.installedFtpClient, "client");
    EXPECT_EQ(logger.installedFirmware, "firmware");
}

TEST_F(UtilityWindow, EachUploadOffersTheFilesItTakesAndAllFiles) {
    inWindow([&](WindowDriver& ui) {
        for (const char* button : {"cmdFirmware", "cmdFTPClient"}) {
            // Leaving the dialogue without a choice ends the click there, after the filter has
            // been recorded.
            user.willChooseFile(std::nullopt);
            ui.click(button);
        }
    });
    ASSERT_EQ(user.fileRequests.size(), 2U);
    EXPECT_EQ(user.fileRequests[0].filter, "Firmware-Dateien (*.bin)|*.bin|Alle Dateien (*.*)|*.*");
    EXPECT_EQ(user.fileRequests[1].filter, "FTP-Client-Dateien (*.bin)|*.bin|Alle Dateien (*.*)|*.*");
}

TEST_F(UtilityWindow, DuringAnUploadStopAndExitAbortAndNothingElseCanBeUsed) {
    inWindow([&](WindowDriver& ui) {
        for (const char* button : {"CMDSTOP", "CMDEXIT"}) {
            logger.behave();
            // The second block is left unanswered, which holds the upload in place until the
            // button is clicked.
            logger.misbehave(fault::silence(), onCommand(LoadData).from(2));
            clock.schedule(2 * ProgressPace::interval, [&] {
                // One of four blocks has been answered, 1024 of 4096 bytes, hence 25.
                EXPECT_EQ(ui.find<ProgressBar>("barUpload").position(), 25);
                EXPECT_FALSE(ui.isEnabled("CBSTATION") || ui.isEnabled("cmdRestart") || ui.isEnabled("cmdSDI"));
                ui.click(button);
            });
            willUpload(QByteArray(4096, 'f'));
            ui.click("cmdFirmware");
            EXPECT_THAT(logger.takeCommands(), ElementsAre(GetCriticalError, GetStatus, LoadStart, LoadData, LoadData));
            // Also after CMDEXIT the window is still there to be read: during an upload the button
            // only aborts.
            EXPECT_THAT(ui.text("txtResult"), HasText("abgebrochen"));
            EXPECT_FALSE(ui.isEnabled("CMDSTOP"));
        }
        ui.inspect("-aborted");
    });
}

TEST_F(UtilityWindow, AnUploadOfManyBlocksShowsItsProgressSomeTenTimesASecondAndStopsAtOnce) {
    logger.misbehave(fault::lateAnswer(10ms), onCommand(LoadData)); // 300 blocks take three seconds
    inWindow([&](WindowDriver& ui) {
        for (const bool stopping : {false, true}) {
            std::vector<Milliseconds> changes;
            // The position last seen is kept inside the handler from request to request. It starts
            // at -1, so the first request counts as a change. The bar is looked at only when a
            // request arrives, hence the many small blocks.
            logger.onRequest = [&, shown = -1](const sim::Request&) mutable {
                if (ui.find<ProgressBar>("barUpload").position() != shown)
                    changes.push_back(clock.ticks());
                shown = ui.find<ProgressBar>("barUpload").position();
            };
            Milliseconds stoppedAt{0};
            Timer stop;
            if (stopping) {
                stop.once(2s, [&] {
                    stoppedAt = clock.ticks();
                    ui.click("CMDSTOP");
                });
            }
            willUpload(QByteArray(300 * 1024, 'f'));
            const Milliseconds start = clock.ticks();
            ui.click("cmdFirmware");
            const Milliseconds spent = clock.ticks() - start;
            // Both bounds follow from the time that the upload took: at most one change for each
            // interval and two more, and at least one for every two intervals.
            EXPECT_LE(std::ssize(changes), spent / ProgressPace::interval + 2);
            EXPECT_GE(std::ssize(changes), spent / ProgressPace::interval / 2);
            const int position = ui.find<ProgressBar>("barUpload").position();
            // A stopped upload must have got somewhere without being complete; an undisturbed one
            // ends at 100.
            EXPECT_TRUE(stopping ? position > 0 && position < 100 : position == 100) << position;
            EXPECT_THAT(ui.text("txtResult"), HasText(stopping ? "abgebrochen" : "übernommen"));
            EXPECT_TRUE(!stopping || clock.ticks() - stoppedAt < 100ms);
        }
    });
    // This is the file of the first round, which was not stopped. The second round ended before
    // its install command and left it in place.
    EXPECT_EQ(logger.installedFirmware.size(), 300 * 1024);
}

TEST_F(UtilityWindow, TheSdiDialogueShowsEachAnswerBetweenInitAndExit) {
    // The length is given because the text contains a zero byte, at which a plain string would
    // end. Of the 9 bytes only the 5 before the line end are shown.
    logger.sdiAnswers["0M!"] = QByteArray("00012\r\n\0x", 9);
    windows.whenOpens("KPUTILITY", [](WindowDriver& ui) {
        ui.click("cmdSDI");
        ui.click("CMDEXIT");
    });
    windows.whenOpens("KPSDI", [&](WindowDriver& ui) {
        // Five entries lead to three SdiDialog commands: the empty one sends nothing, and the one
        // with a character outside ASCII is refused before it is sent. "7!" is sent but brings no
        // valid answer.
        for (const char* command : {"", "0I!", "7!", "0X€!", "0M!"}) {
            ui.type("txtCommand", command); // a refused text stays there to be mended
            ui.press(Qt::Key_Return);
        }
        EXPECT_EQ(ui.text("txtDialogue"),
                  "> 0I!\n< 013SIMULATETHERMO100\n> 7!\nKeine gültige Antwort.\n> 0M!\n< 00012");
        EXPECT_THAT(user.takeMessages(), ElementsAre(AllOf(HasText("nur die Zeichen des ASCII"), HasText("0X€!"))));
        ui.inspect();
        ui.click("CMDEXIT");
    });
    KPUTILITY_SHOW(nullptr);
    EXPECT_THAT(logger.takeCommands(),
                ElementsAre(GetCriticalError, SdiInit, SdiDialog, SdiDialog, SdiDialog, SdiExit));
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

TEST_F(UtilityWindow, ClosingTheSdiDialogueDuringACommandStillEndsTheMode) {
    folder.useEnglish();
    logger.misbehave(fault::silence(), onCommand(SdiDialog));
    inWindow([&](WindowDriver& utilities) {
        windows.whenOpens("KPSDI", [&](WindowDriver& ui) {
            ui.inspect();
            ui.type("txtCommand", "0M!");
            // Scheduled before cmdSend is clicked, so that the exit falls into the wait for an
            // answer that does not come.
            clock.schedule(100ms, [&] { ui.click("CMDEXIT"); });
            ui.click("cmdSend");
        });
        utilities.click("cmdSDI");
    });
    // The exit waits for the answer that the stopped text still owes, no longer than a try of it listens at most (two
    // time-outs of 3 s) and a second.
    EXPECT_LT(clock.ticks(), 100ms + 7s + 100ms);
    EXPECT_THAT(logger.takeCommands(), ElementsAre(GetCriticalError, SdiInit, SdiDialog, SdiExit));
    EXPECT_FALSE(logger.sdiPassThrough);
}

TEST_F(UtilityWindow, AnSdiModeThatDoesNotStartOrEndIsReported) {
    inWindow([&](WindowDriver& ui) {
        // The first click fails at SdiInit and opens no dialogue, so the script for KPSDI is
        // registered only before the second click. There the start succeeds and every SdiExit is
        // refused.
        logger.misbehave(fault::refusal(), onCommand(SdiInit).times(1));
        ui.click("cmdSDI");
        logger.misbehave(fault::refusal(), onCommand(SdiExit));
        windows.whenOpens("KPSDI", [](WindowDriver& dialogue) { dialogue.closeFrame(); });
        ui.click("cmdSDI");
    });
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("nicht gestartet"), HasText("nicht beendet")));
}

/// A slow mobile link: every answer comes just after the time-out of 3 seconds, with the station's 5 retries.
class UtilitiesOnASlowLink : public UtilityWindow, public testing::WithParamInterface<Transport> {
protected:
    // The base class has already installed the station without retries, so it is installed again
    // once the retries and the connection are set.
    UtilitiesOnASlowLink() {
        station.Retries = 5;
        connectBy(GetParam());
        installStation();
        logger.latency = justLate;
    }

    static constexpr Milliseconds justLate = 3100ms;
};
INSTANTIATE_TEST_SUITE_P(, UtilitiesOnASlowLink, overTcpAndSerial(), testing::PrintToStringParamName());

TEST_P(UtilitiesOnASlowLink, EachCommandReachesTheLoggerOnceAndIsReportedDone) {
    inWindow([&](WindowDriver& ui) {
        for (const CommandCase& command : commandCases) {
            SCOPED_TRACE(command.button);
            const Milliseconds start = clock.ticks();
            EXPECT_THAT(confirm(ui, command), ElementsAre(HasText(command.done)));
            // The state is asked for again at once, and the first answer counts for the second request. The answer to
            // the second is awaited before the command goes out.
            EXPECT_THAT(logger.takeCommands(), ElementsAre(GetCriticalError, GetCriticalError, command.code));
            // The check goes out at 0 s and again at the time-out of 3 s. The answer to the second
            // comes at 6.1 s, the command follows at once, and its answer arrives at 9.2 s, which
            // is 3 s and twice 3.1 s. The command is not repeated at its own time-out.
            EXPECT_EQ(clock.ticks() - start, 3s + 2 * justLate);
        }
    });
    EXPECT_EQ(logger.memoryClears, 2) << "one by the clear, one by the factory reset";
}

TEST_P(UtilitiesOnASlowLink, AClearOrAResetGoesOutAtMostTwiceAndIsReportedDone) {
    inWindow([&](WindowDriver& ui) {
        for (const SlowLine& line : slowLines()) {
            line.slowDown(logger);
            for (const CommandCase& command : commandCases) {
                // Restart, ARP and Terminate are left out because the count of memory clears, on
                // which this test rests, says nothing about them.
                if (command.code != ClearMemory && command.code != Reset)
                    continue;
                SCOPED_TRACE(testing::Message() << command.button << ", " << line);
                const int clearsBefore = logger.memoryClears;
                EXPECT_THAT(confirm(ui, command), ElementsAre(HasText(command.done)));
                const auto sent = std::ranges::count(logger.takeCommands(), command.code);
                EXPECT_LE(sent, 2);
                // Each sending clears the memory once, so this ties the commands recorded to what
                // the logger really did: one clear for one sending, two for two.
                EXPECT_EQ(logger.memoryClears - clearsBefore, sent);
                // Lets answers still under way run out before the next command, which would
                // otherwise meet them.
                clock.advance(10s);
            }
        }
    });
}

TEST_P(UtilitiesOnASlowLink, AnAbortAfterACommandWentOutSaysThatTheLoggerMayHaveCarriedItOut) {
    // The opening check is answered at once, so that the only wait in which the stop can fall is
    // the one for the command.
    logger.latency = 0ms;
    inWindow([&](WindowDriver& ui) {
        for (const CommandCase& command : commandCases) {
            SCOPED_TRACE(command.button);
            logger.behave();
            logger.misbehave(fault::lateAnswer(10s), onCommand(command.code));
            // Within this loop the name hides the fixture's user; confirm still works with the
            // fixture's.
            Timer user;
            logger.onRequest = [&](const sim::Request& request) {
                // The timer starts when the command itself arrives. The click comes 1 s later,
                // well before the answer due after 10 s.
                if (request.command == command.code)
                    user.once(1s, [&] { ui.click("CMDSTOP"); });
            };
            const int clearsBefore = logger.memoryClears;
            EXPECT_THAT(confirm(ui, command), ElementsAre(Msg_Aborted_After_Command.text()));
            EXPECT_THAT(logger.takeCommands(), ElementsAre(GetCriticalError, command.code));
            // The comparison on the right counts as 1 for the clear and the reset and as 0 for the
            // others: the logger did carry the command out although the user stopped.
            EXPECT_EQ(logger.memoryClears - clearsBefore, command.code == ClearMemory || command.code == Reset);
            // The handler refers to the timer of this round and must be gone before the timer is.
            logger.onRequest = nullptr;
            clock.advance(10s);
        }
    });
}

// The user stops 1.5 s after a request went out, during the opening check or after the clear: the try stays owed, also
// where no answer had come late before, so the close of a serial line waits for its answer, and the next operation
// takes only answers of its own.
TEST_P(UtilitiesOnASlowLink, AStopWhileAnAnswerIsOwedIsSaidAsAStopAndReachesNoOtherOperation) {
    const CommandCase& clear = commandCases[2];
    const auto stopAndGoOn = [&](WindowDriver& ui, int stopAt, const QString& said) {
        SCOPED_TRACE(testing::Message() << "stopped at " << stopAt);
        Timer stopper;
        // The handler that slowDown may have set is kept as jitter and called first; replacing it
        // outright would make the line regular again. Where there was none, the copy is empty and
        // is skipped.
        logger.onRequest = [&, jitter = logger.onRequest, stopped = false](const sim::Request& request) mutable {
            if (jitter)
                jitter(request);
            // Only the first request with this command starts the timer, so a repeat does not push
            // the stop back.
            if (request.command == stopAt && !std::exchange(stopped, true))
                stopper.once(1500ms, [&] { ui.click("CMDSTOP"); });
        };
        const int clearsBefore = logger.memoryClears;
        EXPECT_THAT(confirm(ui, clear), ElementsAre(said));
        const auto cleared = std::ranges::count(logger.takeCommands(), ClearMemory);
        // Holds for both stopping points: the logger has cleared as often as the command was sent,
        // which may be not at all.
        EXPECT_EQ(logger.memoryClears - clearsBefore, cleared);

        // Started at once, while the answer to the stopped request may still be on its way. Had
        // that answer been taken, the verdict would not be the plain message expected here.
        ui.click("cmdCriticalError");
        EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_No_Critical_Error.text()));
        // How often the check is repeated depends on the line, so only the kind of command is
        // fixed.
        EXPECT_THAT(logger.takeCommands(), Each(GetCriticalError));
        logger.onRequest = nullptr;
        logger.latency = 0ms;
        clock.advance(60s);
    };
    inWindow([&](WindowDriver& ui) {
        for (const SlowLine& line : lateLines(4)) {
            SCOPED_TRACE(testing::Message() << line);
            for (const auto& [stopAt, said] : {std::pair{GetCriticalError, Msg_Aborted.text()},
                                               std::pair{ClearMemory, Msg_Aborted_After_Command.text()}}) {
                line.slowDown(logger);
                stopAndGoOn(ui, stopAt, said);
            }
        }
        // The last case starts from a line without any delay, so nothing has shown the program
        // beforehand that answers may come late.
        logger.behave();
        logger.latency = 0ms;
        logger.misbehave(fault::lateAnswer(4s), onCommand(ClearMemory)); // the opening check is answered in time
        stopAndGoOn(ui, ClearMemory, Msg_Aborted_After_Command.text());
    });
}

TEST_P(UtilitiesOnASlowLink, TheSdiDialogueShowsEachAnswerBesideItsCommand) {
    logger.sdiAnswers["0M!"] = "00012";
    windows.whenOpens("KPUTILITY", [](WindowDriver& ui) {
        ui.click("cmdSDI");
        ui.click("CMDEXIT");
    });
    windows.whenOpens("KPSDI", [&](WindowDriver& ui) {
        // The unanswered "7!" stands between two texts with answers: an answer shifted by one
        // place would appear beside it or beside the last "0D0!".
        for (const char* command : {"0I!", "0D0!", "0M!", "7!", "0D0!"}) {
            ui.typeOn(command); // as soon as the answer before is shown
            ui.press(Qt::Key_Return);
        }
        EXPECT_EQ(ui.text("txtDialogue"), "> 0I!\n< 013SIMULATETHERMO100\n> 0D0!\n< 0+12.4+71.0\n> 0M!\n< 00012\n"
                                          "> 7!\nKeine gültige Antwort.\n> 0D0!\n< 0+12.4+71.0");
        ui.click("CMDEXIT");
    });
    KPUTILITY_SHOW(nullptr);
    // The opening check's late answer showed how slow the link is, and from then on every command waits that long:
    // each text goes to the bus once.
    const std::vector<int> sent = logger.takeCommands();
    EXPECT_EQ(std::ranges::count(sent, SdiDialog), 5);
    // Counted from the end, because the number of opening checks is left open: the start, five
    // texts and the exit make seven.
    EXPECT_THAT(std::vector(sent.end() - 7, sent.end()),
                ElementsAre(SdiInit, SdiDialog, SdiDialog, SdiDialog, SdiDialog, SdiDialog, SdiExit));
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

// However late or jittering the answers, each is shown beside its own command; a sensor that does not reply leaves its
// command unanswered, and nothing of it reaches the next.
TEST_P(UtilitiesOnASlowLink, OnALineOfAnyLatenessTheSdiDialogueShowsEachAnswerBesideItsCommand) {
    const std::vector<QByteArray> commands{"0I!", "0M!", "0D0!", "?!", "0X!"};
    for (const SlowLine& line : lateLines(8)) {
        SCOPED_TRACE(testing::Message() << line);
        line.slowDown(logger);
        windows.whenOpens("KPUTILITY", [](WindowDriver& ui) {
            ui.click("cmdSDI");
            ui.click("CMDEXIT");
        });
        windows.whenOpens("KPSDI", [&](WindowDriver& ui) {
            QString expected;
            for (const QByteArray& command : commands) {
                ui.typeOn(command);
                ui.press(Qt::Key_Return);
                // The expected answer is looked up in the simulated sensor's own table; a command
                // that has no entry there must be shown as unanswered.
                const auto answer = logger.sdiAnswers.find(command);
                expected += "> " + command + '\n' +
                            (answer == logger.sdiAnswers.end() ? QString("Keine gültige Antwort.")
                                                               : "< " + QString(answer->second)) +
                            '\n';
            }
            // The expected text has a line break after each answer and the window has none after
            // the last, so one is added for the comparison.
            EXPECT_EQ(ui.text("txtDialogue") + '\n', expected);
            ui.click("CMDEXIT");
        });
        KPUTILITY_SHOW(nullptr);
        EXPECT_FALSE(logger.sdiPassThrough);
        EXPECT_THAT(user.takeMessages(), IsEmpty());
        // The handler and the delay are removed first, then a minute passes, so that nothing from
        // this line reaches the next one.
        logger.onRequest = nullptr;
        logger.latency = 0ms;
        clock.advance(60s);
    }
}

} // namespace
} // namespace keldra::test

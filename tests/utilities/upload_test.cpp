/*
 * Sends files to a simulated logger and checks three things together: the result that upload
 * returns, the commands that reached the logger, and what the logger has installed. The commands
 * run from an opening check and the status through the length and the blocks to the final install
 * command. Faults are set on the logger before the call and hit requests by their number or by
 * their command. takeCommands hands over the commands since it was last called, so a test that
 * uploads several times calls it after each upload.
 */
#include "utilities/upload.h"

#include "shell/program.h"
#include "support/logger_test.h"

#include <QDir>

namespace keldra::test {
namespace {

using namespace sim::code;
using testing::ElementsAre;
using testing::IsEmpty;

class Upload : public LoggerTest {
protected:
    // One retry means two attempts: a step that fails in both ends the upload.
    Upload() { station.Retries = 1; }

    UploadResult send(UploadKind kind = UploadKind::Firmware, const UploadObserver& observer = {}) {
        return upload(nullptr, station, kind, content, observer);
    }

    // Stands before content, which draws on it, because members are initialised in the order of
    // their declaration. The 2049 bytes make two blocks of 1024 and a last one of a single byte.
    std::mt19937 random{7};
    QByteArray content = randomBytes(random, 2049);
};

class UploadOver : public Upload, public testing::WithParamInterface<Transport> {};
INSTANTIATE_TEST_SUITE_P(, UploadOver, overTcpAndSerial(), testing::PrintToStringParamName());

TEST_P(UploadOver, FirmwareGoesAsLengthBlocksAndFlash) {
    connectBy(GetParam());
    std::vector<qsizetype> progress;
    EXPECT_EQ(send(UploadKind::Firmware, {.progressed = [&](qsizetype bytes) { progress.push_back(bytes); }}),
              UploadResult::Installed);
    EXPECT_THAT(logger.takeCommands(),
                ElementsAre(GetCriticalError, GetStatus, LoadStart, LoadData, LoadData, LoadData, Flash));
    // The first report comes with 0 bytes, before any block is sent; the last step is the single
    // byte of the third block.
    EXPECT_THAT(progress, ElementsAre(0, 1024, 2048, 2049));
    EXPECT_TRUE(bytesEqual(logger.installedFirmware, content));
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

TEST_F(Upload, AnFtpClientOfWholeBlocksHasNoLastBlock) {
    // Leaves 2048 bytes, exactly two blocks, so that an empty third block would show up in the
    // commands.
    content.chop(1);
    QString version;
    EXPECT_EQ(send(UploadKind::FtpClient, {.identified = [&](const QString& text) { version = text; }}),
              UploadResult::Installed);
    EXPECT_THAT(logger.takeCommands(),
                ElementsAre(GetCriticalError, GetStatus, GetVersion, LoadStart, LoadData, LoadData, UpdateFtp));
    EXPECT_EQ(version, "105");
    EXPECT_TRUE(bytesEqual(logger.installedFtpClient, content));
    EXPECT_TRUE(logger.installedFirmware.isEmpty());
}

TEST_F(Upload, AStepThatGoesUnansweredEndsThePassAndTheFileStartsAgain) {
    const std::vector<int> steps{GetCriticalError, GetStatus, LoadStart, LoadData, LoadData, LoadData, Flash};
    using enum UploadResult;
    // Matched to the steps by index. Silence before the length means that nothing was begun, and
    // silence after Flash leaves open whether the logger took the file.
    const std::vector results{NotStarted,     NotStarted,     TransferFailed, TransferFailed,
                              TransferFailed, TransferFailed, Unconfirmed};
    for (int failing = 0; failing < std::ssize(steps); ++failing) {
        SCOPED_TRACE(failing);
        logger.behave();
        // Requests are counted from 1 and steps from 0. The silence lasts from there on, so the
        // second attempt meets it as well.
        logger.misbehave(fault::silence(), fromRequest(failing + 1));
        EXPECT_EQ(send(), results[failing]);

        std::vector expected(steps.begin(), steps.begin() + failing + 1);
        // The logger may have taken the step, so no block follows it: the second pass begins with the length.
        const bool ofTheFile = steps[failing] == LoadStart || steps[failing] == LoadData;
        // With failing at 4, the five commands up to the second LoadData are followed by
        // LoadStart. With failing at 1, GetStatus is simply sent twice.
        expected.push_back(ofTheFile ? LoadStart : steps[failing]);
        EXPECT_EQ(logger.takeCommands(), expected);
        // Only an upload that did not start tells the user so itself; the other outcomes are left
        // to the returned result.
        EXPECT_EQ(user.takeMessages().size(), results[failing] == NotStarted ? 1 : 0);
        EXPECT_TRUE(logger.installedFirmware.isEmpty());
    }
}

TEST_F(Upload, ARefusedBlockStartsTheFileAgainAsOftenAsTheLinkRetries) {
    logger.misbehave(fault::refusal(), onCommand(LoadData).from(2).times(2));
    EXPECT_EQ(send(), UploadResult::TransferFailed);
    // The second and third block sent: the second of the file, and the first of its second pass.
    EXPECT_THAT(logger.takeCommands(),
                ElementsAre(GetCriticalError, GetStatus, LoadStart, LoadData, LoadData, LoadStart, LoadData));
    EXPECT_TRUE(logger.installedFirmware.isEmpty());

    // Refused only once, the file gets through in its second pass: two blocks of the first pass
    // and all three of the second make five LoadData.
    logger.misbehave(fault::refusal(), onCommand(LoadData).from(2).times(1));
    EXPECT_EQ(send(), UploadResult::Installed);
    EXPECT_THAT(logger.takeCommands(), ElementsAre(GetCriticalError, GetStatus, LoadStart, LoadData, LoadData,
                                                   LoadStart, LoadData, LoadData, LoadData, Flash));
    EXPECT_TRUE(bytesEqual(logger.installedFirmware, content));
}

/// A link that turns slow or loses an answer once the upload has begun, and a logger that refuses: with the station's
/// 5 retries and 3 seconds, it is reported installed exactly when the logger runs the file, and otherwise the logger
/// runs what it had.
TEST_P(UploadOver, IsReportedInstalledExactlyWhenTheLoggerRunsTheWholeFile) {
    connectBy(GetParam());
    station.Retries = 5;
    // Takes the delay from lateAnswer but sets separately whether the logger carries the command
    // out. With false, the answer is late and nothing has been done either.
    const auto late = [](Milliseconds delay, bool carriesOut = true) {
        return sim::Fault{fault::lateAnswer(delay).distort, carriesOut};
    };
    const auto fromTheLength = fromRequest(3); // behind the opening check and the status
    const auto secondBlock = onCommand(LoadData).from(2).times(1);
    const std::vector<std::vector<std::pair<sim::Fault, sim::Occasion>>> conditions{
        {{late(3100ms), fromTheLength}},
        {{late(3300ms), fromTheLength}},
        {{late(4s), fromTheLength}},
        {{late(3300ms), fromTheLength}, {late(3300ms, false), secondBlock}},
        {{fault::refusal(), secondBlock}},
        {{fault::lostAnswer(), secondBlock}},
        {{fault::refusal(), onCommand(Flash)}},
        {{late(3300ms), fromTheLength}, {late(3300ms, false), onCommand(Flash)}},
    };
    const QByteArray before = "what it ran before";
    for (const qsizetype size : {1, 2049, 3072, 100 * 1024}) {
        content = randomBytes(random, size);
        for (std::size_t condition = 0; condition < conditions.size(); ++condition) {
            SCOPED_TRACE(testing::Message() << size << " bytes, condition " << condition);
            logger.behave();
            // A known earlier content tells a failed upload, which must leave it in place, from
            // one that installed only part of the file.
            logger.installedFirmware = before;
            for (const auto& [fault, occasion] : conditions[condition])
                logger.misbehave(fault, occasion);
            const UploadResult result = send();
            const bool runsTheFile = logger.installedFirmware == content;
            EXPECT_EQ(result == UploadResult::Installed, runsTheFile);
            EXPECT_TRUE(runsTheFile || logger.installedFirmware == before);
            // Conditions 0 to 5 can be overcome by repeating. In 6 and 7 every Flash is refused or
            // not carried out, so no number of retries installs the file.
            EXPECT_EQ(runsTheFile, condition < 6) << static_cast<int>(result);
            logger.takeCommands();
            clock.advance(10s); // late answers to the last pass are gone before the next upload
        }
    }
}

TEST_F(Upload, NothingFollowsAnAbortEvenAfterTheLastBlock) {
    std::vector<int> expected{GetCriticalError, GetStatus, LoadStart};
    // The flag is raised when the reported bytes equal abortAt. At 0 the commands end with
    // LoadStart, and each later round adds one LoadData; at 2049 all three blocks are sent and
    // still no Flash follows.
    for (const qsizetype abortAt : {0, 1024, 2048, 2049}) {
        EXPECT_EQ(send(UploadKind::Firmware, {.progressed = [&](qsizetype bytes) { Abbruch_Flag = bytes == abortAt; }}),
                  UploadResult::Aborted);
        EXPECT_EQ(logger.takeCommands(), expected);
        expected.push_back(LoadData);
    }
    EXPECT_FALSE(Abbruch_Flag || Komm_Busy_Flag);
}

TEST_F(Upload, AnotherTypeOfLoggerGetsNothing) {
    // The status answer names the type, so the upload ends there, before the length is sent.
    logger.typeText = "KELDRA V1.900";
    EXPECT_EQ(send(), UploadResult::NotStarted);
    EXPECT_THAT(logger.takeCommands(), ElementsAre(GetCriticalError, GetStatus));
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("kein KELDRA_Q7")));
}

TEST_F(Upload, OnlyAnOrdinaryFileWithContentIsSent) {
    folder.write("good.bin", content);
    folder.write("empty.bin", "");
    QDir(ProgramFolder()).mkdir("folder.bin");
    EXPECT_EQ(readUploadFile(folder.path("good.bin")), content);
    for (const char* name : {"empty.bin", "folder.bin", "missing.bin"})
        EXPECT_FALSE(readUploadFile(folder.path(name))) << name;

    // Empty content is turned down before a connection is opened.
    content.clear();
    EXPECT_EQ(send(), UploadResult::NotStarted);
    EXPECT_EQ(logger.acceptedConnections, 0);
}

} // namespace
} // namespace keldra::test

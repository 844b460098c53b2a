/*
 * Kills a child process at random moments while it writes records or reorganises the files, then
 * checks in the parent that no record was lost or torn. The child reports progress as single bytes
 * in a pipe; they outlive it, so the parent can count them after the kill. The files are opened
 * again after each kill, and the next round works on what the last one left.
 */
#include "model/engine_test.h"

#include "model/reorganisation.h"

#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace keldra::test {
namespace {

using Confirm = std::function<void()>;

constexpr int rounds = 30;
constexpr unsigned childLimitSeconds = 60;

/// Opens the database in a process of its own and repeats the step there, until it is killed at some point up to
/// `latest` after its first confirmation. Opens the database as the next start would, and answers how many
/// confirmations the process gave.
int runUntilKilled(std::mt19937& random, std::chrono::microseconds latest,
                   const std::function<void(const Confirm&)>& step) {
    // Closed before the fork, since SQLite connections must not be carried into a child; each
    // process opens its own.
    TRM_Close_Files();
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("Cannot start a process");
    if (child == 0) {
        // Ends a child that hangs. The parent's first read then meets the end of the pipe instead
        // of blocking for good, and SIGALRM fails the check for SIGKILL below.
        alarm(childLimitSeconds);
        const Confirm confirm = [&] {
            if (write(pipeEnds[1], "!", 1) != 1)
                _exit(EXIT_FAILURE);
        };
        while (TRM_Open_Files() == StoreResult::Done)
            step(confirm);
        _exit(EXIT_FAILURE);
    }
    // If the parent kept this write end, the draining loop below would never see the end of the
    // pipe.
    close(pipeEnds[1]);

    char mark = 0;
    int confirmations = static_cast<int>(read(pipeEnds[0], &mark, 1));
    std::this_thread::sleep_for(std::chrono::microseconds(random() % latest.count()));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    while (read(pipeEnds[0], &mark, 1) == 1)
        ++confirmations;
    close(pipeEnds[0]);

    EXPECT_EQ(TRM_Open_Files(), StoreResult::Done);
    return confirmations;
}

Station_Record numberedStation(int number, const QString& name) {
    // The number seeds the generator, so the expected bytes can be rebuilt for comparison at any
    // time.
    std::mt19937 random(number);
    auto station = randomRecord<Station_Record>(random);
    station.Name = name;
    return station;
}

bool isStored(const Station_Record& station) {
    const auto stored = Read_Record_Station(stationName(station));
    return stored && sameBytes(*stored, station);
}

using KilledWriter = EngineTest;
INSTANTIATE_TEST_SUITE_P(, KilledWriter, bothEngines, testing::PrintToStringParamName());

TEST_P(KilledWriter, LosesNoConfirmedRecordAndTearsNone) {
    std::mt19937 random(1);
    int confirmed = 0;
    QString overwritten; // one for each round: the server may still be storing what a dead process sent last
    const auto writeOnAndOn = [&](const Confirm& confirm) {
        for (int number = confirmed;; ++number) {
            for (const QString& name : {QString::number(number), overwritten}) {
                Station_Record station = numberedStation(number, name);
                if (Write_Record_Station(station) != StoreResult::Done)
                    return;
            }
            confirm();
        }
    };
    for (int round = 0; round < rounds; ++round) {
        overwritten = QString("Round %1").arg(round);
        confirmed += runUntilKilled(random, 10ms, writeOnAndOn);
        // A kill between a write and its confirmation leaves one record more than was counted.
        // With `confirmed` at 5, numbers 0 to 4 were confirmed, so this record holds number 4, or
        // already 5.
        EXPECT_TRUE(isStored(numberedStation(confirmed - 1, overwritten)) ||
                    isStored(numberedStation(confirmed, overwritten)));
    }
    for (int number = 0; number < confirmed; ++number)
        EXPECT_TRUE(isStored(numberedStation(number, QString::number(number)))) << number;
}

using KilledReorganisation = DatabaseTest;

TEST_F(KilledReorganisation, LosesNoRecord) {
    constexpr int stations = 10;
    for (int number = 0; number < stations; ++number)
        store(numberedStation(number, QString::number(number)));
    store(sensorNamed("Pt100"));
    store(aktorNamed("Horn"));

    std::mt19937 random(1);
    for (int round = 0; round < rounds; ++round) {
        // The step returns after each pass, so the child opens the files and reorganises again
        // until the kill. The count is not used here, but the first confirmation starts the random
        // delay.
        runUntilKilled(random, 20ms, [](const Confirm& confirm) {
            Do_Reorganisation(nullptr, {[&](const QString&) { confirm(); }, [](const QString&) {}});
        });
        for (int number = 0; number < stations; ++number)
            ASSERT_TRUE(isStored(numberedStation(number, QString::number(number)))) << "Round " << round;
        ASSERT_TRUE(Read_Record_Sensor("Pt100") && Read_Record_Aktor("Horn")) << "Round " << round;
    }
}

} // namespace
} // namespace keldra::test

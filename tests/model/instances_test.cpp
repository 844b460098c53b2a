#include "model/engine_test.h"

#include "model/record_import.h"
#include "model/reorganisation.h"
#include "platform/files.h"
#include "platform/store/local_files.h"

#include <QDir>

#include <atomic>

#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Two instances of the program on one folder: this process and a second one that saves station after station.

namespace keldra::test {
namespace {

using testing::IsEmpty;

constexpr int failedSave = -1;

Station_Record numberedStation(int number) {
    std::mt19937 random(number);
    auto station = randomRecord<Station_Record>(random);
    station.Name = QString("S%1").arg(number);
    return station;
}

/// The second instance. It tells each save through a pipe: its number when it was reported done, `failedSave` when
/// it failed.
class Saver {
public:
    explicit Saver(Milliseconds pause) {
        TRM_Close_Files(); // the child opens files of its own, as another instance would
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("Cannot make a pipe");
        child_ = fork();
        if (child_ < 0)
            throw std::runtime_error("Cannot start a process");
        if (child_ == 0) {
            close(ends[0]);
            alarm(120);
            saveOnAndOn(ends[1], pause);
        }
        close(ends[1]);
        told_ = ends[0];
        EXPECT_EQ(TRM_Open_Files(), StoreResult::Done);
    }

    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;
    ~Saver() { stop(); }

    /// Ends the second instance, and answers the numbers of its saves that were reported done. Failed saves count
    /// in `failures`.
    std::vector<int> stop() {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
            child_ = 0;
            takeTold();
            close(told_);
        }
        return done_;
    }

    int failures = 0;

private:
    [[noreturn]] static void saveOnAndOn(int tell, Milliseconds pause) {
        if (TRM_Open_Files() != StoreResult::Done)
            _exit(EXIT_FAILURE);
        for (int number = 0;; ++number) {
            Station_Record station = numberedStation(number);
            const int told = Write_Record_Station(station) == StoreResult::Done ? number : failedSave;
            if (write(tell, &told, sizeof told) != sizeof told)
                _exit(EXIT_FAILURE);
            std::this_thread::sleep_for(pause);
        }
    }

    void takeTold() {
        int number = 0;
        while (read(told_, &number, sizeof number) == sizeof number) {
            if (number == failedSave)
                ++failures;
            else
                done_.push_back(number);
        }
    }

    pid_t child_ = 0;
    int told_ = -1;
    std::vector<int> done_;
};

class TwoInstances : public DatabaseTest {
protected:
    TwoInstances() {
        // Enough for each copy to take a while.
        for (int number = 100'000; number < 100'050; ++number)
            store(numberedStation(number));
    }

    /// Writes an import file of sensors "Import 1" to "Import `count`", and answers them all as chosen.
    ImportEntries sensorsToImport(int count) {
        QByteArray file;
        ImportEntries chosen;
        for (int number = 1; number <= count; ++number) {
            const Sensor_Record sensor = sensorNamed(QString("Import %1").arg(number));
            file += bytesOf(sensor).toByteArray();
            chosen.push_back({number, sensor.Sensor_Name});
        }
        folder.write("in.SLS", file);
        return chosen;
    }

    void expectStored(const std::vector<int>& numbers) {
        for (const int number : numbers) {
            const auto stored = Read_Record_Station(QString("S%1").arg(number));
            ASSERT_TRUE(stored && sameBytes(*stored, numberedStation(number))) << "save " << number;
        }
    }
};

TEST_F(TwoInstances, EverySaveThatWasReportedDoneDuringReorganisationsIsInTheFileInUse) {
    constexpr int reorganisations = 20;
    Saver saver(3ms);
    int rebuilt = 0;
    for (int round = 0; round < reorganisations; ++round) {
        Do_Reorganisation(nullptr,
                          {[](const QString&) {}, [&](const QString& status) { rebuilt += !status.isEmpty(); }});
        std::this_thread::sleep_for(10ms);
    }
    const std::vector<int> done = saver.stop();

    EXPECT_EQ(saver.failures, 0);
    EXPECT_GT(done.size(), std::size_t{reorganisations});
    expectStored(done);
    // On a loaded machine a rebuild can miss every gap between the other's saves for its second, and says so.
    EXPECT_GE(rebuilt, reorganisations / 2);
    EXPECT_THAT(user.takeMessages(),
                testing::Each(testing::AllOf(HasText("Eine Reorganisation dieser Dateien war nicht möglich"),
                                             HasText("waiting for the operations of other instances"))));
    EXPECT_EQ(SecondConnection(DataFile::Station).run("PRAGMA integrity_check"), "ok");
}

TEST_F(TwoInstances, AnOpeningWhileTheOtherSavesWithoutPauseWaitsForItsLock) {
    Saver saver(0ms);
    for (int round = 0; round < 100; ++round) {
        TRM_Close_Files();
        ASSERT_EQ(TRM_Open_Files(), StoreResult::Done) << "round " << round;
    }
    const std::vector<int> done = saver.stop();

    EXPECT_EQ(saver.failures, 0);
    EXPECT_THAT(user.takeMessages(), IsEmpty());
    expectStored(done);
}

TEST_F(TwoInstances, AnImportBesideAnInstanceThatSavesLetsItsSavesInAndLosesNone) {
    constexpr int count = 10'000;
    const ImportEntries chosen = sensorsToImport(count);
    Saver saver(3ms);
    std::this_thread::sleep_for(100ms); // saving already
    // The import asks the window between its batches, each short, so the other's saves wait for a batch or two: 48-81
    // ms at most beside eleven other runs of this test, where an import that did not let a waiting instance go first
    // kept it waiting 108-516 ms. On a machine busy with a full run of tests under sanitizers that grows to half a
    // second, so it is not a bound here.
    int batches = 0;
    Do_Import(nullptr, Exchange_Mode::Sensors, folder.path("in.SLS"), chosen, {[&](int, int) {
                  ++batches;
                  return true;
              }});
    const std::vector<int> done = saver.stop();

    EXPECT_EQ(saver.failures, 0);
    EXPECT_GE(batches, 5); // not one that holds the whole import
    expectStored(done);
    EXPECT_THAT(user.takeMessages(), testing::ElementsAre("Der Import wurde erfolgreich durchgeführt!\n\n"
                                                          "Gespeicherte Datensätze: " +
                                                          QString::number(count)));
    EXPECT_EQ(Read_List_Sensor().size(), count);
    EXPECT_EQ(SecondConnection(DataFile::Station).run("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(SecondConnection(DataFile::Sensor).run("PRAGMA integrity_check"), "ok");
}

/// Looks from a thread of its own, through a descriptor of its own, how long the database mutex stays held at a
/// stretch, as another instance waiting for it would see it.
class MutexWatch {
public:
    using Clock = std::chrono::steady_clock;

    MutexWatch()
        : lock_(::open(QFile::encodeName(QDir(privateFolder()).filePath('.' + DbAccessLockName + ".lock")).constData(),
                       O_RDWR | O_CLOEXEC)),
          thread_([this] { watch(); }) {}
    MutexWatch(const MutexWatch&) = delete;
    MutexWatch& operator=(const MutexWatch&) = delete;
    ~MutexWatch() {
        stop_ = true;
        thread_.join();
        ::close(lock_);
    }

    /// Of the stretches that ended since the last call.
    Clock::duration longestHeld() {
        const std::lock_guard guard(mutex_);
        return std::exchange(longest_, {});
    }

private:
    void watch() {
        bool held = false;
        Clock::time_point since;
        while (!stop_) {
            const bool free = ::flock(lock_, LOCK_EX | LOCK_NB) == 0 && ::flock(lock_, LOCK_UN) == 0;
            if (free && held) {
                const std::lock_guard guard(mutex_);
                longest_ = std::max(longest_, Clock::now() - since);
            }
            if (!free && !held)
                since = Clock::now();
            held = !free;
            std::this_thread::sleep_for(100us);
        }
    }

    int lock_;
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    Clock::duration longest_{};
    std::thread thread_;
};

// The import writes its first record and passes over all the others up to its last; a batch that stayed open over them
// would keep other instances waiting for the whole pass, which takes seconds in a large file of stations.
TEST_F(TwoInstances, AnImportHoldsUpNoOtherInstanceWhileItPassesOverRecordsThatWereNotChosen) {
    const ImportEntries all = sensorsToImport(100'000); // as many as a file may hold
    const ImportEntries chosen{all.front(), all.back()};
    // Without the commit on the way the mutex is held for the whole pass, every time. With it, it is free for the
    // rest of the pass once the first batch is committed, unless a disk busy with other work makes that commit last
    // as long as the pass (seen once: 62 ms of a 53 ms pass), so the import is tried up to three times.
    const auto heldForMostOfThePass = [&] {
        MutexWatch watch;
        std::vector<MutexWatch::Clock::time_point> asked;
        Do_Import(nullptr, Exchange_Mode::Sensors, folder.path("in.SLS"), chosen, {[&](int, int) {
                      if (asked.empty())
                          watch.longestHeld(); // what came before the import
                      asked.push_back(MutexWatch::Clock::now());
                      return true;
                  }});
        std::this_thread::sleep_for(10ms); // for the watch to see the end
        user.takeMessages();
        EXPECT_EQ(asked.size(), 2U);
        return asked.size() != 2 || watch.longestHeld() >= (asked[1] - asked[0]) * 9 / 10;
    };
    bool held = true;
    for (int round = 0; round < 3 && held; ++round)
        held = heldForMostOfThePass();
    EXPECT_FALSE(held);
    EXPECT_EQ(Read_List_Sensor().size(), 2);
}

TEST_F(TwoInstances, AnImportThatMeetsALockedFileWaitsForItAsASaveDoesAndStoresEveryRecord) {
    constexpr int count = 20'000;
    const ImportEntries chosen = sensorsToImport(count);
    // Another program takes the file between two batches, and keeps it for 25 s.
    SecondConnection other(DataFile::Sensor);
    int steps = 0;
    Do_Import(nullptr, Exchange_Mode::Sensors, folder.path("in.SLS"), chosen, {[&](int, int) {
                  if (++steps == 3) {
                      other.lock();
                      clock.schedule(25s, [&] { other.unlock(); });
                  }
                  return true;
              }});

    EXPECT_EQ(user.banners, std::vector(3, BannerKind::DATABASELOCKED));
    EXPECT_THAT(user.takeMessages(), testing::ElementsAre("Der Import wurde erfolgreich durchgeführt!\n\n"
                                                          "Gespeicherte Datensätze: " +
                                                          QString::number(count)));
    EXPECT_EQ(Read_List_Sensor().size(), count);
}

// Another program reads the file from between two batches on, so that the next batch cannot be committed and its
// records go again one at a time. The user leaves while the first of them waits for the file.
TEST_F(TwoInstances, AnImportWhoseBatchGoesAgainRecordByRecordStopsAfterTheRecordAtWhichTheUserLeft) {
    const ImportEntries chosen = sensorsToImport(20'000);
    SecondConnection other(DataFile::Sensor);
    std::vector<int> positions;
    Do_Import(nullptr, Exchange_Mode::Sensors, folder.path("in.SLS"), chosen, {[&](int position, int) {
                  positions.push_back(position);
                  if (positions.size() == 3) {
                      other.run("BEGIN");
                      other.run("SELECT count(*) FROM %1");
                      clock.schedule(25s, [&] { other.run("ROLLBACK"); });
                  }
                  return user.banners.empty();
              }});

    ASSERT_GE(positions.size(), 4U);
    EXPECT_EQ(positions[3], positions[2] + 1);
    EXPECT_EQ(Read_List_Sensor().size(), positions[2]);
    EXPECT_THAT(user.takeMessages(), testing::ElementsAre(HasText("Der Import wurde abgebrochen.\n\nGespeicherte "
                                                                  "Datensätze: " +
                                                                  QString::number(positions[2]))));
}

// As above, with stations; when the file is free again, another PC stores one of the batch's new stations before the
// import comes to it again. What the undone batch wrote gives no leave to replace it: the user is asked.
TEST_F(TwoInstances, AnImportAsksBeforeItReplacesAStationThatAnotherStoredWhileItsBatchWentAgain) {
    std::vector<Station_Record> stations;
    for (int number = 1; number <= 3'000; ++number)
        stations.push_back(numberedStation(number));
    const ImportEntries chosen = writeStationImport(folder.path("in.KEL"), stations);
    SecondConnection other(DataFile::Station);
    std::optional<Station_Record> theirs;
    user.willAnswer(Answer::No);
    int steps = 0;
    Do_Import(nullptr, Exchange_Mode::Stations, folder.path("in.KEL"), chosen, {[&](int position, int) {
                  if (++steps == 3) {
                      other.run("BEGIN");
                      other.run("SELECT count(*) FROM %1");
                      theirs = numberedStation(position + 1 + 1'000'000);
                      theirs->Name = numberedStation(position + 1).Name;
                      clock.schedule(25s, [&] {
                          other.run("ROLLBACK");
                          other.write(bytesOf(*theirs));
                      });
                  }
                  return true;
              }});

    ASSERT_TRUE(theirs);
    const QString name = storedName(theirs->Name);
    const QStringList messages = user.takeMessages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_THAT(messages[0], HasText(name + "\n\nWollen"));
    EXPECT_THAT(messages[1], HasText("Gespeicherte Datensätze: 2999"));
    EXPECT_TRUE(sameBytes(Read_Record_Station(name).value(), *theirs));
}

TEST_F(TwoInstances, AnImportBesideReorganisationsStoresEveryRecordInTheFileInUse) {
    constexpr int count = 10'000;
    const ImportEntries chosen = sensorsToImport(count);
    const QString told = folder.path("told");
    TRM_Close_Files(); // the child opens files of its own, as another instance would
    const pid_t importer = fork();
    ASSERT_GE(importer, 0);
    if (importer == 0) {
        alarm(120);
        if (TRM_Open_Files() != StoreResult::Done)
            _exit(EXIT_FAILURE);
        Do_Import(nullptr, Exchange_Mode::Sensors, folder.path("in.SLS"), chosen);
        QFile messages(told);
        const bool written = messages.open(QIODevice::WriteOnly) &&
                             messages.write(user.takeMessages().join("\n--\n").toUtf8()) >= 0 && messages.flush();
        _exit(written ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    ASSERT_EQ(TRM_Open_Files(), StoreResult::Done);
    int rebuilt = 0; // the sensor file, to its end
    int status = 0;
    while (waitpid(importer, &status, WNOHANG) == 0) {
        Do_Reorganisation(
            nullptr, {[](const QString&) {}, [&](const QString& shown) { rebuilt += shown == "K_SENSOR: 100 %"; }});
        std::this_thread::sleep_for(10ms);
    }

    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS);
    EXPECT_GE(rebuilt, 3);
    EXPECT_EQ(folder.read("told"),
              "Der Import wurde erfolgreich durchgeführt!\n\nGespeicherte Datensätze: " + QByteArray::number(count));
    EXPECT_EQ(Read_List_Sensor().size(), count);
    EXPECT_EQ(SecondConnection(DataFile::Sensor).run("PRAGMA integrity_check"), "ok");
}

TEST_F(TwoInstances, AnOpeningThatMeetsALockedFileWaitsAndTriesAgainAsARecordOperationDoes) {
    store(stationNamed("Mast"));
    TRM_Close_Files();
    SecondConnection other(DataFile::Sensor);
    other.lock();
    clock.schedule(25s, [&] { other.unlock(); });

    ASSERT_EQ(TRM_Open_Files(), StoreResult::Done);
    EXPECT_EQ(user.banners, std::vector(3, BannerKind::DATABASELOCKED));
    EXPECT_THAT(user.takeMessages(), IsEmpty());
    EXPECT_TRUE(Read_Record_Station("Mast"));

    // One that stays locked is given up as an operation is, and reported.
    TRM_Close_Files();
    other.lock();
    user.banners.clear();
    EXPECT_EQ(TRM_Open_Files(), StoreResult::Failed);
    EXPECT_EQ(user.banners.size(), 18u);
    EXPECT_THAT(user.takeMessages(),
                testing::ElementsAre(report("Time-Out - File locked", " 0", "K_SENSOR.TDF"),
                                     report("Unable to open file - TRM_Open_Files failed", "Open")));
}

TEST_F(TwoInstances, AReopenThatFailedAfterAnotherInstancesRebuildIsTriedAgainAtTheNextOperation) {
    store(stationNamed("Mast"));
    // A folder at the relay file's name keeps the files from being opened again for a while.
    const QString relays = folder.path("K_AKTOR.TDF");
    ASSERT_TRUE(QFile::rename(relays, relays + ".aside") && QDir().mkdir(relays));
    ASSERT_EQ(trm_Rebuild(folder.path("K_LOGGER.TDF"), [](int) {}).status, RecordStatus::Ok);

    EXPECT_FALSE(Read_Record_Station("Mast"));
    EXPECT_THAT(user.takeMessages(), testing::Contains(HasText(report("Not a TSUNAMI file", " 0", "K_AKTOR.TDF"))));

    ASSERT_TRUE(QDir().rmdir(relays) && QFile::rename(relays + ".aside", relays));
    EXPECT_TRUE(Read_Record_Station("Mast"));
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

} // namespace
} // namespace keldra::test

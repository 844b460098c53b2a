#include "model/engine_test.h"

#include "model/record_import.h"
#include "shell/settings.h"
#include "support/tcp_proxy.h"

#include <QTimer>

#include <csignal>
#include <mutex>

#include <thread>

namespace keldra::test {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// LAN mode through a proxy of the test's own, which can lose a reply or hold the line.
class QuietServer : public ProgramTest {
protected:
    QuietServer() {
        qputenv("PGSSLMODE", "disable"); // the proxy has to read the requests
        TRM_Init_Database();
        TRM_Descriptor.LanMode = true;
        settings().databasePort = proxy.port();
        settings().databaseDeadline = deadline;
        openWithinTheDeadline();
    }
    ~QuietServer() override {
        TRM_Close_Files();
        qunsetenv("PGSSLMODE");
    }

    /// The opening's own statements have the short deadline too, which a loaded machine can miss; what the tests show
    /// begins once the files are open.
    void openWithinTheDeadline() {
        constexpr int attempts = 5;
        StoreResult opened = StoreResult::Failed;
        for (int attempt = 0; attempt < attempts && opened != StoreResult::Done; ++attempt) {
            user.takeMessages();
            opened = TRM_Open_Files();
        }
        ASSERT_EQ(opened, StoreResult::Done);
        user.takeMessages();
    }

    /// Only a change holds it, so only a change is lost or held.
    static Station_Record marked(const QString& name) {
        Station_Record station = stationNamed(name);
        station.NTP_Server = marker;
        return station;
    }

    static constexpr Milliseconds deadline = 400ms;
    static constexpr const char* marker = "the request that the proxy waits for";

    LanServer server;
    TcpProxy proxy{settings().databasePort};
};

/// The server's process for the program's connection can be stopped by the test. Only an operation on the stopped
/// process runs into the deadline, which is longer here.
class StoppedServer : public QuietServer {
protected:
    StoppedServer() {
        TRM_Close_Files();
        settings().databaseDeadline = longer;
        EXPECT_EQ(TRM_Open_Files(), StoreResult::Done);
    }
    ~StoppedServer() override { goneOn(); }

    /// The process stops when the next request with the marker comes, before it reads it, and goes on after twice the
    /// deadline.
    void stopAtMarker() {
        const pid_t backend = SecondConnection(DataFile::Station)
                                  .run("SELECT pid FROM pg_stat_activity WHERE backend_type = 'client backend' AND "
                                       "pid <> pg_backend_pid()")
                                  .toInt();
        ASSERT_GT(backend, 0);
        proxy.onRequestWith(marker, [this, backend] {
            kill(backend, SIGSTOP);
            const std::lock_guard lock(mutex_);
            resumed_ = std::thread([backend] {
                std::this_thread::sleep_for(2 * longer);
                kill(backend, SIGCONT);
            });
        });
    }
    /// Whether it was stopped, and has gone on now.
    bool goneOn() {
        std::thread resumed;
        {
            const std::lock_guard lock(mutex_);
            resumed = std::move(resumed_);
        }
        if (!resumed.joinable())
            return false;
        resumed.join();
        return true;
    }

    static constexpr Milliseconds longer = 4 * deadline;

private:
    std::mutex mutex_; // the proxy's thread starts it
    std::thread resumed_;
};

TEST_F(QuietServer, AChangeWhoseReplyWasLostIsFoundStoredAndCountsAsDone) {
    proxy.cutAfterRequestWith(marker);
    Station_Record station = marked("Mast");
    EXPECT_EQ(Write_Record_Station(station), StoreResult::Done);
    const QStringList lost = user.takeMessages();
    EXPECT_THAT(lost, ElementsAre(report("Connection to the server lost", "Insert"),
                                  report("Connection to the server lost", "Insert")));

    // And a save over what the editor read does not take its own write for another PC's.
    const StoredBase<Station_Record> base{"Mast", station};
    station.Station_Number = 2;
    proxy.cutAfterRequestWith(marker);
    EXPECT_EQ(saveStationOver(nullptr, station, base).outcome, Saved::Written);
    EXPECT_THAT(user.takeMessages(), Each(HasText("Connection to the server lost")));

    EXPECT_THAT(Read_List_Station(), ElementsAre("Mast"));
    EXPECT_TRUE(recordsEqual(Read_Record_Station("Mast").value(), station));
}

TEST_F(QuietServer, ALineThatCarriesNothingIsReportedAtTheDeadlineWhileTheWindowsGoOnAndTheNextOperationConnectsAgain) {
    store(stationNamed("before"));
    proxy.hold();
    int handledTicks = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] { ++handledTicks; });
    ticks.start(20ms);

    Station_Record during = marked("during");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Write_Record_Station(during), StoreResult::Failed);
    const auto waited = std::chrono::steady_clock::now() - start;

    EXPECT_GE(waited, deadline);
    EXPECT_LT(waited, deadline + 500ms);
    EXPECT_GE(handledTicks, 10);
    EXPECT_THAT(user.takeMessages(), ElementsAre(report("The server does not answer", "GetEqual")));

    proxy.carry();
    store(stationNamed("after"));
    EXPECT_THAT(Read_List_Station(), ElementsAre("after", "before"));
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

// A list reads in blocks of its own, which have the same deadline as every other operation.
TEST_F(QuietServer, AListOnALineThatCarriesNothingIsReportedAtTheDeadline) {
    store(stationNamed("before"));
    proxy.hold();
    // Carries again later, so that a list that waits on past its deadline still ends.
    std::thread later([this] {
        std::this_thread::sleep_for(3s);
        proxy.carry();
    });

    const auto start = std::chrono::steady_clock::now();
    const NameList listed = Read_List_Station();
    const auto waited = std::chrono::steady_clock::now() - start;
    later.join();

    EXPECT_TRUE(listed.failed);
    EXPECT_LT(waited, deadline + 500ms);
    EXPECT_THAT(user.takeMessages(), ElementsAre(report("The server does not answer", "GetEqualOrGreater")));
    EXPECT_THAT(Read_List_Station(), ElementsAre("before"));
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

// The keep-alive of the start window comes round while the windows go on during an operation's wait.
TEST_F(QuietServer, AKeepAliveDuringAnOperationsWaitGoesByAndHoldsUpNeitherTheWindowsNorTheReport) {
    proxy.hold();
    std::optional<std::chrono::steady_clock::duration> pinged;
    QTimer::singleShot(deadline / 4, [&] {
        const auto start = std::chrono::steady_clock::now();
        pingDatabaseServer();
        pinged = std::chrono::steady_clock::now() - start;
    });

    Station_Record during = marked("during");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Write_Record_Station(during), StoreResult::Failed);
    const auto waited = std::chrono::steady_clock::now() - start;

    ASSERT_TRUE(pinged.has_value());
    EXPECT_LT(*pinged, deadline / 4);
    EXPECT_LT(waited, deadline + 500ms);
    EXPECT_THAT(user.takeMessages(), ElementsAre(report("The server does not answer", "GetEqual")));
    proxy.carry();
    store(stationNamed("after"));
    EXPECT_THAT(Read_List_Station(), ElementsAre("after"));
}

TEST_F(QuietServer, AChangeThatTheServerMadeButDidNotConfirmIsReportedFailedAndTheNextSaveFindsItDone) {
    proxy.holdAfterRequestWith(marker);
    Station_Record station = marked("Mast");
    EXPECT_EQ(Write_Record_Station(station), StoreResult::Failed);
    EXPECT_THAT(user.takeMessages(), ElementsAre(report("The server does not answer", "Insert")));

    proxy.carry();
    EXPECT_EQ(saveStationOver(nullptr, station, {"Mast", std::nullopt}).outcome, Saved::Written);
    EXPECT_THAT(user.takeMessages(), IsEmpty());
    EXPECT_TRUE(recordsEqual(Read_Record_Station("Mast").value(), station));
}

// The editor keeps the record that it read; the next save takes what the server stored late for its own.
TEST_F(QuietServer, ASaveThatTheServerMadeAfterItsDeadlineIsTakenForTheEditorsOwnAtTheNextSave) {
    for (const bool erase : {false, true}) {
        store(stationNamed("Mast"));
        const StoredBase<Station_Record> base{"Mast", Read_Record_Station("Mast").value()};
        Station_Record mine = *base.record;
        mine.NTP_Server = marker;
        proxy.holdAfterRequestWith(marker);
        EXPECT_EQ(saveStationOver(nullptr, mine, base).outcome, Saved::Unconfirmed);
        EXPECT_THAT(user.takeMessages(), ElementsAre(report("The server does not answer", "Update")));
        proxy.carry();

        if (erase) {
            EXPECT_EQ(eraseStationOver(nullptr, "Mast", base).outcome, Saved::Written);
            EXPECT_THAT(Read_List_Station(), IsEmpty());
        } else {
            mine.Station_Number = 2;
            EXPECT_EQ(saveStationOver(nullptr, mine, base).outcome, Saved::Written);
            EXPECT_TRUE(recordsEqual(Read_Record_Station("Mast").value(), mine));
            Erase_Record_Station("Mast");
        }
        EXPECT_THAT(user.takeMessages(), IsEmpty());
    }
}

// The server's process for the connection stops after the save's look-up, and goes on after the deadline: it makes
// the change then, which the next save takes for the editor's own.
TEST_F(StoppedServer, ASaveThatTheServerMakesWhenItGoesOnIsTakenForTheEditorsOwnAtTheNextSave) {
    store(stationNamed("Mast"));
    const StoredBase<Station_Record> base{"Mast", Read_Record_Station("Mast").value()};
    stopAtMarker();
    int ticked = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] { ++ticked; });
    ticks.start(50ms);

    Station_Record mine = *base.record;
    mine.NTP_Server = marker;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(saveStationOver(nullptr, mine, base).outcome, Saved::Unconfirmed);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, longer);
    EXPECT_LT(waited, longer + 500ms);
    EXPECT_GE(ticked, longer / 50ms / 2);
    EXPECT_THAT(user.takeMessages(), ElementsAre(report("The server does not answer", "Update")));
    ASSERT_TRUE(goneOn());
    const auto made = [&] {
        const auto stored = Read_Record_Station("Mast");
        return stored && sameBytes(*stored, mine);
    };
    for (int look = 0; look < 100 && !made(); ++look)
        std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(made()) << "the server went on, and made the change";

    mine.Station_Number = 2;
    EXPECT_EQ(saveStationOver(nullptr, mine, base).outcome, Saved::Written);
    EXPECT_THAT(user.takeMessages(), IsEmpty());
    EXPECT_TRUE(recordsEqual(Read_Record_Station("Mast").value(), mine));
}

// The server stores a record of the import but answers after the deadline, and then stays away for a while.
TEST_F(QuietServer, AnImportCountsWhatTheServerStoredAfterItsDeadlineAndAsksOnceWhetherToGoOn) {
    const ImportEntries chosen = writeStationImport(
        folder.path("in.KEL"), {stationNamed("A"), marked("B"), stationNamed("C"), stationNamed("D")});

    proxy.holdAfterRequestWith(marker);
    std::thread later([this] {
        std::this_thread::sleep_for(deadline + 1s);
        proxy.carry();
    });
    user.willAnswer(Answer::Yes);
    Do_Import(nullptr, Exchange_Mode::Stations, folder.path("in.KEL"), chosen);
    later.join();

    const QStringList messages = user.takeMessages();
    ASSERT_GE(messages.size(), 3);
    EXPECT_EQ(messages[0], report("The server does not answer", "Insert"));
    EXPECT_THAT(messages[1], HasText("'B' konnte nicht gespeichert werden."));
    EXPECT_THAT(messages.last(), HasText("Gespeicherte Datensätze: "));
    EXPECT_EQ(messages.size(), 3) << "the database's reports after the question go to its log only";
    // Every record that the server holds is counted, and every other one is named.
    const NameList stored = Read_List_Station();
    EXPECT_THAT(messages.last(), HasText("Gespeicherte Datensätze: " + QString::number(stored.size())));
    EXPECT_TRUE(stored.contains("A") && stored.contains("B"));
    for (const char* name : {"C", "D"}) {
        if (!stored.contains(name)) {
            EXPECT_THAT(messages.last(), HasText(QString("Nicht gespeichert (%1): ").arg(4 - stored.size())));
            EXPECT_THAT(messages.last(), HasText(name));
        }
    }
}

// The server's process for the connection stops while it gets a record of the import, and goes on after the import.
TEST_F(StoppedServer, AnImportNamesARecordThatTheServerMayStillStoreAndCountsOnlyWhatItConfirmed) {
    std::vector<Station_Record> stations;
    for (int position = 1; position <= 40; ++position)
        stations.push_back(position == 2 ? marked("S2") : stationNamed(QString("S%1").arg(position)));
    const ImportEntries chosen = writeStationImport(folder.path("in.KEL"), stations);
    stopAtMarker();
    user.willAnswer(Answer::Yes);
    Do_Import(nullptr, Exchange_Mode::Stations, folder.path("in.KEL"), chosen);
    ASSERT_TRUE(goneOn());

    const QStringList messages = user.takeMessages();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0], report("The server does not answer", "Insert"));
    EXPECT_THAT(messages[1], HasText("'S2' konnte nicht gespeichert werden."));
    EXPECT_THAT(messages[2], HasText("Gespeicherte Datensätze: 39"));
    EXPECT_THAT(messages[2], HasText("Nicht bestätigt, vielleicht trotzdem gespeichert (1): S2"));
    EXPECT_THAT(messages[2], Not(HasText("Nicht gespeichert")));
    // It does, when it goes on.
    for (int look = 0; look < 100 && Read_List_Station().size() < 40; ++look)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(Read_List_Station().size(), 40);
}

} // namespace
} // namespace keldra::test

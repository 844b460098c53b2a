#include "model/record_import.h"
#include "platform/clock.h"
#include "shell/program.h"
#include "support/database_test.h"
#include "support/scripted_user.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

// An import of stations into an empty local file, beside a bare insert of the same records in one transaction. The
// argument is the number of stations.

namespace keldra::test {
namespace {

class StationFile {
public:
    explicit StationFile(std::int64_t count) {
        for (std::int64_t number = 0; number < count; ++number) {
            Station_Record station = stationNamed("Station " + formatDigits(number, 5));
            station.Type_Marker = stationTypeMarker;
            station.Station_Number = static_cast<std::int32_t>(number);
            const ImportEntry entry{static_cast<int>(number + 1), station.Name};
            chosen_.push_back(entry);
            records_ << bytesOf(station).toByteArray();
        }
        folder_.write("in.KEL", records_.join());
    }

    QString path() const { return folder_.path("in.KEL"); }
    const ImportEntries& chosen() const { return chosen_; }
    const QByteArrayList& records() const { return records_; }

private:
    TemporaryProgramFolder folder_;
    ImportEntries chosen_;
    QByteArrayList records_;
};

/// A bare connection to the station file, with the program's sync.
QSqlDatabase bareStations() {
    QSqlDatabase bare = QSqlDatabase::addDatabase("QSQLITE", "bare");
    bare.setDatabaseName(programFile("K_LOGGER.TDF"));
    bare.open();
    QSqlQuery(bare).exec("PRAGMA synchronous = EXTRA");
    return bare;
}

void emptied(QSqlDatabase& bare) {
    QSqlQuery(bare).exec("DELETE FROM records");
}

/// Why the file does not hold the stations, if it does not: a run that stored nothing must not count as a fast one.
std::optional<std::string> unstored(QSqlDatabase& bare, qsizetype expected) {
    QSqlQuery count(bare);
    if (!count.exec("SELECT COUNT(*) FROM records") || !count.next())
        return "The station file cannot be counted: " + count.lastError().text().toStdString();
    const qsizetype stored = count.value(0).toLongLong();
    if (stored == expected)
        return std::nullopt;
    return "The station file holds " + std::to_string(stored) + " of " + std::to_string(expected) + " stations";
}

/// Besides the time: the longest gap between the ticks of a 10 ms timer of the window thread during the import.
void ImportStations(benchmark::State& state) {
    const StationFile file(state.range());
    const EmptyDatabase database;
    ScriptedUser user;
    QSqlDatabase bare = bareStations();
    qint64 longestGap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        emptied(bare);
        QElapsedTimer sinceTick;
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
        state.ResumeTiming();
        ticks.start(10);
        sinceTick.start();
        Do_Import(nullptr, Exchange_Mode::Stations, file.path(), file.chosen(), {[](int, int) {
                      UT_DOEVENTS();
                      return true;
                  }});
        longestGap = std::max(longestGap, sinceTick.elapsed()); // from the last tick to the end, or the whole import
        state.PauseTiming();
        user.takeMessages();
        if (const auto fault = unstored(bare, file.records().size()))
            return state.SkipWithError(fault->c_str());
        state.ResumeTiming();
    }
    state.counters["longest_gap_ms"] = static_cast<double>(longestGap);
    bare = {};
    QSqlDatabase::removeDatabase("bare");
}

void BareInsertInOneTransaction(benchmark::State& state) {
    const StationFile file(state.range());
    const EmptyDatabase database;
    QSqlDatabase bare = bareStations();
    for (auto _ : state) {
        state.PauseTiming();
        emptied(bare);
        state.ResumeTiming();
        bare.transaction();
        QSqlQuery insert(bare);
        insert.prepare("INSERT INTO records (data, key) VALUES (?, ?)");
        for (const QByteArray& record : file.records()) {
            insert.bindValue(0, record);
            insert.bindValue(1, record.first(RecordKeyLength));
            insert.exec();
        }
        bare.commit();
        state.PauseTiming();
        if (const auto fault = unstored(bare, file.records().size()))
            return state.SkipWithError(fault->c_str());
        state.ResumeTiming();
    }
    bare = {};
    QSqlDatabase::removeDatabase("bare");
}

BENCHMARK(ImportStations)->Arg(500)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BareInsertInOneTransaction)->Arg(500)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace keldra::test

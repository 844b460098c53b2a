#include "model/database.h"
#include "shell/program.h"
#include "support/database_test.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include "turns.h"

#include <malloc.h>

// The stores beside the bare statements on the same file with the same sync. The argument is the number of stations.

namespace keldra::test {
namespace {

QString nameOf(std::int64_t number) {
    return "Station " + formatDigits(number, 5);
}

/// A station file of that size, open in the stores and in a bare connection.
class Stations {
public:
    explicit Stations(std::int64_t count) : count_(count), bare_(QSqlDatabase::addDatabase("QSQLITE", "bare")) {
        bare_.setDatabaseName(programFile("K_LOGGER.TDF"));
        bare_.open();
        QSqlQuery(bare_).exec("PRAGMA synchronous = EXTRA");
        bare_.transaction();
        QSqlQuery insert = prepared("INSERT INTO records (data, key) VALUES (?, ?)");
        for (std::int64_t number = 0; number < count; ++number)
            run(insert, changedStation(nameOf(number)));
        bare_.commit();
    }

    ~Stations() {
        bare_ = {};
        QSqlDatabase::removeDatabase("bare");
    }

    QString anyName() { return nameOf(random_() % count_); }

    /// SQLite would not write a record that has not changed.
    Station_Record& changedStation(const QString& name) {
        station_.Name = name;
        station_.Station_Number = station_.Station_Number + 1;
        return station_;
    }

    QSqlQuery prepared(const QString& sql) const {
        QSqlQuery query(bare_);
        query.setForwardOnly(true);
        query.prepare(sql);
        return query;
    }

    static bool run(QSqlQuery& query, const Station_Record& station) {
        query.bindValue(0, bytesOf(station).toByteArray());
        query.bindValue(1, station.Name.view().toByteArray());
        return query.exec() && query.numRowsAffected() == 1;
    }

private:
    TemporaryProgramFolder folder_;
    EmptyDatabase database_;
    std::int64_t count_;
    QSqlDatabase bare_;
    std::mt19937 random_{1};
    Station_Record station_ = stationNamed("");
};

/// Runs the two in turns, in batches of a fifth of a second, so that both meet the same disk and the same load, and
/// reports the fastest batch of each.
void compare(benchmark::State& state, const std::function<bool()>& ours, const std::function<bool()>& bare) {
    Turns turns(state, std::chrono::milliseconds(200), "store", "bare");
    for (auto _ : state)
        turns.measure(ours, bare);
    turns.report();
}

void StationRead(benchmark::State& state) {
    Stations stations(state.range());
    QSqlQuery select = stations.prepared("SELECT data FROM records WHERE key = ?");
    const auto bareRead = [&] {
        select.bindValue(0, stations.anyName().toLatin1().leftJustified(RecordKeyLength));
        const bool read = select.exec() && select.next() && !select.value(0).toByteArray().isEmpty();
        select.finish();
        return read;
    };
    compare(
        state, [&] { return Read_Record_Station(stations.anyName()).has_value(); }, bareRead);
}

void StationWrite(benchmark::State& state) {
    Stations stations(state.range());
    QSqlQuery update = stations.prepared("UPDATE records SET data = ? WHERE key = ?");
    compare(
        state, [&] { return Write_Record_Station(stations.changedStation(stations.anyName())) == StoreResult::Done; },
        [&] { return Stations::run(update, stations.changedStation(stations.anyName())); });
}

/// Besides the time: how much the heap has grown for each name, SQLite's cache included. A record has 37,888 bytes.
void StationList(benchmark::State& state) {
    const Stations stations(state.range());
    const auto heapBytes = [] { return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd); };
    const double before = heapBytes();
    NameList names;
    for (auto _ : state)
        names = Read_List_Station();
    state.counters["bytes_per_name"] = (heapBytes() - before) / static_cast<double>(names.size());
}

// One turn to set the batches, and fifteen that count.
BENCHMARK(StationRead)->Arg(100)->Arg(10'000)->Iterations(16)->UseRealTime();
BENCHMARK(StationWrite)->Arg(100)->Iterations(16)->UseRealTime();
BENCHMARK(StationList)->Arg(10'000)->Iterations(20)->UseRealTime();

} // namespace
} // namespace keldra::test

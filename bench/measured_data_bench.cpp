#include "data/csv_format.h"
#include "data/graph_window.h"
#include "data/table_window.h"
#include "platform/files.h"
#include "shell/dates.h"
#include "support/program_test.h"
#include "support/window_driver.h"

#include <QFile>

#include <benchmark/benchmark.h>

// A year of one-minute averages in the table and in the graph, beside the time that reading its bytes takes. The
// argument is the number of values in a line; 180 is the most that a logger stores.

namespace keldra::test {
namespace {

class YearOfAverages {
public:
    explicit YearOfAverages(std::int64_t values) {
        QFile file(path());
        file.open(QIODevice::WriteOnly);
        file.write("Date,Time" + QByteArray(",S03 Temperature [K]").repeated(values) + "\r\n");
        const QByteArray rest = QByteArray(",283.4").repeated(values) + "\r\n";
        for (int minute = 0; minute < 365 * 1440; ++minute) {
            const double time = UT_DATESERIAL(2023, 1, 1) + minute * 60 * DaysPerSecond;
            const auto [date, clockTime] = CsvFormat().stampTexts(time);
            file.write((date + u',' + clockTime).toUtf8() + rest);
        }
    }

    QString path() const { return folder_.path("CF.CSV"); }

private:
    TemporaryProgramFolder folder_;
};

void ReadBytesOfYear(benchmark::State& state) {
    const YearOfAverages year(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(readFile(year.path()));
}

/// From the click in the start window until the window is painted, and back.
void OpenYear(benchmark::State& state, const char* name, void (*show)(Owner)) {
    const YearOfAverages year(state.range(0));
    ModalWindows windows;
    for (auto _ : state) {
        windows.whenOpens(name, [&](WindowDriver& ui) {
            if (ui.text("TXTDATEI") != year.path())
                state.SkipWithError("The file is not shown");
            UT_DOEVENTS();
            ui.click("CMDEXIT");
        });
        show(nullptr);
    }
}

void lineLengths(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(18)->Arg(60)->Arg(180)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

BENCHMARK(ReadBytesOfYear)->Apply(lineLengths);
BENCHMARK_CAPTURE(OpenYear, table, "KPSHOWCSV", KPSHOWCSV_SHOW)->Apply(lineLengths);
BENCHMARK_CAPTURE(OpenYear, graph, "GRAFIK", GRAFIK_SHOW)->Apply(lineLengths);

} // namespace
} // namespace keldra::test

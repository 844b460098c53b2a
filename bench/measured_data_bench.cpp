#include "data/csv_format.h"
#include "data/day_chart.h"
#include "data/graph_window.h"
#include "data/table_window.h"
#include "platform/files.h"
#include "shell/dates.h"
#include "support/file_size_limit.h"
#include "support/program_test.h"
#include "support/window_driver.h"

#include <QFile>
#include <QFileInfo>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <functional>
#include <optional>
#include <string>

// A year of one-minute averages in the table and in the graph, beside the time that reading its bytes takes. The
// argument is the number of values in a line; 180 is the most that a logger stores. And the memory that a file of
// 300 MB takes in either window, in UTF-8 and in the Windows-1252 of older files.

namespace keldra::test {
namespace {

/// Writes a line of one-minute averages from the first day on, each its time and then `rest`, while `goOn` holds for
/// the number of lines written; answers that number.
int writeMinutes(QFile& file, double firstDay, const QByteArray& rest, const std::function<bool(int)>& goOn) {
    int lines = 0;
    for (; goOn(lines); ++lines) {
        const auto [date, clockTime] = CsvFormat().stampTexts(firstDay + lines * 60 * DaysPerSecond);
        file.write((date + u',' + clockTime).toUtf8() + rest);
    }
    return lines;
}

class YearOfAverages {
public:
    static constexpr int days = 365;
    static constexpr int lines = days * 1440;

    explicit YearOfAverages(std::int64_t values) {
        QFile file(path());
        file.open(QIODevice::WriteOnly);
        file.write("Date,Time" + QByteArray(",S03 Temperature [K]").repeated(values) + "\r\n");
        writeMinutes(file, UT_DATESERIAL(2023, 1, 1), QByteArray(",283.4").repeated(values) + "\r\n",
                     [](int written) { return written < lines; });
    }

    QString path() const { return folder_.path("CF.CSV"); }

private:
    TemporaryProgramFolder folder_;
};

void ReadBytesOfYear(benchmark::State& state) {
    const YearOfAverages year(state.range(0));
    const qint64 size = QFileInfo(year.path()).size();
    for (auto _ : state) {
        const std::optional<QByteArray> bytes = readFile(year.path());
        if (!bytes || bytes->size() != size)
            return state.SkipWithError("The file was not read whole");
    }
}

/// Why the window has not read the file's lines, if it has not: the table shows a row for each, the graph offers each
/// day that they hold.
std::optional<std::string> unread(const WindowDriver& ui, const QString& path, int lines, int days) {
    if (ui.text("TXTDATEI") != path)
        return "The file is not shown";
    if (ui.window().name() == "KPSHOWCSV") {
        const int rows = static_cast<QTableView&>(ui.find("TABELLE").widget()).model()->rowCount();
        if (rows != lines)
            return "The table shows " + std::to_string(rows) + " of " + std::to_string(lines) + " lines";
    } else if (const int offered = ui.find<List>("CBTAG").count(); offered != days) {
        return "The graph offers " + std::to_string(offered) + " of " + std::to_string(days) + " days";
    }
    return std::nullopt;
}

/// From the click in the start window until the window is painted, and back.
void OpenYear(benchmark::State& state, const char* name, void (*show)(Owner)) {
    const YearOfAverages year(state.range(0));
    ModalWindows windows;
    for (auto _ : state) {
        windows.whenOpens(name, [&](WindowDriver& ui) {
            if (const auto fault = unread(ui, year.path(), YearOfAverages::lines, YearOfAverages::days))
                state.SkipWithError(fault->c_str());
            UT_DOEVENTS();
            ui.click("CMDEXIT");
        });
        show(nullptr);
    }
}

void lineLengths(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(18)->Arg(60)->Arg(180)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

/// Some 300 MB of one-minute averages with 60 values a line, with a heading in either code page.
class LargeFile {
public:
    static constexpr qint64 size = 300'000'000;

    explicit LargeFile(bool windows1252) {
        QFile file(path());
        file.open(QIODevice::WriteOnly);
        const QByteArray degrees = windows1252 ? "\xB0" : "\xC2\xB0";
        file.write("Date,Time" + (",S03 Temperature [" + degrees + "C]").repeated(60) + "\r\n");
        lines_ = writeMinutes(file, UT_DATESERIAL(2020, 1, 1), QByteArray(",283.4").repeated(60) + "\r\n",
                              [&](int) { return file.size() < size; });
    }

    QString path() const { return folder_.path("CF.CSV"); }
    /// Below the heading, one a minute.
    int lines() const { return lines_; }
    int days() const { return (lines_ + 1439) / 1440; }

private:
    TemporaryProgramFolder folder_;
    int lines_ = 0;
};

/// The growth of the resident memory from the click until the window is painted, in MB, against the file's size.
void OpenLargeFile(benchmark::State& state, const char* name, void (*show)(Owner)) {
    const LargeFile file(state.range(0) == 1252);
    ModalWindows windows;
    for (auto _ : state) {
        malloc_trim(0); // so that memory that earlier runs freed cannot hide the growth
        const ResidentPeak peak;
        windows.whenOpens(name, [&](WindowDriver& ui) {
            if (const auto fault = unread(ui, file.path(), file.lines(), file.days()))
                state.SkipWithError(fault->c_str());
            UT_DOEVENTS();
            ui.click("CMDEXIT");
        });
        show(nullptr);
        state.counters["grown_MB"] = double(peak.growth()) / 1e6;
    }
    state.counters["file_MB"] = double(QFileInfo(file.path()).size()) / 1e6;
}

/// Days of one-minute averages with four values a line, as many as make so many lines.
class DaysOfAverages {
public:
    explicit DaysOfAverages(std::int64_t lines) {
        QFile file(path());
        file.open(QIODevice::WriteOnly);
        file.write("Date,Time" + QByteArray(",S03 Temperature [K]").repeated(4) + "\r\n");
        const QByteArray rest = QByteArray(",283.4").repeated(4) + "\r\n";
        for (std::int64_t line = 0, day = 0; line < lines; ++day) {
            const QByteArray date = CsvFormat().dateText(UT_DATESERIAL(2020, 1, 1) + double(day)).toUtf8();
            for (int minute = 1; minute <= 1440 && line < lines; ++minute, ++line)
                file.write(date + QString::asprintf(",%02d:%02d:00", minute / 60, minute % 60).toLatin1() + rest);
        }
    }

    QString path() const { return folder_.path("CF.CSV"); }

private:
    TemporaryProgramFolder folder_;
};

/// A click on "previous day" in the graph of a file of so many lines, until the day is painted.
void GraphStep(benchmark::State& state) {
    const DaysOfAverages file(state.range(0));
    ModalWindows windows;
    windows.whenOpens("GRAFIK", [&](WindowDriver& ui) {
        const auto& plotted = static_cast<DayChart&>(ui.find("CHART").widget()).series();
        const List& day = ui.find<List>("CBTAG");
        for (auto _ : state) {
            const int before = day.index();
            ui.click("CMDPREVIOUS");
            UT_DOEVENTS();
            if (day.index() != before - 1)
                state.SkipWithError("The step did not go to the day before");
            else if (plotted.size() != 2 || plotted[0].runs().size() != 1 || !plotted[1].values[720])
                state.SkipWithError("The day is not plotted whole");
        }
        ui.click("CMDEXIT");
    });
    GRAFIK_SHOW(nullptr);
}

BENCHMARK(ReadBytesOfYear)->Apply(lineLengths);
BENCHMARK_CAPTURE(OpenYear, table, "KPSHOWCSV", KPSHOWCSV_SHOW)->Apply(lineLengths);
BENCHMARK_CAPTURE(OpenYear, graph, "GRAFIK", GRAFIK_SHOW)->Apply(lineLengths);
// The argument is the code page: 65001 for UTF-8, 1252 for Windows-1252.
BENCHMARK_CAPTURE(OpenLargeFile, table, "KPSHOWCSV", KPSHOWCSV_SHOW)
    ->Arg(65001)
    ->Arg(1252)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(OpenLargeFile, graph, "GRAFIK", GRAFIK_SHOW)->Arg(65001)->Arg(1252)->Iterations(1)->UseRealTime();
BENCHMARK(GraphStep)->Arg(525'600)->Arg(4'000'000)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace keldra::test

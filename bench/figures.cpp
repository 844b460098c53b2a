/*
 * Files what the benchmark library reports and judges it by a fixed table of ratios. ReportRuns
 * keeps the fastest time, the counters or the error of each benchmark under its full name;
 * printFigures then looks up both sides of each table row in that map, divides them and compares
 * the ratio with the row's limit. It knows only what has been reported, so it has to come after
 * the last run. Rows and runs are tied by text alone: a renamed benchmark or counter is noticed at
 * the earliest when the figures are printed.
 */
#include "figures.h"

#include <QGuiApplication>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>

namespace keldra::test {
namespace {

/// A benchmark's real time in milliseconds, one of its counters, or a fixed amount.
struct Quantity {
    const char* benchmark = nullptr; ///< the name up to its arguments; `nullptr`: the fixed amount
    const char* counter = nullptr;   ///< `nullptr`: the time
    double amount = 0;
    // Only a label: nothing is converted and a ratio divides the bare numbers, so both quantities
    // of a figure must share a unit.
    const char* unit = "ms";
};

// Leaves `counter` null, which stands for the time of one iteration; ReportRuns keeps that in
// milliseconds, whatever unit the benchmark prints in.
Quantity timeOf(const char* benchmark) {
    return {benchmark};
}

// `name` must be spelt as in the benchmark's `state.counters`.
Quantity counter(const char* benchmark, const char* name, const char* unit) {
    return {benchmark, name, 0, unit};
}

// Has a value without any run. As the baseline of a limit of 1 it is an absolute maximum: an
// editor that opens in 430 ms has 430 / 500 = 0.86 and passes, one that takes 520 ms has 1.04 and
// does not.
Quantity fixed(double amount, const char* unit) {
    return {nullptr, nullptr, amount, unit};
}

/// The measured quantity over the baseline; at most `limit`, where there is one.
struct Figure {
    const char* issue;
    const char* what;
    Quantity measured;
    Quantity baseline;
    // Empty for a ratio that is printed but can never be over.
    std::optional<double> limit;
};

// The rows in the order of printing. A benchmark is named as the library names it, with the
// capture's name or the argument after a slash: BENCHMARK_CAPTURE(decodeTenfold, noise, noise) is
// "decodeTenfold/noise", and ImportStations with Arg(500) is "ImportStations/500".
const std::vector<Figure>& figures() {
    static const std::vector<Figure> all{
        {"3", "read a station (100) / bare SQLite, in turns", counter("StationRead/100", "store_us", "us"),
         counter("StationRead/100", "bare_us", "us"), 1.5},
        {"3", "write a station / bare SQLite, in turns", counter("StationWrite/100", "store_us", "us"),
         counter("StationWrite/100", "bare_us", "us"), 1.5},
        {"3", "read by name: 10,000 stations / 100", counter("StationRead/10000", "store_us", "us"),
         counter("StationRead/100", "store_us", "us"), 2},
        {"3", "list 10,000 stations: heap per name / a record", counter("StationList/10000", "bytes_per_name", "B"),
         fixed(37'888, "B"), 0.01},
        {"4", "send all records at 115200 Bd / their wire time once",
         counter("sendRecordsAt115200Baud", "overWireTime", "x"), fixed(1, "x"), 1.05},
        {"4", "exchange over loopback TCP / bare round trip, in turns", counter("exchangeInTurns", "exchange_us", "us"),
         counter("exchangeInTurns", "bare_us", "us"), 2},
        {"4", "decode 10 MB of noise / 1 MB", counter("decodeTenfold/noise", "fastest10MBms", "ms"),
         counter("decodeTenfold/noise", "fastest1MBms", "ms"), 12},
        {"4", "decode 10 MB of dense headers / 1 MB", counter("decodeTenfold/densestHeaders", "fastest10MBms", "ms"),
         counter("decodeTenfold/densestHeaders", "fastest1MBms", "ms"), 12},
        {"4", "decode 10 MB of dammed headers / 1 MB", counter("decodeTenfold/dammedHeaders", "fastest10MBms", "ms"),
         counter("decodeTenfold/dammedHeaders", "fastest1MBms", "ms"), 12},
        {"4", "slowest read while decoding / longest wait", counter("decodeGarbage/noise/10000", "slowestReadMs", "ms"),
         fixed(25, "ms"), 1},
        {"5", "open the editor (60 channels, 1,000 sensors)", timeOf("EditorOpen"), fixed(500, "ms"), 1},
        {"5", "open the editor / as many bare widgets", timeOf("EditorOpen"), timeOf("EditorBareWidgets"), {}},
        {"5", "change station in the editor", timeOf("EditorChangeStation"), fixed(100, "ms"), 1},
        {"5", "peak memory of the program", counter("EditorChangeStation", "peak_MB", "MB"), fixed(150, "MB"), 1},
        {"6", "channel sensor window, 5,000 sensors", timeOf("ChannelSensorWindow/5000"), fixed(200, "ms"), 1},
        {"6",
         "channel sensor window / a bare list of 5,000",
         timeOf("ChannelSensorWindow/5000"),
         timeOf("ChannelSensorBareList/5000"),
         {}},
        {"6", "sensor editor and its list, 5,000 sensors", timeOf("OpenSensorEditorAndItsList/5000"), fixed(200, "ms"),
         1},
        {"6", "export list, 5,000 sensors", timeOf("OpenTickList/Export/5000"), fixed(200, "ms"), 1},
        {"6", "import list, 5,000 sensors", timeOf("OpenTickList/Import/5000"), fixed(200, "ms"), 1},
        {"6", "'My Sensors' list, 5,000 sensors", timeOf("OpenTickList/MySensors/5000"), fixed(200, "ms"), 1},
        {"7", "live values: share of a core (idle window)", counter("LiveCoreShare/idle", "percent", "%"),
         fixed(2, "%"), 1},
        {"7", "live values: share of a core (standard)", counter("LiveCoreShare/standard", "percent", "%"),
         fixed(2, "%"), 1},
        {"7", "live values: share of a core (raw)", counter("LiveCoreShare/raw", "percent", "%"), fixed(2, "%"), 1},
        {"7", "live values: share of a core (UDP)", counter("LiveCoreShare/udp", "percent", "%"), fixed(2, "%"), 1},
        {"7", "heap rises over 100,000 polls (standard) / 64 KiB", counter("LiveMemory/standard", "risen_bytes", "B"),
         fixed(65'536, "B"), 1},
        {"7", "heap rises over 100,000 polls (UDP) / 64 KiB", counter("LiveMemory/udp", "risen_bytes", "B"),
         fixed(65'536, "B"), 1},
        {"10", "open a year of 1-min averages (180 values) in the table", timeOf("OpenYear/table/180"),
         fixed(2'000, "ms"), 1},
        {"10", "open a year of 1-min averages (180 values) in the graph", timeOf("OpenYear/graph/180"),
         fixed(2'000, "ms"), 1},
        {"10", "table / reading the year's bytes", timeOf("OpenYear/table/180"), timeOf("ReadBytesOfYear/180"), {}},
        {"10", "memory to open 300 MB in the table, UTF-8 / the file",
         counter("OpenLargeFile/table/65001", "grown_MB", "MB"), counter("OpenLargeFile/table/65001", "file_MB", "MB"),
         0.25},
        {"10", "memory to open 300 MB in the table, Windows-1252 / the file",
         counter("OpenLargeFile/table/1252", "grown_MB", "MB"), counter("OpenLargeFile/table/1252", "file_MB", "MB"),
         0.25},
        {"10", "memory to open 300 MB in the graph, UTF-8 / the file",
         counter("OpenLargeFile/graph/65001", "grown_MB", "MB"), counter("OpenLargeFile/graph/65001", "file_MB", "MB"),
         0.25},
        {"10", "memory to open 300 MB in the graph, Windows-1252 / the file",
         counter("OpenLargeFile/graph/1252", "grown_MB", "MB"), counter("OpenLargeFile/graph/1252", "file_MB", "MB"),
         0.25},
        {"39", "graph: a day back in 4 million lines", timeOf("GraphStep/4000000"), fixed(100, "ms"), 1},
        {"39", "graph: a day back in 4 million lines / in a year's", timeOf("GraphStep/4000000"),
         timeOf("GraphStep/525600"), 1.5},
        {"18", "save 5 MB of measured data in place / replaced, in turns",
         counter("SaveMeasuredDataInTurns", "inPlace_us", "us"),
         counter("SaveMeasuredDataInTurns", "replaced_us", "us"), 1},
        {"19", "a week's retrieval through the window / without, in turns",
         counter("RetrievalInTurns/7", "window_ms", "ms"), counter("RetrievalInTurns/7", "bare_ms", "ms"), 1.2},
        {"37", "import 500 stations / a bare insert of them in one transaction", timeOf("ImportStations/500"),
         timeOf("BareInsertInOneTransaction/500"), 2},
        {"37", "longest gap of a 10 ms timer during that import", counter("ImportStations/500", "longest_gap_ms", "ms"),
         fixed(100, "ms"), 1},
    };
    return all;
}

// The library appends settings to a name, so "EditorOpen" has to match
// "EditorOpen/iterations:10/real_time". The prefix must end where a part of the name ends, or
// "StationRead/100" would match "StationRead/10000" too.
bool namedBy(const std::string& name, const std::string& prefix) {
    return name.starts_with(prefix) && (name.size() == prefix.size() || name[prefix.size()] == '/');
}

std::string formatted(double value, const char* unit) {
    char text[48];
    // From 10,000 on, %.4g would turn to an exponent and show 37888 as 3.789e+04. From 1e12 on the
    // exponent is back, which keeps even the largest value within the buffer.
    const bool large = std::abs(value) >= 1e4 && std::abs(value) < 1e12;
    std::snprintf(text, sizeof text, large ? "%.0f %s" : "%.4g %s", value, unit);
    return text;
}

/// A quantity's value, or why it has none; neither when its benchmark did not run.
struct Found {
    std::optional<double> value;
    std::string fault;
};

} // namespace

// Colour codes go to a terminal only; in a file or a pipe the output stays plain text.
FigureReporter::FigureReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

void FigureReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // Means, medians and other statistics over repetitions arrive as runs too; they would add
        // entries that a figure could find in place of a measurement.
        if (run.run_type != Run::RT_Iteration)
            continue;
        // Repetitions share a name, so the entry may already hold an earlier one's result, which
        // try_emplace leaves as it is.
        const auto kept = measured_.try_emplace(run.benchmark_name()).first;
        if (run.error_occurred) {
            // An empty `error` means that nothing failed, hence the text for an error that has
            // none.
            kept->second.error = run.error_message.empty() ? "an error without a message" : run.error_message;
            continue;
        }
        // Keeps the division below from a divisor of 0.
        if (run.iterations == 0) {
            kept->second.error = "no iteration ran";
            continue;
        }
        // The library gives the seconds of all iterations together: 2.5 s over 10 iterations make
        // 250 ms.
        const double milliseconds = run.real_accumulated_time * 1e3 / double(run.iterations);
        // Without `ran`, the initial 0 ms would beat every first run and nothing would be stored.
        if (kept->second.ran && kept->second.milliseconds <= milliseconds)
            continue; // of repetitions the fastest counts, which a load on the machine has slowed the least
        kept->second.ran = true;
        kept->second.milliseconds = milliseconds;
        // The counters follow the time: they are taken from the fastest run, even if another
        // repetition had the better counter.
        for (const auto& [name, value] : run.counters)
            kept->second.counters[name] = value.value;
    }
    ConsoleReporter::ReportRuns(runs);
}

bool FigureReporter::printFigures(std::ostream& out, bool chosen) const {
    const auto find = [this](const Quantity& quantity) -> Found {
        if (!quantity.benchmark)
            return {quantity.amount};
        // The first match in the order of names decides, so a quantity has to name its benchmark
        // down to the argument: "GraphStep" alone would find "GraphStep/4000000" before
        // "GraphStep/525600".
        for (const auto& [name, kept] : measured_) {
            if (!namedBy(name, quantity.benchmark))
                continue;
            // Comes before any value: one failed repetition fails the figure, even if others
            // stored a time.
            if (!kept.error.empty())
                return {std::nullopt, name + " failed: " + kept.error};
            if (!quantity.counter)
                return {kept.milliseconds};
            if (const auto found = kept.counters.find(quantity.counter); found != kept.counters.end())
                return {found->second};
            // A fault, unlike a benchmark that did not run, so it is reported even when only some
            // were chosen.
            return {std::nullopt, name + " has no value " + quantity.counter};
        }
        return {};
    };

    char line[256];
    out << "\nWindows on Qt's " << QGuiApplication::platformName().toStdString() << " platform.";
    std::snprintf(line, sizeof line, "\n%-6s %-58s %12s %12s %8s %6s\n", "issue", "figure", "measured", "baseline",
                  "ratio", "limit");
    // The widths of the six columns, 6 + 58 + 12 + 12 + 8 + 6 = 102, and the five spaces between
    // them.
    out << line << std::string(107, '-') << '\n';
    std::vector<std::string> failed;
    std::vector<std::string> over;
    for (const Figure& figure : figures()) {
        const Found measured = find(figure.measured);
        const Found baseline = find(figure.baseline);
        std::string fault = !measured.fault.empty() ? measured.fault : baseline.fault;
        // One side that did not run is enough to leave the row out of a chosen run; in a full run
        // it is a failure, so that a lost benchmark does not pass unnoticed.
        if (fault.empty() && (!measured.value || !baseline.value)) {
            if (chosen)
                continue;
            // The name cannot be null here, since a fixed amount always has a value.
            fault =
                std::string(!measured.value ? figure.measured.benchmark : figure.baseline.benchmark) + " did not run";
        }
        const double ratio = fault.empty() ? *measured.value / *baseline.value : 0;
        // A baseline of 0 gives infinity or, for 0 / 0, NaN. Without a limit either would count as
        // within, so it must become a fault before the comparison.
        if (fault.empty() && !std::isfinite(ratio))
            fault = "its ratio is no number: the baseline is " + formatted(*baseline.value, figure.baseline.unit);
        if (!fault.empty()) {
            std::snprintf(line, sizeof line, "%-6s %-58s FAILED: %s\n", figure.issue, figure.what, fault.c_str());
            out << line;
            // The row ends here, so a figure is listed as failed or as over, never as both.
            failed.push_back(figure.what);
            continue;
        }
        // The limit itself still passes: with a limit of 12, 96 ms over 8 ms is within and 100 ms
        // over 8 ms, 12.5, is over.
        const bool within = !figure.limit || ratio <= *figure.limit;
        if (!within)
            over.push_back(figure.what);
        // With no unit the text ends in a space, as in "1.5 "; the cut holds it to the column's
        // width.
        const std::string limit = figure.limit ? formatted(*figure.limit, "").substr(0, 6) : "-";
        // The temporary strings behind c_str() live until the call has returned.
        std::snprintf(line, sizeof line, "%-6s %-58s %12s %12s %8.3g %6s%s\n", figure.issue, figure.what,
                      formatted(*measured.value, figure.measured.unit).c_str(),
                      formatted(*baseline.value, figure.baseline.unit).c_str(), ratio, limit.c_str(),
                      within ? "" : "  OVER");
        out << line;
    }
    const auto list = [&out](const char* heading, const std::vector<std::string>& names) {
        out << heading << '\n';
        for (const std::string& name : names)
            out << "  " << name << '\n';
    };
    if (!failed.empty())
        list("The bench failed: these figures have no value.", failed);
    if (!over.empty())
        list("Some figures are over their limits:", over);
    if (failed.empty() && over.empty())
        out << "Every figure is within its limit.\n";
    // Rows left out are in neither list, so chosen benchmarks are judged by their own figures
    // alone.
    return failed.empty() && over.empty();
}

} // namespace keldra::test

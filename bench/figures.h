#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace keldra::test {

/// Prints the runs as usual, keeps their times and counters, and at the end prints every figure that the program has
/// to meet beside its baseline or limit, as a ratio.
class FigureReporter final : public benchmark::ConsoleReporter {
public:
    FigureReporter();

    void ReportRuns(const std::vector<Run>& runs) override;

    /// The figures of the benchmarks that ran; answers whether all of them are within their limits.
    bool printFigures(std::ostream& out) const;

private:
    struct Measured {
        double milliseconds; ///< real time of one iteration
        std::map<std::string, double> counters;
    };
    std::map<std::string, Measured> measured_;
};

} // namespace keldra::test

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

    /// Every figure, and what failed; answers whether all of them have values within their limits. Where only some
    /// benchmarks were chosen to run, the figures of the others are left out.
    bool printFigures(std::ostream& out, bool chosen) const;

private:
    struct Measured {
        bool ran = false;
        double milliseconds = 0; ///< real time of one iteration
        std::map<std::string, double> counters;
        std::string error; ///< why the run failed, if it did
    };
    std::map<std::string, Measured> measured_;
};

} // namespace keldra::test

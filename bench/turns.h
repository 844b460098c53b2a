#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

namespace keldra::test {

/// Measures a figure and its baseline in turns, each turn a batch of calls that lasts about `span`, and keeps the
/// fastest batch of each. Both sides meet the same load on the machine, and a load can only slow a batch down, so a
/// load alone cannot tip their ratio. Each iteration of the benchmark is one turn of each side. The counters are
/// "<figure>_us" and "<baseline>_us", per call. A side that fails ends the benchmark with an error that names it.
class Turns {
public:
    Turns(benchmark::State& state, std::chrono::milliseconds span, std::string figureName, std::string baselineName);

    void measure(const std::function<bool()>& figure, const std::function<bool()>& baseline);
    void report();

private:
    struct Side {
        int batch = 0;
        double fastest = 0; ///< microseconds per call
    };

    bool measureSide(Side& side, const std::function<bool()>& call);

    benchmark::State& state_;
    std::chrono::milliseconds span_;
    std::string figureName_;
    std::string baselineName_;
    std::string failed_; ///< which side failed; a failed benchmark reports no counters
    Side figure_;
    Side baseline_;
};

} // namespace keldra::test

/*
 * Runs two callables in alternation and turns the fastest batch of each into benchmark counters.
 * The first measure only sizes the batches, later ones time them, and report belongs after the
 * benchmark loop. Once a failure text is set it stays, and report then writes nothing.
 */
#include "turns.h"

#include <algorithm>
#include <limits>

namespace keldra::test {

Turns::Turns(benchmark::State& state, std::chrono::milliseconds span, std::string figureName, std::string baselineName)
    : state_(state), span_(span), figureName_(std::move(figureName)), baselineName_(std::move(baselineName)) {}

void Turns::measure(const std::function<bool()>& figure, const std::function<bool()>& baseline) {
    if (!measureSide(figure_, figure))
        failed_ = "The " + figureName_ + " operation failed";
    else if (!measureSide(baseline_, baseline))
        failed_ = "The " + baselineName_ + " operation failed";
    if (!failed_.empty())
        state_.SkipWithError(failed_.c_str());
}

/// The first turn times one call, and sets the batch so that a turn lasts about the span.
bool Turns::measureSide(Side& side, const std::function<bool()>& call) {
    using Microseconds = std::chrono::duration<double, std::micro>;
    // A batch of 0 marks a side that is not yet calibrated, so its first turn makes a single call.
    const int calls = std::max(side.batch, 1);
    const auto start = std::chrono::steady_clock::now();
    for (int count = 0; count < calls; ++count) {
        if (!call())
            return false;
    }
    const double perCall = Microseconds(std::chrono::steady_clock::now() - start).count() / calls;
    if (side.batch == 0) {
        // A span of 200 ms and a first call of 50 µs give 200000 / 50 = 4000 calls. The floor of
        // 1e-3 keeps a call too quick for the clock from dividing by zero.
        side.batch = std::max(1, int(Microseconds(span_).count() / std::max(perCall, 1e-3)));
        side.fastest = std::numeric_limits<double>::max();
        return true; // the calibration does not count
    }
    side.fastest = std::min(side.fastest, perCall);
    return true;
}

void Turns::report() {
    if (!failed_.empty())
        return;
    state_.counters[figureName_ + "_us"] = figure_.fastest;
    state_.counters[baselineName_ + "_us"] = baseline_.fastest;
    state_.counters["ratio"] = figure_.fastest / baseline_.fastest;
    state_.counters["batch"] = figure_.batch;
}

} // namespace keldra::test

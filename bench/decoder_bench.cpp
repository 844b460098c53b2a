#include "link/snap_frame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

// Ten times the garbage should take at most twelve times as long, whatever it consists of.

namespace keldra::test {
namespace {

using Garbage = QByteArray (*)(qsizetype size);

QByteArray noise(qsizetype size) {
    std::mt19937 random(1);
    QByteArray bytes(size, Qt::Uninitialized);
    std::ranges::generate(bytes, std::ref(random));
    return bytes;
}

/// A false header in every third byte; each announces 43,087 bytes and a CRC.
QByteArray densestHeaders(qsizetype size) {
    return QByteArray::fromHex("54 A8 4F").repeated(size / 3 + 1).first(size);
}

/// As before, but every 65,536 bytes a header of the greatest length holds the others back, to release them at once.
QByteArray dammedHeaders(qsizetype size) {
    const QByteArray dam = QByteArray::fromHex("54 A8 4F FFFF 0001 FFFF");
    QByteArray bytes = densestHeaders(size);
    for (qsizetype at = 0; at + dam.size() <= size; at += 65'536)
        bytes.replace(at, dam.size(), dam);
    return bytes;
}

using Duration = std::chrono::duration<double, std::milli>;

/// Decodes the garbage as it comes in, in reads of 2 KiB, and answers the time that the slowest read took.
Duration decode(const QByteArray& garbage) {
    constexpr qsizetype bytesPerRead = 2048;
    Duration slowestRead{};
    SNAP_Buffer buffer;
    for (qsizetype at = 0; at < garbage.size(); at += bytesPerRead) {
        const auto start = std::chrono::steady_clock::now();
        if (Decode_SNAP_Record(buffer.append(garbage.sliced(at, bytesPerRead))))
            buffer = SNAP_Buffer();
        slowestRead = std::max<Duration>(slowestRead, std::chrono::steady_clock::now() - start);
    }
    return slowestRead;
}

/// The argument is the number of kilobytes. No abort is seen during a read, so the slowest one is counted too.
void decodeGarbage(benchmark::State& state, Garbage makeGarbage) {
    const QByteArray garbage = makeGarbage(state.range() * 1024);
    Duration slowestRead{};
    for (auto _ : state)
        slowestRead = std::max(slowestRead, decode(garbage));
    state.counters["slowestReadMs"] = slowestRead.count();
}

/// 1 MB and 10 MB in turns, so that both meet the same load on the machine, and of each the fastest time counts: load
/// alone cannot tip their ratio. 1 MB is timed ten times over, since a short run has better odds of a quiet moment.
void decodeTenfold(benchmark::State& state, Garbage makeGarbage) {
    constexpr int smallRuns = 10;
    const QByteArray small = makeGarbage(1000 * 1024);
    const QByteArray large = makeGarbage(10'000 * 1024);
    const auto timed = [](const QByteArray& garbage, int runs) {
        const auto start = std::chrono::steady_clock::now();
        for (int run = 0; run < runs; ++run)
            decode(garbage);
        return Duration(std::chrono::steady_clock::now() - start) / runs;
    };
    Duration fastestSmall = Duration::max();
    Duration fastestLarge = Duration::max();
    for (auto _ : state) {
        fastestSmall = std::min(fastestSmall, timed(small, smallRuns));
        fastestLarge = std::min(fastestLarge, timed(large, 1));
    }
    state.counters["fastest1MBms"] = fastestSmall.count();
    state.counters["fastest10MBms"] = fastestLarge.count();
}

void sizes(benchmark::internal::Benchmark* run) {
    run->Arg(10)->Arg(100)->Arg(1000)->Arg(10'000)->Unit(benchmark::kMillisecond);
}

void turns(benchmark::internal::Benchmark* run) {
    run->Iterations(7)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(decodeGarbage, noise, noise)->Apply(sizes);
BENCHMARK_CAPTURE(decodeGarbage, densestHeaders, densestHeaders)->Apply(sizes);
BENCHMARK_CAPTURE(decodeGarbage, dammedHeaders, dammedHeaders)->Apply(sizes);
BENCHMARK_CAPTURE(decodeTenfold, noise, noise)->Apply(turns);
BENCHMARK_CAPTURE(decodeTenfold, densestHeaders, densestHeaders)->Apply(turns);
BENCHMARK_CAPTURE(decodeTenfold, dammedHeaders, dammedHeaders)->Apply(turns);

} // namespace
} // namespace keldra::test

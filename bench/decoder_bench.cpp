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

/// The argument is the number of kilobytes. No abort is seen during a read, so the slowest one is counted too.
void decodeGarbage(benchmark::State& state, Garbage makeGarbage) {
    constexpr qsizetype bytesPerRead = 2048;
    const QByteArray garbage = makeGarbage(state.range() * 1024);
    std::chrono::duration<double, std::milli> slowestRead{};
    for (auto _ : state) {
        SNAP_Buffer buffer;
        for (qsizetype at = 0; at < garbage.size(); at += bytesPerRead) {
            const auto start = std::chrono::steady_clock::now();
            if (Decode_SNAP_Record(buffer.append(garbage.sliced(at, bytesPerRead))))
                buffer = SNAP_Buffer();
            slowestRead = std::max<decltype(slowestRead)>(slowestRead, std::chrono::steady_clock::now() - start);
        }
    }
    state.counters["slowestReadMs"] = slowestRead.count();
}

/// The best of several runs, so that a load on the machine cannot tip the ratio of two sizes.
void sizes(benchmark::internal::Benchmark* run) {
    run->Arg(10)->Arg(100)->Arg(1000)->Arg(10'000)->Unit(benchmark::kMillisecond)->Repetitions(5);
}

BENCHMARK_CAPTURE(decodeGarbage, noise, noise)->Apply(sizes);
BENCHMARK_CAPTURE(decodeGarbage, densestHeaders, densestHeaders)->Apply(sizes);
BENCHMARK_CAPTURE(decodeGarbage, dammedHeaders, dammedHeaders)->Apply(sizes);

} // namespace
} // namespace keldra::test

#include "platform/files.h"
#include "support/program_folder.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include "turns.h"

#include <unistd.h>

// Saving a retrieval's measured data, 5 MB, by a replacement and in place, where the file has a second name.

namespace keldra::test {
namespace {

/// Both in turns, in batches of half a second; the fastest batch of each counts.
void SaveMeasuredDataInTurns(benchmark::State& state) {
    const TemporaryProgramFolder folder;
    const QString replaced = folder.path("CF.CSV");
    const QString inPlace = folder.path("CF2.CSV");
    const QByteArray content = QByteArray("05.03.2024,13:10:00,-1.5,283.4,1013.2\r\n").repeated(128'000);
    folder.write("CF.CSV", content);
    folder.write("CF2.CSV", content);
    if (::link(QFile::encodeName(inPlace).constData(), QFile::encodeName(inPlace + ".LNK").constData()) != 0)
        return state.SkipWithError("The file cannot have a second name here");
    Turns turns(state, std::chrono::milliseconds(500), "inPlace", "replaced");
    for (auto _ : state)
        turns.measure([&] { return replaceFile(inPlace, content); }, [&] { return replaceFile(replaced, content); });
    turns.report();
}

BENCHMARK(SaveMeasuredDataInTurns)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(11);

} // namespace
} // namespace keldra::test

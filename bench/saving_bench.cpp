#include "platform/files.h"
#include "support/program_folder.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <unistd.h>

// Saving a retrieval's measured data, 5 MB, by a replacement and in place, where the file has a second name.

namespace keldra::test {
namespace {

void SaveMeasuredData(benchmark::State& state, bool secondName) {
    const TemporaryProgramFolder folder;
    const QString path = folder.path("CF.CSV");
    const QByteArray content = QByteArray("05.03.2024,13:10:00,-1.5,283.4,1013.2\r\n").repeated(128'000);
    folder.write("CF.CSV", content);
    if (secondName && ::link(QFile::encodeName(path).constData(), QFile::encodeName(path + ".LNK").constData()) != 0)
        state.SkipWithError("The file cannot have a second name here");
    for (auto _ : state) {
        if (!replaceFile(path, content))
            state.SkipWithError("The file was not saved");
    }
}

BENCHMARK_CAPTURE(SaveMeasuredData, replaced, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK_CAPTURE(SaveMeasuredData, inPlace, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace
} // namespace keldra::test

#include "platform/forms/look.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    const QApplication application(argc, argv);
    keldra::applyLook();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

#include "figures.h"
#include "platform/forms/look.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <iostream>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    const QApplication application(argc, argv);
    keldra::applyLook();
    keldra::test::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.printFigures(std::cout) ? 0 : 1;
}

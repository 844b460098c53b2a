/*
 * Runs the registered benchmarks within a Qt application, offscreen unless the environment names a
 * platform, and makes the exit code from the reporter's answer.
 */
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
    const std::string filter = benchmark::GetBenchmarkFilter();
    // The filters "." and "all" leave nothing out, so they count as no choice.
    const bool chosen = !filter.empty() && filter != "." && filter != "all";
    if (benchmark::RunSpecifiedBenchmarks(&reporter) == 0) {
        std::cout << "No benchmark ran.\n";
        return 1;
    }
    benchmark::Shutdown();
    return reporter.printFigures(std::cout, chosen) ? 0 : 1;
}

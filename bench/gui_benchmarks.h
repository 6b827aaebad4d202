#pragma once

// The main of a benchmark program that needs widgets: a QApplication on the
// offscreen platform (unless QT_QPA_PLATFORM says otherwise), then the
// benchmarks.

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

namespace surimaru::bench {

inline int runGuiBenchmarks(int argc, char **argv, const std::function<void(QApplication &)> &setUp = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (setUp)
        setUp(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace surimaru::bench

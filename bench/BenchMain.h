#pragma once

// The main() of the benchmark programs whose code under test needs a Qt application object
// (event loop, network, models).

#include <benchmark/benchmark.h>

namespace tournel::bench {

template <typename Application>
int runBenchmarks(int argc, char** argv) {
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace tournel::bench

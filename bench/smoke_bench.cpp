/*
 * Times a trivial loop, just enough to link and run the benchmark library.
 */
#include <benchmark/benchmark.h>

static void Build_Links(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(Build_Links);

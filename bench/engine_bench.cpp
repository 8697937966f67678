// The frame loop: 200 active objects, each with one ticking component and one waiting routine.
#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace {

class Spinner : public engine::Component {
public:
    void OnBegin() override { StartRoutine(Wait()); }
    void OnTick() override { angle += engine::Time::deltaTime() * 90.0f; }
    // Never returns: each wait is followed by another. At 1/60 s a frame, 1000 s is 60,000 frames,
    // so in nearly every measured frame the routine is only waiting.
    engine::Routine Wait() {
        for (;;) co_await engine::WaitSeconds{1000.0f};
    }
    float angle = 0;
};

void BM_FrameStep200(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine eng;
    for (int i = 0; i < 200; ++i) eng.CreateObject("o")->AddComponent<Spinner>();
    // Starting the 200 components and their routines belongs to these frames, which keeps it out
    // of the allocation count below.
    eng.StepFrames(3);
    size_t allocs = 0;
    for (auto _ : state) {
        const size_t before = bench::AllocationCount().load();
        eng.Step(1.0f / 60.0f);
        allocs += bench::AllocationCount().load() - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameStep200);

}  // namespace

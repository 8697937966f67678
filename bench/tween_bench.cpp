// Tweens: one frame's step of 200 playing tweens (scale and shake loops, and looping sequences).
#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_runner.hpp"

namespace {

// The kinds take turns by index, giving 67 scale loops, 67 shakes and 66 sequences. All loop
// without end, so no tween finishes and the load stays the same however many iterations run.
void BM_TweenStep200(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine eng;
    int calls = 0;
    for (int i = 0; i < 200; ++i) {
        engine::Transform* t = eng.CreateObject("o")->transform();
        switch (i % 3) {
            case 0: engine::Tween::ScaleAxisTo(t, engine::Axis::Y, 0.5f, 0.5f).SetLoops(-1); break;
            case 1: engine::Tween::ShakeRotation(t, 0.15f, 5.0f, 10, 90, true).SetLoops(-1); break;
            default: {
                engine::Sequence s = engine::Sequence::Create();
                // Appended parts run in order: the wait, the callback, then the scaling. The
                // callback holds calls by reference, so calls must outlive the stepping.
                s.AppendInterval(0.1f)
                    .AppendCallback([&calls] { ++calls; })
                    .Append(engine::Tween::ScaleAxisTo(t, engine::Axis::Z, 0.85f, 0.4f).SetEase(engine::Ease::OutCubic))
                    .SetLoops(-1);
            }
        }
    }
    // Runs before the counting starts, so that work done in the tweens' first frames is not
    // charged to the measured steps.
    eng.StepFrames(3);
    engine::TweenRunner& runner = engine::TweenRunner::Instance();
    size_t allocs = 0;
    for (auto _ : state) {
        const size_t before = bench::AllocationCount().load();
        // Steps the runner directly, which leaves the rest of an engine frame out of the figure.
        runner.Step();
        allocs += bench::AllocationCount().load() - before;
    }
    benchmark::DoNotOptimize(calls);
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TweenStep200);

}  // namespace

// A frame of the game scene in play, headless: a full board, the enemies, the playing panel,
// the spawner, the day-and-night cycle and the camera choice.
#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "bench/game_scene_play.hpp"

namespace {

void BM_GameSceneFramePlaying(benchmark::State& state) {
    bench_game::Folders folders("game-scene");
    engine::Engine e;
    const bench_game::PlayScene play = bench_game::StartPlay(e, static_cast<int>(state.range(0)), [&](int n) { e.StepFrames(n, 1.0f / 60.0f); });
    if (!play.playing) {
        state.SkipWithError("the run did not reach play");
        return;
    }
    e.StepFrames(120, 1.0f / 60.0f);  // warm: pools, routines and caches in use
    size_t allocs = 0;
    for (auto _ : state) {
        const size_t before = bench::AllocationCount().load();
        e.Step(1.0f / 60.0f);
        allocs += bench::AllocationCount().load() - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
    state.counters["enemies"] = play.enemies;
}
// 20 enemies as the target asks, and none, to tell their share of the frame.
BENCHMARK(BM_GameSceneFramePlaying)->Arg(20)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

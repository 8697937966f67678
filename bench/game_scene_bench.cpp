// A frame of the game scene in play, headless: a full board, the enemies, the playing panel,
// the spawner, the day-and-night cycle and the camera choice.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "alloc_counter.hpp"
#include "bench/game_scene_play.hpp"
#include "content/sounds.hpp"
#include "engine/storage/save_store.hpp"

namespace {

void BM_GameSceneFramePlaying(benchmark::State& state) {
    bench_game::Folders folders("game-scene");
    // The game's sounds, as the game registers them at start-up: the frames play them.
    content::RegisterSounds();
    engine::Engine e;
    const int enemyCount = static_cast<int>(state.range(0));
    bench_game::PlayScene play = bench_game::StartPlay(e, enemyCount, [&](int n) { e.StepFrames(n, 1.0f / 60.0f); });
    if (!play.playing) {
        state.SkipWithError("the run did not reach play");
        return;
    }
    auto step = [&](int n) { e.StepFrames(n, 1.0f / 60.0f); };
    // Warm: the first runs fill the pools (blocks, enemies, particle effects) and the caches.
    for (int run = 0; run < 2; ++run)
        if (!bench_game::RestartPlay(play, enemyCount, step)) {
            state.SkipWithError("the run did not start again");
            return;
        }
    engine::SaveStore::Flush();
    size_t allocs = 0, frames = 0, restarts = 0;
    for (auto _ : state) {
        if (!bench_game::Playing()) {
            state.PauseTiming();
            const bool again = bench_game::RestartPlay(play, enemyCount, step);
            // The run that ended saved its records; the store's thread writes them. Waiting for it
            // here keeps that thread's allocations out of the measured frames (the counter sees
            // every thread's).
            engine::SaveStore::Flush();
            ++restarts;
            state.ResumeTiming();
            if (!again) {
                state.SkipWithError("the run did not start again");
                break;
            }
        }
        const size_t before = bench::AllocationCount().load();
        e.Step(1.0f / 60.0f);
        // The frame that ends a run (the scene's flow changes panels) is not a frame in play.
        if (bench_game::Playing()) {
            allocs += bench::AllocationCount().load() - before;
            ++frames;
        }
    }
    // Operator new per frame in play, once warm; it must stay 0.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(std::max<size_t>(1, frames)));
    state.counters["enemies"] = play.enemies;
    state.counters["runs_begun"] = static_cast<double>(restarts);
}
// 20 enemies as the target asks, and none, to tell their share of the frame.
BENCHMARK(BM_GameSceneFramePlaying)->Arg(20)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

// Synthesizing the game's sounds at start-up (target: all 38 in at most 100 ms).
#include <benchmark/benchmark.h>

#include "content/sounds.hpp"
#include "core/app_types.hpp"

namespace {

// Times effects and music together; DoNotOptimize keeps the compiler from dropping work whose
// result is otherwise unused.
void BM_SynthesizeAllSounds(benchmark::State& state) {
    for (auto _ : state) {
        content::GameSounds s = content::SynthesizeSounds();
        benchmark::DoNotOptimize(s.effects.data());
    }
}
BENCHMARK(BM_SynthesizeAllSounds)->Unit(benchmark::kMillisecond);

// One iteration makes every effect once, so the reported time is for the whole set and not for one
// sound.
void BM_SynthesizeEffects(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < morvane::APP_GAME_SOUND_COUNT; ++i) {
            engine::AudioClip c = content::SynthesizeEffect(i);
            benchmark::DoNotOptimize(c.samples.data());
        }
}
BENCHMARK(BM_SynthesizeEffects)->Unit(benchmark::kMillisecond);

// Times the music alone, apart from the effects.
void BM_SynthesizeBgm(benchmark::State& state) {
    for (auto _ : state) {
        engine::AudioClip c = content::SynthesizeBgm();
        benchmark::DoNotOptimize(c.samples.data());
    }
}
BENCHMARK(BM_SynthesizeBgm)->Unit(benchmark::kMillisecond);

}  // namespace

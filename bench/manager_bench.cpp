// The game manager: a status change with its side effects, a sound effect with effects off,
// and the manager's start-up in batch mode (records loaded, settings read, services started).
#include <benchmark/benchmark.h>

#include "bench/bench_folders.hpp"
#include "core/mrv_game_manager.hpp"
#include "engine/core/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/services/config_folder.hpp"
#include "engine/services/services.hpp"
#include "engine/storage/save_store.hpp"
#include "records/app_game_config.hpp"

namespace {

using bench::Folders;

morvane::MRVGameManager* Start(engine::Engine& eng) {
    morvane::MRVGameManager* m = nullptr;
    {
        engine::Engine::Batch batch(eng);
        m = eng.CreateObject("GameManager")->AddComponent<morvane::MRVGameManager>();
    }
    eng.Step(1.0f / 60.0f);
    return m;
}

void BM_StatusChangeWithSideEffects(benchmark::State& state) {
    Folders folders;
    engine::Services::Reset();
    engine::Engine eng;
    morvane::MRVGameManager* m = Start(eng);
    bool playing = false;
    for (auto _ : state) {
        // Alternates between play (60 fps, time scale 1) and pause (30 fps, time scale 0).
        if (playing) m->AppPause();
        else m->AppResume();
        playing = !playing;
        benchmark::DoNotOptimize(m->gameStatus());
    }
}
BENCHMARK(BM_StatusChangeWithSideEffects);

void BM_PlaySEWithEffectsOff(benchmark::State& state) {
    Folders folders;
    engine::Services::Reset();
    engine::Engine eng;
    morvane::MRVGameManager* m = Start(eng);
    m->gameConfig().isSeOn = false;
    for (auto _ : state) {
        m->playSE(morvane::AppGameSound::Jump, 0.5f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlaySEWithEffectsOff);

void BM_ManagerStartUp(benchmark::State& state) {
    Folders folders;
    for (auto _ : state) {
        engine::Services::Reset();
        morvane::MRVGameManager::ReloadSettings();
        engine::Engine eng;
        benchmark::DoNotOptimize(Start(eng));
    }
}
BENCHMARK(BM_ManagerStartUp)->Unit(benchmark::kMillisecond);

}  // namespace

// The UI's own per-frame work for a full menu screen, without drawing: the pointer pass
// (layout, hit-test, hover) and building the draw list; and whole headless frames of the
// start scene and of the menu screen, to set against the bare engine step (BM_FrameStep200).
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.hpp"
#include "bench/bench_folders.hpp"
#include "bench/ui_menu_scene.hpp"
#include "content/content.hpp"
#include "content/sounds.hpp"
#include "engine/core/log.hpp"
#include "engine/core/screen.hpp"
#include "engine/storage/save_store.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/event_system.hpp"

namespace {

// Steps the engine once per iteration and reports the heap allocations per frame, once warm:
// two seconds of frames let the start-up's delayed answers come in (the advertisements answer
// their loads after a second), and the start-up's saves, written on the storage thread, are
// waited for, so that neither lands among the measured frames.
void StepFrames(benchmark::State& state, engine::Engine& e) {
    for (int i = 0; i < 120; ++i) e.Step(1.0f / 60);
    engine::SaveStore::Flush();
    size_t allocs = 0;
    for (auto _ : state) {
        const size_t before = bench::AllocationCount().load();
        e.Step(1.0f / 60);
        allocs += bench::AllocationCount().load() - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}

void BM_MenuDrawList(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::Screen::SetSize(720, 1280);
    engine::Engine e;
    ui_bench::BuildMenu();
    e.Step(1.0f / 60);
    engine::ui::DrawList list;
    for (auto _ : state) {
        list.Clear();
        engine::ui::BuildDrawList(e, list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_MenuDrawList)->Unit(benchmark::kMicrosecond);

void BM_MenuPointerPass(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::Screen::SetSize(720, 1280);
    engine::Engine e;
    ui_bench::BuildMenu();
    e.Step(1.0f / 60);
    e.input.SetMousePosition({360, 700});  // hovering the play buttons' column
    for (auto _ : state) engine::ui::EventSystem::Process(e);
}
BENCHMARK(BM_MenuPointerPass)->Unit(benchmark::kMicrosecond);

// A headless frame of the menu screen, the pointer resting.
void BM_MenuSceneFrame(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::Screen::SetSize(720, 1280);
    engine::Engine e;
    ui_bench::BuildMenu();
    StepFrames(state, e);
}
BENCHMARK(BM_MenuSceneFrame);

// A headless frame of the game's start scene (menu, toggles, manager, music), as batch mode runs it.
void BM_StartSceneFrame(benchmark::State& state) {
    bench::Folders folders("start-scene");
    engine::Screen::SetSize(720, 1280);
    engine::Services::Reset();
    morvane::MRVGameManager::ReloadSettings();
    engine::Engine e;
    content::RegisterSounds();
    content::RegisterScenes(e);
    if (!e.scenes.LoadSceneNow(content::StartScene())) {
        state.SkipWithError("no start scene");
        return;
    }
    StepFrames(state, e);
}
BENCHMARK(BM_StartSceneFrame);

}  // namespace

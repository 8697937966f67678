// The UI's own per-frame work for a full menu screen, without drawing: the pointer pass
// (layout, hit-test, hover) and building the draw list.
#include <benchmark/benchmark.h>

#include "bench/ui_menu_scene.hpp"
#include "engine/core/log.hpp"
#include "engine/core/screen.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/event_system.hpp"

namespace {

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

}  // namespace

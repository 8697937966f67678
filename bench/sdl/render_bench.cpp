// Drawing cost of a full board at 720 x 1280 on the software renderer, and the time from
// opening the window to the first drawn frame.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/alloc_counter.hpp"
#include "bench/game_scene_play.hpp"
#include "bench/sdl/render_bench_scene.hpp"
#include "engine/backend/sdl/sdl_window.hpp"
#include "engine/core/log.hpp"
#include "engine/render/post_effect.hpp"

namespace {

// A hidden window at the default size; without one the benchmark is skipped with an error.
std::unique_ptr<engine::sdl::Window> OpenWindow(engine::Engine& e, benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::sdl::WindowConfig config;
    config.hidden = true;
    std::string error;
    auto w = engine::sdl::Window::Open(e, config, &error);
    if (!w) {
        engine::Log::Error("no window: " + error);
        state.SkipWithError("no window");
    }
    return w;
}

// CPU time of the whole process so far, in milliseconds: the software renderer's own threads
// (rasterizing, shading) as well as the main one.
double ProcessCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-3;
}

// With HOPLARK_BENCH_PICTURES set to a folder, one more frame after the measured ones is
// written there as <name>.png, to look at what the figures were measured on.
void WritePicture(engine::sdl::Window& window, const char* name) {
    const char* dir = std::getenv("HOPLARK_BENCH_PICTURES");
    if (!dir || !*dir) return;
    window.renderer().RequestCapture(std::string(dir) + "/" + name + ".png");
    window.Frame(1.0f / 60.0f);
    window.renderer().FlushCaptures();
}

void BoardFrame(benchmark::State& state, bool post) {
    engine::Engine e;
    auto window = OpenWindow(e, state);
    if (!window) return;
    bench_scene::Build(e);
    if (post) engine::Camera::main()->gameObject()->AddComponent<engine::PostEffect>();
    for (int i = 0; i < 5; ++i) window->Frame(1.0f / 60.0f);
    glFinish();
    // Other processes on a shared machine stretch single frames; the median frame shows the
    // renderer's own cost, next to the mean that the benchmark reports.
    std::vector<double> frameMs;
    frameMs.reserve(100000);
    size_t allocs = 0;
    const double cpuStart = ProcessCpuMs();
    for (auto _ : state) {
        const size_t before = bench::AllocationCount().load();
        const auto start = std::chrono::steady_clock::now();
        window->Frame(1.0f / 60.0f);
        glFinish();  // the software renderer works on threads: wait until the frame is done
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        allocs += bench::AllocationCount().load() - before;
    }
    // Every thread's CPU time per frame: what the frame asks of the machine, whatever the
    // number of cores free to share it.
    state.counters["all_threads_cpu_ms"] =
        (ProcessCpuMs() - cpuStart) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    WritePicture(*window, post ? "board_post" : "board");
    std::nth_element(frameMs.begin(), frameMs.begin() + static_cast<long>(frameMs.size() / 2), frameMs.end());
    state.counters["frame_ms_median"] = frameMs[frameMs.size() / 2];
    state.counters["draw_calls"] = window->renderer().drawCalls();
    state.counters["triangles"] = static_cast<double>(window->renderer().trianglesDrawn());
    // Operator new per frame (the GL driver's own C allocations aside).
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

// The same window with a camera and nothing to draw: the software renderer's floor per frame
// (clear, finish, swap) on this machine at this moment, to read the board's figure against.
void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine e;
    auto window = OpenWindow(e, state);
    if (!window) return;
    engine::SceneObject* cam = e.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    const double cpuStart = ProcessCpuMs();
    for (auto _ : state) {
        window->Frame(1.0f / 60.0f);
        glFinish();
    }
    state.counters["all_threads_cpu_ms"] =
        (ProcessCpuMs() - cpuStart) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BoardFrame(benchmark::State& state) { BoardFrame(state, false); }
void BM_BoardFrameWithPostEffect(benchmark::State& state) { BoardFrame(state, true); }
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoardFrameWithPostEffect)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game scene in play at the same size with the post effect off: the board, the enemies, the
// sea, the playing panel. Its median frame is read against the bare board's in the same run.
void BM_GameSceneFramePlaying(benchmark::State& state) {
    bench_game::Folders folders("game-scene-render");
    engine::Engine e;
    auto window = OpenWindow(e, state);
    if (!window) return;
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i) window->Frame(1.0f / 60.0f);
    };
    bench_game::PlayScene play = bench_game::StartPlay(e, 20, step);
    if (!play.playing) {
        state.SkipWithError("the run did not reach play");
        return;
    }
    if (auto* post = engine::Camera::main()->gameObject()->GetComponent<engine::PostEffect>()) post->SetEnabled(false);
    // Warm: one whole run played out and a new one begun, so that the effect pools hold their
    // instances and the GL has built what each kind of frame draws with, then a few frames more.
    for (int i = 0; i < 3000 && bench_game::Playing(); ++i) step(1);
    if (!bench_game::RestartPlay(play, 20, step)) {
        state.SkipWithError("the run did not start again");
        return;
    }
    step(30);
    glFinish();
    std::vector<double> frameMs;
    frameMs.reserve(100000);
    size_t allocs = 0, frames = 0;
    double cpuMs = 0;
    for (auto _ : state) {
        if (!bench_game::Playing()) {  // the run ended: a new one, outside the measured frames
            state.PauseTiming();
            const bool again = bench_game::RestartPlay(play, 20, step);
            glFinish();
            state.ResumeTiming();
            if (!again) {
                state.SkipWithError("the run did not start again");
                break;
            }
        }
        const size_t before = bench::AllocationCount().load();
        const double cpuBefore = ProcessCpuMs();
        const auto start = std::chrono::steady_clock::now();
        window->Frame(1.0f / 60.0f);
        glFinish();
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpuMs += ProcessCpuMs() - cpuBefore;
        if (bench_game::Playing()) {
            allocs += bench::AllocationCount().load() - before;
            ++frames;
        }
    }
    if (frameMs.empty()) return;
    WritePicture(*window, "game_scene");
    std::nth_element(frameMs.begin(), frameMs.begin() + static_cast<long>(frameMs.size() / 2), frameMs.end());
    state.counters["frame_ms_median"] = frameMs[frameMs.size() / 2];
    state.counters["draw_calls"] = window->renderer().drawCalls();
    state.counters["triangles"] = static_cast<double>(window->renderer().trianglesDrawn());
    state.counters["enemies"] = play.enemies;
    state.counters["all_threads_cpu_ms"] = cpuMs / static_cast<double>(frameMs.size());
    // Operator new per drawn frame in play (the GL driver's own C allocations aside).
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(std::max<size_t>(1, frames));
}
BENCHMARK(BM_GameSceneFramePlaying)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening the window, building the board and drawing it once.
void BM_OpenToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine e;
        auto window = OpenWindow(e, state);
        if (!window) return;
        bench_scene::Build(e);
        window->Frame(1.0f / 60.0f);
        glFinish();
    }
}
BENCHMARK(BM_OpenToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

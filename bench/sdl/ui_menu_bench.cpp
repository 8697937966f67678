// The cost of a full menu screen (about 20 widgets with text) drawn over the 3D view at
// 720 x 1280 on the software renderer: the same frames with the menu hidden and shown.
// HOPLARK_UI_SNAPSHOT=<folder> also writes what is drawn as PNGs there.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/ui_dialogs.hpp"
#include "content/ui_sprites.hpp"
#include "engine/backend/sdl/sdl_window.hpp"
#include "engine/backend/sdl/ui_renderer.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/panel_manager.hpp"
#include "engine/ui/ui_builder.hpp"
#include "bench/alloc_counter.hpp"
#include "bench/ui_menu_scene.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

void Build3D(Engine& e) {
    SceneObject* camObj = e.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform()->SetPosition({3, 9, -6});
    camObj->transform()->LookAt(Vector3(3, 0, 3));
    camObj->AddComponent<Camera>()->backgroundColor = Color(0.45f, 0.7f, 0.95f);
    e.CreateObject("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50, -30, 0});
    for (int x = 0; x < 7; ++x)
        for (int z = 0; z < 7; ++z)
            for (int y = 0; y < 1 + (x + z) % 3; ++y) {
                const Color c = y == 0 ? Color(0.45f, 0.75f, 0.35f) : Color(0.6f, 0.45f, 0.3f);
                auto* r = e.CreateObject("Block")->AddComponent<MeshRenderer>(MeshKind::Box, Material::Create(c));
                r->transform()->SetPosition({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
            }
}

struct Scene {
    Engine engine;
    std::unique_ptr<sdl::Window> window;
    std::unique_ptr<sdl::UiOverlay> overlay;
    SceneObject* menu = nullptr;
    bool ok = false;

    Scene() {
        Log::SetStderrLevel(LogLevel::Warning);
        sdl::WindowConfig config;
        config.hidden = true;
        std::string error;
        window = sdl::Window::Open(engine, config, &error);
        if (!window) {
            Log::Error("ui bench: " + error);
            return;
        }
        overlay = std::make_unique<sdl::UiOverlay>(engine);
        Build3D(engine);
        menu = ui_bench::BuildMenu();
        ok = true;
    }
    ~Scene() {
        overlay.reset();
        window.reset();
    }
    void Frame() {
        window->Frame(1.0f / 60.0f, false);
        glFinish();
    }
    void Snapshot(const std::string& path) {
        int w = 0, h = 0;
        std::vector<uint8_t> px = window->renderer().ReadBackBuffer(&w, &h);
        stbi_flip_vertically_on_write(1);
        stbi_write_png(path.c_str(), w, h, 3, px.data(), w * 3);
    }
};

Scene& TheScene() {
    static Scene s;
    return s;
}

double FrameMs(Scene& s) {
    const auto t0 = std::chrono::steady_clock::now();
    s.Frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Frames with the menu hidden and shown, alternating so that both see the same machine load.
// An iteration is one frame of each; added_ms is what the menu adds to a frame on average.
void BM_MenuOverThe3DView(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.ok) {
        state.SkipWithError("no GL window (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    for (int i = 0; i < 5; ++i) s.Frame();  // textures made, text rasterized
    double off = 0, on = 0;
    int64_t n = 0;
    size_t allocs = 0;
    for (auto _ : state) {
        s.menu->SetActive(false);
        const double a = FrameMs(s);
        s.menu->SetActive(true);
        const size_t before = bench::AllocationCount().load();
        const double b = FrameMs(s);
        allocs += bench::AllocationCount().load() - before;
        off += a;
        on += b;
        ++n;
        state.SetIterationTime((a + b) / 1000.0);
    }
    const double count = static_cast<double>(std::max<int64_t>(1, n));
    state.counters["frame_ms_without"] = off / count;
    state.counters["frame_ms_with"] = on / count;
    state.counters["added_ms"] = (on - off) / count;
    // Operator new in the frame with the menu shown (the GL driver's own C allocations aside).
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / count;
}
BENCHMARK(BM_MenuOverThe3DView)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// Writes the pictures once when asked, before the timings.
struct SnapshotOnStart {
    SnapshotOnStart() {
        const char* dir = std::getenv("HOPLARK_UI_SNAPSHOT");
        if (!dir || !*dir) return;
        Scene s;
        if (!s.ok) return;
        for (int i = 0; i < 30; ++i) s.Frame();
        s.Snapshot(std::string(dir) + "/ui_menu.png");
        NotificationRequest r;
        r.title = "Welcome!";
        r.message = "Swipe to hop across the blocks. Break ten crystals to clear a level.";
        r.buttons.push_back({content::OK_BUTTON, nullptr});
        PanelManager::ShowNotification(content::OkCancelDialogTemplate(), r);
        for (int i = 0; i < 30; ++i) s.Frame();
        s.Snapshot(std::string(dir) + "/ui_dialog.png");
        PanelManager::CloseCurrentNotification();
        NotificationRequest jp;
        jp.title = "ようこそ！";
        jp.message = "スワイプしてブロックの上をジャンプしよう。クリスタルを10個こわすとレベルクリアです。";
        jp.font = Font{Fonts::JAPANESE};
        PanelManager::ShowNotification(content::InformationDialogTemplate(), jp);
        for (int i = 0; i < 40; ++i) s.Frame();
        s.Snapshot(std::string(dir) + "/ui_dialog_ja.png");
        PanelManager::CloseCurrentNotification();
        for (int i = 0; i < 30; ++i) s.Frame();
    }
} g_snapshot;

}  // namespace

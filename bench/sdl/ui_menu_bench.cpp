// The cost of a full menu screen (about 20 widgets with text) drawn over the 3D view at
// 720 x 1280 on the software renderer: the same frames with the menu hidden and shown.
// HOPLARK_UI_SNAPSHOT=<folder> also writes what is drawn as PNGs there.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <stb/stb_image_write.h>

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

using namespace engine;
using namespace engine::ui;

namespace {

const Color INK{0.16f, 0.18f, 0.24f};

void MenuButton(Transform* parent, const char* name, Vector2 pos, const char* face, const char* label) {
    build::NewButton(parent, name, pos, {620, 150}, content::UiSprite(face), label, 64);
}

void Badge(Transform* parent, const char* name, Vector2 pos, const char* sprite) {
    RectTransform* r = build::NewRect(parent, name, {0.5f, 0}, {0.5f, 0}, pos, {150, 150});
    build::AddImage(r, content::UiSprite(sprite));
    r->gameObject()->AddComponent<Button>();
}

// The game's menu as the game scene shows it: a status bar, a title, play buttons, settings
// toggles, the crystal bar, the news line and the version.
SceneObject* BuildMenu() {
    SceneObject* canvas = build::NewCanvas("MenuCanvas");
    Transform* root = canvas->transform();
    RectTransform* top = build::NewRect(root, "TopBar", {0, 1}, {1, 1}, {0, -110}, {-40, 180});
    build::AddImage(top, content::UiSprite("PanelDark"), Color::White(), ImageType::Sliced);
    build::AddText(build::NewRect(top->transform(), "ScoreLabel", {0, 0.5f}, {0, 0.5f}, {190, 22}, {320, 70}), "SCORE", 44,
                   Color(0.7f, 0.85f, 1), TextAnchor::MiddleLeft);
    build::AddText(build::NewRect(top->transform(), "Score", {0, 0.5f}, {0, 0.5f}, {190, -38}, {320, 70}), "12,340", 56,
                   Color::White(), TextAnchor::MiddleLeft);
    for (int i = 0; i < 2; ++i)
        build::AddImage(build::NewRect(top->transform(), "Heart", {1, 0.5f}, {1, 0.5f}, {-200.0f + i * 110, 0}, {96, 96}),
                        content::UiSprite("HeartRed"));
    build::AddText(build::NewRect(top->transform(), "Level", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 90}), "Lv 3", 64);

    RectTransform* title = build::NewRect(root, "Title", {0.5f, 1}, {0.5f, 1}, {0, -420}, {900, 220});
    build::AddImage(title, content::UiSprite("PanelDark"), Color::White(), ImageType::Sliced)->raycastTarget = false;
    build::AddText(title, "Hoplark", 140, Color(1, 0.85f, 0.3f));
    build::AddText(build::NewRect(root, "Subtitle", {0.5f, 1}, {0.5f, 1}, {0, -580}, {900, 80}), "Hop, break, collect!",
                   52, Color::White());

    MenuButton(root, "PlayButton", {0, 230}, "ButtonGreen", "Play");
    MenuButton(root, "ChallengeButton", {0, 60}, "ButtonOrange", "Challenge");
    MenuButton(root, "TutorialButton", {0, -110}, "ButtonBlue", "Tutorial");
    MenuButton(root, "CharacterButton", {0, -280}, "ButtonBlue", "Characters");

    Badge(root, "MusicToggle", {-330, 420}, "BadgeMusicNote");
    Badge(root, "SoundToggle", {-110, 420}, "BadgeSpeaker");
    Badge(root, "EffectToggle", {110, 420}, "BadgeStar");
    Badge(root, "ShareButton", {330, 420}, "BadgeShare");

    RectTransform* bar = build::NewRect(root, "CrystalBar", {0.5f, 0}, {0.5f, 0}, {0, 270}, {800, 60});
    build::AddImage(bar, content::UiSprite("BarBack"), Color::White(), ImageType::Sliced);
    Image* fill = build::AddImage(build::NewFill(bar->transform(), "Fill", 6), content::UiSprite("BarFill"));
    auto* b = bar->gameObject()->AddComponent<Bar>();
    b->fillImage = fill;
    b->SetRange(0, 10);
    b->SetValue(6);
    build::AddText(build::NewRect(root, "News", {0, 0}, {1, 0}, {0, 150}, {-60, 70}),
                   "New levels every week - thanks for playing!", 40, Color(0.9f, 0.95f, 1));
    build::AddText(build::NewRect(root, "Version", {1, 0}, {1, 0}, {-150, 60}, {260, 60}), "Ver 1.0.0", 36,
                   Color(1, 1, 1, 0.8f), TextAnchor::MiddleRight);
    return canvas;
}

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
        menu = BuildMenu();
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

void Run(benchmark::State& state, bool withMenu) {
    Scene& s = TheScene();
    if (!s.ok) {
        state.SkipWithError("no GL window (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    s.menu->SetActive(withMenu);
    for (int i = 0; i < 5; ++i) s.Frame();  // textures made, text rasterized
    for (auto _ : state) s.Frame();
}

void BM_Frame3DOnly(benchmark::State& state) { Run(state, false); }
void BM_Frame3DWithMenu(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_Frame3DOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Frame3DWithMenu)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Writes the pictures once when asked, before the timings.
struct SnapshotOnStart {
    SnapshotOnStart() {
        const char* dir = std::getenv("HOPLARK_UI_SNAPSHOT");
        if (!dir || !*dir) return;
        Scene& s = TheScene();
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
        for (int i = 0; i < 30; ++i) s.Frame();
    }
} g_snapshot;

}  // namespace

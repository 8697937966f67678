/*
 * Assembles the start scene in code: camera, game manager, then a canvas whose safe area holds the
 * frame-rate label and the menu panel. The scene controller sits on the canvas and passes a pause
 * on to the game manager.
 */
#include "content/start_scene.hpp"

#include "content/scene_common.hpp"
#include "content/ui_sprites.hpp"
#include "core/mrv_game_manager.hpp"
#include "core/fps_counter.hpp"
#include "core/safe_area.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/post_effect.hpp"
#include "engine/ui/ui_builder.hpp"

namespace content {
namespace ui = engine::ui;
namespace build = engine::ui::build;

void StartSceneController::DoPause() {
    // Without a manager instance the pause is silently ignored.
    if (morvane::MRVGameManager* m = morvane::MRVGameManager::Instance()) m->AppPause();
}

namespace {
const engine::Color INK{0.16f, 0.18f, 0.24f};
}  // namespace

void BuildStartScene(engine::Engine& e) {
    RegisterUiSprites();

    engine::SceneObject* cam = e.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({3, 8, -6});
    // Camera and target share x = 3, so the view has no sideways turn; it drops 8 units over 9
    // forward, about 42 degrees down.
    cam->transform()->LookAt(engine::Vector3{3, 0, 3});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color(0.55f, 0.78f, 0.93f);
    // The effect is attached but starts switched off.
    cam->AddComponent<engine::PostEffect>()->SetEnabled(false);
    cam->AddComponent<engine::AudioListener>();

    AddGameManager(e);

    // The menu screen.
    engine::SceneObject* canvas = build::NewCanvas("StartMenu");
    canvas->AddComponent<StartSceneController>();
    ui::RectTransform* safe = build::NewFill(canvas->transform(), "SafeArea");
    safe->gameObject()->AddComponent<morvane::SafeArea>();
    // The frame-rate label, shown while the remote setting "ShowFPS" is on.
    ui::RectTransform* fpsRect = build::NewRect(safe->transform(), "FPS", {0, 1}, {0, 1}, {20, -20}, {500, 60}, {0, 1});
    auto* fps = fpsRect->gameObject()->AddComponent<FPSCounter>();
    // The label starts empty, and the counter keeps the pointer to it in FPSText.
    fps->FPSText = build::AddText(fpsRect, "", 40, INK, ui::TextAnchor::MiddleLeft);
    ui::RectTransform* panel = build::NewRect(safe->transform(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 900});
    // Sliced drawing lets the 96-pixel panel sprite fill a 900-unit square without stretching its
    // rounded corners.
    build::AddImage(panel, UiSprite("Panel"), engine::Color::White(), ui::ImageType::Sliced);
    ui::RectTransform* title = build::NewRect(panel->transform(), "Title", {0, 1}, {1, 1}, {0, -140}, {-80, 160});
    build::AddText(title, "Hoplark", 110, INK);
    ui::RectTransform* row = build::NewRect(panel->transform(), "Switches", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {800, 260});
    AddSettingsToggles(row->transform());
}

}  // namespace content

/*
 * Sets up the boot screen in one pass: the camera and listener, the game manager and advertisement
 * controller, then a canvas of texts inside a safe-area frame. The scene controller sits on the
 * canvas and receives the progress and version texts, which start empty. The FPS text goes to its
 * own counter instead.
 */
#include "content/menu_scene.hpp"

#include "content/ad_cards.hpp"
#include "content/scene_common.hpp"
#include "content/ui_sprites.hpp"
#include "core/fps_counter.hpp"
#include "core/safe_area.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/post_effect.hpp"
#include "engine/ui/ui_builder.hpp"
#include "scenes/hoplark_menu_scene_controller.hpp"

namespace content {
namespace ui = engine::ui;
namespace build = engine::ui::build;

namespace {
const engine::Color WHITE = engine::Color::White();
}  // namespace

void BuildMenuScene(engine::Engine& e) {
    RegisterUiSprites();

    engine::SceneObject* cam = e.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({3, 8, -6});
    // The target is 9 units ahead of the camera and 8 below it, with the same x, so the view tips
    // down by about 42 degrees and does not turn sideways.
    cam->transform()->LookAt(engine::Vector3{3, 0, 3});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color(0.2f, 0.45f, 0.75f);
    cam->AddComponent<engine::PostEffect>()->SetEnabled(false);
    cam->AddComponent<engine::AudioListener>();

    AddGameManager(e);
    // The run's one advertisement controller: it stays for every later scene.
    AddAdsController(e);

    engine::SceneObject* canvas = build::NewCanvas("BootCanvas");
    auto* controller = canvas->AddComponent<morvane::HoplarkMenuSceneController>();
    ui::RectTransform* safe = build::NewFill(canvas->transform(), "SafeArea");
    safe->gameObject()->AddComponent<morvane::SafeArea>();
    // Anchor and pivot are both the top left corner, so {20, -20} is the gap from that corner to
    // the text's box.
    ui::RectTransform* fpsRect = build::NewRect(safe->transform(), "FPS", {0, 1}, {0, 1}, {20, -20}, {500, 60}, {0, 1});
    fpsRect->gameObject()->AddComponent<FPSCounter>()->FPSText =
        build::AddText(fpsRect, "", 36, WHITE, ui::TextAnchor::MiddleLeft);
    ui::RectTransform* title = build::NewRect(safe->transform(), "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {1000, 220});
    build::AddText(title, "Hoplark", 160, WHITE);
    // Both lower texts hang from the bottom edge; this one sits 110 units above the version text,
    // more than either box is high, so they do not overlap.
    ui::RectTransform* progress =
        build::NewRect(safe->transform(), "ProgressMessageText", {0.5f, 0}, {0.5f, 0}, {0, 260}, {900, 80});
    controller->progressMessageText = build::AddText(progress, "", 48, WHITE);
    ui::RectTransform* version =
        build::NewRect(safe->transform(), "VersionText", {0.5f, 0}, {0.5f, 0}, {0, 150}, {600, 60});
    controller->versionText = build::AddText(version, "", 36, WHITE);
}

}  // namespace content

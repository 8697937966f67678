#include "content/start_scene.hpp"

#include "content/ad_cards.hpp"
#include "content/game_manager_object.hpp"
#include "content/sounds.hpp"
#include "content/ui_dialogs.hpp"
#include "content/ui_sprites.hpp"
#include "core/mrv_game_manager.hpp"
#include "core/fps_counter.hpp"
#include "core/mrv_toggle_button_conttoller.hpp"
#include "core/safe_area.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/playlist_controller.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/post_effect.hpp"
#include "engine/ui/ui_builder.hpp"

namespace content {
namespace ui = engine::ui;
namespace build = engine::ui::build;
using Toggle = morvane::MRVToggleButtonConttoller::ToggleType;

void StartSceneController::DoPause() {
    if (morvane::MRVGameManager* m = morvane::MRVGameManager::Instance()) m->AppPause();
}

namespace {

const engine::Color INK{0.16f, 0.18f, 0.24f};

void AddToggle(engine::Transform* parent, const char* name, const char* label, Toggle type, float x, const char* onIcon,
               const char* offIcon) {
    ui::RectTransform* rect = build::NewRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {200, 200});
    ui::Image* image = build::AddImage(rect, UiSprite(offIcon));
    ui::Button* button = rect->gameObject()->AddComponent<ui::Button>();
    button->targetGraphic = image;
    auto* toggle = rect->gameObject()->AddComponent<morvane::MRVToggleButtonConttoller>();
    toggle->onIcon = UiSprite(onIcon);
    toggle->offIcon = UiSprite(offIcon);
    toggle->toggleType = type;
    button->AddListener([toggle] { toggle->SetIcon(); });
    ui::RectTransform* caption = build::NewRect(rect->transform(), "Label", {0.5f, 0}, {0.5f, 0}, {0, -50}, {300, 70});
    build::AddText(caption, label, 44, INK);
}

}  // namespace

void BuildStartScene(engine::Engine& e) {
    RegisterUiSprites();

    engine::SceneObject* cam = e.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({3, 8, -6});
    cam->transform()->LookAt(engine::Vector3{3, 0, 3});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color(0.55f, 0.78f, 0.93f);
    cam->AddComponent<engine::PostEffect>()->SetEnabled(false);
    cam->AddComponent<engine::AudioListener>();

    // The manager comes with the first scene and stays for the run.
    AddGameManager(e);
    // The advertisement controller comes with the first scene too.
    AddAdsController(e);

    // The menu screen.
    engine::SceneObject* canvas = build::NewCanvas("StartMenu");
    canvas->AddComponent<StartSceneController>();
    ui::RectTransform* safe = build::NewFill(canvas->transform(), "SafeArea");
    safe->gameObject()->AddComponent<morvane::SafeArea>();
    // The frame-rate label, shown while the remote setting "ShowFPS" is on.
    ui::RectTransform* fpsRect = build::NewRect(safe->transform(), "FPS", {0, 1}, {0, 1}, {20, -20}, {500, 60}, {0, 1});
    auto* fps = fpsRect->gameObject()->AddComponent<FPSCounter>();
    fps->FPSText = build::AddText(fpsRect, "", 40, INK, ui::TextAnchor::MiddleLeft);
    ui::RectTransform* panel = build::NewRect(safe->transform(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 900});
    build::AddImage(panel, UiSprite("Panel"), engine::Color::White(), ui::ImageType::Sliced);
    ui::RectTransform* title = build::NewRect(panel->transform(), "Title", {0, 1}, {1, 1}, {0, -140}, {-80, 160});
    build::AddText(title, "Hoplark", 110, INK);
    ui::RectTransform* row = build::NewRect(panel->transform(), "Switches", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {800, 260});
    AddToggle(row->transform(), "MusicToggle", "Music", Toggle::MUSIC_SWITCH, -260, "BadgeMusicNote", "BadgeClose");
    AddToggle(row->transform(), "SoundToggle", "Sound", Toggle::SE_SWITCH, 0, "BadgeSpeaker", "BadgeSpeakerOff");
    AddToggle(row->transform(), "EffectsToggle", "Effects", Toggle::EFFECT_SWITH, 260, "BadgeStar", "BadgeClose");
}

}  // namespace content

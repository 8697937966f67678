/*
 * Builds a row of three icon buttons, each with a caption plate below it, for the music, sound and
 * effects settings. AddSettingsToggles fixes order, icons and spacing; AddToggle makes one button
 * from an image, a button that targets it and a toggle component whose SetIcon runs at each press.
 */
#include "content/scene_common.hpp"

#include "content/sounds.hpp"
#include "content/ui_dialogs.hpp"
#include "content/ui_sprites.hpp"
#include "core/mrv_game_manager.hpp"
#include "core/mrv_toggle_button_conttoller.hpp"
#include "engine/audio/playlist_controller.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/ui_builder.hpp"

namespace content {
namespace ui = engine::ui;
namespace build = engine::ui::build;
using Toggle = morvane::MRVToggleButtonConttoller::ToggleType;

namespace {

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
    // The lambda keeps a plain pointer, which works because the toggle and the button sit on the
    // same scene object.
    button->AddListener([toggle] { toggle->SetIcon(); });
    // White on a dark backing: readable over the day's light sky and the night's dark one alike.
    ui::RectTransform* caption = build::NewRect(rect->transform(), "Label", {0.5f, 0}, {0.5f, 0}, {0, -50}, {230, 64});
    build::AddImage(caption, UiSprite("PanelDark"), engine::Color::White(), ui::ImageType::Sliced);
    ui::RectTransform* text = build::NewFill(caption->transform(), "Text");
    build::AddText(text, label, 44, engine::Color::White());
}

}  // namespace

void AddSettingsToggles(engine::Transform* parent) {
    // Centres lie 260 apart: the 200 wide buttons leave gaps of 60, the 230 wide captions gaps of
    // 30. A longer caption plate needs a wider step.
    AddToggle(parent, "MusicToggle", "Music", Toggle::MUSIC_SWITCH, -260, "BadgeMusicNote", "BadgeClose");
    AddToggle(parent, "SoundToggle", "Sound", Toggle::SE_SWITCH, 0, "BadgeSpeaker", "BadgeSpeakerOff");
    AddToggle(parent, "EffectsToggle", "Effects", Toggle::EFFECT_SWITH, 260, "BadgeStar", "BadgeClose");
}

}  // namespace content

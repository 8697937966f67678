/*
 * Mirrors one boolean of the game config on an image and writes it back through the game manager.
 * Init picks the flag that belongs to toggleType, and both SetIcon forms then follow the same
 * path: set isSwitchOn, swap the sprite, hand the value to the manager.
 */
#include "core/mrv_toggle_button_conttoller.hpp"

#include "core/mrv_game_manager.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/graphic.hpp"
#include "records/app_game_config.hpp"

namespace morvane {

void MRVToggleButtonConttoller::Init() {
    MRVGameManager* m = MRVGameManager::Instance();
    // Without loaded records there is no config to read, so the button keeps the image and state
    // it already has.
    if (!m || !m->hasRecords()) return;
    const AppGameConfig& config = m->gameConfig();
    switch (toggleType) {
        case ToggleType::MUSIC_SWITCH: SetIcon(config.isBgmOn); break;
        case ToggleType::SE_SWITCH: SetIcon(config.isSeOn); break;
        case ToggleType::EFFECT_SWITH: SetIcon(config.isHighPaformanceOn); break;
        default: break;
    }
}

void MRVToggleButtonConttoller::SetIcon(bool isOn) {
    isSwitchOn = isOn;
    ShowIcon();
    UpdateConfig();
}

void MRVToggleButtonConttoller::SetIcon() {
    // The flip starts from isSwitchOn, not from the config, so Init must have copied the stored
    // value first.
    isSwitchOn = !isSwitchOn;
    ShowIcon();
    UpdateConfig();
}

void MRVToggleButtonConttoller::ShowIcon() {
    if (auto* image = GetComponent<engine::ui::Image>()) image->SetSprite(isSwitchOn ? onIcon : offIcon);
}

void MRVToggleButtonConttoller::UpdateConfig() {
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m) return;
    switch (toggleType) {
        case ToggleType::MUSIC_SWITCH: m->ChangeBgmSwitch(isSwitchOn); break;
        case ToggleType::SE_SWITCH: m->ChangeSeSwitch(isSwitchOn); break;
        case ToggleType::EFFECT_SWITH: m->ChangePaformanceSwitch(isSwitchOn); break;
        default: break;
    }
}

}  // namespace morvane

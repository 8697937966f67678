#pragma once
// The on/off button of one setting (music, sound effects, high-performance display): shows an
// icon for the state and flips the setting through the manager when pressed.
#include "engine/core/component.hpp"
#include "engine/ui/sprite.hpp"

namespace morvane {

class MRVToggleButtonConttoller : public engine::Component {
public:
    enum class ToggleType { MUSIC_SWITCH = 0, SE_SWITCH = 1, EFFECT_SWITH = 2 };

    engine::ui::SpritePtr onIcon;
    engine::ui::SpritePtr offIcon;
    ToggleType toggleType = ToggleType::MUSIC_SWITCH;
    bool isSwitchOn = false;

    // Shows the stored setting and applies it again.
    void Init();
    void SetIcon(bool isOn);
    // The press: flips the state.
    void SetIcon();
    void UpdateConfig();

private:
    void OnBegin() override { Init(); }
    void ShowIcon();
};

}  // namespace morvane

#pragma once
// One character model of the character-select scene: shown only when the character is owned,
// posed large and turned toward the viewer while it is the chosen one, and chosen by a tap.
#include <string>

#include "core/app_types.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Animator;
}

namespace morvane {

class PlayerSelectController : public engine::Component {
public:
    PlayerSelectController() : ANIMATION_KEY("animation") {}

    const std::string ANIMATION_KEY;
    engine::Ref<engine::Animator> animator;  // fetched before the first frame
    PlayerType playerType = PlayerType::PlayerCharacter1;

    // The character's animation values of the idle and the victory pose.
    static constexpr int ANIMATION_IDLE = 2;
    static constexpr int ANIMATION_VICTORY = 3;
    static constexpr float SELECTED_SCALE = 3.5f;
    static constexpr float UNSELECTED_SCALE = 2.5f;

    void OnBegin() override;
    void OnTick() override;
    // Makes this model's character the chosen one and saves the choice.
    void OnTap();

private:
    int animationId_ = -1;
};

}  // namespace morvane

#pragma once
// One pooled button of the level-select grid: shows its challenge level as open, current or
// locked, and starts a challenge game at that level when pressed.
#include <cstdint>

#include "core/mrv_base_pool_object_controller.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/sprite.hpp"

namespace engine::ui {
class Text;
class Image;
class Button;
}  // namespace engine::ui

namespace morvane {

class LevelSelectButtonController : public MRVBasePoolObjectController {
public:
    int32_t levelno = 1;
    engine::Ref<engine::ui::Text> levelText;
    engine::ui::SpritePtr completeImage;
    engine::ui::SpritePtr currentImage;
    engine::ui::SpritePtr lockImage;
    engine::Ref<engine::ui::Image> buttonImage;
    engine::Ref<engine::ui::Button> button;  // fetched at creation

    // Fetches the button; a level button does not follow scene unloads (the grid empties itself).
    void OnCreate() override;
    void OnBegin() override;

    // Shows the level with the image its state calls for, and enables the button when it can be played.
    void InitButton(int32_t level);
    // Starts a challenge game at this button's level.
    void Press();
};

}  // namespace morvane

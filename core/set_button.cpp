/*
 * Derives two sprite names from the object's name by replacing its last underscore-separated
 * piece, then installs the loaded sprites on the button.
 */
#include "core/set_button.hpp"

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/sprite.hpp"

void SetButton::OnBegin() {
    const std::string& objectName = gameObject()->name;
    std::vector<std::string> pieces;
    size_t start = 0;
    // Splits at each underscore; neighbouring underscores yield an empty piece, so the prefix
    // rebuilt below keeps them.
    for (;;) {
        const size_t at = objectName.find('_', start);
        if (at == std::string::npos) {
            pieces.push_back(objectName.substr(start));
            break;
        }
        pieces.push_back(objectName.substr(start, at - start));
        start = at + 1;
    }
    std::string prefix;
    // The last piece is left out. A name without an underscore leaves the prefix empty, and the
    // names become plain "Hover" and "Pressed".
    for (size_t i = 0; i + 1 < pieces.size(); ++i) prefix += pieces[i] + "_";
    const std::string hover = prefix + "Hover";
    const std::string pressed = prefix + "Pressed";
    engine::Log::Info(hover);
    auto* button = GetComponent<engine::ui::Button>();
    if (!button) return;
    engine::ui::SpriteState state;
    state.highlightedSprite = engine::ui::SpriteRegistry::Load("Sprites/Buttons/@1x/" + hover);
    state.pressedSprite = engine::ui::SpriteRegistry::Load("Sprites/Buttons/@1x/" + pressed);
    state.disabledSprite = nullptr;
    // The whole sprite state is replaced, including whatever was set on the button before.
    button->spriteState = state;
}

#pragma once
// Pieces that more than one scene is built from: the game manager with its music and dialogs
// (content/game_manager_object.hpp), and the row of the three settings toggle buttons.
#include "content/game_manager_object.hpp"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace content {

// Music, sound effects and high-performance effects, side by side, centred in parent.
void AddSettingsToggles(engine::Transform* parent);

}  // namespace content

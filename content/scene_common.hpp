#pragma once
// Pieces that more than one scene is built from: the game manager with its music and dialogs,
// and the row of the three settings toggle buttons.
namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace content {

// The manager comes with the first scene and stays for the run.
void AddGameManager(engine::Engine& engine);
// Music, sound effects and high-performance effects, side by side, centred in parent.
void AddSettingsToggles(engine::Transform* parent);

}  // namespace content

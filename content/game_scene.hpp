#pragma once
// The game scene "HoplarkGameScene": the stage over the sea with its light and sky, the camera
// rig, the effect templates, the panels of category "Hoplark" and the scene controller with its
// flow graph.
namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* GAME_SCENE = "HoplarkGameScene";

void BuildGameScene(engine::Engine& engine);
// The nine effect templates, in the order of AppParticle, kept inactive; handed to the manager.
void AddEffectTemplates(engine::Engine& engine);

}  // namespace content

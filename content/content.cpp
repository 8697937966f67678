#include "content/content.hpp"

#include "content/game_scene.hpp"
#include "content/start_scene.hpp"
#include "engine/core/engine.hpp"

namespace content {

void RegisterScenes(engine::Engine& engine) {
    engine.scenes.Register(START_SCENE, BuildStartScene);
    engine.scenes.Register(GAME_SCENE, BuildGameScene);
}

// The game scene's menu, until a boot scene comes before it.
std::string StartScene() { return GAME_SCENE; }

}  // namespace content

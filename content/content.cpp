#include "content/content.hpp"

#include "content/sample_scenes.hpp"
#include "content/game_scene.hpp"
#include "content/menu_scene.hpp"
#include "content/player_select_scene.hpp"
#include "engine/core/engine.hpp"

namespace content {

void RegisterScenes(engine::Engine& engine) {
    engine.scenes.Register(MENU_SCENE, BuildMenuScene);
    engine.scenes.Register(GAME_SCENE, BuildGameScene);
    engine.scenes.Register(PLAYER_SELECT_SCENE, BuildPlayerSelectScene);
    RegisterSampleScenes(engine);
}

// The boot scene: it brings the game manager and hands over to the game scene.
std::string StartScene() { return MENU_SCENE; }

}  // namespace content

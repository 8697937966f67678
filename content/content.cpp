#include "content/content.hpp"

#include "content/start_scene.hpp"
#include "engine/core/engine.hpp"

namespace content {

void RegisterScenes(engine::Engine& engine) { engine.scenes.Register(START_SCENE, BuildStartScene); }

std::string StartScene() { return START_SCENE; }

}  // namespace content

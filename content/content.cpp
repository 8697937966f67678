#include "content/content.hpp"

#include "content/sample_scenes.hpp"
#include "content/start_scene.hpp"
#include "engine/core/engine.hpp"

namespace content {

void RegisterScenes(engine::Engine& engine) {
    engine.scenes.Register(START_SCENE, BuildStartScene);
    RegisterSampleScenes(engine);
}

std::string StartScene() { return START_SCENE; }

}  // namespace content

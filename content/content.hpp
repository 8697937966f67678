#pragma once
// The game's scene data: every scene registered with its builder.
#include <string>

namespace engine {
class Engine;
}

namespace content {

void RegisterScenes(engine::Engine& engine);
// The scene that the executable starts with.
std::string StartScene();

}  // namespace content

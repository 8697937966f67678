#include "content/content.hpp"

#include "engine/core/engine.hpp"

namespace content {

void RegisterScenes(engine::Engine& engine) {
    // A start scene with nothing but a camera rig placeholder until the game's scenes exist.
    engine.scenes.Register("StartScene", [](engine::Engine& e) { e.CreateObject("Main Camera")->tag = "MainCamera"; });
}

std::string StartScene() { return "StartScene"; }

}  // namespace content

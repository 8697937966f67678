#pragma once
// The boot scene "HoplarkMenuScene": the game manager comes with it; the screen shows the title,
// the version and the progress of the data refresh and of the game scene's load.
namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* MENU_SCENE = "HoplarkMenuScene";

void BuildMenuScene(engine::Engine& engine);

}  // namespace content

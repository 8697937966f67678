#pragma once
// The character-select scene "HoplarkPlayerSelectScene": the six characters on pedestals, three
// a row, a tap on one chooses it, and a button leads back to the game scene.
#include "core/app_types.hpp"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace content {

inline constexpr const char* PLAYER_SELECT_SCENE = "HoplarkPlayerSelectScene";

void BuildPlayerSelectScene(engine::Engine& engine);

// The model of one character on its object (parts and animation graph).
void BuildSelectableModel(engine::SceneObject& object, morvane::PlayerType type);

}  // namespace content

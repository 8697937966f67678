#pragma once
// The looks of the six selectable characters and the six enemies: a few primitives each under a
// "Body" part (the pivot at the feet), with the animation graph whose states the game's animation
// values choose (idle, jump, big jump, damage, victory, die, drop).
#include "core/app_types.hpp"

namespace engine {
class SceneObject;
class Animator;
}  // namespace engine

namespace content {

// Builds the model's parts under object and adds its animation graph (returned).
engine::Animator* BuildCharacterModel(engine::SceneObject& object, morvane::PlayerType type);
engine::Animator* BuildEnemyModel(engine::SceneObject& object, morvane::EnemyType type);

}  // namespace content

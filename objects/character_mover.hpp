#pragma once
// The capsule mover the characters move with, and the size every character item gives it.
#include "engine/physics/physics_world.hpp"

namespace morvane {

using CharacterMover = engine::CapsuleMover;

// A character's capsule, narrower than a cell and a little shorter than the model. It reaches 0.1
// below the pivot, so a character standing on a block has its pivot 0.1 above the block's top: the
// pivot rounds to the cell above the block (0.6 -> 1, 1.6 -> 2, 2.6 -> 3), which is the cell the
// character is in, never to a half-way value that rounding halves to even would split.
inline constexpr float CHARACTER_FOOT_CLEARANCE = 0.1f;
inline void ConfigureCharacterMover(CharacterMover& mover) {
    mover.radius = 0.25f;
    mover.height = 0.8f;
    mover.center = {0, 0.4f - CHARACTER_FOOT_CLEARANCE, 0};
    mover.stepOffset = 0.8f;
}

}  // namespace morvane

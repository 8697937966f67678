#pragma once
// The calls of the game scene into the play objects (character, blocks, enemies) and the
// advertisement controller, kept in one place.
#include <glm/vec3.hpp>

#include "core/app_types.hpp"
#include "engine/core/math.hpp"
#include "objects/block_kind.hpp"

namespace engine {
class Transform;
}

namespace morvane {

class PlayerController;

namespace game_scene_play {

// The character of that type taken out of the object pool under parent, or null.
PlayerController* SpawnPlayer(PlayerType type, const engine::Vector3& position, engine::Transform* parent);
engine::Transform* PlayerTransform(PlayerController* player);
void Jump(PlayerController* player, const engine::Vector3& direction);
void Victory(PlayerController* player);
void Die(PlayerController* player);
// Back to the pool with its effect, or silently.
void RemoveObject(PlayerController* player);
void RemoveSilent(PlayerController* player);

// A spawned block's target cell; a block set in its cell at once is off the falling count.
void SetTargetPosition(engine::Transform* block, const glm::ivec3& cell);
void DontDropBlock(engine::Transform* block);
void ClearAllBlock();

void ApearEnemy(engine::Transform* enemy, const engine::Vector3& position);
void ClearAllEnemy();
int EnemyCount();

// A rewarded video is loaded (with the rate: and the rate's draw allows showing it). Without an
// advertisement controller: false, after the controller's error line.
bool IsReadyReward();
bool IsReadyReward(int rate);
// The per-frame check of an open offer: the video is still loaded. Quiet when no controller is
// registered (the offer's own check has logged that already).
bool IsRewardStillLoaded();
void RequestRewardBasedVideoIfNotLoaded();

}  // namespace game_scene_play
}  // namespace morvane

// The game scene's calls into the play objects. Until the character, the enemies and the
// advertisement controller exist, their calls do nothing: no character spawns and no video is ready.
#include "scenes/hoplark_game_scene_play.hpp"

#include "engine/core/scene_object.hpp"
#include "objects/block_controller.hpp"

namespace morvane::game_scene_play {

PlayerController* SpawnPlayer(PlayerType, const engine::Vector3&, engine::Transform*) { return nullptr; }
engine::Transform* PlayerTransform(PlayerController*) { return nullptr; }
void Jump(PlayerController*, const engine::Vector3&) {}
void Victory(PlayerController*) {}
void Die(PlayerController*) {}
void RemoveObject(PlayerController*) {}
void RemoveSilent(PlayerController*) {}
void SetTargetPosition(engine::Transform* block, const glm::ivec3& cell) {
    if (auto* b = block->gameObject()->GetComponent<BlockController>()) b->SetTargetPosition(cell);
}
void DontDropBlock(engine::Transform* block) {
    if (auto* b = block->gameObject()->GetComponent<BlockController>()) b->DontDropBlock();
}
void ClearAllBlock() { BlockController::ClearAllBlock(); }
void ApearEnemy(engine::Transform*, const engine::Vector3&) {}
void ClearAllEnemy() {}
int EnemyCount() { return 0; }
bool IsReadyReward() { return false; }
bool IsReadyReward(int) { return false; }
void RequestRewardBasedVideoIfNotLoaded() {}

}  // namespace morvane::game_scene_play

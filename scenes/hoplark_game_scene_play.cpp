// Until the play objects and the advertisement controller exist, the game scene's calls into
// them do nothing: no character spawns, blocks stay where they are taken out, no video is ready.
#include "scenes/hoplark_game_scene_play.hpp"

namespace morvane::game_scene_play {

PlayerController* SpawnPlayer(PlayerType, const engine::Vector3&, engine::Transform*) { return nullptr; }
engine::Transform* PlayerTransform(PlayerController*) { return nullptr; }
void Jump(PlayerController*, const engine::Vector3&) {}
void Victory(PlayerController*) {}
void Die(PlayerController*) {}
void RemoveObject(PlayerController*) {}
void RemoveSilent(PlayerController*) {}
void SetTargetPosition(engine::Transform*, const glm::ivec3&) {}
void DontDropBlock(engine::Transform*) {}
void ClearAllBlock() {}
void ApearEnemy(engine::Transform*, const engine::Vector3&) {}
void ClearAllEnemy() {}
int EnemyCount() { return 0; }
bool IsReadyReward() { return false; }
bool IsReadyReward(int) { return false; }
void RequestRewardBasedVideoIfNotLoaded() {}

}  // namespace morvane::game_scene_play

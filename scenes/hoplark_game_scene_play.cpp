// The game scene's calls into the play objects and the advertisement controller.
#include "scenes/hoplark_game_scene_play.hpp"

#include "core/imrv_ads_controller.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/pool/object_pool.hpp"
#include "objects/block_controller.hpp"
#include "objects/enemy_controller.hpp"
#include "objects/player_controller_with_character_controller.hpp"

namespace morvane::game_scene_play {

// The character type's name serves as the pool key. The result is null both when the pool gives
// nothing and when the spawned object has no PlayerController.
PlayerController* SpawnPlayer(PlayerType type, const engine::Vector3& position, engine::Transform* parent) {
    engine::Transform* t =
        engine::ObjectPool::Instance().Spawn(morvane::ToString(type), position, engine::Quaternion(1, 0, 0, 0), parent);
    return t ? t->gameObject()->GetComponent<PlayerController>() : nullptr;
}
engine::Transform* PlayerTransform(PlayerController* player) { return player ? player->transform() : nullptr; }
// An inactive character ignores the jump as well, so callers need not check its state.
void Jump(PlayerController* player, const engine::Vector3& direction) {
    if (player && player->gameObject()->activeInHierarchy()) player->Jump(direction);
}
namespace {
// Victory and Die are called on this derived type. The cast gives null for a null player or
// another kind of controller, and the callers then do nothing.
PlayerControllerWithCharacterController* Mover(PlayerController* player) {
    return dynamic_cast<PlayerControllerWithCharacterController*>(player);
}
// Tells whether the character is still out of the pool. A pointer can be kept after its object
// went back, and this check keeps a late call from acting on it.
bool Live(PlayerController* player) {
    return player && engine::ObjectPool::Instance().IsSpawned(player->transform());
}
}  // namespace
void Victory(PlayerController* player) {
    if (auto* p = Mover(player); p && Live(player)) p->Victory();
}
void Die(PlayerController* player) {
    if (auto* p = Mover(player); p && Live(player)) p->Die();
}
// Once the character is back in the pool, a second removal does nothing, in whichever of the two
// ways it was removed.
void RemoveObject(PlayerController* player) {
    if (Live(player)) player->RemoveObject();
}
void RemoveSilent(PlayerController* player) {
    if (Live(player)) player->RemoveSilent();
}
// The block must not be null, as it is used unchecked; one without a BlockController is left
// alone. DontDropBlock and ApearEnemy follow the same rule.
void SetTargetPosition(engine::Transform* block, const glm::ivec3& cell) {
    if (auto* b = block->gameObject()->GetComponent<BlockController>()) b->SetTargetPosition(cell);
}
void DontDropBlock(engine::Transform* block) {
    if (auto* b = block->gameObject()->GetComponent<BlockController>()) b->DontDropBlock();
}
void ClearAllBlock() { BlockController::ClearAllBlock(); }
void ApearEnemy(engine::Transform* enemy, const engine::Vector3& position) {
    if (auto* e = enemy->gameObject()->GetComponent<EnemyController>()) e->ApearEnemy(position);
}
void ClearAllEnemy() { EnemyController::ClearAllEnemy(); }
int EnemyCount() { return EnemyController::GetEnemyCount(); }
bool IsReadyReward() {
    auto* a = morvane::IMRVAdsController::Registered();
    return a && a->IsReadyReward();
}
// The rate is handed on to the controller, which decides; this call makes no draw of its own.
bool IsReadyReward(int rate) {
    auto* a = morvane::IMRVAdsController::Registered();
    return a && a->IsReadyReward(rate);
}
// Asks through Current, not Registered, because a check repeated each frame would otherwise repeat
// the error line while no controller exists.
bool IsRewardStillLoaded() {
    auto* a = morvane::IMRVAdsController::Current();
    return a && a->IsReadyReward();
}
void RequestRewardBasedVideoIfNotLoaded() {
    if (auto* a = morvane::IMRVAdsController::Registered()) a->RequestRewardBasedVideoIfNotLoaded();
}

}  // namespace morvane::game_scene_play

#include "objects/bullet_controller.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/physics_world.hpp"
#include "level/level_controller.hpp"
#include "objects/block_controller.hpp"

namespace morvane {

void BulletController::OnBegin() { characterController = GetComponent<engine::CapsuleMover>(); }

void BulletController::OnSpawned() {
    MRVBasePoolObjectController::OnSpawned();
    direction = transform()->position().x < LevelController::BOARD_CENTER.x ? engine::Vector3(1, 0, 0)
                                                                           : engine::Vector3(-1, 0, 0);
}

void BulletController::OnTick() {
    if (characterController) characterController->Move(direction * speed * gameObject()->engine().time.deltaTime);
    if (!gameObject()->activeSelf()) return;  // a hit gave it back
    const float x = transform()->position().x;
    if (x > BOUND_RIGHT || x < BOUND_LEFT) RemoveObject();
}

void BulletController::OnMoveHit(const engine::MoveHit& hit) {
    if (!hit.other || hit.other->tag != TAG_BLOCK) return;
    RemoveObject();
    if (auto* block = hit.other->GetComponent<BlockController>()) block->ExplodeBlock(true, true);
}

void BulletController::OnDespawned() { MRVBasePoolObjectController::OnDespawned(); }

}  // namespace morvane

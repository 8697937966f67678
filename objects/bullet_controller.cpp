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
    if (!hit.other) return;
    if (hit.other->tag == TAG_BULLET) {
        // Bullets from two cannons facing each other along a row would hold each other still in the
        // air for good, every later shot queueing behind them, and a character coming down on them
        // would be bounced up again at every landing. Meeting head-on, both go back to the pool. One
        // that runs into the back of another (held up by a character) just waits behind it.
        auto* other = hit.other->GetComponent<BulletController>();
        if (!other || glm::dot(other->direction, direction) >= 0) return;
        other->RemoveObject();
        RemoveObject();
        return;
    }
    if (hit.other->tag != TAG_BLOCK) return;
    RemoveObject();
    if (auto* block = hit.other->GetComponent<BlockController>()) block->ExplodeBlock(true, true);
}

void BulletController::OnDespawned() { MRVBasePoolObjectController::OnDespawned(); }

}  // namespace morvane

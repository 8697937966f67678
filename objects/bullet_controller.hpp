#pragma once
// The cannon's bullet: flies straight along x with a capsule mover, breaks the first block it
// touches as an enemy would (no score), and goes back to the pool past x 14 or -7. Two bullets that
// meet head-on both go back to the pool.
#include <string_view>

#include "core/mrv_base_pool_object_controller.hpp"
#include "engine/core/math.hpp"

namespace engine {
class CapsuleMover;
}

namespace morvane {

class BulletController : public MRVBasePoolObjectController {
public:
    static constexpr std::string_view TAG_BLOCK = "Block";
    static constexpr std::string_view TAG_BULLET = "Bullet";
    static constexpr float BOUND_RIGHT = 14.0f;
    static constexpr float BOUND_LEFT = -7.0f;

    engine::Vector3 direction{1, 0, 0};
    float speed = 5.0f;
    engine::CapsuleMover* characterController = nullptr;

    void OnBegin() override;
    void OnTick() override;
    void OnSpawned() override;
    void OnDespawned() override;
    void OnMoveHit(const engine::MoveHit& hit) override;
};

}  // namespace morvane

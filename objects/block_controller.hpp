#pragma once
// The block on the board: a pooled object that falls to its cell, keeps its block-map entry in step
// with itself, falls again when the cell below empties, breaks when asked (by kind, with its sound,
// effect, crystals and score), releases an enemy if it is an enemy block, and fires bullets if it is
// a cannon.
//
//   Transform* t = ObjectPool::Instance().Spawn(ToString(kind), above, Quaternion(1, 0, 0, 0), stage);
//   auto* block = t->gameObject()->GetComponent<BlockController>();
//   block->SetTargetPosition({x, y, z});   // falls from where it was taken out
//   block->DontDropBlock();                // or stands at its cell at once (start board)
//   bool scored = block->ExplodeBlock(false, false);   // the player breaks it
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "core/imrv_scene_controller.hpp"
#include "core/mrv_base_pool_object_controller.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/effects/shatter_types.hpp"
#include "engine/tween/tween.hpp"
#include "objects/block_kind.hpp"

namespace engine {
class SceneObject;
}

namespace morvane {

// What a block asks of the game scene it was taken out in: the game scene controller implements it.
class IGameScoreView {
public:
    virtual ~IGameScoreView() = default;
    virtual void UpdateGameScore() = 0;
};

// The enemy side of an enemy block's birth, provided by the enemy code. Without it the live count is
// the number of objects of the pool category "Enemy" out, and a new enemy gets no cell.
struct BlockEnemyHooks {
    int (*enemyCount)() = nullptr;
    void (*apearEnemy)(engine::SceneObject& enemy, const engine::Vector3& position) = nullptr;
};

class BlockController : public MRVBasePoolObjectController {
public:
    using BlockKind = morvane::BlockKind;
    using BlockInfo = morvane::BlockInfo;

    enum class BlockStatus { Drop = 0, Stop = 1, WaitExplode = 2, Exploded = 3 };

    static constexpr std::string_view POOL_CATEGOTY = "Block";
    static constexpr std::string_view POOL_BULLET = "Bullet";
    static constexpr float ENEMY_BIRTH_TIME = 5.0f;
    // The shake warns from this time on.
    static constexpr float ENEMY_PRE_BIRTH_TIME = 3.0f;
    // How long the cannon waits between checks and after a shot.
    static constexpr float CANON_WAIT = 1.5f;

    // The enemy side of a birth (see BlockEnemyHooks).
    static inline BlockEnemyHooks enemyHooks{};

    BlockController();
    ~BlockController() override;

    // ---- fields, in declaration order ----
    IGameScoreView* sceneController = nullptr;  // the game scene found at take-out; none elsewhere
    BlockInfo blockInfo;
    BlockKind blockKind = BlockKind::BlockGroundGrass;
    BlockStatus blockStatus = BlockStatus::Stop;
    engine::Sequence tweenBreakSeq;
    engine::Sequence tweenCrystalApearSeq;
    engine::Tween vibrateTween;
    glm::ivec3 targetPosition{0};
    engine::Vector3 targetWorldPosition{0};
    float startDropSpeed = 15.0f;
    float enemyBirthTimer = 0.0f;
    engine::RoutineHandle BulletSubscription;

    // The warp exits on the board.
    static std::vector<BlockController*> warpBlockList;

    BlockStatus Status() const { return blockStatus; }
    glm::ivec3 TargetPosition() const { return targetPosition; }

    // ---- kinds ----
    static BlockInfo GetBlockInfoMaster(BlockKind kind) { return morvane::GetBlockInfoMaster(kind); }
    void InitBlockInfo();

    // ---- placement and falling ----
    void SetTargetPosition(const glm::ivec3& cell);
    void DontDropBlock();
    void DropBlock();
    void ApearCristal();
    static void InitWarpBlock();
    static BlockController* GetWarpBlock();

    // ---- enemy birth ----
    void PreBirthEnemy();
    void BirthEnemy();

    // ---- breaking ----
    // True when the break was accepted and scored (only a break by the player scores).
    bool ExplodeBlock(bool isByEnemy, bool isBullet);
    void ExplodePreCalc();
    void ExplodeExecute(bool doTapTic);
    void ExplodeExecuteWithTapTic() { ExplodeExecute(true); }
    void ExplodeExecuteWithoutTapTic() { ExplodeExecute(false); }
    void OnExplosion(float time, engine::ShatterState state);
    void RemoveSilent();
    static void ClearAllBlock();

    // ---- the cannon ----
    engine::Routine Bullet();

    // Hooks (public so that tests and the pool can drive them).
    void OnCreate() override;
    void OnBegin() override;
    void OnTick() override;
    void OnSpawned() override;
    void OnDespawned() override;
    void OnRemove() override;

private:
    bool ReDrop();
    bool CanBirthEnemy() const;
    void ExplodeBlockByEnemy();
    void ExplodeCrystalBlock();
    void ExplodeNormalBlock();
    void PlaceEffect(int particle, const engine::Vector3& position,
                     const engine::Quaternion& rotation = engine::Quaternion(1, 0, 0, 0)) const;
    void UncountDrop();

    // The block counts once in dropBlockCount while it falls toward its cell.
    bool countedDrop_ = false;
    SceneControllerRef sceneControllerRef_;  // follows the lifetime of sceneController
    // The cannon's running squash or spring-back along its barrel.
    engine::Tween canonScaleTween_;
    // Counts the give-backs: a shatter started before the last one reports to nobody, so that its
    // late end never removes the block that the same object has become since.
    uint32_t givenBack_ = 0;
    engine::ShatterCallback ShatterCallback();
};

}  // namespace morvane

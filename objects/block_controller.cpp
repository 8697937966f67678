/*
 * Runs one pooled block: its fall to a cell, its rest there, the birth of an enemy, cannon fire
 * and its breaking. SetTargetPosition assigns the cell, OnTick moves and lands the block, and
 * ExplodeBlock starts a break that later clears the cell and removes the object. blockStatus
 * decides which of these steps may run. The board map, the count of falling blocks and the list of
 * warp exits are shared between blocks. As objects are reused, what one use sets up must be undone
 * in OnDespawned or reset in OnSpawned.
 */
#include "objects/block_controller.hpp"

#include <algorithm>

#include "core/list_extension.hpp"
#include "core/mrv_game_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/effects/mesh_shatter.hpp"
#include "engine/render/effects/particle_spawner.hpp"
#include "level/level_controller.hpp"
#include "objects/bullet_controller.hpp"
#include "records/app_game_config.hpp"
#include "records/app_game_score.hpp"
#include "records/app_global_score_info.hpp"

namespace morvane {

// Placed BlockWorpOut blocks, held as plain pointers without ownership. A block must therefore
// leave the list before it is reused or destroyed.
std::vector<BlockController*> BlockController::warpBlockList;

namespace {

bool OnBoard(const glm::ivec3& c) { return LevelController::IsInBoardIndex(c.x, c.y, c.z); }

// Indexes the map without a range check, so OnBoard must hold for the cell first.
LevelController::Block& MapCell(const glm::ivec3& c) { return LevelController::blocksMap[c.x][c.y][c.z]; }

// Counts as off while there is no manager or its records are not there, which selects the cheaper
// particle break.
bool HighPerformance() {
    MRVGameManager* m = MRVGameManager::Instance();
    return m && m->hasRecords() && m->gameConfig().isHighPaformanceOn;
}

void PlaySound(AppGameSound sound) {
    if (MRVGameManager* m = MRVGameManager::Instance()) m->playSE(sound);
}

int LiveEnemyCount() {
    // A hook, when set, replaces the pool's own count.
    if (BlockController::enemyHooks.enemyCount) return BlockController::enemyHooks.enemyCount();
    return static_cast<int>(engine::ObjectPool::Instance().SpawnedCount("Enemy"));
}

}  // namespace

BlockController::BlockController() = default;
BlockController::~BlockController() {
    // Does nothing if the block has already left the list through OnDespawned or OnRemove.
    std::erase(warpBlockList, this);
}

void BlockController::InitBlockInfo() { blockInfo = GetBlockInfoMaster(blockKind); }

// ---------------- hooks ----------------
void BlockController::OnCreate() {
    // The shake turns the block's body (its first child) when it has one, so that the quarter turn
    // the block is given at each placement is never undone by a restart of the shake.
    engine::Transform* shaken = transform()->childCount() > 0 ? transform()->GetChild(0) : transform();
    // One shake is made for the object's lifetime and kept from being killed, so PreBirthEnemy can
    // pause and restart it. It starts paused because the block has no enemy due yet.
    vibrateTween = engine::Tween::ShakeRotation(shaken, 0.15f, 5.0f, 10, 90.0f, true);
    vibrateTween.SetEase(engine::Ease::OutQuad).SetLoops(-1).SetAutoKill(false);
    vibrateTween.Pause();
}

void BlockController::OnBegin() { InitBlockInfo(); }

void BlockController::OnSpawned() {
    MRVBasePoolObjectController::OnSpawned();
    // Asks the master data directly, since blockInfo is refreshed only further down. The routine
    // begins with a wait, so it reads no state before the rest of this method has set it.
    if (GetBlockInfoMaster(blockKind).isAttacker) BulletSubscription = StartRoutine(Bullet());
    blockStatus = BlockStatus::Stop;
    sceneController = nullptr;
    sceneControllerRef_.Reset();
    if (MRVGameManager* m = MRVGameManager::Instance()) {
        // The scene controller is kept twice: as the interface to call and as a reference.
        // ExplodeBlock requires both to be set before it calls.
        if (auto* view = dynamic_cast<IGameScoreView*>(m->currentSceneController.Get())) {
            sceneController = view;
            sceneControllerRef_ = m->currentSceneController.Get();
        }
    }
    InitBlockInfo();
    LevelController::cristalInfo.ApearBlock(blockKind);
    enemyBirthTimer = 0;
    countedDrop_ = false;
}

void BlockController::OnDespawned() {
    tweenBreakSeq.Complete();
    tweenCrystalApearSeq.Complete();
    vibrateTween.Complete();
    // Stops the cannon routine, which would otherwise go on firing from a block that has left the
    // board.
    if (BulletSubscription) {
        BulletSubscription.Cancel();
        BulletSubscription = {};
    }
    // A cannon given back during its wind-up would come out again squashed: its squash stops and
    // it returns to its full length.
    if (GetBlockInfoMaster(blockKind).isAttacker) {
        canonScaleTween_.Kill();
        engine::Vector3 scale = transform()->localScale();
        scale.z = 1.0f;
        transform()->SetLocalScale(scale);
    }
    canonScaleTween_ = {};
    // Makes shatter callbacks from the use now ending stale; ShatterCallback compares against this
    // number.
    ++givenBack_;
    // A block taken away while it was still falling no longer counts as falling.
    UncountDrop();
    std::erase(warpBlockList, this);
    MRVBasePoolObjectController::OnDespawned();
}

void BlockController::OnRemove() {
    // Destroyed with its scene while out of the pool.
    UncountDrop();
    std::erase(warpBlockList, this);
}

// ---------------- placement and falling ----------------
void BlockController::SetTargetPosition(const glm::ivec3& cell) {
    // The cell is claimed before the block gets there: targetPosition is its place in the map,
    // while the transform catches up during the fall.
    targetPosition = cell;
    targetWorldPosition = engine::Vector3(cell);
    switch (blockInfo.rotationType) {
        case 1:
        case 2:
            transform()->SetRotation(engine::math::Euler(0, 90.0f * static_cast<float>(engine::Random::Range(0, 4)), 0));
            break;
        case 3:
            // Blocks left of the board's center turn by 90 degrees and the others by -90, the same
            // split by which Bullet picks its firing direction.
            transform()->SetRotation(
                engine::math::Euler(0, LevelController::BOARD_CENTER.x > static_cast<float>(cell.x) ? 90.0f : -90.0f, 0));
            break;
        default:
            break;
    }
    // A crystal appears directly in its cell; other kinds fall to it from their present height.
    if (blockKind == BlockKind::BlockCrystal)
        ApearCristal();
    else
        DropBlock();
    if (blockKind == BlockKind::BlockWorpOut) warpBlockList.push_back(this);
}

void BlockController::DropBlock() {
    blockStatus = BlockStatus::Drop;
    // The flag lets a block count once at most in dropBlockCount, however often its fall is
    // started again.
    if (!countedDrop_) {
        ++LevelController::dropBlockCount;
        countedDrop_ = true;
    }
}

void BlockController::UncountDrop() {
    // Calls without a counted fall do nothing, so landing, despawning and removal may all call
    // this. The floor of 0 keeps the shared count from turning negative.
    if (!countedDrop_) return;
    countedDrop_ = false;
    LevelController::dropBlockCount = std::max(0, LevelController::dropBlockCount - 1);
}

void BlockController::ApearCristal() {
    blockStatus = BlockStatus::Stop;
    transform()->SetLocalPosition(targetWorldPosition);
    // Ends an earlier appearance first, so that two sequences do not drive the same scale. The new
    // one sets the height to half at once and lets it bounce back to full in half a second.
    tweenCrystalApearSeq.Complete();
    tweenCrystalApearSeq = engine::Sequence::Create();
    tweenCrystalApearSeq.Append(engine::Tween::ScaleAxisTo(transform(), engine::Axis::Y, 0.5f, 0.0f))
        .Append(engine::Tween::ScaleAxisTo(transform(), engine::Axis::Y, 1.0f, 0.5f).SetEase(engine::Ease::OutBounce));
    PlaySound(AppGameSound::ApearCrystal);
    // A crystal skips the landing in OnTick, so its cell is marked as finished here.
    if (OnBoard(targetPosition)) MapCell(targetPosition).FinishDrop();
}

void BlockController::DontDropBlock() {
    // Crystals never enter the falling state, and ApearCristal has already finished their cell.
    if (blockKind == BlockKind::BlockCrystal) return;
    blockStatus = BlockStatus::Stop;
    UncountDrop();
    if (OnBoard(targetPosition)) MapCell(targetPosition).FinishDrop();
}

void BlockController::InitWarpBlock() { warpBlockList.clear(); }

BlockController* BlockController::GetWarpBlock() {
    if (warpBlockList.empty()) return nullptr;
    return ListExtension::GetAtRandom(warpBlockList);
}

// Moves the block's claim down by one cell if the cell below is empty. From y 3 over an empty y 2,
// the map entry goes to y 2, y 3 is cleared and the stop height drops by 1. The kind is copied
// before RemoveBlock clears the old cell. A deeper hole takes one call per level.
bool BlockController::ReDrop() {
    if (targetPosition.y < 1 || !OnBoard(targetPosition)) return false;
    const glm::ivec3 below = targetPosition - glm::ivec3(0, 1, 0);
    if (!MapCell(below).IsNoneBlock()) return false;
    MapCell(below).SetBlock(MapCell(targetPosition).blockKind);
    LevelController::RemoveBlock(targetPosition);
    targetPosition = below;
    targetWorldPosition.y -= 1.0f;
    return true;
}

void BlockController::OnTick() {
    const float dt = gameObject()->engine().time.deltaTime;
    if (blockStatus != BlockStatus::Drop) {
        // A resting block whose support has gone starts falling again.
        if (ReDrop()) DropBlock();
        // Falling pauses this timer without resetting it.
        enemyBirthTimer += dt;
        if (blockKind == BlockKind::BlockEnemy) {
            // Called on each tick past the threshold, so the shake stops and resumes as the
            // conditions for a birth change.
            if (enemyBirthTimer > ENEMY_PRE_BIRTH_TIME) PreBirthEnemy();
            if (enemyBirthTimer > ENEMY_BIRTH_TIME) {
                BirthEnemy();
                // Reset even if BirthEnemy declined, so the next attempt waits the full time
                // again.
                enemyBirthTimer = 0;
            }
        }
        return;
    }
    // While the block falls, this only lowers the stop height when the cell below has become free.
    ReDrop();
    engine::Transform* t = transform();
    engine::Vector3 p = t->localPosition();
    const float stop = targetWorldPosition.y;
    if (stop < p.y) {
        const float next = p.y - dt * startDropSpeed;
        // Reaching the stop height exactly is a landing too (whole-unit heights at 15 units/s and 60
        // frames a second meet it exactly, and the block would otherwise stay falling forever).
        if (next <= stop) {
            blockStatus = BlockStatus::Stop;
            UncountDrop();
            if (OnBoard(targetPosition)) MapCell(targetPosition).FinishDrop();
        }
        // Keeps the last step from passing the stop: from 2.1 with a step of 0.25 toward 2, next
        // is 1.85 and the block is put at 2. The bounds are in order because stop is below p.y
        // here.
        p.y = std::clamp(next, stop, p.y);
        t->SetLocalPosition(p);
    }
}

// ---------------- enemy birth ----------------
bool BlockController::CanBirthEnemy() const {
    // The height test means that nothing stands on the block: at y 2 the column must be exactly 3
    // high.
    return blockKind == BlockKind::BlockEnemy && blockStatus == BlockStatus::Stop &&
           targetPosition.y + 1 == LevelController::GetHight(targetPosition) &&
           LiveEnemyCount() < LevelController::currentLevelData.enemyMax;
}

void BlockController::PreBirthEnemy() {
    const bool can = CanBirthEnemy();
    // Restarting only a paused shake lets it run on instead of jumping to its start on every tick.
    if (vibrateTween.IsPlaying()) {
        if (!can) vibrateTween.Pause();
    } else if (can) {
        vibrateTween.Restart();
    }
}

void BlockController::BirthEnemy() {
    if (!CanBirthEnemy()) return;
    engine::Transform* t = transform();
    // Position and parent are read before the explosion, which may remove this block at once.
    const engine::Vector3 at = t->position();
    engine::Transform* stage = t->parent();
    // A break by an enemy returns false even when it succeeds, so the result tells nothing here.
    ExplodeBlock(true, false);
    engine::Transform* enemy = engine::ObjectPool::Instance().Spawn(ToString(EnemyType::EnemyRed),
                                                                    at + engine::Vector3(0, 0.5f, 0),
                                                                    engine::Quaternion(1, 0, 0, 0), stage);
    if (enemy && enemyHooks.apearEnemy) enemyHooks.apearEnemy(*enemy->gameObject(), enemy->position());
    PlaceEffect(static_cast<int>(AppParticle::ENEMYAPAEAR), at);
}

// ---------------- breaking ----------------
bool BlockController::ExplodeBlock(bool isByEnemy, bool isBullet) {
    // Returns true only when a scored break has begun. Breaks caused by an enemy go their own way
    // and report false.
    if (!blockInfo.canExplode) return false;
    if (blockKind == BlockKind::BlockCrystal && isBullet) return false;
    // A block that is falling or already breaking is refused, which also keeps one block from
    // scoring twice.
    if (blockStatus != BlockStatus::Stop) return false;
    // Apart from bullets, a break needs the top block of the column: at y 1 in a column 3 high, 3
    // is greater than 2 and the break is refused.
    if (!isBullet && LevelController::GetHight(targetPosition) > targetPosition.y + 1) return false;
    // Leaves the list now rather than at the delayed removal, so GetWarpBlock cannot pick an exit
    // that is breaking.
    if (blockKind == BlockKind::BlockWorpOut) std::erase(warpBlockList, this);
    if (isByEnemy) {
        ExplodeBlockByEnemy();
        return false;
    }
    if (blockKind == BlockKind::BlockCrystal)
        ExplodeCrystalBlock();
    else
        ExplodeNormalBlock();
    blockStatus = BlockStatus::WaitExplode;
    MRVGameManager* m = MRVGameManager::Instance();
    if (m && m->hasRecords()) {
        m->gameScore().score += 1;
        m->gameScore().inLevelScore += 1;
        m->globalScoreInfo().breakBlock += 1;
    }
    if (sceneController && sceneControllerRef_) sceneController->UpdateGameScore();
    // Tests for equality so that the breaks after the fiftieth do not trigger it again.
    if (m && m->hasRecords() && m->gameScore().inLevelScore == 50) LevelController::FullEnemySlot();
    return true;
}

void BlockController::ExplodeNormalBlock() {
    // Crystals shatter even with high performance off; other blocks then get a particle effect and
    // vanish without pieces.
    const bool shatter = HighPerformance() || blockKind == BlockKind::BlockCrystal;
    if (shatter) {
        // Cracking ahead of time puts that work before the delay, so ExplodeExecute can use the
        // prepared pieces.
        if (!engine::MeshShatter::IsCracked(gameObject())) ExplodePreCalc();
    } else {
        PlaceEffect(static_cast<int>(AppParticle::BROKEN), transform()->position());
    }
    tweenBreakSeq.Complete();
    tweenBreakSeq = engine::Sequence::Create();
    tweenBreakSeq.SetTarget(gameObject());
    // The block keeps its cell during this delay; the callback starts the actual removal.
    tweenBreakSeq.AppendInterval(blockInfo.landingExplodTime);
    if (shatter)
        tweenBreakSeq.AppendCallback([this] { ExplodeExecuteWithTapTic(); });
    else
        tweenBreakSeq.AppendCallback([this] { RemoveSilent(); });
    PlaySound(blockInfo.explodeSE);
    LevelController::cristalInfo.BreakBlock(blockKind, true);
}

void BlockController::ExplodeCrystalBlock() {
    ExplodeNormalBlock();
    PlaySound(AppGameSound::Star);
}

void BlockController::ExplodeBlockByEnemy() {
    // Sound and kind are read first because RemoveSilent below may give the block back before they
    // are used.
    const AppGameSound sound = blockInfo.explodeSE;
    const BlockKind kind = blockKind;
    if (HighPerformance()) {
        blockStatus = BlockStatus::WaitExplode;
        if (!engine::MeshShatter::IsCracked(gameObject())) ExplodePreCalc();
        tweenBreakSeq.Complete();
        tweenBreakSeq = engine::Sequence::Create();
        tweenBreakSeq.SetTarget(gameObject());
        tweenBreakSeq.AppendInterval(blockInfo.landingExplodTime).AppendCallback([this] { ExplodeExecuteWithoutTapTic(); });
    } else {
        PlaceEffect(static_cast<int>(AppParticle::BROKEN), transform()->position());
        RemoveSilent();
    }
    PlaySound(sound);
    // Passes false where a break through ExplodeNormalBlock passes true. No score is added on this
    // path.
    LevelController::cristalInfo.BreakBlock(kind, false);
}

engine::ShatterCallback BlockController::ShatterCallback() {
    // The callback remembers which use of the object it belongs to. If it was made at givenBack_ 4
    // and the block has since been despawned, the number is 5 and the call is ignored, so a late
    // shatter cannot remove the block in its next use.
    return [this, givenBack = givenBack_](float time, engine::ShatterState state) {
        if (givenBack == givenBack_) OnExplosion(time, state);
    };
}

void BlockController::ExplodePreCalc() {
    engine::MeshShatter::PreCrack(gameObject(), ShatterCallback());
}

void BlockController::ExplodeExecute(bool doTapTic) {
    if (doTapTic) MRVGameManager::TapTic(HapticKind::LightImpact);
    blockStatus = BlockStatus::Exploded;
    // Uses the pieces prepared by ExplodePreCalc, or shatters directly when there are none.
    if (engine::MeshShatter::IsCracked(gameObject()))
        engine::MeshShatter::ExplodeCracked(gameObject(), ShatterCallback());
    else
        engine::MeshShatter::Explode(gameObject(), ShatterCallback());
}

namespace {
// Walks the whole tree below t, so a reused block does not come back with inactive parts.
void ActivateAll(engine::Transform* t) {
    t->gameObject()->SetActive(true);
    for (size_t i = 0; i < t->childCount(); ++i) ActivateAll(t->GetChild(i));
}
}  // namespace

void BlockController::OnExplosion(float /*time*/, engine::ShatterState state) {
    // The cell is freed only when the shatter has finished, so blocks above cannot start to fall
    // before then.
    if (state != engine::ShatterState::Finished) return;
    if (OnBoard(targetPosition)) LevelController::RemoveBlock(targetPosition);
    ActivateAll(transform());
    RemoveObject();
}

void BlockController::RemoveSilent() {
    // Exploded means that removal is already under way, so a second call must not clear the cell
    // again.
    if (blockStatus == BlockStatus::Exploded) return;
    blockStatus = BlockStatus::Exploded;
    if (OnBoard(targetPosition)) LevelController::RemoveBlock(targetPosition);
    RemoveObject();
}

void BlockController::ClearAllBlock() {
    warpBlockList.clear();
    engine::ObjectPool::Instance().DespawnCategory(POOL_CATEGOTY);
}

void BlockController::PlaceEffect(int particle, const engine::Vector3& position, const engine::Quaternion& rotation) const {
    // Without a manager or a template for this particle, no effect appears and the caller carries
    // on.
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m) return;
    if (engine::SceneObject* templ = m->GetParticleTemplate(particle))
        engine::ParticleSpawner::Instance().Spawn(templ, position, rotation);
}

// ---------------- the cannon ----------------
engine::Routine BlockController::Bullet() {
    // Fires for as long as the block stands. The routine ends once the block is breaking, and it
    // waits and checks again while the block falls or the cell in front is taken.
    co_await engine::WaitSeconds{CANON_WAIT};
    for (;;) {
        if (blockStatus == BlockStatus::WaitExplode || blockStatus == BlockStatus::Exploded) co_return;
        if (blockStatus != BlockStatus::Stop) {
            co_await engine::WaitSeconds{CANON_WAIT};
            continue;
        }
        engine::Transform* t = transform();
        // Fires along x toward the board's center, to the right from the left half and to the left
        // otherwise.
        const engine::Vector3 direction =
            t->position().x < LevelController::BOARD_CENTER.x ? engine::Vector3(1, 0, 0) : engine::Vector3(-1, 0, 0);
        const glm::ivec3 front = targetPosition + glm::ivec3(static_cast<int>(direction.x), 0, 0);
        if (LevelController::GetMapBlockKind(front) != BlockKind::None) {
            co_await engine::WaitSeconds{CANON_WAIT};
            continue;
        }
        // The squash takes 0.4 of the 0.5 seconds waited, leaving a short hold before the cannon
        // springs back and fires. The tween is kept in a member so that OnDespawned can stop it
        // midway.
        canonScaleTween_ = engine::Tween::ScaleAxisTo(t, engine::Axis::Z, 0.85f, 0.4f).SetEase(engine::Ease::OutCubic);
        co_await engine::WaitSeconds{0.5f};
        canonScaleTween_ = engine::Tween::ScaleAxisTo(t, engine::Axis::Z, 1.0f, 0.15f).SetEase(engine::Ease::OutBounce);
        PlaySound(AppGameSound::Bom);
        // The bullet starts half a unit ahead and half a unit up: a cannon at (2, 1, 0) firing
        // right places it at (2.5, 1.5, 0).
        const engine::Vector3 at = t->position() + direction * 0.5f + engine::Vector3(0, 0.5f, 0);
        engine::Transform* bullet = engine::ObjectPool::Instance().Spawn(POOL_BULLET, at, engine::Quaternion(1, 0, 0, 0));
        if (bullet) {
            if (auto* b = bullet->gameObject()->GetComponent<BulletController>()) b->direction = direction;
            PlaceEffect(static_cast<int>(AppParticle::LANDING), bullet->position(), engine::math::Euler(0, 90.0f, 0));
        }
        co_await engine::WaitSeconds{CANON_WAIT};
    }
}

}  // namespace morvane

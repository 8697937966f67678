/*
 * Runs an enemy from take-out to give-back. Taking it out starts a routine that picks a
 * neighbouring cell and hops there through the inherited Jump, while each tick checks for a player
 * touching it in mid-jump. A deadly hit marks the enemy dead and starts a shatter, whose callbacks
 * throw the pieces and then return the object to the pool; falling into the sea returns it without
 * a shatter. Objects are reused, so per-life state is reset at take-out and late shatter callbacks
 * are filtered by the give-back counter.
 */
#include "objects/enemy_controller.hpp"

#include <functional>

#include "core/mrv_game_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/effects/mesh_shatter.hpp"
#include "engine/tween/tween.hpp"
#include "level/level_controller.hpp"
#include "objects/block_controller.hpp"

namespace morvane {

using Status = PlayerController::PlayerStatus;

namespace {
// Switches on the whole subtree, so a pooled object does not come out next time with parts still
// inactive.
void ShowAll(engine::SceneObject* o) {
    o->SetActive(true);
    for (engine::Transform* c : o->transform()->children()) ShowAll(c->gameObject());
}
}  // namespace

EnemyController::EnemyController() = default;
EnemyController::~EnemyController() = default;

void EnemyController::OnSpawned() {
    PlayerControllerWithCharacterController::OnSpawned();
    EnemyMoveSubscription = StartRoutine(EnemyMove());
    AddEnemy(this);
    isDead = false;
    stoleCrystal = 0;
}

// Must follow the take-out, since PlayerController::OnSpawned points the target at the board
// centre. EnemyMove looks for neighbours around this cell; 2.9 becomes 2.
void EnemyController::ApearEnemy(const engine::Vector3& position) { jumpTargetPosition = CellFloor(position); }

void EnemyController::OnDespawned() {
    ++givenBack_;
    RemoveEnemy(this);
    StopRoutine(EnemyMoveSubscription);
    PlayerController::OnDespawned();
}

void EnemyController::ClearAllEnemy() {
    engine::ObjectPool::Instance().DespawnCategory(POOL_CATEGOTY);
    // Zeroed after the give-backs because OnDespawned lowers the count: zeroed first, three
    // enemies returning would leave it at -3.
    enemyCount = 0;
}

// Only the number is kept, so calls must stay paired: one add per take-out, one remove per
// give-back.
void EnemyController::AddEnemy(EnemyController* /*enemy*/) { ++enemyCount; }
void EnemyController::RemoveEnemy(EnemyController* /*enemy*/) { --enemyCount; }

engine::Routine EnemyController::EnemyMove() {
    // Read once per routine, so a changed waitingTime counts from the next take-out.
    const float wait = waitingTime;
    for (;;) {
        co_await engine::WaitSeconds{wait};
        // An enemy still in the air waits another full interval; without this check Jump could
        // grant it a double jump.
        if (!characterController || !IsGroundNow()) continue;
        // The highest reachable neighbour; back first, ties keep the earlier direction.
        const glm::ivec3 c = jumpTargetPosition;
        const glm::ivec3 back(0, 0, -1);
        // Starting at -1 lets a reachable column of height 0 win. With heights back 1, right 1,
        // left 2, front 2, right only ties, left takes over and front only ties, so it hops left.
        int best = -1;
        glm::ivec3 direction = back;
        if (LevelController::CanJumpTo(c + back)) best = LevelController::GetHight(c + back);
        static constexpr glm::ivec3 OTHERS[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}};
        for (const glm::ivec3& d : OTHERS) {
            if (!LevelController::CanJumpTo(c + d)) continue;
            const int h = LevelController::GetHight(c + d);
            if (h > best) {
                best = h;
                direction = d;
            }
        }
        // With no reachable neighbour it hops on the spot, as Jump ignores y when it sets the
        // target cell.
        if (best < 0) direction = glm::ivec3(0, 1, 0);
        Jump(engine::Vector3(direction));
    }
}

void EnemyController::OnTick() {
    PlayerControllerWithCharacterController::OnTick();
    // An enemy given back by its own step (into the sea) takes no further hits this frame.
    if (!gameObject()->activeInHierarchy()) return;
    if (PlayerControllerWithCharacterController* player = collisionPlayer.Get())
        if (player->playerStatus == Status::JUMP) BasterEnemy(false);
}

// A stomp kills every type. Any other hit does nothing to a Tengu or Knight, lets a thief take a
// crystal, and kills the rest.
bool EnemyController::BasterEnemy(bool isBottomAttack) {
    if (isDead) return false;
    MRVGameManager* m = MRVGameManager::Instance();
    if (!isBottomAttack) {
        if (enemyType == EnemyType::EnemyTengu || enemyType == EnemyType::EnemyKnight) return false;
        if (enemyType == EnemyType::EnemyThief) {
            // The count rises per crystal taken, so one thief takes at most MAX_STOLE_CRYSTAL.
            if (stoleCrystal < MAX_STOLE_CRYSTAL && LevelController::cristalInfo.brokenCristalCount > 0) {
                LevelController::cristalInfo.LostCrystal();
                ++stoleCrystal;
            }
            return false;
        }
    }
    // Set before the shatter, which takes time: further hits meanwhile return false at the top, so
    // a crystal enemy is counted once.
    isDead = true;
    if (m) m->playSE(AppGameSound::EnemyDead);
    PlayEffect(AppParticle::ENEMYDEAD, transform()->position() + engine::Vector3(0, 1, 0));
    if (!engine::MeshShatter::IsCracked(gameObject())) ExplodePreCalc();
    if (enemyType == EnemyType::EnemyCrystal) {
        LevelController::cristalInfo.BusterCrystalEnemy();
        if (m) m->playSE(AppGameSound::Star);
        CheckComplete();
    }
    return true;
}

engine::ShatterCallback EnemyController::ShatterCallback() {
    // Keeps the counter as it was when the shatter began: started at 4, a callback arriving after
    // a give-back compares 4 with 5 and does nothing.
    return [this, givenBack = givenBack_](float time, engine::ShatterState state) {
        if (givenBack == givenBack_) OnExplosion(time, state);
    };
}

void EnemyController::ExplodePreCalc() { engine::MeshShatter::PreCrack(gameObject(), ShatterCallback()); }

// Runs in two steps: the end of the cracking starts the throw, and the end of the throw restores
// the parts and gives the object back.
void EnemyController::OnExplosion(float /*time*/, engine::ShatterState state) {
    if (state == engine::ShatterState::Cracked) {
        engine::MeshShatter::ExplodeCracked(gameObject(), ShatterCallback());
    } else if (state == engine::ShatterState::Finished) {
        ShowAll(gameObject());
        RemoveObject();
    }
}

void EnemyController::ExplodeBlock() {
    // Set even when no block breaks below; CanJump accepts a jump in this state.
    playerStatus = Status::WILLDROP;
    BlockController* block = grandBlock.Get();
    if (!block || block->Status() != BlockController::BlockStatus::Stop) return;
    if (MRVGameManager* m = MRVGameManager::Instance()) m->playSE(AppGameSound::Landing);
    block->ExplodeBlock(true, false);
}

void EnemyController::DropIntoSea() {
    LevelController::StockEnemy(enemyType);
    MRVGameManager* m = MRVGameManager::Instance();
    if (m) m->playSE(AppGameSound::Water);
    PlayEffect(AppParticle::WATERDROP, transform()->position() + engine::Vector3(0, 1, 0));
    RemoveObject();
    if (m) m->playSE(AppGameSound::Water);
}

// The base version only plays a sound, so the spin is started here as well.
void EnemyController::PlayJumping() {
    if (MRVGameManager* m = MRVGameManager::Instance()) m->playSE(AppGameSound::EnemyJump);
    PlayJumpingAnimation();
}

void EnemyController::PlayJumpingAnimation() {
    engine::Vector3 spin(0);
    // Both spins are whole turns, four and one, so the enemy ends up facing as before.
    if (enemyType == EnemyType::EnemyKnight)
        spin = {1440, 0, 0};
    else if (enemyType == EnemyType::EnemyTengu)
        spin = {360, 0, 0};
    else
        return;
    engine::Tween::LocalRotateBy(transform(), spin, 0.4f).SetEase(engine::Ease::OutCubic);
}

}  // namespace morvane

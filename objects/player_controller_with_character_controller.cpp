/*
 * Drives a character across the board tick by tick: the target cell becomes a velocity, the
 * capsule moves, and the mover's collision flags feed a status machine that decides when blocks
 * break. Touched objects arrive through OnMoveHit, which fills grandBlock and collisionEnemy for
 * Landed and the status steps to read. A jump that lands goes from JUMP through LANDING and
 * WILLDROP to GRAND, where the stay timer runs. Steps reserved for the player depend on
 * isPlayerClass_, and the sea, magma and warp drops act only while the game is PLAYING.
 */
#include "objects/player_controller_with_character_controller.hpp"

#include <algorithm>
#include <typeinfo>

#include "core/mrv_game_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/effects/particle_spawner.hpp"
#include "engine/tween/tween.hpp"
#include "level/level_controller.hpp"
#include "objects/block_controller.hpp"
#include "objects/enemy_controller.hpp"
#include "records/app_game_config.hpp"

namespace morvane {

using Status = PlayerController::PlayerStatus;
using Anim = PlayerController::PlayerAnimation;

PlayerControllerWithCharacterController::PlayerControllerWithCharacterController() = default;
PlayerControllerWithCharacterController::~PlayerControllerWithCharacterController() = default;

void PlayerControllerWithCharacterController::OnBegin() {
    PlayerController::OnBegin();
    // Compared here and not in the constructor: while a base constructor runs, typeid(*this) names
    // the base class, so enemies would pass as the player.
    isPlayerClass_ = typeid(*this) == typeid(PlayerControllerWithCharacterController);
}

void PlayerControllerWithCharacterController::PlayEffect(AppParticle particle, const engine::Vector3& position) {
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m) return;
    const engine::SceneObject* templ = m->GetParticleTemplate(static_cast<int>(particle));
    if (!templ) return;
    engine::ParticleSpawner::Instance().Spawn(templ, position, engine::math::Euler(-90, 0, 0));
}

void PlayerControllerWithCharacterController::OnTick() {
    // 0. The player moves while playing; enemies also in the menu's demo.
    MRVGameManager* manager = MRVGameManager::Instance();
    if (!manager) return;
    const AppGameStatus game = manager->gameStatus();
    if (game != AppGameStatus::PLAYING && !(game == AppGameStatus::DEMO && !isPlayerClass_)) return;
    if (!characterController) return;
    const float dt = gameObject()->engine().time.deltaTime;

    // 1. Steering toward the target cell.
    const engine::Vector3 v = (engine::Vector3(jumpTargetPosition) - transform()->position()) * speed;
    // 2. Velocity.
    if (doJump) {
        // The jump is tested before the grounded branch, which would zero the upward speed on the
        // tick it starts. With jumpSpeed 10 and gravity 40 the rise is about 100 / 80 = 1.25
        // units, a little over one cell. The x and z speeds shrink as the target nears: half a
        // cell away gives 4 at speed 8.
        moveDirection = engine::Vector3(v.x, jumpSpeed - gravity * dt, v.z);
        playerStatus = Status::JUMP;
        doJump = false;
        SetAnimation(canDoubleJump ? Anim::JUMP : Anim::BIGJUMP);
    } else if (characterController->isGrounded()) {
        SetAnimation(Anim::IDLE);
        // Clears the fall speed, so a later drop off an edge starts from zero.
        moveDirection = engine::Vector3(v.x, 0, v.z);
    } else {
        moveDirection.y -= gravity * dt;
        if (playerStatus == Status::COLLISION) {
            // Against a wall the steering is cut and the character falls straight down; the pull
            // toward the target returns once the status leaves COLLISION.
            moveDirection.x = 0;
            moveDirection.z = 0;
        } else {
            moveDirection.x = v.x;
            moveDirection.z = v.z;
        }
    }
    // 3. Move.
    const int flags = static_cast<int>(characterController->Move(moveDirection * dt));

    // 4. The collision report.
    bool byStatus = true;
    // The branches compare the whole value, so a mixed report such as 1 + 4 = 5 matches none of
    // them and step 5 goes on with the status as it was.
    if (flags == 0) {
        if (playerStatus == Status::COLLISION) {
            // Free of the wall again: JUMP restores the steering and makes the next touchdown
            // count as a landing.
            playerStatus = Status::JUMP;
            byStatus = false;
        } else if (playerStatus == Status::LANDING) {
            playerStatus = Status::GRAND;
        }
    } else if (flags == COLLIDE_SIDES) {
        playerStatus = Status::COLLISION;
        SetAnimation(Anim::DROP);
        byStatus = false;
    } else if (flags == COLLIDE_ABOVE) {
        HeadHit();
        byStatus = false;
    } else if (flags == COLLIDE_BELOW) {
        Landed();
    }

    // 5. By status.
    if (byStatus) {
        if (playerStatus == Status::LANDING) {
            BlockController* block = grandBlock.Get();
            // Magma is tested before the break, so the player does not break it by landing; the
            // return also skips the water line.
            if (isPlayerClass_ && block && block->blockKind == BlockKind::BlockMagma) {
                DropOntoMagma();
                return;
            }
            ExplodeBlock();
            if (block && block->blockInfo.isIce) {
                manager->playSE(AppGameSound::Slip, 0.5f);
                // Moves the target on by the flick, so steering slides the character further:
                // target (2, 1, 3) with flick (1, 0, 0) becomes (3, 1, 3).
                jumpTargetPosition += flickDirection;
            }
        } else if (playerStatus == Status::GRAND) {
            stayTime += dt;
            if (BlockController* block = grandBlock.Get()) {
                if (isPlayerClass_ && block->blockKind == BlockKind::BlockMagma) {
                    DropOntoMagma();
                    return;
                }
                // The warp waits for GRAND. The return keeps the player on this block away from
                // the timed break below, even when DropOntoWarp finds no usable exit.
                if (isPlayerClass_ && block->blockKind == BlockKind::BlockWorpIn) {
                    DropOntoWarp();
                    return;
                }
                const float strong = static_cast<float>(LevelController::currentLevelData.blockStrong);
                // Stronger levels shorten the stay: blockStrong 4 gives 1 - 0.3 = 0.7, so a 2
                // second block breaks after 1.4 seconds. From blockStrong 6 on the factor stays at
                // 0.5.
                const float factor = 1.0f - std::clamp((strong - 1.0f) * 0.1f, 0.0f, 0.5f);
                if (stayTime > block->blockInfo.stayExplodeTime * factor) {
                    ExplodeBlock();
                    SetAnimation(Anim::DROP);
                    if (isPlayerClass_) MRVGameManager::TapTic(HapticKind::Warning);
                }
            }
        }
    }

    // 6. The water line.
    if (transform()->position().y < -0.5f) DropIntoSea();
}

// Ends the climb. DROP makes the next touchdown go straight to GRAND, so a jump stopped by a block
// overhead does not break the block it falls back on.
void PlayerControllerWithCharacterController::HeadHit() {
    playerStatus = Status::DROP;
    if (jumpTargetPosition == jumpStartPosition) {
        // Knocked aside to the first free neighbour at the same height: right, left, back, forward.
        static constexpr glm::ivec3 SIDES[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
        // A straight-up jump has no start cell to return to, so it needs a side. From (3, 1, 3)
        // with (4, 1, 3) filled and (2, 1, 3) free, the target becomes (2, 1, 3); with all four
        // filled it stays.
        for (const glm::ivec3& d : SIDES) {
            if (LevelController::GetMapBlockKind(jumpStartPosition + d) == BlockKind::None) {
                jumpTargetPosition = jumpStartPosition + d;
                break;
            }
        }
    } else {
        jumpTargetPosition = jumpStartPosition;
    }
    SetAnimation(Anim::DAMAGE);
    if (MRVGameManager* m = MRVGameManager::Instance()) m->playSE(AppGameSound::Miss);
}

// Turns a touchdown into the next status. GRAND and LANDING fall to the default, so resting on a
// block does not restart stayTime.
void PlayerControllerWithCharacterController::Landed() {
    switch (playerStatus) {
        case Status::WILLDROP:
        case Status::DROP:
            playerStatus = Status::GRAND;
            stayTime = 0;
            break;
        case Status::COLLISION:
            // After a wall hit only a gain in height counts as a landing: from start height 1, a
            // rounded height of 2 does, while 1 sends the character back to its start cell without
            // a break.
            if (CellRound(transform()->position().y) > jumpStartPosition.y) {
                playerStatus = Status::LANDING;
            } else {
                jumpTargetPosition = jumpStartPosition;
                playerStatus = Status::GRAND;
            }
            break;
        case Status::JUMP: {
            playerStatus = Status::LANDING;
            stayTime = 0;
            const engine::Vector3 p = transform()->position();
            if (p.y > 0.4f)
                PlayEffect(AppParticle::LANDING, p);
            else
                PlayEffect(AppParticle::WATERWALK, engine::Vector3(p.x, 0, p.z));
            break;
        }
        default: break;
    }
    // Runs after the switch whatever the status was; collisionEnemy is set only if the latest
    // touch was an enemy.
    if (isPlayerClass_)
        if (EnemyController* enemy = collisionEnemy.Get()) enemy->BasterEnemy(true);
}

// Looks the object up among the remembered contacts first, so tags and components are searched
// only for a new one. The reference points into contacts_ and holds its meaning until that slot is
// reused.
const PlayerControllerWithCharacterController::Contact& PlayerControllerWithCharacterController::Resolve(
    engine::SceneObject* other) {
    for (const Contact& c : contacts_)
        if (c.object.Get() == other) return c;
    Contact& c = contacts_[nextContact_];
    // Slots are refilled in a ring: with eight slots, the ninth distinct object replaces the
    // first.
    nextContact_ = (nextContact_ + 1) % contacts_.size();
    c.object = other;
    c.kind = ContactKind::Other;
    c.component = nullptr;
    if (other->CompareTag(TAG_PLAYER)) {
        c.kind = ContactKind::Player;
        c.component = other->GetComponent<PlayerControllerWithCharacterController>();
    } else if (other->CompareTag(TAG_BLOCK)) {
        c.kind = ContactKind::Block;
        c.component = other->GetComponent<BlockController>();
    } else if (other->CompareTag(TAG_ENEMY)) {
        c.kind = ContactKind::Enemy;
        c.component = other->GetComponent<EnemyController>();
    } else if (other->CompareTag(TAG_BULLET)) {
        c.kind = ContactKind::Bullet;
    }
    return c;
}

// Clears all three references before anything else, so they describe the latest touch alone and at
// most one is set. Between hits they keep their values.
void PlayerControllerWithCharacterController::OnMoveHit(const engine::MoveHit& hit) {
    collisionPlayer.Reset();
    grandBlock.Reset();
    collisionEnemy.Reset();
    if (!hit.other) return;
    const Contact& c = Resolve(hit.other);
    switch (c.kind) {
        case ContactKind::Player:
            collisionPlayer = static_cast<PlayerControllerWithCharacterController*>(c.component);
            break;
        case ContactKind::Block: grandBlock = static_cast<BlockController*>(c.component); break;
        case ContactKind::Enemy: collisionEnemy = static_cast<EnemyController*>(c.component); break;
        case ContactKind::Bullet:
            if (MRVGameManager* m = MRVGameManager::Instance()) m->playSE(AppGameSound::Miss);
            Jump(hit.moveDirection);
            break;
        case ContactKind::Other: break;
    }
}

// Sets WILLDROP before looking at the block, so the landing ends even with no block underfoot.
// Only a block in Stop is broken, which keeps one already breaking from being struck twice.
void PlayerControllerWithCharacterController::ExplodeBlock() {
    playerStatus = Status::WILLDROP;
    BlockController* block = grandBlock.Get();
    if (!block || block->Status() != BlockController::BlockStatus::Stop) return;
    if (MRVGameManager* m = MRVGameManager::Instance()) m->playSE(AppGameSound::Landing);
    block->ExplodeBlock(false, false);
    // Checked after the break, so the count is read as the break left it.
    if (block->blockKind == BlockKind::BlockCrystal) CheckComplete();
}

void PlayerControllerWithCharacterController::CheckComplete() {
    if (LevelController::cristalInfo.brokenCristalCount == LevelController::NEED_BREAK_BLOCK)
        if (MRVGameManager* m = MRVGameManager::Instance()) m->AppLevelUp();
}

// The tick calls this for enemies too, and repeats it for as long as the character is below -0.5;
// outside PLAYING it does nothing.
void PlayerControllerWithCharacterController::DropIntoSea() {
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m || m->gameStatus() != AppGameStatus::PLAYING) return;
    m->playSE(AppGameSound::Water);
    m->AppPreContinue();
    PlayEffect(AppParticle::WATERDROP, transform()->position() + engine::Vector3(0, 1, 0));
}

void PlayerControllerWithCharacterController::DropOntoMagma() {
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m || m->gameStatus() != AppGameStatus::PLAYING) return;
    m->playSE(AppGameSound::MagmaDamage);
    m->AppPreContinue();
}

// Needs an exit block that is still in Stop; otherwise the player stays where it is and the next
// tick tries again.
void PlayerControllerWithCharacterController::DropOntoWarp() {
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m || m->gameStatus() != AppGameStatus::PLAYING) return;
    BlockController* exit = BlockController::GetWarpBlock();
    if (!exit || exit->Status() != BlockController::BlockStatus::Stop) return;
    // Five cells above the exit: a target of (2, 0, 3) gives (2, 5, 3). The character is placed at
    // that same point, so there is no sideways pull and it falls straight down.
    jumpTargetPosition = exit->TargetPosition() + glm::ivec3(0, 5, 0);
    m->playSE(AppGameSound::Warp);
    const engine::Vector3 at(jumpTargetPosition);
    transform()->SetPosition(at);
    if (characterController) characterController->SyncTransform();
    // Arriving as a JUMP makes the touchdown on the exit a full landing, with its effect and block
    // break.
    playerStatus = Status::JUMP;
    PlayEffect(AppParticle::WARP, at);
    if (resetPress) resetPress();
}

void PlayerControllerWithCharacterController::Victory() {
    SetAnimation(Anim::VICTORY);
    transform()->LookAt(transform()->position() + engine::Vector3(0, 0, -1));
}

void PlayerControllerWithCharacterController::Die() { SetAnimation(Anim::DIE); }

// Plays the air jump's sound and spin. The table is indexed by the PlayerType value, so its rows
// must keep the enum's order and a new character needs its own row.
void PlayerControllerWithCharacterController::PlayJumpingAnimation() {
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m) return;
    struct Flourish {
        AppGameSound sound;
        engine::Vector3 spin;
        float duration;
    };
    // By the selected character of the configuration, not by this object.
    static const Flourish TABLE[] = {
        {AppGameSound::HiJump1, {360, 0, 0}, 0.4f}, {AppGameSound::HiJump2, {720, 360, 0}, 0.5f},
        {AppGameSound::HiJump3, {360, 0, 0}, 0.4f}, {AppGameSound::HiJump4, {0, 720, 0}, 0.3f},
        {AppGameSound::HiJump5, {360, 0, 0}, 0.4f}, {AppGameSound::HiJump6, {0, 0, 0}, 0.0f},
    };
    // Without records the first row is used; a value outside the table gets the first sound and no
    // spin.
    const int type = m->hasRecords() ? static_cast<int>(m->gameConfig().playerType) : 0;
    if (type < 0 || type >= PLAYER_TYPE_COUNT) {
        m->playSE(AppGameSound::HiJump1);
        return;
    }
    const Flourish& f = TABLE[type];
    m->playSE(f.sound);
    // A duration of 0, as in the last row, means sound only.
    if (f.duration > 0)
        engine::Tween::LocalRotateBy(transform(), f.spin, f.duration).SetEase(engine::Ease::OutCubic);
}

// Readies a pooled character for reuse, after the base has done its part. Start and target share
// one cell at height 10, so it drops straight onto the level's player column.
void PlayerControllerWithCharacterController::OnSpawned() {
    PlayerController::OnSpawned();
    moveDirection = engine::Vector3(0);
    flickDirection = glm::ivec3(0);
    const auto& row = LevelController::currentLevelData;
    jumpStartPosition = glm::ivec3(row.playerX, 10, row.playerZ);
    jumpTargetPosition = jumpStartPosition;
}

}  // namespace morvane

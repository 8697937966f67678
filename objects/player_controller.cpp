/*
 * Holds the motion state that the player and enemies share: it turns positions into board cells
 * and checks, records and announces a jump. Jump itself moves nothing but the facing; it leaves
 * doJump and the start and target cells for the code that moves the character. CanJump must run
 * before each jump, because it also renews the double jump.
 */
#include "objects/player_controller.hpp"

#include <cmath>

#include "core/mrv_game_manager.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/tween/tween.hpp"
#include "level/level_controller.hpp"
#include "objects/block_controller.hpp"
#include "objects/enemy_controller.hpp"
#include "objects/player_controller_with_character_controller.hpp"

namespace morvane {

namespace {
// Converting a float outside the int range is undefined in C++; this bound stays far inside it,
// with room to add a step.
constexpr float CELL_LIMIT = 1.0e6f;

float Saturate(float v) {
    // Tested first because fmin and fmax drop a NaN and return the other operand, which would give
    // the limit instead of 0.
    if (std::isnan(v)) return 0;
    return std::fmax(-CELL_LIMIT, std::fmin(CELL_LIMIT, v));
}
}  // namespace

// Flooring and rounding differ within a cell: 0.6 floors to 0 but rounds to 1, and -0.2 floors to
// -1 but rounds to 0.
int CellFloor(float v) { return engine::math::FloorToInt(Saturate(v)); }
int CellRound(float v) { return engine::math::RoundToInt(Saturate(v)); }
glm::ivec3 CellFloor(const engine::Vector3& v) { return {CellFloor(v.x), CellFloor(v.y), CellFloor(v.z)}; }
glm::ivec3 CellRound(const engine::Vector3& v) { return {CellRound(v.x), CellRound(v.y), CellRound(v.z)}; }

PlayerController::PlayerController() {
    jumpStartPosition = CellRound(LevelController::BOARD_CENTER);
    jumpTargetPosition = jumpStartPosition;
}

PlayerController::~PlayerController() = default;

void PlayerController::OnBegin() {
    MRVBasePoolObjectController::OnBegin();
    animator = GetComponent<engine::Animator>();
    characterController = GetComponent<CharacterMover>();
    if (animator) animationParameter_ = animator->ParameterId(ANIMATION_KEY);
}

void PlayerController::SetAnimation(PlayerAnimation value) {
    if (!animator) return;
    // A negative id is looked up again at each call.
    if (animationParameter_ < 0) animationParameter_ = animator->ParameterId(ANIMATION_KEY);
    animator->SetInteger(animationParameter_, static_cast<int>(value));
}

bool PlayerController::IsGroundNow() const {
    return (characterController && characterController->isGrounded()) || playerStatus == PlayerStatus::GRAND ||
           playerStatus == PlayerStatus::LANDING;
}

// Not a pure query: ground or WILLDROP renews the double jump. After a ground jump, one more is
// accepted in JUMP or COLLISION; Jump then clears the flag, and a third is refused until it is
// renewed.
bool PlayerController::CanJump() {
    const bool ground = IsGroundNow();
    if (ground || playerStatus == PlayerStatus::WILLDROP) canDoubleJump = true;
    if (ground) return true;
    switch (playerStatus) {
        case PlayerStatus::JUMP:
        case PlayerStatus::COLLISION: return canDoubleJump;
        case PlayerStatus::WILLDROP: return true;
        default: return false;
    }
}

void PlayerController::Jump(const engine::Vector3& direction) {
    if (!CanJump()) return;
    flickDirection = CellFloor(direction);
    if (playerStatus == PlayerStatus::JUMP || playerStatus == PlayerStatus::COLLISION) canDoubleJump = false;
    doJump = true;
    const engine::Vector3 position = transform()->position();
    // A direction that is not a number gives no point to look at.
    const bool finite = std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z);
    // Straight up is left out, since looking at a point overhead would tip the character over.
    if (direction != engine::Vector3(0, 1, 0) && finite)
        engine::Tween::LookAt(transform(), position + direction, 0.2f);
    stayTime = 0;
    // From (2.1, 1.1, 3) with direction (1, 0, 0), the start is (2, 1, 3) and the target (3, 1,
    // 3).
    jumpStartPosition = CellRound(position);
    // The target is the start cell moved along the board: a jump straight up stays on its cell.
    const glm::ivec3 step = CellRound(direction);
    jumpTargetPosition = jumpStartPosition + glm::ivec3(step.x, 0, step.z);
    // The flag was cleared above for a jump made in the air, so it tells the first jump from the
    // second here.
    if (canDoubleJump)
        PlayJumping();
    else
        PlayJumpingAnimation();
}

void PlayerController::PlayJumping() {
    if (MRVGameManager* m = MRVGameManager::Instance()) m->playSE(AppGameSound::Jump);
}

void PlayerController::PlayJumpingAnimation() {
    if (MRVGameManager* m = MRVGameManager::Instance()) m->playSE(AppGameSound::HiJump1);
}

// Clears what the previous life of the pooled object left behind. In DROP, CanJump refuses until
// the mover reports ground.
void PlayerController::OnSpawned() {
    MRVBasePoolObjectController::OnSpawned();
    grandBlock.Reset();
    collisionEnemy.Reset();
    collisionPlayer.Reset();
    jumpStartPosition = CellRound(LevelController::BOARD_CENTER);
    jumpTargetPosition = jumpStartPosition;
    playerStatus = PlayerStatus::DROP;
    stayTime = 0;
    doJump = false;
    canDoubleJump = true;
    flickDirection = glm::ivec3(0);
}

void PlayerController::OnDespawned() { MRVBasePoolObjectController::OnDespawned(); }

}  // namespace morvane

#pragma once
// The base of every character that hops from cell to cell (the player and, through it, the
// enemies): jump acceptance with one air jump, the turn toward the jump, the start and target
// cells, and the jump's sound or flourish.
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "core/app_types.hpp"
#include "core/mrv_base_pool_object_controller.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "objects/character_mover.hpp"

namespace engine {
class Animator;
}

namespace morvane {

class BlockController;
class EnemyController;
class PlayerControllerWithCharacterController;

class PlayerController : public MRVBasePoolObjectController {
public:
    using PlayerType = morvane::PlayerType;

    // The motion state.
    enum class PlayerStatus { GRAND = 0, WILLDROP = 1, DROP = 2, JUMP = 3, COLLISION = 4, LANDING = 5 };
    // Values written to the animation graph's integer parameter.
    enum class PlayerAnimation { JUMP = 9, IDLE = 2, DAMAGE = 5, VICTORY = 3, DIE = 6, BIGJUMP = 13, DROP = 21 };

    // The object tags that tell contacts apart.
    static constexpr std::string_view TAG_PLAYER = "Player";
    static constexpr std::string_view TAG_BLOCK = "Block";
    static constexpr std::string_view TAG_ENEMY = "Enemy";
    static constexpr std::string_view TAG_BULLET = "Bullet";

    PlayerController();
    ~PlayerController() override;

    std::string ANIMATION_KEY = "animation";
    engine::Animator* animator = nullptr;
    CharacterMover* characterController = nullptr;
    engine::Ref<PlayerControllerWithCharacterController> collisionPlayer;
    engine::Ref<BlockController> grandBlock;
    engine::Ref<EnemyController> collisionEnemy;
    glm::ivec3 jumpStartPosition{0};
    glm::ivec3 jumpTargetPosition{0};
    PlayerStatus playerStatus = PlayerStatus::DROP;
    float stayTime = 0;
    bool doJump = false;
    bool canDoubleJump = true;
    glm::ivec3 flickDirection{0};

    // The one way to start a jump: from the ground, or once more in the air.
    void Jump(const engine::Vector3& direction);
    // Whether a jump may start now; re-arms the air jump on the ground and on a breaking block.
    bool CanJump();
    bool IsGroundNow() const;
    // Gives the character back to the pool without any effect.
    void RemoveSilent() { RemoveObject(); }

    // The sound of a ground jump and the sound or flourish of an air jump.
    virtual void PlayJumping();
    virtual void PlayJumpingAnimation();

protected:
    void OnBegin() override;
    void OnSpawned() override;
    void OnDespawned() override;

    // Writes an animation value to the graph's parameter.
    void SetAnimation(PlayerAnimation value);

private:
    int animationParameter_ = -1;
};

// A float cut to a cell coordinate the way the motion needs it, without undefined conversions:
// not-a-number gives 0 and values beyond a million cells stop there.
int CellFloor(float v);
int CellRound(float v);
glm::ivec3 CellFloor(const engine::Vector3& v);
glm::ivec3 CellRound(const engine::Vector3& v);

}  // namespace morvane

#pragma once
// The player's character on the board: steers toward its target cell with the capsule mover, jumps,
// falls, reads the mover's collision report (wall, head, landing), breaks the block it lands or
// stands on, and handles magma, warps, ice and the water line. Enemies derive from it and share the
// motion without the player-only steps.
#include <array>

#include "core/app_types.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "objects/player_controller.hpp"

namespace engine {
class SceneObject;
}

namespace morvane {

class PlayerControllerWithCharacterController : public PlayerController {
public:
    PlayerControllerWithCharacterController();
    ~PlayerControllerWithCharacterController() override;

    float gravity = 40;
    float speed = 8;
    float jumpSpeed = 10;
    engine::Vector3 moveDirection{0};

    // The game scene's "forget the touch in progress", run by a warp. The game scene sets it.
    static inline void (*resetPress)() = nullptr;

    void OnMoveHit(const engine::MoveHit& hit) override;

    virtual void ExplodeBlock();
    virtual void DropIntoSea();
    virtual void DropOntoMagma();

    void CheckComplete();
    void DropOntoWarp();
    void Victory();
    void Die();

    // The capsule mover's collision report.
    static constexpr int COLLIDE_SIDES = 1;
    static constexpr int COLLIDE_ABOVE = 2;
    static constexpr int COLLIDE_BELOW = 4;

    void PlayJumpingAnimation() override;

protected:
    void OnBegin() override;
    void OnTick() override;
    void OnSpawned() override;

    // True for an object whose class is exactly this one (the player), never for enemies.
    bool IsPlayerClass() const { return isPlayerClass_; }
    // A world effect from the manager's templates, turned -90 degrees about x.
    static void PlayEffect(AppParticle particle, const engine::Vector3& position);

private:
    // What a touched object is, found once per object and kept (few distinct objects touch a mover).
    enum class ContactKind : uint8_t { Other, Player, Block, Enemy, Bullet };
    struct Contact {
        engine::Ref<engine::SceneObject> object;
        ContactKind kind = ContactKind::Other;
        engine::Component* component = nullptr;
    };
    const Contact& Resolve(engine::SceneObject* other);
    void Landed();
    void HeadHit();

    bool isPlayerClass_ = false;
    std::array<Contact, 8> contacts_;
    size_t nextContact_ = 0;
};

}  // namespace morvane

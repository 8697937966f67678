#pragma once
// Enemies: characters that hop across the board on their own, toward the highest reachable
// neighbouring column, with the player's whole motion but none of its player-only steps. Each type
// reacts to the player in its own way; a defeated enemy shatters, one in the sea goes back into the
// level's enemy stock.
#include <cstdint>
#include <string_view>

#include "core/app_types.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/effects/shatter_types.hpp"
#include "objects/player_controller_with_character_controller.hpp"

namespace morvane {

class EnemyController : public PlayerControllerWithCharacterController {
public:
    using EnemyType = morvane::EnemyType;

    static constexpr std::string_view POOL_CATEGOTY = "Enemy";
    // A thief takes at most this many crystals in its life.
    static constexpr int MAX_STOLE_CRYSTAL = 2;

    EnemyController();
    ~EnemyController() override;

    float waitingTime = 0.3f;
    EnemyType enemyType = EnemyType::EnemyRobot;
    engine::RoutineHandle EnemyMoveSubscription;
    // Enemies out of the pool.
    static inline int enemyCount = 0;
    bool isDead = false;
    int stoleCrystal = 0;

    // Gives a spawned enemy its target cell: the position rounded down.
    void ApearEnemy(const engine::Vector3& position);
    // A hit by the player (a stomp when isBottomAttack); true when the enemy died of it.
    bool BasterEnemy(bool isBottomAttack);
    // The hop routine, from take-out to give-back.
    engine::Routine EnemyMove();

    static void ClearAllEnemy();
    static int GetEnemyCount() { return enemyCount; }
    static void AddEnemy(EnemyController* enemy);
    static void RemoveEnemy(EnemyController* enemy);

    void ExplodePreCalc();
    void OnExplosion(float time, engine::ShatterState state);

    void PlayJumping() override;
    void PlayJumpingAnimation() override;
    void ExplodeBlock() override;
    void DropIntoSea() override;

protected:
    void OnTick() override;
    void OnSpawned() override;
    void OnDespawned() override;

private:
    // Counts the give-backs: a shatter started before the last one reports to nobody, so that its
    // late steps never throw or give back the enemy that the same object has become since.
    uint32_t givenBack_ = 0;
    engine::ShatterCallback ShatterCallback();
};

}  // namespace morvane

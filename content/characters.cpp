#include "content/characters.hpp"

#include "content/character_models.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/effects/mesh_shatter.hpp"
#include "objects/block_controller.hpp"
#include "objects/character_mover.hpp"
#include "objects/enemy_controller.hpp"
#include "objects/player_controller_with_character_controller.hpp"

namespace content {

using morvane::EnemyType;
using morvane::PlayerType;

namespace {

// The capsule every character moves with: feet at the pivot, a little narrower than a cell.
void AddMover(engine::SceneObject& o) { morvane::ConfigureCharacterMover(*o.AddComponent<morvane::CharacterMover>()); }

// Seconds between an enemy's hop decisions, by type: thieves are quick, knights slow.
float WaitingTime(EnemyType type) {
    switch (type) {
        case EnemyType::EnemyThief: return 0.2f;
        case EnemyType::EnemyCrystal: return 0.5f;
        case EnemyType::EnemyKnight: return 0.6f;
        default: return 0.3f;
    }
}

}  // namespace

void RegisterCharacterItems(engine::ObjectPool& pool) {
    // An enemy block's birth counts and starts enemies through these.
    morvane::BlockController::enemyHooks.enemyCount = [] { return morvane::EnemyController::GetEnemyCount(); };
    morvane::BlockController::enemyHooks.apearEnemy = [](engine::SceneObject& enemy, const engine::Vector3& position) {
        if (auto* e = enemy.GetComponent<morvane::EnemyController>()) e->ApearEnemy(position);
    };
    for (int i = 0; i < morvane::PLAYER_TYPE_COUNT; ++i) {
        const auto type = static_cast<PlayerType>(i);
        const std::string_view item = morvane::ToString(type);
        if (pool.IsRegistered(item)) continue;
        pool.Register(PLAYER_POOL_CATEGORY, item, [type](engine::SceneObject& o) {
            o.tag = morvane::PlayerController::TAG_PLAYER;
            BuildCharacterModel(o, type);
            AddMover(o);
            o.AddComponent<morvane::PlayerControllerWithCharacterController>();
        });
    }
    for (int i = 0; i < static_cast<int>(EnemyType::None); ++i) {
        const auto type = static_cast<EnemyType>(i);
        const std::string_view item = morvane::ToString(type);
        if (pool.IsRegistered(item)) continue;
        pool.Register(morvane::EnemyController::POOL_CATEGOTY, item, [type](engine::SceneObject& o) {
            o.tag = morvane::PlayerController::TAG_ENEMY;
            BuildEnemyModel(o, type);
            AddMover(o);
            auto* enemy = o.AddComponent<morvane::EnemyController>();
            enemy->enemyType = type;
            enemy->waitingTime = WaitingTime(type);
            // An enemy shatters when it dies: its pieces' storage is made with it, not in play.
            engine::MeshShatter::Prepare(&o);
        });
    }
}

}  // namespace content

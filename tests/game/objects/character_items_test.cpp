// The twelve character and enemy items: their categories, tags and parts, and the poses their
// animation graphs give for the game's animation values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/objects/character_fixture.hpp"

namespace character_test {
namespace {

using morvane::EnemyType;
using morvane::PlayerType;

class CharacterItems : public CharacterTest {
protected:
    // Every item, characters first.
    std::vector<std::string> Items() const {
        std::vector<std::string> names;
        for (int i = 0; i < morvane::PLAYER_TYPE_COUNT; ++i)
            names.emplace_back(morvane::ToString(static_cast<PlayerType>(i)));
        for (int i = 0; i < static_cast<int>(EnemyType::None); ++i)
            names.emplace_back(morvane::ToString(static_cast<EnemyType>(i)));
        return names;
    }
    static engine::Vector3 Up(const engine::Transform* t) { return t->rotation() * engine::Vector3(0, 1, 0); }
};

TEST_F(CharacterItems, EachItemIsInItsCategoryWithItsTagControllerMoverAndGraph) {
    auto& pool = engine::ObjectPool::Instance();
    const std::vector<std::string> items = Items();
    for (size_t i = 0; i < items.size(); ++i) {
        const bool enemy = i >= static_cast<size_t>(morvane::PLAYER_TYPE_COUNT);
        SCOPED_TRACE(items[i]);
        engine::Transform* t = pool.Spawn(items[i], {0, 5, 0}, engine::Quaternion(1, 0, 0, 0), stage);
        ASSERT_NE(t, nullptr);
        engine::SceneObject* o = t->gameObject();
        EXPECT_TRUE(o->CompareTag(enemy ? PlayerController::TAG_ENEMY : PlayerController::TAG_PLAYER));
        EXPECT_NE(o->GetComponent<engine::CapsuleMover>(), nullptr);
        EXPECT_NE(o->GetComponent<engine::Animator>(), nullptr);
        EXPECT_NE(t->Find("Body/Head"), nullptr);
        if (enemy) {
            auto* e = o->GetComponent<EnemyController>();
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(morvane::ToString(e->enemyType), items[i]);
            EXPECT_GT(e->waitingTime, 0.0f);
        } else {
            EXPECT_NE(o->GetComponent<Player>(), nullptr);
            EXPECT_EQ(o->GetComponent<EnemyController>(), nullptr);
        }
        EXPECT_EQ(pool.SpawnedCount(enemy ? EnemyController::POOL_CATEGOTY : content::PLAYER_POOL_CATEGORY), 1u);
        pool.Despawn(t);
    }
}

// Posed on their own (no motion): the landing squash at the start of idle, the stretch of a jump,
// both arms up in victory and while dropping, knocked back by damage, and lying down after death.
TEST_F(CharacterItems, TheAnimationValuesPoseEveryModelVisibly) {
    auto& pool = engine::ObjectPool::Instance();
    for (const std::string& item : Items()) {
        SCOPED_TRACE(item);
        engine::Transform* t = pool.Spawn(item, {0, 5, 0}, engine::Quaternion(1, 0, 0, 0), stage);
        ASSERT_NE(t, nullptr);
        auto* graph = t->gameObject()->GetComponent<engine::Animator>();
        // Motion stays off: the game status is not one in which characters move.
        manager->AppChangeGameStatus(AppGameStatus::EVENT_COMPLETE);
        engine::Transform* body = t->Find("Body");
        engine::Transform* armL = t->Find("Body/ArmL");
        engine::Transform* armR = t->Find("Body/ArmR");
        ASSERT_TRUE(body && armL && armR);
        auto pose = [&](Anim value, int frames) {
            graph->SetInteger("animation", static_cast<int>(value));
            Step(frames);
        };
        pose(Anim::IDLE, 1);
        EXPECT_LT(body->localScale().y, 0.8f);
        pose(Anim::JUMP, 6);
        EXPECT_GT(body->localScale().y, 1.1f);
        pose(Anim::VICTORY, 12);
        // An arm hangs down at rest; raised, its down direction points up.
        EXPECT_GT((armL->rotation() * engine::Vector3(0, -1, 0)).y, 0.7f);
        EXPECT_GT((armR->rotation() * engine::Vector3(0, -1, 0)).y, 0.7f);
        pose(Anim::DROP, 12);
        EXPECT_GT((armL->rotation() * engine::Vector3(0, -1, 0)).y, 0.4f);
        pose(Anim::DAMAGE, 6);
        EXPECT_LT(Up(body).y, 0.95f);
        pose(Anim::DIE, 60);
        EXPECT_LT(std::fabs(Up(body).y), 0.1f);
        pose(Anim::IDLE, 60);
        EXPECT_GT(Up(body).y, 0.99f);
        pool.Despawn(t);
    }
}

}  // namespace
}  // namespace character_test

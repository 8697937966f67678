// Cannons firing along their row toward the centre line, and bullets breaking the first block they touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.hpp"
#include "game/objects/board_fixture.hpp"

namespace board_test {
namespace {

using engine::Vector3;

morvane::BulletController* BulletOf(engine::Transform* t) {
    return t->gameObject()->GetComponent<morvane::BulletController>();
}

TEST_F(BoardTest, ACannonFiresTowardTheCentreLineAfterItsWindUp) {
    struct Case {
        int x;
        float bulletX;
        float direction;
    };
    // The centre column's bullet takes its cannon's direction and never flies back into it.
    for (const Case c : {Case{1, 1.5f, 1}, Case{2, 2.5f, 1}, Case{3, 2.5f, -1}, Case{4, 3.5f, -1}, Case{6, 5.5f, -1}}) {
        SCOPED_TRACE(c.x);
        BlockController* cannon = Place(BlockKind::Canon, {c.x, 1, 2});
        Place(BlockKind::BlockGround, {c.x, 0, 2});
        engine::AudioManager::ClearHistory();
        Seconds(1.9f);
        EXPECT_TRUE(Bullets().empty());
        EXPECT_LT(cannon->transform()->localScale().z, 0.9f);  // squashed along its barrel
        Seconds(0.2f);
        ASSERT_EQ(Bullets().size(), 1u);
        engine::Transform* bullet = Bullets()[0];
        EXPECT_EQ(bullet->parent(), engine::ObjectPool::Instance().root());
        EXPECT_NEAR(BulletOf(bullet)->direction.x, c.direction, 1e-6f);
        EXPECT_EQ(Played(AppGameSound::Bom), 1u);
        // Taken out at the cannon + half a cell forward + half a unit up; it has flown 0.1 s since.
        const Vector3 p = bullet->position();
        EXPECT_NEAR(p.x, c.bulletX + c.direction * 5.0f * 0.1f, 0.1f);
        EXPECT_FLOAT_EQ(p.y, 1.5f);
        EXPECT_FLOAT_EQ(p.z, 2.0f);
        Seconds(0.3f);
        EXPECT_FLOAT_EQ(cannon->transform()->localScale().z, 1.0f);
        EXPECT_TRUE(cannon->BulletSubscription.Running());
        BlockController::ClearAllBlock();
        LevelController::InitMapData();
        engine::ObjectPool::Instance().DespawnCategory(BlockController::POOL_BULLET);
        Step();
    }
}

TEST_F(BoardTest, ACannonWaitsWhileItsFrontCellIsTakenAndFiresOnceItIsFree) {
    Place(BlockKind::Canon, {5, 0, 0});
    BlockController* wall = Place(BlockKind::BlockConcrete, {4, 0, 0});
    Seconds(4.0f);
    EXPECT_TRUE(Bullets().empty());
    wall->RemoveSilent();
    Seconds(2.1f);
    EXPECT_EQ(Bullets().size(), 1u);
}

TEST_F(BoardTest, AFallingCannonHoldsFireUntilItHasLanded) {
    BlockController* cannon = Place(BlockKind::Canon, {1, 0, 4}, 40.0f, true);
    Seconds(2.5f);
    EXPECT_EQ(cannon->Status(), Status::Drop);
    EXPECT_TRUE(Bullets().empty());
    Seconds(1.5f);
    EXPECT_EQ(cannon->Status(), Status::Stop);
    EXPECT_EQ(Bullets().size(), 1u);
}

TEST_F(BoardTest, ABreakingCannonEndsItsRoutineAndFiresNoMore) {
    manager->gameConfig().isHighPaformanceOn = true;
    BlockController* cannon = Place(BlockKind::Canon, {0, 0, 3});
    Seconds(1.4f);
    ASSERT_TRUE(cannon->ExplodeBlock(false, false));
    Seconds(0.12f);
    EXPECT_EQ(cannon->Status(), Status::WaitExplode);
    EXPECT_FALSE(cannon->BulletSubscription.Running());
    Seconds(3.0f);
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(BoardTest, ACannonGivenBackDuringItsWindUpComesOutAgainAtFullLengthAndWindsUpAnew) {
    // Given back while the squash runs, while it holds before the shot, and while it springs back.
    for (const float windUp : {1.55f, 1.7f, 1.95f, 2.05f}) {
        SCOPED_TRACE(windUp);
        BlockController* cannon = Place(BlockKind::Canon, {1, 0, 2});
        Seconds(windUp);
        ASSERT_LT(cannon->transform()->localScale().z, 0.99f);
        BlockController::ClearAllBlock();  // a new level's set-up
        LevelController::InitMapData();
        engine::ObjectPool::Instance().DespawnCategory(BlockController::POOL_BULLET);
        Seconds(0.5f);
        BlockController* again = Place(BlockKind::Canon, {5, 0, 4});
        ASSERT_EQ(again, cannon);  // the same pooled object
        EXPECT_FLOAT_EQ(again->transform()->localScale().z, 1.0f);
        Seconds(1.0f);  // its own wind-up starts at 1.5 s
        EXPECT_FLOAT_EQ(again->transform()->localScale().z, 1.0f);
        Seconds(0.9f);
        EXPECT_LT(again->transform()->localScale().z, 0.9f);
        BlockController::ClearAllBlock();
        LevelController::InitMapData();
        engine::ObjectPool::Instance().DespawnCategory(BlockController::POOL_BULLET);
        Step();
    }
}

engine::Transform* Shoot(Vector3 at) {
    return engine::ObjectPool::Instance().Spawn(BlockController::POOL_BULLET, at, engine::Quaternion(1, 0, 0, 0));
}

TEST_F(BoardTest, ABulletBreaksTheFirstBlockItTouchesEvenUnderAnotherWithoutScore) {
    BlockController* first = Place(BlockKind::BlockGround, {4, 0, 1});
    BlockController* above = Place(BlockKind::BlockWood, {4, 1, 1});
    BlockController* behind = Place(BlockKind::BlockGround, {5, 0, 1});
    engine::AudioManager::ClearHistory();
    engine::Transform* bullet = Shoot({2, 0.5f, 1});
    EXPECT_NEAR(BulletOf(bullet)->direction.x, 1.0f, 1e-6f);
    Seconds(0.25f);
    EXPECT_FALSE(InPool(first));
    Seconds(0.1f);
    EXPECT_TRUE(InPool(first));
    EXPECT_TRUE(Bullets().empty());
    EXPECT_FALSE(InPool(behind));
    EXPECT_EQ(behind->Status(), Status::Stop);
    EXPECT_EQ(Played(AppGameSound::BlockBreakGrand), 1u);
    EXPECT_EQ(manager->gameScore().inLevelScore, 0);
    EXPECT_EQ(LevelController::cristalInfo.brokenBlockCount, 0);
    // The block above falls into the emptied cell.
    Seconds(0.2f);
    EXPECT_EQ(above->TargetPosition(), glm::ivec3(4, 0, 1));
    EXPECT_FLOAT_EQ(above->transform()->localPosition().y, 0.0f);
}

TEST_F(BoardTest, ABulletThatHitsAnUnbreakableBlockOrACrystalDisappearsAndLeavesItStanding) {
    for (BlockKind kind : {BlockKind::BlockRock, BlockKind::BlockWorpIn, BlockKind::BlockCrystal}) {
        SCOPED_TRACE(morvane::ToString(kind));
        BlockController* b = Place(kind, {1, 0, 5});
        Shoot({4, 0.5f, 5});  // flies toward -x
        Seconds(1.0f);
        EXPECT_TRUE(Bullets().empty());
        EXPECT_FALSE(InPool(b));
        EXPECT_EQ(b->Status(), Status::Stop);
        b->RemoveSilent();
        Step();
    }
}

TEST_F(BoardTest, ABulletThatMissesEverythingIsGivenBackPastTheBounds) {
    engine::Transform* right = Shoot({13.6f, 0.5f, 20});
    BulletOf(right)->direction = {1, 0, 0};
    engine::Transform* left = Shoot({-6.6f, 0.5f, 20});
    EXPECT_NEAR(BulletOf(left)->direction.x, 1.0f, 1e-6f);  // by its own rule it would head back in
    BulletOf(left)->direction = {-1, 0, 0};
    Step(4);  // 5 units/s: 0.33 units on
    EXPECT_EQ(Bullets().size(), 2u);
    Step(2);  // x 14.1 and -7.1
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(BoardTest, ACharacterInTheWayBlocksABulletWithoutBreakingAnything) {
    engine::SceneObject* hero = engine->CreateObject("Hero");
    hero->tag = "Player";
    hero->transform()->SetPosition({3, 0.5f, 6});
    hero->AddComponent<engine::CapsuleMover>();
    BlockController* under = Place(BlockKind::BlockGround, {3, 0, 6});
    engine::Transform* bullet = Shoot({1, 1.5f, 6});  // flies at height 1, through the hero
    Seconds(1.0f);
    ASSERT_EQ(Bullets().size(), 1u);
    EXPECT_NEAR(bullet->position().x, 3.0f - 0.25f - 0.15f, 1e-3f);
    EXPECT_FALSE(InPool(under));
}

// Two cannons facing each other along an open row: their bullets meet half-way and put each other
// out, shot after shot, so none is left hanging over the board and no queue builds up behind them.
TEST_F(BoardTest, BulletsFromFacingCannonsPutEachOtherOutWhereTheyMeet) {
    Place(BlockKind::Canon, {0, 0, 2});
    Place(BlockKind::Canon, {6, 0, 2});
    size_t most = 0, shots = 0;
    for (int frame = 0; frame < 12 * 60; ++frame) {
        Step();
        most = std::max(most, Bullets().size());
        shots = Played(AppGameSound::Bom);
    }
    EXPECT_GE(shots, 8u);
    EXPECT_LE(most, 2u);
    Seconds(1.0f);  // the last pair has met
    EXPECT_LE(Bullets().size(), 2u);
    for (engine::Transform* b : Bullets()) EXPECT_GT(std::abs(b->position().x - 3.0f), 1.0f);
}

// A bullet that runs into the back of another, held up by a character, waits behind it.
TEST_F(BoardTest, ABulletBehindAHeldUpBulletWaitsBehindIt) {
    engine::SceneObject* hero = engine->CreateObject("Hero");
    hero->tag = "Player";
    hero->transform()->SetPosition({3, 0.5f, 6});
    hero->AddComponent<engine::CapsuleMover>();
    Place(BlockKind::BlockGround, {3, 0, 6});
    engine::Transform* front = Shoot({1, 1.5f, 6});
    engine::Transform* back = Shoot({0, 1.5f, 6});
    Seconds(1.0f);
    ASSERT_EQ(Bullets().size(), 2u);
    EXPECT_NEAR(front->position().x, 3.0f - 0.25f - 0.15f, 1e-3f);
    EXPECT_NEAR(back->position().x, 3.0f - 0.25f - 0.15f - 0.3f, 1e-2f);
}

}  // namespace
}  // namespace board_test


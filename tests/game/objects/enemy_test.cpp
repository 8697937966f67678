// Enemies on a real board: the hop toward the highest reachable neighbour, the live count, each
// type's reaction to the player, the thief's limit, the crystal enemy's gift, the shatter and the
// return to the stock from the sea.
#include <gtest/gtest.h>

#include "engine/pool/object_pool.hpp"
#include "game/objects/character_fixture.hpp"
#include "level/level_controller.hpp"

namespace character_test {
namespace {

using morvane::BlockKind;
using morvane::EnemyType;
using morvane::LevelController;

class Enemies : public CharacterTest {};

TEST_F(Enemies, EachTypeReactsToASideHitAndToAStompInItsOwnWay) {
    struct Case {
        EnemyType type;
        bool diesOfSideHit;
    } cases[] = {
        {EnemyType::EnemyRobot, true}, {EnemyType::EnemyTengu, false}, {EnemyType::EnemyThief, false},
        {EnemyType::EnemyCrystal, true}, {EnemyType::EnemyRed, true},   {EnemyType::EnemyKnight, false},
    };
    AddColumn(2, 2, 1);
    Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(morvane::ToString(c.type));
        LevelController::cristalInfo.brokenCristalCount = 0;
        EnemyController* e = SpawnEnemy(c.type, 2, 2);
        ASSERT_NE(e, nullptr);
        engine::AudioManager::ClearHistory();
        EXPECT_EQ(e->BasterEnemy(false), c.diesOfSideHit);
        EXPECT_EQ(e->isDead, c.diesOfSideHit);
        if (!c.diesOfSideHit) {
            EXPECT_TRUE(e->BasterEnemy(true));  // a stomp kills what a side hit spared
        }
        EXPECT_TRUE(e->isDead);
        EXPECT_FALSE(e->BasterEnemy(true));  // the dead ignore every further hit
        EXPECT_FALSE(e->BasterEnemy(false));
        EXPECT_EQ(Played(AppGameSound::EnemyDead), 1u);
        EXPECT_EQ(LevelController::cristalInfo.brokenCristalCount, c.type == EnemyType::EnemyCrystal ? 1 : 0);
        // Shattered, then back in the pool.
        Step(120);
        EXPECT_EQ(engine::ObjectPool::Instance().SpawnedCount("Enemy"), 0u);
        EXPECT_EQ(EnemyController::GetEnemyCount(), 0);
    }
}

// An enemy on a lone column hops in place; in the air its moves touch nothing, so a touch of the
// player recorded there stands, and the enemy's step tests it again in every frame.
class EnemyTouch : public Enemies {
protected:
    EnemyController* AirborneEnemy(EnemyType type) {
        AddColumn(5, 5, 1);
        EnemyController* e = SpawnEnemy(type, 5, 5);
        StepUntil([&] { return e->playerStatus == Status::JUMP && !e->characterController->isGrounded(); }, 60);
        Step(2);
        return e;
    }
};

TEST_F(EnemyTouch, AJumpingPlayerRecordedAsTouchedHitsTheEnemyAStandingOneDoesNot) {
    AddColumn(2, 2, 1);
    Play();
    Player* p = SpawnPlayer(2, 2);
    EnemyController* robot = AirborneEnemy(EnemyType::EnemyRobot);
    ASSERT_EQ(robot->playerStatus, Status::JUMP);
    robot->collisionPlayer = p;
    Step();
    EXPECT_FALSE(robot->isDead);  // the player stands: no hit
    robot->collisionPlayer = p;
    p->Jump({0, 1, 0});
    Step(2);
    EXPECT_TRUE(robot->isDead);
}

TEST_F(EnemyTouch, AThiefTakesOneCrystalPerTouchFrameAndAtMostTwoInItsLife) {
    AddColumn(2, 2, 1);
    Play();
    Player* p = SpawnPlayer(2, 2);
    EnemyController* thief = AirborneEnemy(EnemyType::EnemyThief);
    // Nothing collected: nothing taken, no sound.
    engine::AudioManager::ClearHistory();
    EXPECT_FALSE(thief->BasterEnemy(false));
    EXPECT_EQ(thief->stoleCrystal, 0);
    EXPECT_EQ(Played(AppGameSound::Stolen), 0u);
    // One collected: one taken, the count at one.
    LevelController::cristalInfo.brokenCristalCount = 1;
    EXPECT_FALSE(thief->BasterEnemy(false));
    EXPECT_EQ(LevelController::cristalInfo.brokenCristalCount, 0);
    EXPECT_EQ(thief->stoleCrystal, 1);
    // Five collected, and a touch that stands for several frames of the player's jump: one more.
    LevelController::cristalInfo.brokenCristalCount = 5;
    p->Jump({0, 1, 0});
    Step();
    ASSERT_EQ(thief->playerStatus, Status::JUMP);
    thief->collisionPlayer = p;
    Step(5);
    EXPECT_EQ(LevelController::cristalInfo.brokenCristalCount, 4);
    EXPECT_EQ(thief->stoleCrystal, EnemyController::MAX_STOLE_CRYSTAL);
    EXPECT_EQ(Played(AppGameSound::Stolen), 2u);
    EXPECT_FALSE(thief->isDead);
    // A stomp still defeats it.
    EXPECT_TRUE(thief->BasterEnemy(true));
}

TEST_F(Enemies, ACrystalEnemyDefeatedAtNineCrystalsCompletesTheLevel) {
    AddColumn(2, 2, 1);
    Play();
    EnemyController* e = SpawnEnemy(EnemyType::EnemyCrystal, 2, 2);
    LevelController::cristalInfo.brokenCristalCount = 9;
    EXPECT_TRUE(e->BasterEnemy(false));
    EXPECT_EQ(manager->gameStatus(), AppGameStatus::LEVELUP);
    EXPECT_EQ(Played(AppGameSound::Star), 1u);
}

// The enemy at (3, 3) on a column of one; its neighbours' heights decide the hop.
TEST_F(Enemies, HopsTowardTheHighestReachableNeighbourBackFirstAndInPlaceWhenNoneIsReachable) {
    struct Case {
        const char* name;
        int back, right, left, forward;  // column heights
        glm::ivec3 direction;
    } cases[] = {
        {"all unreachable: up", 0, 3, 0, 3, {0, 1, 0}},
        {"back and right tie: back", 1, 1, 0, 0, {0, 0, -1}},
        {"right higher than back", 1, 2, 0, 0, {1, 0, 0}},
        {"forward highest", 1, 1, 1, 2, {0, 0, 1}},
        {"left only", 0, 0, 1, 0, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockController::ClearAllBlock();
        EnemyController::ClearAllEnemy();
        LevelController::InitMapData();
        AddColumn(3, 3, 1);
        AddColumn(3, 2, c.back);
        AddColumn(4, 3, c.right);
        AddColumn(2, 3, c.left);
        AddColumn(3, 4, c.forward);
        Play();
        EnemyController* e = SpawnEnemy(EnemyType::EnemyRobot, 3, 3);
        ASSERT_EQ(e->jumpTargetPosition.x, 3);
        e->jumpTargetPosition.y = 1;
        // The next hop decision comes within the waiting time.
        ASSERT_TRUE(StepUntil([&] { return e->playerStatus == Status::JUMP; }, 30));
        EXPECT_EQ(e->flickDirection, c.direction);
        EXPECT_EQ(e->jumpTargetPosition - e->jumpStartPosition, c.direction == glm::ivec3(0, 1, 0) ? glm::ivec3(0) : c.direction);
    }
}

TEST_F(Enemies, EnemiesHopInTheMenuAndAreCountedWhileOut) {
    AddColumn(2, 2, 1);
    AddColumn(3, 2, 1);
    manager->AppChangeGameStatus(AppGameStatus::DEMO);
    EnemyController* a = SpawnEnemy(EnemyType::EnemyRobot, 2, 2);
    EnemyController* b = SpawnEnemy(EnemyType::EnemyKnight, 3, 2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(EnemyController::GetEnemyCount(), 2);
    engine::AudioManager::ClearHistory();
    Step(60);
    EXPECT_GE(Played(AppGameSound::EnemyJump), 2u);
    EnemyController::ClearAllEnemy();
    EXPECT_EQ(EnemyController::GetEnemyCount(), 0);
    EXPECT_EQ(engine::ObjectPool::Instance().SpawnedCount("Enemy"), 0u);
}

TEST_F(Enemies, AShatterStillRunningWhenTheEnemiesAreClearedLeavesTheEnemyTakenOutNextAlone) {
    AddColumn(2, 2, 1, BlockKind::BlockRock);  // rocks: nothing breaks under the enemies
    AddColumn(4, 4, 1, BlockKind::BlockRock);
    Play();
    // Cleared in the frame of the defeat (its pieces not yet thrown), just after, and near the end.
    for (const int frames : {0, 2, 40}) {
        SCOPED_TRACE(frames);
        EnemyController* dead = SpawnEnemy(EnemyType::EnemyRobot, 2, 2);
        ASSERT_NE(dead, nullptr);
        ASSERT_TRUE(dead->BasterEnemy(true));
        Step(frames);
        ASSERT_EQ(engine::ObjectPool::Instance().SpawnedCount("Enemy"), 1u);
        EnemyController::ClearAllEnemy();  // a new level's set-up
        EnemyController* again = SpawnEnemy(EnemyType::EnemyRobot, 4, 4, false);
        ASSERT_EQ(again, dead);  // the same pooled object
        Step(150);
        EXPECT_FALSE(again->isDead);
        EXPECT_TRUE(again->gameObject()->activeInHierarchy());
        EXPECT_EQ(EnemyController::GetEnemyCount(), 1);
        EnemyController::ClearAllEnemy();
        Step();
    }
}

TEST_F(Enemies, AnEnemyInTheSeaGoesBackIntoTheStockButARedOneDoesNot) {
    struct Case {
        EnemyType type;
        bool stocked;
    } cases[] = {{EnemyType::EnemyRobot, true}, {EnemyType::EnemyRed, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(morvane::ToString(c.type));
        LevelController::enemySlot.fill(EnemyType::None);
        Play();
        engine::AudioManager::ClearHistory();
        // No block under it: straight into the sea.
        EnemyController* e = SpawnEnemy(c.type, 6, 6, false);
        Step(120);
        EXPECT_EQ(engine::ObjectPool::Instance().SpawnedCount("Enemy"), 0u);
        EXPECT_EQ(LevelController::enemySlot[0], c.stocked ? c.type : EnemyType::None);
        EXPECT_EQ(Played(AppGameSound::Water), 2u);
        EXPECT_EQ(EnemyController::GetEnemyCount(), 0);
        // A stocked enemy is the next one the stock pays out.
        EXPECT_EQ(LevelController::PayoutEnemy(), c.stocked ? c.type : EnemyType::None);
        (void)e;
    }
}

// An enemy's landing breaks its block as the player's does, but scores nothing.
TEST_F(Enemies, AnEnemyLandingBreaksItsBlockWithoutScore) {
    BlockController* block = AddBlock(BlockKind::BlockGround, {5, 0, 5});
    Play();
    EnemyController* e = SpawnEnemy(EnemyType::EnemyRobot, 5, 5);
    ASSERT_EQ(block->Status(), BlockController::BlockStatus::Stop);
    const auto score = manager->gameScore().score;
    ASSERT_TRUE(StepUntil([&] { return e->playerStatus == Status::JUMP; }, 60));  // a hop in place
    engine::AudioManager::ClearHistory();
    ASSERT_TRUE(StepUntil([&] { return e->playerStatus != Status::JUMP; }, 60));
    EXPECT_EQ(e->playerStatus, Status::WILLDROP);
    EXPECT_EQ(Played(AppGameSound::Landing), 1u);
    EXPECT_NE(block->Status(), BlockController::BlockStatus::Stop);
    EXPECT_EQ(manager->gameScore().score, score);
}

// A robot that meets the sea in the very frame its touch record holds a jumping player is only
// stocked back: it is not also defeated, shattered and given back a second time.
TEST_F(Enemies, AnEnemyGoneIntoTheSeaTakesNoHitInTheSameFrame) {
    AddColumn(2, 2, 1);
    Play();
    Player* p = SpawnPlayer(2, 2);
    EnemyController* e = SpawnEnemy(EnemyType::EnemyRobot, 6, 6, false);
    p->Jump({0, 1, 0});
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 120; ++i) {
        const float next = e->transform()->position().y + (e->moveDirection.y - e->gravity * dt) * dt;
        if (next < -0.5f) break;
        Step();
    }
    ASSERT_EQ(p->playerStatus, Status::JUMP);
    ASSERT_FALSE(e->isDead);
    engine::AudioManager::ClearHistory();
    e->collisionPlayer = p;
    Step();
    EXPECT_EQ(Played(AppGameSound::Water), 2u);
    EXPECT_EQ(Played(AppGameSound::EnemyDead), 0u);
    EXPECT_FALSE(e->isDead);
    Step(120);
    EXPECT_EQ(EnemyController::GetEnemyCount(), 0);
    EXPECT_EQ(engine::ObjectPool::Instance().SpawnedCount("Enemy"), 0u);
    EXPECT_FALSE(e->gameObject()->activeSelf());
}

}  // namespace
}  // namespace character_test

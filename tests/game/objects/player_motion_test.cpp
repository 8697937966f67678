// The player on a real board: jumps and the air jump, landing and breaking, head hits and side
// hits, ice, warps, magma, the sea and the tenth crystal.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "content/play_objects.hpp"
#include "engine/core/engine.hpp"
#include "engine/pool/object_pool.hpp"
#include "game/objects/character_fixture.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/effects/particle_effect.hpp"
#include "engine/render/effects/particle_spawner.hpp"
#include "level/level_controller.hpp"

namespace character_test {
namespace {

using morvane::BlockKind;
using morvane::LevelController;

class PlayerMotion : public CharacterTest {};

// The rise and the time in the air, at the game's frame rate and at a ten times finer step, where the
// per-frame motion comes close to its continuous curve (1.25 units up, back down after 0.5 s).
TEST_F(PlayerMotion, AJumpInPlaceRises125AndLandsOnTheSameBlockHalfASecondLaterWhichBreaks) {
    struct Case {
        const char* name;
        float frameTime;
        float riseTolerance;
    } cases[] = {{"60 frames a second", 1.0f / 60.0f, 0.1f}, {"600 frames a second", 1.0f / 600.0f, 0.015f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockController::ClearAllBlock();
        LevelController::InitMapData();
        LevelController::cristalInfo.InitCristalInfo();
        AddColumn(3, 3, 1);
        Play();
        Player* p = SpawnPlayer(3, 3);
        ASSERT_NE(p, nullptr);
        const float ground = p->transform()->position().y;
        EXPECT_NEAR(ground, 0.6f, 0.03f);  // on the block's top (0.5), the pivot 0.1 above it
        engine::AudioManager::ClearHistory();
        p->Jump({0, 1, 0});
        EXPECT_EQ(Played(AppGameSound::Jump), 1u);
        float top = ground;
        int frames = 0;
        do {
            engine->StepFrames(1, c.frameTime);
            ++frames;
            top = std::max(top, p->transform()->position().y);
        } while ((p->playerStatus == Status::JUMP || frames == 1) && frames < 2000);
        EXPECT_NEAR(top - ground, 1.25f, c.riseTolerance);
        EXPECT_NEAR(static_cast<float>(frames) * c.frameTime, 0.5f, 0.02f);
        EXPECT_EQ(p->jumpTargetPosition, glm::ivec3(3, 1, 3));
        EXPECT_EQ(p->jumpStartPosition, glm::ivec3(3, 1, 3));
        // Told to break at once: the landing sound and the block's break.
        EXPECT_EQ(p->playerStatus, Status::WILLDROP);
        EXPECT_EQ(Played(AppGameSound::Landing), 1u);
        EXPECT_EQ(LevelController::cristalInfo.brokenBlockCount, 1);
        p->RemoveSilent();
    }
}

// Two bullets that met head-on where the player comes down: it lands on its block and stands there,
// instead of being bounced up from the bullets at every landing.
TEST_F(PlayerMotion, BulletsMeetingHeadOnUnderTheFallingPlayerLeaveItToLandOnItsBlock) {
    auto& pool = engine::ObjectPool::Instance();
    if (!pool.IsRegistered(BlockController::POOL_BULLET))
        pool.Register(BlockController::POOL_BULLET, BlockController::POOL_BULLET, content::BuildBullet);
    AddColumn(3, 3, 1);
    Play();
    // At the middle height of the layer above the block, as cannons on the ground fire them; the
    // one on the left flies toward +x, the other toward -x.
    pool.Spawn(BlockController::POOL_BULLET, {1.5f, 1.5f, 3}, engine::Quaternion(1, 0, 0, 0));
    pool.Spawn(BlockController::POOL_BULLET, {4.5f, 1.5f, 3}, engine::Quaternion(1, 0, 0, 0));
    Step(60);  // they meet over the block after 0.3 s
    Player* p = SpawnPlayer(3, 3, false);
    ASSERT_NE(p, nullptr);
    const auto standsOnBlock = [&] {
        return p->playerStatus == Status::GRAND && p->transform()->position().y < 0.7f;
    };
    ASSERT_TRUE(StepUntil(standsOnBlock, 120)) << "status " << static_cast<int>(p->playerStatus) << " at height "
                                               << p->transform()->position().y;
    EXPECT_NEAR(p->transform()->position().y, 0.6f, 0.03f);
    Step(60);
    EXPECT_TRUE(standsOnBlock());
    EXPECT_TRUE(pool.SpawnedInCategory(BlockController::POOL_BULLET).empty());
}

TEST_F(PlayerMotion, TwoJumpsBeforeLandingAndAThirdIsRefused) {
    AddColumn(3, 3, 1);
    AddColumn(4, 3, 1);
    AddColumn(5, 3, 1);
    Play();
    manager->gameConfig().playerType = morvane::PlayerType::PlayerCharacter2;
    Player* p = SpawnPlayer(3, 3);
    engine::AudioManager::ClearHistory();
    p->Jump({1, 0, 0});
    Step(2);
    EXPECT_EQ(Animation(p), static_cast<int>(Anim::JUMP));
    EXPECT_TRUE(p->canDoubleJump);
    // Past the half-way point the start of the air jump is the next cell.
    Step(8);
    ASSERT_EQ(p->playerStatus, Status::JUMP);
    p->Jump({1, 0, 0});
    EXPECT_FALSE(p->canDoubleJump);
    EXPECT_EQ(p->jumpTargetPosition.x, 5);
    Step(2);
    EXPECT_EQ(Animation(p), static_cast<int>(Anim::BIGJUMP));
    EXPECT_EQ(Played(AppGameSound::Jump), 1u);
    EXPECT_EQ(Played(AppGameSound::HiJump2), 1u);  // the selected character's flourish
    p->Jump({-1, 0, 0});
    EXPECT_EQ(p->jumpTargetPosition.x, 5);
    EXPECT_EQ(Played(AppGameSound::Jump) + Played(AppGameSound::HiJump2) + Played(AppGameSound::HiJump1), 2u);
}

TEST_F(PlayerMotion, AFallWithoutAJumpCannotJumpUntilItLands) {
    AddColumn(3, 3, 1);
    Play();
    Player* p = SpawnPlayer(3, 3, false);
    Step(5);
    EXPECT_EQ(p->playerStatus, Status::DROP);
    EXPECT_FALSE(p->CanJump());
    p->Jump({1, 0, 0});
    EXPECT_FALSE(p->doJump);
    WaitGround(p);
    EXPECT_TRUE(p->CanJump());
}

TEST_F(PlayerMotion, OneLayerUpIsReachedTwoLayersUpIsASideHitAndAFallBack) {
    AddColumn(3, 3, 1);
    AddColumn(4, 3, 2);
    AddColumn(2, 3, 3);
    Play();
    Player* p = SpawnPlayer(3, 3);
    p->Jump({1, 0, 0});
    Step();
    StepUntil([&] { return p->playerStatus != Status::JUMP; }, 60);
    // Landed on the higher column (which is then told to break).
    EXPECT_EQ(p->playerStatus, Status::WILLDROP);
    EXPECT_NEAR(p->transform()->position().x, 4.0f, 0.15f);
    EXPECT_NEAR(p->transform()->position().y, 1.6f, 0.03f);
    p->RemoveSilent();
    // Against the column of three: a side hit, straight down, and back to the start cell.
    Player* q = SpawnPlayer(3, 3);
    q->Jump({-1, 0, 0});
    EXPECT_TRUE(StepUntil([&] { return q->playerStatus == Status::COLLISION; }, 60));
    EXPECT_EQ(Animation(q), static_cast<int>(Anim::DROP));
    WaitGround(q, 120);
    EXPECT_EQ(q->jumpTargetPosition, glm::ivec3(3, 1, 3));
    Step(30);
    EXPECT_NEAR(q->transform()->position().x, 3.0f, 0.05f);
    EXPECT_NEAR(q->transform()->position().y, 0.6f, 0.03f);
}

// A jump in place under a ceiling (a box one cell above the player's head height), with the
// neighbours at the player's layer blocked as the case says: the head hit knocks the target to the
// first free one.
TEST_F(PlayerMotion, HeadHitKnockBackTakesTheFirstFreeNeighbourRightLeftBackForward) {
    struct Case {
        const char* name;
        bool right, left, back, forward;  // blocked at the player's layer
        glm::ivec3 target;
    } cases[] = {
        {"right free", false, false, false, false, {4, 1, 3}},
        {"left free", true, false, false, false, {2, 1, 3}},
        {"back free", true, true, false, false, {3, 1, 2}},
        {"forward free", true, true, true, false, {3, 1, 4}},
        {"none free", true, true, true, true, {3, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockController::ClearAllBlock();
        LevelController::InitMapData();
        AddColumn(3, 3, 1);
        AddColumn(4, 3, c.right ? 2 : 1);
        AddColumn(2, 3, c.left ? 2 : 1);
        AddColumn(3, 2, c.back ? 2 : 1);
        AddColumn(3, 4, c.forward ? 2 : 1);
        Play();
        Player* p = SpawnPlayer(3, 3);
        ASSERT_EQ(p->playerStatus, Status::GRAND);
        engine::SceneObject* ceiling = engine->CreateObject("Ceiling", stage);
        ceiling->transform()->SetPosition({3, 2.5f, 3});
        ceiling->AddComponent<engine::BoxCollider>();
        engine::AudioManager::ClearHistory();
        p->Jump({0, 1, 0});
        Step();
        ASSERT_TRUE(StepUntil([&] { return p->playerStatus == Status::DROP; }, 30));
        EXPECT_EQ(p->jumpTargetPosition, c.target);
        EXPECT_EQ(Animation(p), static_cast<int>(Anim::DAMAGE));
        EXPECT_EQ(Played(AppGameSound::Miss), 1u);
        engine->Destroy(ceiling);
        p->RemoveSilent();
    }
}

TEST_F(PlayerMotion, HeadHitOnTheWayToAnotherCellSendsTheTargetBack) {
    AddColumn(3, 3, 1);
    AddColumn(4, 3, 1);
    Play();
    Player* p = SpawnPlayer(3, 3);
    engine::SceneObject* ceiling = engine->CreateObject("Ceiling", stage);
    ceiling->transform()->SetPosition({3.5f, 2.4f, 3});
    ceiling->AddComponent<engine::BoxCollider>();
    p->Jump({1, 0, 0});
    Step();
    ASSERT_TRUE(StepUntil([&] { return p->playerStatus == Status::DROP; }, 30));
    EXPECT_EQ(p->jumpTargetPosition, glm::ivec3(3, 1, 3));
}

// The landing dust above a world height of 0.4, the water-walk ripple at water level at or below it
// (the stage lowered so that the block's top is at the height given).
TEST_F(PlayerMotion, ALandingLowOnTheStageShowsTheWaterWalkInsteadOfTheDust) {
    std::vector<engine::Ref<engine::SceneObject>> templates;
    for (int i = 0; i <= static_cast<int>(morvane::AppParticle::WATERWALK); ++i) {
        engine::SceneObject* t = engine->CreateObject("fx" + std::to_string(i));
        t->AddComponent<engine::ParticleEffect>();
        t->SetActive(false);
        templates.emplace_back(t);
    }
    manager->SetParticleTemplates(templates);
    const engine::SceneObject* dust = templates[static_cast<int>(morvane::AppParticle::LANDING)].Get();
    const engine::SceneObject* ripple = templates[static_cast<int>(morvane::AppParticle::WATERWALK)].Get();
    struct Case {
        float top;  // world height of the block's top
        bool ripple;
    } cases[] = {{0.5f, false}, {0.31f, false}, {0.29f, true}, {0.0f, true}};
    auto& spawner = engine::ParticleSpawner::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        BlockController::ClearAllBlock();
        LevelController::InitMapData();
        stage->SetPosition({0, c.top - 0.5f, 0});
        AddColumn(3, 3, 1);
        Play();
        Player* p = SpawnPlayer(3, 3);
        const size_t dustBefore = spawner.InstanceCount(dust), rippleBefore = spawner.InstanceCount(ripple);
        p->Jump({0, 1, 0});
        Step();
        StepUntil([&] { return p->playerStatus != Status::JUMP; }, 60);
        // The pivot stands 0.1 above the block's top: 0.4 is the line between the two.
        EXPECT_EQ(spawner.InstanceCount(ripple) - rippleBefore, c.ripple ? 1u : 0u);
        EXPECT_EQ(spawner.InstanceCount(dust) - dustBefore, c.ripple ? 0u : 1u);
        p->RemoveSilent();
    }
    stage->SetPosition({0, 0, 0});
}

TEST_F(PlayerMotion, IceSlidesOneMoreCellWithSlipHalfASecondLater) {
    AddColumn(2, 3, 1);
    AddBlock(BlockKind::BlockIce, {3, 0, 3});
    AddColumn(4, 3, 1);
    Play();
    Player* p = SpawnPlayer(2, 3);
    engine::AudioManager::ClearHistory();
    p->Jump({1, 0, 0});
    Step();
    StepUntil([&] { return p->playerStatus != Status::JUMP; }, 60);
    EXPECT_EQ(p->jumpTargetPosition, glm::ivec3(4, 1, 3));
    EXPECT_EQ(Played(AppGameSound::Slip), 0u);
    Step(28);
    EXPECT_EQ(Played(AppGameSound::Slip), 0u);
    Step(4);
    EXPECT_EQ(Played(AppGameSound::Slip), 1u);
}

TEST_F(PlayerMotion, AWarpMovesAboveTheExitAndWithoutAnExitHoldsTheCharacter) {
    AddBlock(BlockKind::BlockWorpIn, {3, 0, 3});
    Play();
    Player* p = SpawnPlayer(3, 3);
    Step(30);
    EXPECT_EQ(p->playerStatus, Status::GRAND);
    EXPECT_NEAR(p->transform()->position().x, 3.0f, 0.05f);
    // With an exit on the board: five cells above it, falling onto it.
    AddBlock(BlockKind::BlockWorpOut, {5, 0, 1});
    engine::AudioManager::ClearHistory();
    Step();
    EXPECT_EQ(p->jumpTargetPosition, glm::ivec3(5, 5, 1));
    EXPECT_EQ(Played(AppGameSound::Warp), 1u);
    EXPECT_EQ(p->playerStatus, Status::JUMP);
    WaitGround(p, 120);
    EXPECT_NEAR(p->transform()->position().x, 5.0f, 0.05f);
    EXPECT_NEAR(p->transform()->position().z, 1.0f, 0.05f);
}

TEST_F(PlayerMotion, MagmaAndTheSeaEndTheRunOnce) {
    // Magma: landing on it.
    AddColumn(3, 3, 1);
    AddBlock(BlockKind::BlockMagma, {4, 0, 3});
    Play();
    Player* p = SpawnPlayer(3, 3);
    engine::AudioManager::ClearHistory();
    p->Jump({1, 0, 0});
    Step(60);
    EXPECT_EQ(manager->gameStatus(), AppGameStatus::PRECONTINUE);
    EXPECT_EQ(Played(AppGameSound::MagmaDamage), 1u);
    // The sea: jumping off the board's edge.
    p->RemoveSilent();
    Play();
    AddColumn(0, 3, 1);
    Player* q = SpawnPlayer(0, 3);
    engine::AudioManager::ClearHistory();
    q->Jump({-1, 0, 0});
    Step(120);
    EXPECT_LT(q->transform()->position().y, -0.5f);
    EXPECT_EQ(manager->gameStatus(), AppGameStatus::PRECONTINUE);
    EXPECT_EQ(Played(AppGameSound::Water), 1u);
}

TEST_F(PlayerMotion, TheTenthCrystalLevelsUp) {
    AddColumn(3, 3, 1);
    AddBlock(BlockKind::BlockCrystal, {4, 0, 3});
    LevelController::cristalInfo.brokenCristalCount = 9;
    Play();
    Player* p = SpawnPlayer(3, 3);
    p->Jump({1, 0, 0});
    Step(40);
    EXPECT_EQ(LevelController::cristalInfo.brokenCristalCount, 10);
    EXPECT_EQ(manager->gameStatus(), AppGameStatus::LEVELUP);
}

// A BlockSnow1 stands 1.5 s, shortened by 10 % per strength above 1, by half at most.
TEST_F(PlayerMotion, StandingTooLongBreaksTheBlockByItsStayTimeAndTheLevelsStrength) {
    struct Case {
        int blockStrong;
        float seconds;
    } cases[] = {{0, 1.5f}, {1, 1.5f}, {2, 1.35f}, {3, 1.2f}, {5, 0.9f}, {6, 0.75f}, {7, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blockStrong);
        BlockController::ClearAllBlock();
        LevelController::InitMapData();
        AddBlock(BlockKind::BlockSnow1, {3, 0, 3});
        LevelController::currentLevelData.blockStrong = c.blockStrong;
        Play();
        Player* p = SpawnPlayer(3, 3);
        p->stayTime = 0;
        int frames = 0;
        while (p->playerStatus == Status::GRAND && frames < 200) {
            Step();
            ++frames;
        }
        EXPECT_EQ(p->playerStatus, Status::WILLDROP);
        EXPECT_NEAR(static_cast<float>(frames) / 60.0f, c.seconds, 1.5f / 60.0f);
        EXPECT_EQ(Animation(p), static_cast<int>(Anim::DROP));
        p->RemoveSilent();
    }
}

TEST_F(PlayerMotion, InTheMenuThePlayerStandsStill) {
    AddColumn(3, 3, 1);
    manager->AppChangeGameStatus(AppGameStatus::DEMO);
    Player* p = SpawnPlayer(3, 3, false);
    const engine::Vector3 at = p->transform()->position();
    Step(30);
    EXPECT_EQ(p->transform()->position(), at);
}

// Directions that are none of the five the game uses: rounded as always, never lost off the
// board without the water line.
TEST_F(PlayerMotion, OddJumpDirectionsAreRoundedAndNeverLoseTheCharacter) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        engine::Vector3 direction;
        glm::ivec3 target;
    } cases[] = {
        {"zero", {0, 0, 0}, {3, 1, 3}},
        {"not a number", {nan, nan, nan}, {3, 1, 3}},
        {"a little right", {0.4f, 0, 0}, {3, 1, 3}},
        {"huge", {1e30f, 0, 0}, {1000003, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockController::ClearAllBlock();
        LevelController::InitMapData();
        AddColumn(3, 3, 1);
        Play();
        Player* p = SpawnPlayer(3, 3);
        p->Jump(c.direction);
        EXPECT_EQ(p->jumpTargetPosition, c.target);
        Step(120);
        const engine::Vector3 at = p->transform()->position();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
        const bool onBoard = at.y > -0.5f;
        EXPECT_TRUE(onBoard || manager->gameStatus() == AppGameStatus::PRECONTINUE);
        p->RemoveSilent();
    }
}

TEST_F(PlayerMotion, AMissingItemIsNamedOnceAndNothingIsSpawned) {
    log.Clear();
    EXPECT_EQ(engine::ObjectPool::Instance().Spawn("PlayerCharacter7", {3, 10, 3}, engine::Quaternion(1, 0, 0, 0), stage),
              nullptr);
    EXPECT_EQ(log.Count("PlayerCharacter7"), 1u);
}

}  // namespace
}  // namespace character_test

// Blocks on a headless board: falling, re-dropping, breaking by kind, crystals, enemy birth, warps.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/render/effects/fragment_pool.hpp"
#include "engine/render/effects/mesh_shatter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/objects/board_fixture.hpp"

namespace board_test {
namespace {

using engine::Vector3;

// The cell belongs to the block from the moment it is taken out: kind and falling mark are set
// while the block is still in the air, and landing only clears the mark and lowers the count.
TEST_F(BoardTest, ABlockTakenOutAboveItsCellFallsStraightDownAndLandsAtRest) {
    BlockController* b = Place(BlockKind::BlockGround, {2, 0, 3}, 6.0f, true);
    EXPECT_EQ(b->Status(), Status::Drop);
    EXPECT_EQ(LevelController::dropBlockCount, 1);
    EXPECT_TRUE(Cell(2, 0, 3).isDropping);
    // Twelve frames at 60 a second cover 0.2 s, and 0.2 x 15 = 3 units, so the block has come from
    // 6 down to 3.
    Step(12);  // 0.2 s at 15 units/s
    EXPECT_NEAR(b->transform()->localPosition().y, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(b->transform()->localPosition().x, 2.0f);
    EXPECT_EQ(b->Status(), Status::Drop);
    // The other 3 units take 12 frames; the thirteenth leaves room for the landing to be handled.
    Step(13);
    EXPECT_FLOAT_EQ(b->transform()->localPosition().y, 0.0f);
    EXPECT_EQ(b->Status(), Status::Stop);
    EXPECT_EQ(LevelController::dropBlockCount, 0);
    EXPECT_FALSE(Cell(2, 0, 3).isDropping);
    EXPECT_EQ(Cell(2, 0, 3).blockKind, BlockKind::BlockGround);
}

TEST_F(BoardTest, ABlockSetDownInPlaceLeavesTheFallCountAsItWas) {
    // Starting at 2 rather than 0 makes a stray decrease visible, which the floor at zero would
    // otherwise hide.
    LevelController::dropBlockCount = 2;
    BlockController* b = Place(BlockKind::BlockGround, {1, 0, 1});
    EXPECT_EQ(b->Status(), Status::Stop);
    EXPECT_EQ(LevelController::dropBlockCount, 2);
    EXPECT_FALSE(Cell(1, 0, 1).isDropping);
    // A crystal never counts.
    Place(BlockKind::BlockCrystal, {2, 0, 1}, 5.0f, true);
    EXPECT_EQ(LevelController::dropBlockCount, 2);
}

// Follows a column of three when its middle block goes. The player may not break a block that
// carries another, but a bullet may, and the block on top then takes over the freed cell.
TEST_F(BoardTest, TheBlockAboveABrokenOneFallsOntoTheCellBelowAndCountsWhileFalling) {
    Place(BlockKind::BlockGround, {1, 0, 1});
    BlockController* mid = Place(BlockKind::BlockWood, {1, 1, 1});
    BlockController* top = Place(BlockKind::BlockIce, {1, 2, 1});
    ASSERT_FALSE(mid->ExplodeBlock(false, false));  // something stands on it
    BlockController* low = mid;
    // A bullet breaks it anyway, at once (no high-performance setting).
    EXPECT_FALSE(low->ExplodeBlock(true, true));
    EXPECT_TRUE(InPool(low));
    EXPECT_TRUE(Cell(1, 1, 1).IsNoneBlock());
    // One frame is enough for the upper block to notice the gap. It moves its entry in the map
    // down at once, so its old cell is already empty while the block itself has hardly moved.
    Step();
    EXPECT_EQ(top->Status(), Status::Drop);
    EXPECT_EQ(top->TargetPosition(), glm::ivec3(1, 1, 1));
    EXPECT_EQ(Cell(1, 1, 1).blockKind, BlockKind::BlockIce);
    EXPECT_TRUE(Cell(1, 1, 1).isDropping);
    EXPECT_TRUE(Cell(1, 2, 1).IsNoneBlock());
    EXPECT_EQ(LevelController::dropBlockCount, 1);
    // One cell at 15 units a second takes 4 frames, so 10 are ample.
    Step(10);
    EXPECT_EQ(top->Status(), Status::Stop);
    EXPECT_FLOAT_EQ(top->transform()->localPosition().y, 1.0f);
    EXPECT_EQ(LevelController::dropBlockCount, 0);
}

TEST_F(BoardTest, ABlockOverTwoEmptyCellsRetargetsOneCellPerFrameAndEndsAtTheBottom) {
    BlockController* b = Place(BlockKind::BlockGround, {4, 2, 4});
    // The cells are emptied directly in the map, which is indexed x, y, z. The block looks only at
    // the cell below its target, so it goes from height 2 to 1 and then to 0 in two separate
    // frames.
    LevelController::blocksMap[4][0][4].InitBlock();
    LevelController::blocksMap[4][1][4].InitBlock();
    Step();
    EXPECT_EQ(b->TargetPosition(), glm::ivec3(4, 1, 4));
    Step();
    EXPECT_EQ(b->TargetPosition(), glm::ivec3(4, 0, 4));
    // Moving the target further down during a fall must not count the block again; one landing
    // takes off only one.
    EXPECT_EQ(LevelController::dropBlockCount, 1);
    Step(20);
    EXPECT_FLOAT_EQ(b->transform()->localPosition().y, 0.0f);
    EXPECT_EQ(Cell(4, 0, 4).blockKind, BlockKind::BlockGround);
    EXPECT_FALSE(Cell(4, 0, 4).isDropping);
    EXPECT_EQ(LevelController::dropBlockCount, 0);
}

// A falling block is counted once and has to be taken off once, whether it lands or is removed. A
// second removal of the same block therefore changes nothing.
TEST_F(BoardTest, FallCountStaysExactWhenFallingBlocksAreTakenAwayAndNeverGoesBelowZero) {
    BlockController* a = Place(BlockKind::BlockGround, {0, 0, 0}, 8.0f, true);
    BlockController* b = Place(BlockKind::BlockGround, {1, 0, 0}, 8.0f, true);
    EXPECT_EQ(LevelController::dropBlockCount, 2);
    a->RemoveSilent();  // removed while still counted
    EXPECT_EQ(LevelController::dropBlockCount, 1);
    a->RemoveSilent();
    EXPECT_EQ(LevelController::dropBlockCount, 1);
    // The level start zeroes the count while b still falls: b's landing keeps it at 0.
    LevelController::dropBlockCount = 0;
    // A fall of 8 units at 15 a second takes 32 frames, so after 40 the block has landed.
    Step(40);
    EXPECT_EQ(b->Status(), Status::Stop);
    EXPECT_EQ(LevelController::dropBlockCount, 0);
    BlockController::ClearAllBlock();
    EXPECT_EQ(LevelController::dropBlockCount, 0);
}

TEST_F(BoardTest, RequestsToBreakAreRefusedByKindStatusAndWhatStandsOnTop) {
    // The three calls stand for the player, an enemy and a bullet. As false is also the normal
    // answer for the last two, the status check is what proves that the block was left alone.
    for (BlockKind kind : {BlockKind::BlockRock, BlockKind::BlockWorpIn}) {
        BlockController* b = Place(kind, {5, 0, 5});
        EXPECT_FALSE(b->ExplodeBlock(false, false));
        EXPECT_FALSE(b->ExplodeBlock(true, false));
        EXPECT_FALSE(b->ExplodeBlock(true, true));
        EXPECT_EQ(b->Status(), Status::Stop);
        b->RemoveSilent();
    }
    engine::AudioManager::ClearHistory();
    // A falling block refuses even a bullet, which would break a resting one.
    BlockController* falling = Place(BlockKind::BlockGround, {2, 0, 2}, 5.0f, true);
    EXPECT_FALSE(falling->ExplodeBlock(false, false));
    EXPECT_FALSE(falling->ExplodeBlock(true, true));
    BlockController* b = Place(BlockKind::BlockGround, {3, 0, 2});
    // The first request starts the break and the later ones find it under way, so the score rises
    // by 1 and the sound plays once, not three times.
    EXPECT_TRUE(b->ExplodeBlock(false, false));
    EXPECT_FALSE(b->ExplodeBlock(false, false));  // already breaking
    EXPECT_FALSE(b->ExplodeBlock(true, true));
    EXPECT_EQ(manager->gameScore().inLevelScore, 1);
    EXPECT_EQ(Played(AppGameSound::BlockBreakGrand), 1u);
    EXPECT_EQ(Played(AppGameSound::BlockBreakGrass), 0u);
}

TEST_F(BoardTest, EveryKindBreaksWithItsOwnSoundAndTheDebrisEffect) {
    // Some kinds share a sound with another material: the box uses the stump's, the warp exit the
    // concrete one, and sand the snow one, while dry sand uses the ground's. A new breakable kind
    // needs its own line here to be covered.
    const std::map<BlockKind, const char*> sound = {
        {BlockKind::BlockGround, "BlockBreakGrand"},     {BlockKind::BlockMagma, "BlockBreakMagma"},
        {BlockKind::BlockIce, "BlockBreakIce"},          {BlockKind::BlockTree, "BlockBreakTree"},
        {BlockKind::BlockWood, "BlockBreakWood"},        {BlockKind::BlockBarrel, "BlockBreakBarrel"},
        {BlockKind::BlockStump, "BlockBreakStump"},      {BlockKind::BlockConcrete, "BlockBreakConcrete"},
        {BlockKind::BlockBox, "BlockBreakStump"},        {BlockKind::Canon, "BlockBreakCanon"},
        {BlockKind::BlockWorpOut, "BlockBreakConcrete"}, {BlockKind::BlockEnemy, "BlockBreakMagma"},
        {BlockKind::BlockGroundGrass, "BlockBreakGrass"}, {BlockKind::BlockGrass1, "BlockBreakGrass"},
        {BlockKind::BlockGrass2, "BlockBreakGrass"},     {BlockKind::BlockGrass3, "BlockBreakGrass"},
        {BlockKind::BlockGrass4, "BlockBreakGrass"},     {BlockKind::BlockSnow1, "BlockBreakSnow"},
        {BlockKind::BlockSnow2, "BlockBreakSnow"},       {BlockKind::BlockSnow3, "BlockBreakSnow"},
        {BlockKind::BlockSnow4, "BlockBreakSnow"},       {BlockKind::BlockDrySand, "BlockBreakGrand"},
        {BlockKind::BlockSand, "BlockBreakSnow"},        {BlockKind::BlockDryTree, "BlockBreakTree"},
    };
    for (const auto& [kind, name] : sound) {
        SCOPED_TRACE(morvane::ToString(kind));
        for (bool byPlayer : {true, false}) {
            BlockController* b = Place(kind, {2, 0, 4});
            engine::AudioManager::ClearHistory();
            // The first argument marks a break that is not the player's, so it is the inverse of
            // byPlayer, and only the player's break returns true.
            const bool scored = b->ExplodeBlock(!byPlayer, false);
            EXPECT_EQ(scored, byPlayer);
            ASSERT_FALSE(Sounds().empty());
            EXPECT_EQ(Sounds().front(), name);
            EXPECT_TRUE(EffectAt(AppParticle::BROKEN, {2, 0, 4}));
            if (byPlayer) {
                // The player's break shows the debris now and leaves the block standing for 0.15 s.
                EXPECT_EQ(b->Status(), Status::WaitExplode);
                EXPECT_FALSE(Cell(2, 0, 4).IsNoneBlock());
                // The delay of 0.15 s is 9 frames: after 8 the block is still there, and after 11
                // it is back in the pool. A break by an enemy skips this wait, so its checks
                // follow directly.
                Step(8);
                EXPECT_FALSE(InPool(b));
                Step(3);
            }
            EXPECT_TRUE(InPool(b));
            EXPECT_TRUE(Cell(2, 0, 4).IsNoneBlock());
            Step();
        }
    }
}

// With the setting on, player and enemy breaks take the same path: the block waits, shatters, and
// returns to the pool only after the fragments are done. The debris effect is replaced by the
// cracked mesh, which is prepared as soon as the break is requested.
TEST_F(BoardTest, WithHighPerformanceABreakShattersTheBlockAndGivesItBackWhenTheFragmentsAreDone) {
    manager->gameConfig().isHighPaformanceOn = true;
    for (bool byPlayer : {true, false}) {
        SCOPED_TRACE(byPlayer);
        BlockController* b = Place(BlockKind::BlockConcrete, {3, 0, 3});
        b->ExplodeBlock(!byPlayer, false);
        EXPECT_EQ(b->Status(), Status::WaitExplode);
        EXPECT_FALSE(EffectAt(AppParticle::BROKEN, {3, 0, 3}));
        EXPECT_TRUE(engine::MeshShatter::IsCracked(b->gameObject()));
        // Eleven frames pass the 0.15 s delay. The block is then shattered but keeps its cell, so
        // nothing can fall into it yet.
        Step(11);
        EXPECT_EQ(b->Status(), Status::Exploded);
        EXPECT_FALSE(InPool(b));
        EXPECT_FALSE(Cell(3, 0, 3).IsNoneBlock());  // occupied until the shatter is over
        // Two seconds are enough for the fragments. The pooled object will be handed out again, so
        // every renderer under it has to be switched back on.
        Step(120);
        EXPECT_TRUE(InPool(b));
        EXPECT_TRUE(Cell(3, 0, 3).IsNoneBlock());
        // It comes back whole.
        for (auto* r : b->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
            EXPECT_TRUE(r->gameObject()->activeSelf());
    }
}

// Clearing the board returns a breaking block to the pool early. Whatever its old break still had
// scheduled must not act on the object in its next use, nor empty the cell where it used to stand.
TEST_F(BoardTest, AShatterStillFlyingWhenTheBlocksAreClearedLeavesTheNextBoardAlone) {
    manager->gameConfig().isHighPaformanceOn = true;
    // Cleared before the break's delayed step, just after the shatter began, and near its end.
    for (const float after : {0.05f, 0.2f, 1.0f}) {
        SCOPED_TRACE(after);
        BlockController* broken = Place(BlockKind::BlockGround, {2, 0, 2});
        ASSERT_TRUE(broken->ExplodeBlock(false, false));
        Seconds(after);
        ASSERT_FALSE(InPool(broken));
        // The blocks are cleared before the map is reset, the order a new level's set-up needs to
        // be imitated with.
        BlockController::ClearAllBlock();  // a new level's set-up
        LevelController::InitMapData();
        // The next board: another block where the broken one stood, and the broken one's object
        // taken out again elsewhere.
        BlockController* inItsCell = Place(BlockKind::BlockConcrete, {2, 0, 2});
        BlockController* again = Place(BlockKind::BlockGround, {4, 0, 4});
        // The test depends on the pool handing out the very same object; with a different one,
        // leftovers of the old break could not show.
        ASSERT_EQ(again, broken);
        // Three seconds outlast both the delay and the fragments, so a leftover step would have
        // run by now.
        Seconds(3.0f);
        for (BlockController* b : {inItsCell, again}) {
            SCOPED_TRACE(b->TargetPosition().x);
            EXPECT_FALSE(InPool(b));
            EXPECT_EQ(b->Status(), Status::Stop);
            EXPECT_TRUE(b->gameObject()->activeInHierarchy());
            // The map is checked as well as the object, since a late step of the old break could
            // empty the cell while the block still looks intact.
            const glm::ivec3 c = b->TargetPosition();
            EXPECT_EQ(LevelController::GetMapBlockKind(c.x, c.y, c.z), b->blockKind);
        }
        // It still breaks and comes back as any block does.
        ASSERT_TRUE(again->ExplodeBlock(false, false));
        Seconds(2.0f);
        EXPECT_TRUE(InPool(again));
        EXPECT_TRUE(Cell(4, 0, 4).IsNoneBlock());
        BlockController::ClearAllBlock();
        LevelController::InitMapData();
        Step();
    }
}

TEST_F(BoardTest, ACrystalAppearsInPlaceAndCountsTowardTheTenWhenThePlayerBreaksIt) {
    manager->gameScore().score = 7;
    // The arguments ask for a fall from 6, but a crystal ignores them: it rests at height 0 at
    // once, with its sound, and its cell never gets the falling mark.
    BlockController* c = Place(BlockKind::BlockCrystal, {4, 0, 2}, 6.0f, true);
    EXPECT_EQ(c->Status(), Status::Stop);
    EXPECT_FLOAT_EQ(c->transform()->localPosition().y, 0.0f);
    EXPECT_EQ(Played(AppGameSound::ApearCrystal), 1u);
    EXPECT_FALSE(Cell(4, 0, 2).isDropping);
    EXPECT_EQ(LevelController::cristalInfo.apeardCristalCount, 1);
    Step();
    EXPECT_LT(c->transform()->localScale().y, 0.6f);  // the bounce starts squashed
    Step(40);
    EXPECT_FLOAT_EQ(c->transform()->localScale().y, 1.0f);

    EXPECT_FALSE(c->ExplodeBlock(true, true));  // immune to bullets
    engine::AudioManager::ClearHistory();
    // The player's break moves the crystal from the appeared count to the broken count and also
    // counts it as a broken block. The total score goes from 7 to 8, while the score within the
    // level starts at 0 and becomes 1.
    EXPECT_TRUE(c->ExplodeBlock(false, false));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"BlockBreak", "Star"}));
    EXPECT_EQ(LevelController::cristalInfo.brokenCristalCount, 1);
    EXPECT_EQ(LevelController::cristalInfo.apeardCristalCount, 0);
    EXPECT_EQ(LevelController::cristalInfo.brokenBlockCount, 1);
    EXPECT_EQ(manager->gameScore().score, 8);
    EXPECT_EQ(manager->gameScore().inLevelScore, 1);
    EXPECT_EQ(manager->globalScoreInfo().breakBlock, 1);
    // Shattered even with the high-performance setting off.
    EXPECT_TRUE(engine::MeshShatter::IsCracked(c->gameObject()));
    EXPECT_FALSE(EffectAt(AppParticle::BROKEN, {4, 0, 2}));
}

// The appeared count drops to 0 here as well, but the broken count and the score stay unchanged,
// and the block goes to the pool without a wait.
TEST_F(BoardTest, ACrystalBrokenByAnEnemyOnlyLeavesTheBoard) {
    BlockController* c = Place(BlockKind::BlockCrystal, {4, 0, 2});
    EXPECT_FALSE(c->ExplodeBlock(true, false));
    EXPECT_EQ(LevelController::cristalInfo.brokenCristalCount, 0);
    EXPECT_EQ(LevelController::cristalInfo.apeardCristalCount, 0);
    EXPECT_EQ(manager->gameScore().inLevelScore, 0);
    EXPECT_TRUE(InPool(c));
}

// Only the step onto 50 itself fills the stock: 48 becomes 49 and does nothing, 49 becomes 50 and
// fills it, 50 becomes 51 and does nothing.
TEST_F(BoardTest, TheBreakThatBringsTheLevelScoreToFiftyFillsTheEnemyStock) {
    for (int before : {48, 49, 50}) {
        SCOPED_TRACE(before);
        // The slots are shared by all rounds, so they are emptied first; otherwise the fill from
        // 49 would still be there when 50 is tried.
        LevelController::enemySlot.fill(morvane::EnemyType::None);
        manager->gameScore().inLevelScore = before;
        BlockController* b = Place(BlockKind::BlockGround, {0, 0, 6});
        ASSERT_TRUE(b->ExplodeBlock(false, false));
        EXPECT_EQ(LevelController::IsInEnemyStock(), before == 49);
        // Twelve frames outlast the 9-frame delay of a player's break, which frees the cell for
        // the next round's block.
        Step(12);
    }
}

TEST_F(BoardTest, TheScoreTextIsRefreshedThroughTheGameSceneFoundAtTakeOut) {
    // The view is both a scene controller and a score view, so the block can reach the score
    // interface through the manager's current scene.
    struct View : manager_test::CountingSceneController, morvane::IGameScoreView {
        void UpdateGameScore() override { ++updates; }
        int updates = 0;
    };
    View* view = nullptr;
    {
        engine::Engine::Batch batch(*engine);
        view = engine->CreateObject("GameScene")->AddComponent<View>();
    }
    // The scene must be the manager's current one before the block is placed, because the block
    // looks it up when it is taken out; the ASSERT guards that order.
    Step();
    ASSERT_EQ(manager->currentSceneController.Get(), view);
    BlockController* b = Place(BlockKind::BlockGround, {0, 0, 0});
    b->ExplodeBlock(false, false);
    EXPECT_EQ(view->updates, 1);
    // An enemy's break does not score and does not refresh.
    Place(BlockKind::BlockGround, {1, 0, 0})->ExplodeBlock(true, false);
    EXPECT_EQ(view->updates, 1);
}

TEST_F(BoardTest, AnEnemyBlockOnTopShakesAfterThreeSecondsAndReleasesARedEnemyAtFive) {
    // The hook is a lambda without captures, so it can write only to something static. The list
    // outlives the test and is therefore cleared first.
    static std::vector<Vector3> given;
    given.clear();
    BlockController::enemyHooks.apearEnemy = [](engine::SceneObject&, const Vector3& p) { given.push_back(p); };
    Place(BlockKind::BlockGround, {2, 0, 2});
    BlockController* e = Place(BlockKind::BlockEnemy, {2, 1, 2});
    // The waits add up to 2.9, 3.1, 4.95 and 5.05 s, which puts a check just before and just after
    // each of the two moments.
    Seconds(2.9f);
    EXPECT_FALSE(e->vibrateTween.IsPlaying());
    Seconds(0.2f);
    EXPECT_TRUE(e->vibrateTween.IsPlaying());
    Seconds(1.85f);
    EXPECT_FALSE(InPool(e));
    Seconds(0.1f);
    EXPECT_TRUE(InPool(e));
    EXPECT_TRUE(Cell(2, 1, 2).IsNoneBlock());
    const auto enemies = engine::ObjectPool::Instance().SpawnedInCategory("Enemy");
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->gameObject()->name, "EnemyRed");
    EXPECT_EQ(enemies[0]->parent(), stage->transform());
    const Vector3 at = enemies[0]->position();
    // The enemy is born half a unit above the block's position, at 1.5 for a block in layer 1, and
    // the hook must receive that same point.
    EXPECT_NEAR(glm::length(at - Vector3(2, 1.5f, 2)), 0.0f, 1e-4f);
    ASSERT_EQ(given.size(), 1u);
    EXPECT_NEAR(glm::length(given[0] - at), 0.0f, 1e-5f);
    EXPECT_TRUE(EffectAt(AppParticle::ENEMYAPAEAR, {2, 1, 2}));
    // The block leaves the board by releasing its enemy, not by being broken, so no score is
    // given.
    EXPECT_EQ(manager->gameScore().inLevelScore, 0);
}

TEST_F(BoardTest, AnEnemyBlockThatIsCoveredOrAtTheEnemyLimitNeitherShakesNorReleases) {
    // Covered: no shake, and at 5 s the timer starts again without an enemy.
    BlockController* covered = Place(BlockKind::BlockEnemy, {0, 0, 0});
    BlockController* lid = Place(BlockKind::BlockGround, {0, 1, 0});
    // The two waits make 5.1 s. The timer started again at 5 s, so it should read about 0.1; a
    // block that merely stopped counting would fail the check below.
    Seconds(3.5f);
    EXPECT_FALSE(covered->vibrateTween.IsPlaying());
    Seconds(1.6f);
    EXPECT_FALSE(InPool(covered));
    EXPECT_LT(covered->enemyBirthTimer, 0.2f);
    EXPECT_EQ(engine::ObjectPool::Instance().SpawnedCount("Enemy"), 0u);

    // Uncovered, it shakes; at the limit the shake pauses and nothing is released.
    lid->RemoveSilent();
    // The restarted timer goes on from about 0.1, so 3 s more bring it just past the point where
    // the shaking begins.
    Seconds(3.0f);
    EXPECT_TRUE(covered->vibrateTween.IsPlaying());
    // A count of 3 puts the board at the enemy limit, and the very next frame pauses the shake.
    BlockController::enemyHooks.enemyCount = [] { return 3; };
    Step();
    EXPECT_FALSE(covered->vibrateTween.IsPlaying());
    // Without the limit the timer would pass 5 s during this wait and release an enemy.
    Seconds(3.0f);
    EXPECT_FALSE(InPool(covered));
    EXPECT_EQ(engine::ObjectPool::Instance().SpawnedCount("Enemy"), 0u);
}

// Only exits are listed: placing an entrance leaves the exit as the block returned. Breaking it as
// an enemy takes it off the list at once, with no delay to step through.
TEST_F(BoardTest, WarpExitsJoinTheListWhenPlacedAndLeaveItWhenBrokenOrCleared) {
    EXPECT_EQ(BlockController::GetWarpBlock(), nullptr);
    BlockController* w = Place(BlockKind::BlockWorpOut, {6, 0, 6});
    Place(BlockKind::BlockWorpIn, {5, 0, 6});
    EXPECT_EQ(BlockController::GetWarpBlock(), w);
    w->ExplodeBlock(true, false);
    EXPECT_EQ(BlockController::GetWarpBlock(), nullptr);
    Place(BlockKind::BlockWorpOut, {4, 0, 6});
    EXPECT_NE(BlockController::GetWarpBlock(), nullptr);
    // Clearing has to empty the warp list as well as the board, or the next level could be given
    // an exit that is already back in the pool.
    BlockController::ClearAllBlock();
    EXPECT_EQ(BlockController::GetWarpBlock(), nullptr);
    EXPECT_EQ(engine::ObjectPool::Instance().SpawnedCount(BlockController::POOL_CATEGOTY), 0u);
}

TEST_F(BoardTest, BlocksAreTurnedByTheirRotationType) {
    // Type 3 faces the centre line; type 0 is never turned; types 1 and 2 take quarter turns only.
    EXPECT_NEAR(Place(BlockKind::Canon, {1, 0, 0})->transform()->forward().x, 1.0f, 1e-4f);
    EXPECT_NEAR(Place(BlockKind::Canon, {3, 0, 0})->transform()->forward().x, -1.0f, 1e-4f);
    EXPECT_NEAR(Place(BlockKind::BlockCrystal, {4, 0, 0})->transform()->forward().z, 1.0f, 1e-4f);
    for (int i = 0; i < 12; ++i) {
        // The twelve blocks get cells of their own: x runs from 0 to 6 in row 1, then from 0 to 4
        // in row 2.
        const Vector3 f = Place(BlockKind::BlockGround, {i % 7, 0, 1 + i / 7})->transform()->forward();
        // The sum is 1 only when the block faces along an axis; a turn of 45 degrees would give
        // about 1.41. Which of the quarter turns was taken is left open.
        EXPECT_NEAR(std::abs(f.x) + std::abs(f.z), 1.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace board_test

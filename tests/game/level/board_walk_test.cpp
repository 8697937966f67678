// The level-table walker tells winnable boards from lost ones on hand-built boards that hinge on
// one rule each: the air jump, the ice slide, the break under every landing.
#include "board_walk.hpp"
#include "level_fixture.hpp"

namespace level_test {
namespace {

using LC = LevelController;

class BoardWalk : public LevelModelTest {
protected:
    // No new crystals or blocks come unless a case asks for them.
    static WalkRules Rules(int x, int z, int needed) {
        WalkRules r;
        r.startX = x;
        r.startZ = z;
        r.needed = needed;
        r.crystalPeriod = 1e9f;
        r.blockPeriod = 1e9f;
        r.maxJumps = 40;
        return r;
    }
};

// A crystal two layers above the start column: out of a ground jump's reach (one layer), in the air
// jump's (two layers).
TEST_F(BoardWalk, ACrystalTwoLayersUpNeedsTheAirJump) {
    const struct {
        bool airJump;
        bool won;
        int airCrystals;
    } cases[] = {{false, false, 0}, {true, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.airJump ? "air jump" : "ground jumps only");
        LC::InitMapData();
        LC::cristalInfo.InitCristalInfo();
        Column(0, 0, {BlockKind::BlockRock});
        Column(1, 0, {BlockKind::BlockGround, BlockKind::BlockGround, BlockKind::BlockCrystal});
        WalkRules rules = Rules(0, 0, 1);
        rules.airJump = c.airJump;
        const WalkResult w = WalkBoard(rules);
        EXPECT_EQ(w.won, c.won) << w.why;
        EXPECT_EQ(w.collected, c.won ? 1 : 0);
        EXPECT_EQ(w.airCrystals, c.airCrystals);
    }
}

// The only way to the crystal lands on (1, 0) moving along x; ice there slides the player on into
// the sea at (2, 0), ground does not.
TEST_F(BoardWalk, IceSlidesThePlayerOnByTheJumpDirection) {
    const struct {
        BlockKind step;
        bool won;
    } cases[] = {{BlockKind::BlockIce, false}, {BlockKind::BlockGround, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(morvane::ToString(c.step));
        LC::InitMapData();
        LC::cristalInfo.InitCristalInfo();
        Column(0, 0, {BlockKind::BlockRock});
        Column(1, 0, {c.step});
        Column(1, 1, {BlockKind::BlockGround, BlockKind::BlockCrystal});
        Column(1, 2, {BlockKind::BlockRock});
        WalkRules rules = Rules(0, 0, 1);
        rules.airJump = false;
        const WalkResult w = WalkBoard(rules);
        EXPECT_EQ(w.won, c.won) << w.why;
    }
}

// Crystals on both sides of a one-high hub at (1, 0): the landing on the hub breaks it, so with no
// new blocks the player can take one crystal and is stuck there. Where blocks keep dropping the
// hub is made good.
TEST_F(BoardWalk, EveryLandingBreaksItsBlockUnlessBlocksKeepDropping) {
    const struct {
        bool dropBlocks;
        bool won;
        int collected;
    } cases[] = {{false, false, 1}, {true, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dropBlocks ? "blocks drop" : "no new blocks");
        LC::InitMapData();
        LC::cristalInfo.InitCristalInfo();
        Column(1, 1, {BlockKind::BlockGround});
        Column(1, 0, {BlockKind::BlockGround});
        Column(0, 0, {BlockKind::BlockGround, BlockKind::BlockCrystal});
        Column(2, 0, {BlockKind::BlockGround, BlockKind::BlockCrystal});
        WalkRules rules = Rules(1, 1, 2);
        rules.airJump = false;
        rules.dropBlocks = c.dropBlocks;
        const WalkResult w = WalkBoard(rules);
        EXPECT_EQ(w.won, c.won) << w.why;
        EXPECT_EQ(w.collected, c.collected);
    }
}

// The treasure board of strength 0 tops every pillar with ice: seed 3 leaves a crystal the player
// cannot reach; the same seed at strength 1 is won.
TEST_F(BoardWalk, TheIceTopTreasureBoardIsLost) {
    const struct {
        int strong;
        bool won;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("strength " + std::to_string(c.strong));
        engine::Random::InitState(3);
        LC::cristalInfo.InitCristalInfo();
        LC::currentLevelData.blockStrong = c.strong;
        SetLevelType(LevelType::TREASURE);
        LC::MakeTreasureStageData();
        WalkRules rules = Rules(3, 3, 10);
        rules.maxJumps = 160;
        const WalkResult w = WalkBoard(rules);
        EXPECT_EQ(w.won, c.won) << w.collected << " crystals, " << w.why;
    }
}

}  // namespace
}  // namespace level_test

/*
 * Checks the block master data in two ways: exact rows for chosen kinds, then rules that must hold
 * for every number from 0 to 100. The sweep also reaches numbers that no row lists. The last test
 * covers the text names and the check for known numbers, which have to treat numbers outside the
 * enumeration consistently with the table.
 */
#include <gtest/gtest.h>

#include "objects/block_kind.hpp"

namespace {

using morvane::AppGameSound;
using morvane::BlockInfo;
using morvane::BlockKind;
using morvane::GetBlockInfoMaster;

// One expected record, filled by position, so the order of the fields matters. The flags e, t, i,
// a and l are compared with canExplode, isTopBlock, isIce, isAttacker and isSameLoopBlock. The
// BlockIce row, for instance, expects e, i and l set, a stay time of 3 and rotation type 1. The
// landing time has no field because every row expects 0.15.
struct Row {
    BlockKind kind;
    AppGameSound se;
    float stay;
    bool e, t, i, a, l;
    int rot;
};

TEST(BlockInfoMaster, RowsMatchTheTable) {
    // A stay time of 99 goes with None and BlockRock, which cannot explode, but BlockWorpIn cannot
    // explode either and has 3, so the time alone does not tell whether a block breaks.
    const Row rows[] = {
        {BlockKind::None, AppGameSound::BlockBreak, 99, false, false, false, false, false, 0},
        {BlockKind::BlockGround, AppGameSound::BlockBreakGrand, 3, true, false, false, false, true, 2},
        {BlockKind::BlockRock, AppGameSound::BlockBreakRock, 99, false, false, false, false, false, 2},
        {BlockKind::BlockMagma, AppGameSound::BlockBreakMagma, 3, true, true, false, false, false, 2},
        {BlockKind::BlockIce, AppGameSound::BlockBreakIce, 3, true, false, true, false, true, 1},
        {BlockKind::BlockBox, AppGameSound::BlockBreakStump, 3, true, true, false, false, false, 1},
        {BlockKind::Canon, AppGameSound::BlockBreakCanon, 3, true, true, false, true, false, 3},
        {BlockKind::BlockWorpIn, AppGameSound::BlockBreakConcrete, 3, false, true, false, false, false, 1},
        {BlockKind::BlockWorpOut, AppGameSound::BlockBreakConcrete, 3, true, true, false, false, false, 1},
        {BlockKind::BlockEnemy, AppGameSound::BlockBreakMagma, 3, true, false, false, false, false, 1},
        {BlockKind::BlockGrass1, AppGameSound::BlockBreakGrass, 3, true, false, false, false, false, 2},
        {BlockKind::BlockGrass3, AppGameSound::BlockBreakGrass, 3, true, false, false, false, true, 1},
        {BlockKind::BlockSnow1, AppGameSound::BlockBreakSnow, 1.5f, true, false, false, false, false, 1},
        {BlockKind::BlockSnow4, AppGameSound::BlockBreakSnow, 1.5f, true, false, false, false, true, 1},
        {BlockKind::BlockDrySand, AppGameSound::BlockBreakGrand, 2, true, false, false, false, true, 2},
        {BlockKind::BlockSand, AppGameSound::BlockBreakSnow, 1, true, false, false, false, true, 1},
        {BlockKind::BlockDryTree, AppGameSound::BlockBreakTree, 3, true, true, false, false, true, 1},
        {BlockKind::BlockCrystal, AppGameSound::BlockBreak, 0.1f, true, true, false, false, false, 0},
        // numbers outside the enumeration get the catch-all row
        {static_cast<BlockKind>(15), AppGameSound::BlockBreak, 3, true, false, false, false, false, 0},
        {static_cast<BlockKind>(25), AppGameSound::BlockBreak, 3, true, false, false, false, false, 0},
        {static_cast<BlockKind>(43), AppGameSound::BlockBreak, 3, true, false, false, false, false, 0},
        {static_cast<BlockKind>(98), AppGameSound::BlockBreak, 3, true, false, false, false, false, 0},
        {static_cast<BlockKind>(100), AppGameSound::BlockBreak, 3, true, false, false, false, false, 0},
    };
    for (const Row& r : rows) {
        // All rows share the checks below, so a failure names its row by the kind's number.
        SCOPED_TRACE(static_cast<int>(r.kind));
        const BlockInfo b = GetBlockInfoMaster(r.kind);
        EXPECT_EQ(b.explodeSE, r.se);
        EXPECT_FLOAT_EQ(b.landingExplodTime, 0.15f);
        EXPECT_FLOAT_EQ(b.stayExplodeTime, r.stay);
        EXPECT_EQ(b.canExplode, r.e);
        EXPECT_EQ(b.isTopBlock, r.t);
        EXPECT_EQ(b.isIce, r.i);
        EXPECT_EQ(b.isAttacker, r.a);
        EXPECT_EQ(b.isSameLoopBlock, r.l);
        EXPECT_EQ(b.rotationType, r.rot);
    }
}

TEST(BlockInfoMaster, OnlyTheCannonAttacksAndOnlyThreeKindsAreUnbreakable) {
    // Numbers outside the enumeration are swept too: the catch-all row can explode, does not
    // attack and has rotation type 0, so 15 or 43 passes as an ordinary breakable block.
    for (int n = 0; n <= 100; ++n) {
        const auto kind = static_cast<BlockKind>(n);
        const BlockInfo b = GetBlockInfoMaster(kind);
        EXPECT_EQ(b.isAttacker, kind == BlockKind::Canon) << n;
        // Rotation type 3 belongs to the cannon alone; giving it to another kind fails here.
        EXPECT_EQ(b.rotationType == 3, kind == BlockKind::Canon) << n;
        const bool unbreakable = kind == BlockKind::None || kind == BlockKind::BlockRock || kind == BlockKind::BlockWorpIn;
        EXPECT_EQ(b.canExplode, !unbreakable) << n;
    }
}

TEST(BlockKindNames, NamesAreThePoolItemNames) {
    // The text is compared exactly, spelling included, so renaming an entry means changing the
    // pool items with it.
    EXPECT_EQ(morvane::ToString(BlockKind::BlockWorpIn), "BlockWorpIn");
    EXPECT_EQ(morvane::ToString(BlockKind::Canon), "Canon");
    EXPECT_EQ(morvane::ToString(BlockKind::BlockCrystal), "BlockCrystal");
    // A number without a name gives an empty string, though the table still returns a usable row
    // for 15.
    EXPECT_EQ(morvane::ToString(static_cast<BlockKind>(15)), "");
    // The edge between known and unknown: 42 is accepted, and 43 is refused just as it gets the
    // catch-all row above.
    EXPECT_TRUE(morvane::IsKnownBlockKind(42));
    EXPECT_FALSE(morvane::IsKnownBlockKind(43));
}

}  // namespace

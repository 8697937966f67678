// The block map's cells and board queries, the crystal counters and the enemy stock.
#include <algorithm>
#include <map>

#include "level_fixture.hpp"

namespace level_test {
namespace {

using Block = LevelController::Block;
using LC = LevelController;

class BoardQueries : public LevelModelTest {};

TEST_F(BoardQueries, HeightIsTheLowestEmptyLayer) {
    Column(0, 0, {BlockKind::BlockGround, BlockKind::BlockGround, BlockKind::BlockGround});
    Column(1, 0, {BlockKind::BlockGround});
    // A block with a gap under it does not count: the search goes up from the bottom and stops at
    // the empty layer 0, so this column has height 0.
    LC::blocksMap[2][1][0].SetBlock(BlockKind::BlockGround);  // only layer 1 filled
    EXPECT_EQ(LC::GetHight(0, 0), 3);
    EXPECT_EQ(LC::GetHight(1, 0), 1);
    EXPECT_EQ(LC::GetHight(2, 0), 0);
    EXPECT_EQ(LC::GetHight(5, 5), 0);
    EXPECT_EQ(LC::GetHight(7, 0), 0);
    EXPECT_EQ(LC::GetHight(-1, 3), 0);
    // The vector form goes by x and z; the y of 2 does not limit the height of 3.
    EXPECT_EQ(LC::GetHight(glm::ivec3(0, 2, 0)), 3);
    // the side heights look one column over and give 0 past the edge
    EXPECT_EQ(LC::GetLeftHight(1, 0), 3);
    EXPECT_EQ(LC::GetRightHight(0, 0), 1);
    EXPECT_EQ(LC::GetLeftHight(0, 0), 0);
    // The corner column itself has height 1, so the zeros to its right and front show that a side
    // past the edge does not fall back to the column asked about. From (6, 5) the forward side, z
    // + 1, does find this rock.
    Column(6, 6, {BlockKind::BlockRock});
    EXPECT_EQ(LC::GetRightHight(6, 6), 0);
    EXPECT_EQ(LC::GetFowardHight(6, 6), 0);
    EXPECT_EQ(LC::GetFowardHight(6, 5), 1);
    EXPECT_EQ(LC::GetBackHight(6, 0), 0);
}

TEST_F(BoardQueries, SideStatusesAndKindsOffTheBoard) {
    LC::blocksMap[5][1][2].SetBlock(BlockKind::BlockIce);
    // The returned block carries the neighbour's own position, not the position asked from. The
    // left side of (6, 1, 2) meets the same cell.
    const Block right = LC::GetRightStatus(4, 1, 2);
    EXPECT_EQ(right.blockKind, BlockKind::BlockIce);
    EXPECT_EQ(right.position, glm::ivec3(5, 1, 2));
    EXPECT_EQ(LC::GetLeftStatus(6, 1, 2).blockKind, BlockKind::BlockIce);
    // One position for each edge: x = 7, z = -1, x = -1 and z = 7. The answer is an empty block at
    // (-1, -1, -1), so its position must not be used as a map index before the kind or position
    // has been checked.
    for (const Block& b : {LC::GetRightStatus(6, 1, 2), LC::GetBackStatus(4, 1, 0), LC::GetLeftStatus(0, 0, 0),
                           LC::GetFowardStatus(3, 0, 6)}) {
        EXPECT_EQ(b.blockKind, BlockKind::None);
        EXPECT_EQ(b.position, glm::ivec3(-1, -1, -1));
    }
    LC::blocksMap[3][2][3].SetBlock(BlockKind::Canon);
    EXPECT_EQ(LC::GetMapBlockKind(3, 2, 3), BlockKind::Canon);
    // Layer 3 is above the top of the map, and the query answers None instead of reading past the
    // array.
    EXPECT_EQ(LC::GetMapBlockKind(3, 3, 3), BlockKind::None);
    EXPECT_EQ(LC::GetMapBlockKind(-1, 0, 0), BlockKind::None);
    EXPECT_EQ(LC::GetMapStatus(3, 2, 3), LC::MapStatus::BLOCK);
    EXPECT_FALSE(LC::CanMoveTo(3, 2, 3));
    // The cell asked about decides alone: layer 1 is free although the cannon fills the cell above
    // it.
    EXPECT_TRUE(LC::CanMoveTo(glm::ivec3(3, 1, 3)));
    // Ground is looked for below the given layer. Layer 3 is where something stands on a full
    // column, so it is a valid question although the map has no such layer; for layer -1 the
    // answer is NONE.
    EXPECT_EQ(LC::GetGround(3, 3, 3), LC::MapStatus::BLOCK);
    EXPECT_EQ(LC::GetGround(3, -1, 3), LC::MapStatus::NONE);
}

TEST_F(BoardQueries, CanJumpToNeedsALandedColumnWithinOneLayer) {
    Column(2, 2, {BlockKind::BlockGround, BlockKind::BlockGround});
    // The y here is the layer the jump starts from, and the column's height is measured against
    // it: height 2 from layer 0 is two up and refused, from layer 1 one up and allowed.
    EXPECT_FALSE(LC::CanJumpTo(2, 0, 2));  // two layers up from the bottom
    EXPECT_TRUE(LC::CanJumpTo(2, 1, 2));
    EXPECT_TRUE(LC::CanJumpTo(2, 2, 2));   // downwards is fine
    EXPECT_FALSE(LC::CanJumpTo(4, 1, 4));  // the sea
    EXPECT_FALSE(LC::CanJumpTo(7, 1, 2));
    // SetBlock marks the cell as dropping. The height becomes 3, one above the start layer 2, so
    // the flag alone refuses the jump until FinishDrop clears it.
    LC::blocksMap[2][2][2].SetBlock(BlockKind::BlockGround);  // still falling
    EXPECT_FALSE(LC::CanJumpTo(glm::ivec3(2, 2, 2)));
    LC::blocksMap[2][2][2].FinishDrop();
    EXPECT_TRUE(LC::CanJumpTo(2, 2, 2));
}

TEST_F(BoardQueries, BoardPositionOfAnIndex) {
    // The index runs along x first, seven to a row: 48 is 6 * 7 + 6, the last cell, and 50 runs
    // past the 49 cells and comes round to x = 1, z = 0.
    EXPECT_EQ(LC::GetBoardPosition(50), glm::ivec3(1, 0, 0));
    EXPECT_EQ(LC::GetBoardPosition(48), glm::ivec3(6, 0, 6));
    EXPECT_EQ(LC::GetBoardPosition(0), glm::ivec3(0, 0, 0));
    // The result is off the board for a negative index, so it cannot be used on the map directly.
    EXPECT_EQ(LC::GetBoardPosition(-1), glm::ivec3(-1, 0, 0));  // the remainder keeps the sign
}

TEST_F(BoardQueries, CellOperations) {
    Block& cell = LC::blocksMap[4][1][5];
    EXPECT_EQ(cell.position, glm::ivec3(4, 1, 5));
    cell.SetBlock(BlockKind::BlockTree);
    EXPECT_TRUE(cell.isDropping);
    cell.FinishDrop();
    cell.SetBlock(BlockKind::BlockTree);  // the flag is set even when the kind stays
    EXPECT_TRUE(cell.isDropping);
    EXPECT_TRUE(cell.IsBlock());
    EXPECT_EQ(cell.MapStatus(), LC::MapStatus::BLOCK);
    // Clears kind and flag but keeps the position, which ties the cell to its place in the map.
    cell.InitBlock();
    EXPECT_TRUE(cell.IsNoneBlock());
    EXPECT_FALSE(cell.isDropping);
    EXPECT_EQ(cell.position, glm::ivec3(4, 1, 5));
    // The new rock is still marked as dropping, so the checks below show that RemoveBlock clears
    // the flag along with the kind.
    LC::blocksMap[1][0][1].SetBlock(BlockKind::BlockRock);
    LC::RemoveBlock(glm::ivec3(1, 0, 1));
    EXPECT_EQ(LC::blocksMap[1][0][1].blockKind, BlockKind::None);
    EXPECT_FALSE(LC::blocksMap[1][0][1].isDropping);
    const Block made(BlockKind::BlockIce, 1, 2, 3, true);
    // Packs the three coordinates into one number, so arguments stored in the wrong order would
    // give something other than 123.
    EXPECT_EQ(made.x() * 100 + made.y() * 10 + made.z(), 123);
}

TEST_F(BoardQueries, InitMapDataEmptiesEveryCellAndKeepsPositions) {
    // The last cell of the map, so a loop that stops one short in any direction leaves this
    // crystal behind.
    LC::blocksMap[6][2][6].SetBlock(BlockKind::BlockCrystal);
    LC::InitMapData();
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 3; ++y)
            for (int z = 0; z < 7; ++z) {
                EXPECT_TRUE(LC::blocksMap[x][y][z].IsNoneBlock());
                EXPECT_FALSE(LC::blocksMap[x][y][z].isDropping);
                EXPECT_EQ(LC::blocksMap[x][y][z].position, glm::ivec3(x, y, z));
            }
}

// ---- counters ----
class CrystalCounters : public LevelModelTest {};

TEST_F(CrystalCounters, AppearAndBreak) {
    auto& c = LC::cristalInfo;
    for (BlockKind k : {BlockKind::BlockRock, BlockKind::BlockWorpIn, BlockKind::BlockWorpOut, BlockKind::BlockCrystal,
                        BlockKind::BlockCrystal, BlockKind::BlockGround})
        c.ApearBlock(k);
    EXPECT_EQ(c.ApeardRockCount(), 2);
    EXPECT_EQ(c.ApeardCristalCount(), 2);
    // The second argument says whether the player broke the block. Without the player the crystal
    // still leaves the board, so the shown count drops from 2 to 1, but nothing is credited.
    c.BreakBlock(BlockKind::BlockCrystal, false);  // a bullet or an enemy
    EXPECT_EQ(c.ApeardCristalCount(), 1);
    EXPECT_EQ(c.BrokenCristalCount(), 0);
    EXPECT_EQ(c.BrokenBlockCount(), 0);
    c.BreakBlock(BlockKind::BlockGround, false);
    EXPECT_EQ(c.BrokenBlockCount(), 0);
    c.BreakBlock(BlockKind::BlockCrystal, true);
    c.BreakBlock(BlockKind::BlockGround, true);
    EXPECT_EQ(c.ApeardCristalCount(), 0);
    EXPECT_EQ(c.BrokenCristalCount(), 1);
    // The collected crystal counts as a broken block too, so crystal and ground make 2.
    EXPECT_EQ(c.BrokenBlockCount(), 2);
    c.BusterCrystalEnemy();
    EXPECT_EQ(c.BrokenCristalCount(), 2);
    c.LostCrystal();
    c.LostCrystal();
    c.LostCrystal();  // at 0 nothing more is taken
    EXPECT_EQ(c.BrokenCristalCount(), 0);
    // Five different digits check the order of the constructor's arguments: broken blocks, broken
    // crystals, shown crystals, shown rocks, crystal enemies.
    const LC::CristalInfo made(1, 2, 3, 4, 5);
    EXPECT_EQ(made.brokenBlockCount * 10000 + made.brokenCristalCount * 1000 + made.apeardCristalCount * 100 +
                  made.apeardRockCount * 10 + made.crystalEnemyCount,
              12345);
}

TEST_F(CrystalCounters, CrystalSupplyAndRockLimit) {
    auto& c = LC::cristalInfo;
    c.crystalEnemyCount = 2;
    c.apeardCristalCount = 2;
    c.brokenCristalCount = 5;
    EXPECT_TRUE(c.CanApearCristal());  // 2 + 5 + 2 = 9
    // Now 2 + 6 + 2 = 10. Crystals still to come from enemies are reserved, so blocks cannot
    // supply more than the remaining eight.
    c.brokenCristalCount = 6;
    EXPECT_FALSE(c.CanApearCristal());  // shown plus collected reached 8
    c.crystalEnemyCount = 0;
    c.brokenCristalCount = 0;
    // The sum is just 3 here, far below ten, so the refusal comes from the separate limit on
    // crystals shown at once.
    c.apeardCristalCount = 3;
    EXPECT_FALSE(c.CanApearCristal());  // three on the board
    c.apeardRockCount = 4;
    EXPECT_TRUE(c.CanApearRock());
    c.apeardRockCount = 5;
    EXPECT_FALSE(c.CanApearRock());
    c.InitCristalInfo();
    EXPECT_EQ(c.ApeardRockCount(), 0);
    EXPECT_EQ(c.ApeardCristalCount(), 0);
    EXPECT_EQ(c.CrystalEnemyCount(), 0);
}

TEST_F(CrystalCounters, TheTenAreReachedWhenCrystalEnemiesAreDefeatedBeforeTheLastCrystalBlock) {
    // Crystal enemies in the stock, and how many of them are defeated before any crystal block.
    struct Case {
        int enemies, defeatedFirst;
    } cases[] = {{1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}, {3, 1}};
    // Defeating a crystal enemy moves one from the enemy count to the collected count, so their
    // sum stays the same and the number of blocks does not depend on when it happens. For {3, 1}:
    // after the first defeat 1 is collected and 2 are reserved, seven blocks bring this to 8 + 2,
    // and the last two defeats make 10.
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.enemies << " crystal enemies, " << k.defeatedFirst << " defeated first");
        auto& c = LC::cristalInfo;
        c.InitCristalInfo();
        for (int i = 0; i < k.enemies; ++i) c.AddCrystalEnemyCount();
        for (int i = 0; i < k.defeatedFirst; ++i) c.BusterCrystalEnemy();
        int blocks = 0;
        // The bound of 20 ends the loop if the supply does not stop by itself. Each crystal is
        // collected before the next appears, so the limit of three on the board plays no part.
        for (; c.CanApearCristal() && blocks < 20; ++blocks) {  // one crystal block at a time, collected
            c.ApearBlock(BlockKind::BlockCrystal);
            c.BreakBlock(BlockKind::BlockCrystal, true);
        }
        EXPECT_EQ(blocks, 10 - k.enemies);
        for (int i = k.defeatedFirst; i < k.enemies; ++i) c.BusterCrystalEnemy();
        EXPECT_EQ(c.BrokenCristalCount(), 10);
        EXPECT_EQ(c.CrystalEnemyCount(), 0);
        EXPECT_FALSE(c.CanApearCristal());
    }
}

// ---- enemy stock ----
class EnemyStock : public LevelModelTest {
protected:
    // Tallies the twenty slots by kind, the empty ones included. A kind that is absent gets no
    // entry, so the expected maps must leave it out and not list it with 0.
    std::map<EnemyType, int> Counts() {
        std::map<EnemyType, int> m;
        for (auto e : LC::enemySlot) ++m[e];
        return m;
    }
};

TEST_F(EnemyStock, FillKeepsGroupOrderUntilTwentyAndCountsCrystalEnemies) {
    // The numbers stand in the order robot, tengu, thief, crystal, red, knight, which is not the
    // order of filling. In {0, 0, 2, 4, 18, 3} the 18 reds go in first and the 2 thieves take the
    // last slots; knights and crystal enemies get none, so the crystal count is 0 although four
    // were asked for.
    struct Case {
        int robot, tengu, thief, crystal, red, knight;
        std::map<EnemyType, int> expected;
        int crystalCount;
    };
    const Case cases[] = {
        // the twenty slots: 19, 20 and 21 enemies of one group
        {19, 0, 0, 0, 0, 0, {{EnemyType::EnemyRobot, 19}, {EnemyType::None, 1}}, 0},
        {20, 0, 0, 0, 0, 0, {{EnemyType::EnemyRobot, 20}}, 0},
        {21, 0, 0, 0, 0, 0, {{EnemyType::EnemyRobot, 20}}, 0},
        {25, 0, 0, 0, 0, 0, {{EnemyType::EnemyRobot, 20}}, 0},
        // the crystal group last: it takes only the slots left, and counts only what it placed
        {19, 0, 0, 1, 0, 0, {{EnemyType::EnemyRobot, 19}, {EnemyType::EnemyCrystal, 1}}, 1},
        {20, 0, 0, 1, 0, 0, {{EnemyType::EnemyRobot, 20}}, 0},
        {18, 0, 0, 3, 0, 0, {{EnemyType::EnemyRobot, 18}, {EnemyType::EnemyCrystal, 2}}, 2},
        {15, 0, 0, 10, 0, 0, {{EnemyType::EnemyRobot, 15}, {EnemyType::EnemyCrystal, 5}}, 5},
        {0, 0, 0, 0, 0, 0, {{EnemyType::None, 20}}, 0},
        // a count of 1 writes one slot, 0 and -1 none
        {1, 0, 0, 0, 0, 0, {{EnemyType::EnemyRobot, 1}, {EnemyType::None, 19}}, 0},
        {-1, 0, 0, 1, 0, 0, {{EnemyType::EnemyCrystal, 1}, {EnemyType::None, 19}}, 1},
        {-3, 2, 1, 1, 1, 1, {{EnemyType::EnemyTengu, 2}, {EnemyType::EnemyThief, 1}, {EnemyType::EnemyCrystal, 1},
                             {EnemyType::EnemyRed, 1}, {EnemyType::EnemyKnight, 1}, {EnemyType::None, 14}}, 1},
        // the order robot, tengu, red, thief, knight, crystal: each group loses out at the twentieth
        // slot to the groups before it
        {10, 9, 0, 0, 0, 2, {{EnemyType::EnemyRobot, 10}, {EnemyType::EnemyTengu, 9}, {EnemyType::EnemyKnight, 1}}, 0},
        {0, 19, 0, 0, 2, 0, {{EnemyType::EnemyTengu, 19}, {EnemyType::EnemyRed, 1}}, 0},
        {0, 0, 2, 4, 18, 3, {{EnemyType::EnemyRed, 18}, {EnemyType::EnemyThief, 2}}, 0},
        {0, 0, 19, 0, 0, 2, {{EnemyType::EnemyThief, 19}, {EnemyType::EnemyKnight, 1}}, 0},
        {0, 0, 0, 2, 0, 19, {{EnemyType::EnemyKnight, 19}, {EnemyType::EnemyCrystal, 1}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.robot << " robots, " << c.tengu << " tengu, " << c.thief << " thieves, "
                                          << c.crystal << " crystal, " << c.red << " red, " << c.knight << " knights");
        // Puts the counter at 0, so the number checked below belongs to this case's fill alone.
        LC::cristalInfo.InitCristalInfo();
        Param& r = LC::currentLevelData;
        r.enemyRobot = c.robot;
        r.enemyTengu = c.tengu;
        r.EnemyThief = c.thief;
        r.EnemyCrystal = c.crystal;
        r.EnemyRed = c.red;
        r.EnemyKnight = c.knight;
        // The slots still hold the case before. The row of zeros follows a full stock and must end
        // with twenty empty slots, so the call has to clear the old enemies too.
        LC::InitEnemySlot();
        EXPECT_EQ(Counts(), c.expected);
        EXPECT_EQ(LC::cristalInfo.CrystalEnemyCount(), c.crystalCount);
    }
}

TEST_F(EnemyStock, ShuffleMixesSlotsWithTheSeededDraws) {
    LC::currentLevelData.enemyRobot = 10;
    LC::InitEnemySlot();  // the fixture's seed 1234
    constexpr EnemyType R = EnemyType::EnemyRobot, N = EnemyType::None;
    // Ten robots and ten empty slots in the exact order the seed gives. One more draw before the
    // shuffle, or a different way of swapping, changes this list even if the stock is still right.
    const std::array<EnemyType, 20> expected{N, N, N, R, N, R, R, R, R, N, R, R, R, R, R, N, N, N, N, N};
    EXPECT_EQ(LC::enemySlot, expected);
}

TEST_F(EnemyStock, PayoutAndStockUseTheLowestSlot) {
    LC::enemySlot.fill(EnemyType::None);
    EXPECT_FALSE(LC::IsInEnemyStock());
    EXPECT_EQ(LC::PayoutEnemy(), EnemyType::None);
    LC::enemySlot[7] = EnemyType::EnemyTengu;
    // Written after slot 7 but paid out first: the lowest filled slot goes, not the oldest entry,
    // and it is emptied on the way.
    LC::enemySlot[3] = EnemyType::EnemyThief;
    EXPECT_TRUE(LC::IsInEnemyStock());
    EXPECT_EQ(LC::PayoutEnemy(), EnemyType::EnemyThief);
    EXPECT_EQ(LC::enemySlot[3], EnemyType::None);
    LC::StockEnemy(EnemyType::EnemyRed);  // reds never return
    EXPECT_EQ(LC::enemySlot[0], EnemyType::None);
    LC::StockEnemy(EnemyType::EnemyKnight);
    // A returned enemy takes the lowest free slot, here 0, and not slot 3 from which the thief was
    // paid out.
    EXPECT_EQ(LC::enemySlot[0], EnemyType::EnemyKnight);
    LC::FullEnemySlot();
    EXPECT_EQ(std::count(LC::enemySlot.begin(), LC::enemySlot.end(), EnemyType::None), 0);
    // Only empty slots are filled; the tengu already in the stock keeps its place.
    EXPECT_EQ(LC::enemySlot[7], EnemyType::EnemyTengu);
    const auto before = LC::enemySlot;
    LC::StockEnemy(EnemyType::EnemyRobot);  // full: nothing changes
    EXPECT_EQ(LC::enemySlot, before);
}

}  // namespace
}  // namespace level_test

// New-block placement and the three block lotteries.
#include <set>

#include "level_fixture.hpp"

namespace level_test {
namespace {

using LC = LevelController;
using Block = LevelController::Block;

// Gives the threshold field with index i as a reference, so a test can set it by number. The
// indices follow the order of the challenge lottery and must match RateIndex; i has to be 0 to 11,
// as nothing checks it.
float& Rate(Param& p, int i) {
    float* f[] = {&p.blockRock, &p.blockMagma, &p.blockIce, &p.blockTree, &p.blockDryTree, &p.blockBarrel,
                  &p.blockStump, &p.blockBox, &p.blockEnemy, &p.blockWarpIn, &p.blockWarpOut, &p.canon};
    return *f[i];
}
// The way back from a drawn kind to its index in Rate. Plain blocks and their variants have no
// threshold and give -1, which the order test takes as the sign that no threshold decided the
// draw.
int RateIndex(BlockKind k) {
    switch (k) {
        case BlockKind::BlockRock: return 0;
        case BlockKind::BlockMagma: return 1;
        case BlockKind::BlockIce: return 2;
        case BlockKind::BlockTree: return 3;
        case BlockKind::BlockDryTree: return 4;
        case BlockKind::BlockBarrel: return 5;
        case BlockKind::BlockStump: return 6;
        case BlockKind::BlockBox: return 7;
        case BlockKind::BlockEnemy: return 8;
        case BlockKind::BlockWorpIn: return 9;
        case BlockKind::BlockWorpOut: return 10;
        case BlockKind::Canon: return 11;
        default: return -1;
    }
}

class Lottery : public LevelModelTest {
protected:
    // Fills the 36 columns that new blocks can fall into and leaves row and column 6 empty. The
    // column is drawn at random, so giving each candidate the same content makes the outcome
    // independent of the draw.
    void FillArea(std::initializer_list<BlockKind> kinds) {
        for (int x = 0; x < 6; ++x)
            for (int z = 0; z < 6; ++z) Column(x, z, kinds);
    }
};

TEST_F(Lottery, NewBlockOnAFullColumnIsNone) {
    FillArea({BlockKind::BlockGround, BlockKind::BlockGround, BlockKind::BlockGround});
    const Block b = LC::MakeNewBlock(true, true);
    EXPECT_EQ(b.blockKind, BlockKind::None);
    EXPECT_EQ(b.position, glm::ivec3(-1, -1, -1));
    // Column has marked the blocks landed, so a dropping flag on the top layer could come only
    // from MakeNewBlock.
    for (int x = 0; x < 6; ++x)
        for (int z = 0; z < 6; ++z) EXPECT_FALSE(LC::blocksMap[x][2][z].isDropping);
}

TEST_F(Lottery, NewBlockOnATopBlockLeavesTheCellAboveEmptyButDropping) {
    for (auto kinds : {std::initializer_list<BlockKind>{BlockKind::BlockTree},
                       std::initializer_list<BlockKind>{BlockKind::BlockGround, BlockKind::BlockCrystal}}) {
        LC::InitMapData();
        FillArea(kinds);
        // The layer just above the stack: 1 over the lone tree, 2 over ground and crystal. The
        // call draws no kind for that cell but still marks it as dropping, so the cell is empty
        // and dropping at once.
        const int h = static_cast<int>(kinds.size());
        const Block b = LC::MakeNewBlock(true, true);
        EXPECT_EQ(b.blockKind, BlockKind::None);
        EXPECT_TRUE(b.isDropping);
        EXPECT_EQ(b.y(), h);
        EXPECT_TRUE(LC::blocksMap[b.x()][h][b.z()].isDropping);
    }
}

TEST_F(Lottery, NewBlocksFallOnlyIntoColumnsZeroToFive) {
    std::set<int> xs, zs;
    for (int i = 0; i < 400; ++i) {
        // Emptying the map each round keeps the drawn column at height 0; otherwise later blocks
        // would stack up and the layer 0 checks would fail.
        LC::InitMapData();
        const Block b = LC::MakeNewBlock(i % 2 == 0, true);
        EXPECT_EQ(b.y(), 0);
        EXPECT_TRUE(b.isDropping);
        EXPECT_EQ(LC::blocksMap[b.x()][0][b.z()].blockKind, b.blockKind);
        if (i % 2 == 0) EXPECT_EQ(b.blockKind, BlockKind::BlockCrystal);
        else EXPECT_EQ(b.blockKind, BlockKind::BlockGround);  // layer 0 of a summer arcade level
        xs.insert(b.x());
        zs.insert(b.z());
    }
    // The board has seven columns each way, but index 6 is not drawn. Comparing whole sets catches
    // both a missing column and one too many.
    EXPECT_EQ(xs, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(zs, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

// With every threshold at 10 the first test decides; taking that kind's threshold away shows the
// next one. The sequence is the lottery's order of tests.
TEST_F(Lottery, EachLotteryTestsItsKindsInItsOwnOrder) {
    using K = BlockKind;
    struct Case {
        const char* name;
        BlockKind (*lot)(int, int, int, bool);
        std::vector<BlockKind> order;
    };
    const Case cases[] = {
        {"challenge", LC::LotChallengeBlock,
         {K::BlockRock, K::BlockMagma, K::BlockIce, K::BlockTree, K::BlockDryTree, K::BlockBarrel, K::BlockStump,
          K::BlockBox, K::BlockEnemy, K::BlockWorpIn, K::BlockWorpOut, K::Canon}},
        {"summer", LC::LotSummerBlock,
         {K::BlockRock, K::BlockMagma, K::BlockTree, K::BlockDryTree, K::BlockBarrel, K::BlockBox, K::BlockEnemy,
          K::BlockWorpIn, K::BlockWorpOut, K::Canon}},
        {"winter", LC::LotWinterBlock,
         {K::BlockRock, K::BlockIce, K::BlockTree, K::BlockDryTree, K::BlockBarrel, K::BlockBox, K::BlockEnemy,
          K::BlockWorpIn, K::BlockWorpOut, K::Canon}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Param& p = LC::currentLevelData;
        // Summer does not test ice or stump, so those stay at 10 after its run, as magma and stump
        // do after winter's. Setting the twelve again gives each lottery the same start.
        for (int i = 0; i < 12; ++i) Rate(p, i) = 10;
        std::vector<BlockKind> seen;
        for (int step = 0; step < 12; ++step) {
            // Layer 1 is used because the summer and winter lotteries give the plain block on
            // layer 0 whatever the thresholds. The map is empty, so no neighbour is copied, and
            // the rock count is 0, so rock and warp entrance are allowed.
            const BlockKind k = c.lot(2, 1, 2, true);
            const int idx = RateIndex(k);
            if (idx < 0) break;
            seen.push_back(k);
            // Taking the winner out lets the next kind in line win: challenge gives rock, then
            // magma, then ice, and so on until the plain block ends the loop.
            Rate(p, idx) = 0;
        }
        EXPECT_EQ(seen, c.order);
    }
}

TEST_F(Lottery, LeftOverDrawGivesThePlainBlockOrAVariant) {
    SetLevelType(LevelType::SUMMER);
    EXPECT_EQ(LC::LotSummerBlock(2, 1, 2, true), BlockKind::BlockGroundGrass);
    std::set<BlockKind> grass, snow;
    // The thresholds are all 0 here, so each draw falls through to the plain block. In summer
    // layer 1 has one fixed kind and layer 2 four variants; in winter the variants are there on
    // layer 1 already. The set must hold exactly these four, so a fifth kind would fail as well.
    for (int i = 0; i < 200; ++i) grass.insert(LC::LotSummerBlock(2, 2, 2, true));
    EXPECT_EQ(grass, (std::set<BlockKind>{BlockKind::BlockGrass1, BlockKind::BlockGrass2, BlockKind::BlockGrass3,
                                          BlockKind::BlockGrass4}));
    SetLevelType(LevelType::WINTER);
    for (int i = 0; i < 200; ++i) snow.insert(LC::LotWinterBlock(2, 1, 2, true));
    EXPECT_EQ(snow, (std::set<BlockKind>{BlockKind::BlockSnow1, BlockKind::BlockSnow2, BlockKind::BlockSnow3,
                                         BlockKind::BlockSnow4}));
    SetLevelType(LevelType::DESERT);  // summer lottery, desert plain block: no variants
    EXPECT_EQ(LC::LotSummerBlock(2, 2, 2, true), BlockKind::BlockSand);
    EXPECT_EQ(LC::LotChallengeBlock(2, 0, 2, true), BlockKind::BlockDrySand);
}

TEST_F(Lottery, NeighbourCopyLooksBehindFrontLeftRight) {
    // behind: not copied; front: copied
    LC::blocksMap[2][1][1].SetBlock(BlockKind::BlockGrass1);
    LC::blocksMap[2][1][3].SetBlock(BlockKind::BlockSnow2);
    LC::blocksMap[1][1][2].SetBlock(BlockKind::BlockGround);
    EXPECT_EQ(LC::LotChallengeBlock(2, 1, 2, true), BlockKind::BlockSnow2);
    // Behind is z - 1 and front is z + 1. The ice behind wins although the snow in front is still
    // there, so behind is looked at first; the earlier call passed over the grass there and went
    // on to the front.
    LC::blocksMap[2][1][1].SetBlock(BlockKind::BlockIce);
    EXPECT_EQ(LC::LotChallengeBlock(2, 1, 2, true), BlockKind::BlockIce);
    EXPECT_EQ(LC::LotSummerBlock(2, 1, 2, true), BlockKind::BlockGroundGrass);  // plain is not BlockGrass1: no copy
    // This cell is the right-hand neighbour of (5, 2, 0). Behind that position lies z = -1, which
    // has to count as empty so that the search goes on to the right side.
    LC::blocksMap[6][2][0].SetBlock(BlockKind::BlockDryTree);  // copies at the board edge
    EXPECT_EQ(LC::LotSummerBlock(5, 2, 0, true), BlockKind::BlockDryTree);
}

TEST_F(Lottery, ScoreOfOneHundredTurnsEveryArcadeBlockToMagma) {
    for (LevelType t : {LevelType::SUMMER, LevelType::WINTER, LevelType::PUZZLE}) {
        SetLevelType(t);
        SetRun(AppGameMode::ARCADE, 1, 99);
        EXPECT_EQ(LC::LotBlock(2, 0, 2, true), LC::GetNormalBlock(0));
        // Even a threshold that would win any draw on a higher layer does not change layer 0 while
        // the score is 99.
        LC::currentLevelData.blockMagma = 10;
        EXPECT_EQ(LC::LotBlock(2, 0, 2, true), LC::GetNormalBlock(0));  // layer 0 stays plain below 100
        // Back to 0, so that the magma seen at a score of 100 comes from the score rule and not
        // from the threshold.
        LC::currentLevelData.blockMagma = 0;
        SetRun(AppGameMode::ARCADE, 1, 100);
        EXPECT_EQ(LC::LotBlock(2, 0, 2, true), BlockKind::BlockMagma);
        EXPECT_EQ(LC::LotBlock(2, 2, 2, true), BlockKind::BlockMagma);
    }
    SetRun(AppGameMode::CHALLENGE, 1, 500);  // the challenge lottery has no score rule
    SetLevelType(LevelType::SUMMER);
    EXPECT_EQ(LC::LotBlock(2, 1, 2, true), BlockKind::BlockGroundGrass);
    // Unlike the summer and winter lotteries, the challenge lottery applies its thresholds on the
    // bottom layer too.
    LC::currentLevelData.blockTree = 10;
    EXPECT_EQ(LC::LotBlock(2, 0, 2, true), BlockKind::BlockTree);  // any kind on layer 0
}

TEST_F(Lottery, LotBlockPicksTheLotteryByModeAndTheme) {
    LC::currentLevelData.blockStump = 10;  // only the challenge lottery tests stumps
    SetRun(AppGameMode::CHALLENGE);
    EXPECT_EQ(LC::LotBlock(2, 1, 2, true), BlockKind::BlockStump);
    SetRun(AppGameMode::ARCADE);
    EXPECT_EQ(LC::LotBlock(2, 1, 2, true), BlockKind::BlockGroundGrass);
    LC::currentLevelData.blockStump = 0;
    LC::currentLevelData.blockIce = 10;  // ice only in winter outside the challenge mode
    EXPECT_EQ(LC::LotBlock(2, 1, 2, true), BlockKind::BlockGroundGrass);
    SetLevelType(LevelType::WINTER);
    EXPECT_EQ(LC::LotBlock(2, 1, 2, true), BlockKind::BlockIce);
    // The ice threshold is still 10, and both the winter and the challenge lottery would give ice
    // for it. The plain block therefore shows that the tutorial mode goes by theme and that the
    // unknown theme falls to the summer lottery.
    SetRun(AppGameMode::TUTORIAL);
    SetLevelType(static_cast<LevelType>(7));  // an unknown theme plays like summer
    EXPECT_EQ(LC::LotBlock(2, 1, 2, true), BlockKind::BlockGroundGrass);
}

TEST_F(Lottery, RockAndWarpEntranceLimit) {
    Param& p = LC::currentLevelData;
    p.blockRock = 10;
    LC::cristalInfo.apeardRockCount = 4;
    EXPECT_EQ(LC::LotChallengeBlock(2, 1, 2, true), BlockKind::BlockRock);
    // A false last argument keeps rock out although the count of 4 is below the limit.
    EXPECT_EQ(LC::LotChallengeBlock(2, 1, 2, false), BlockKind::BlockGroundGrass);
    LC::cristalInfo.apeardRockCount = 5;
    EXPECT_EQ(LC::LotChallengeBlock(2, 1, 2, true), BlockKind::BlockGroundGrass);
    p.blockRock = 0;
    p.blockWarpIn = 10;
    // The count is still 5 from above. Rock and warp entrance share this limit, so the entrance is
    // passed over and the plain block is left.
    EXPECT_EQ(LC::LotSummerBlock(2, 1, 2, true), BlockKind::BlockGroundGrass);
    p.blockWarpOut = 10;
    // The exit has no such limit: at a count of 5 the draw skips the entrance and lands on it.
    // Below the limit the entrance wins, because it is tested first.
    EXPECT_EQ(LC::LotSummerBlock(2, 1, 2, true), BlockKind::BlockWorpOut);
    EXPECT_EQ(LC::LotWinterBlock(2, 1, 2, true), BlockKind::BlockWorpOut);
    LC::cristalInfo.apeardRockCount = 4;
    EXPECT_EQ(LC::LotWinterBlock(2, 1, 2, true), BlockKind::BlockWorpIn);
}

TEST_F(Lottery, IceSpreadsInWinterBeforeTheRockTest) {
    SetLevelType(LevelType::WINTER);
    LC::currentLevelData.blockRock = 10;
    // With no ice around, rock wins any draw. In the cases below it therefore marks the places
    // from which ice does not spread.
    EXPECT_EQ(LC::LotWinterBlock(2, 1, 2, true), BlockKind::BlockRock);
    // Ice on each of the four sides of (2, 1, 2) spreads; ice one cell further, diagonal or on
    // another layer does not.
    const struct {
        int x, y, z;
        BlockKind expected;
    } cases[] = {
        {3, 1, 2, BlockKind::BlockIce},  {1, 1, 2, BlockKind::BlockIce},  {2, 1, 3, BlockKind::BlockIce},
        {2, 1, 1, BlockKind::BlockIce},  {4, 1, 2, BlockKind::BlockRock}, {0, 1, 2, BlockKind::BlockRock},
        {3, 1, 3, BlockKind::BlockRock}, {2, 2, 2, BlockKind::BlockRock}, {2, 0, 2, BlockKind::BlockRock},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("ice at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ")");
        LC::InitMapData();
        LC::blocksMap[c.x][c.y][c.z].SetBlock(BlockKind::BlockIce);
        EXPECT_EQ(LC::LotWinterBlock(2, 1, 2, true), c.expected);
    }
    // On the board's edges the side past the edge counts as empty.
    LC::InitMapData();
    // Seen from the corner (0, 1, 0), the left and back sides are off the board and the ice is on
    // the right. The second corner, (6, 1, 6), has its right and front sides off the board and the
    // ice behind it.
    LC::blocksMap[1][1][0].SetBlock(BlockKind::BlockIce);
    EXPECT_EQ(LC::LotWinterBlock(0, 1, 0, true), BlockKind::BlockIce);
    LC::InitMapData();
    LC::blocksMap[6][1][5].SetBlock(BlockKind::BlockIce);
    EXPECT_EQ(LC::LotWinterBlock(6, 1, 6, true), BlockKind::BlockIce);
    LC::blocksMap[3][0][2].SetBlock(BlockKind::BlockIce);
    EXPECT_EQ(LC::LotWinterBlock(3, 0, 2, true), BlockKind::BlockGround);  // layer 0 stays plain
}

TEST_F(Lottery, ThresholdNotAboveTheOneBeforeGivesNoShare) {
    Param& p = LC::currentLevelData;
    // The thresholds are upper bounds on one shared draw, not separate shares. Rock takes
    // everything up to 1, so magma with the same bound has nothing left. If each kind drew its own
    // number, magma would turn up within 300 rounds.
    p.blockRock = 1;
    p.blockMagma = 1;
    std::set<BlockKind> kinds;
    for (int i = 0; i < 300; ++i) kinds.insert(LC::LotChallengeBlock(2, 1, 2, true));
    EXPECT_EQ(kinds, (std::set<BlockKind>{BlockKind::BlockRock, BlockKind::BlockGroundGrass}));
}

}  // namespace
}  // namespace level_test

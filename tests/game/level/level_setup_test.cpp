// Level set-up, the arcade order and the stage generators.
#include <algorithm>
#include <array>
#include <set>

#include "engine/storage/save_store.hpp"
#include "level_fixture.hpp"
#include "records/app_global_score_info.hpp"

namespace level_test {
namespace {

using LC = LevelController;

// The three nested loops visit all 7 x 3 x 7 = 147 cells, so asking for BlockKind::None would
// count the empty ones. Each comparison adds 0 or 1 to the sum.
int CountKind(BlockKind kind) {
    int n = 0;
    for (auto& plane : LC::blocksMap)
        for (auto& row : plane)
            for (auto& cell : row) n += cell.blockKind == kind;
    return n;
}
int CountBlocks() {
    int n = 0;
    for (auto& plane : LC::blocksMap)
        for (auto& row : plane)
            for (auto& cell : row) n += cell.IsBlock();
    return n;
}
// An empty board also returns true, because no filled cell contradicts it. Pair this check with a
// count of blocks or crystals, as the callers do, or it proves nothing.
bool AllFilledCellsDropping() {
    for (auto& plane : LC::blocksMap)
        for (auto& row : plane)
            for (auto& cell : row)
                if (cell.IsBlock() && !cell.isDropping) return false;
    return true;
}

// Each row's playerX tells the rows apart after set-up.
class LevelSetUp : public LevelModelTest {
protected:
    // stageInit serves as the row mark: arcade row i holds 100 + i and challenge row i holds 200 +
    // i, so 129 means arcade row 29 and 211 means challenge row 11. The two ranges must not
    // overlap, or a test could not tell which table a row came from.
    LevelSetUp() {
        auto arcade = MakeRows(30, true);
        auto challenge = MakeRows(12, false);
        for (int i = 0; i < 30; ++i) arcade[i].stageInit = 100 + i;
        for (int i = 0; i < 12; ++i) challenge[i].stageInit = 200 + i;
        EXPECT_TRUE(UseTables(challenge, arcade));
    }
    // Valid after InitLevel has copied an arcade row into currentLevelData. A challenge row would
    // come out as 100 or more.
    int PlayedArcadeRow() const { return LC::currentLevelData.stageInit - 100; }
};

TEST_F(LevelSetUp, TutorialPlaysArcadeRowZeroAtAnyLevel) {
    // With 30 arcade rows, 250 lies past the table and -3 before it, yet both must play row 0: the
    // tutorial does not look its level number up.
    for (int level : {1, 5, 250, -3}) {
        SetRun(AppGameMode::TUTORIAL, level);
        LC::InitLevel();
        EXPECT_EQ(PlayedArcadeRow(), 0) << level;
    }
    // The log is not cleared between the four runs, so this one check after the loop covers them
    // all.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "no row"));
}

TEST_F(LevelSetUp, ArcadeOrderKeepsTheFirstTwoRowsAndMixesTheRest) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        LC::ShuffleArcadeLevel();
        EXPECT_EQ(LC::arcadeLevelOder[0], 0);
        EXPECT_EQ(LC::arcadeLevelOder[1], 1);
        // The order array is longer than the table, so just the first 30 entries are copied.
        // Sorting the copy leaves the real order intact for the InitLevel calls below.
        std::vector<int> order(LC::arcadeLevelOder.begin(), LC::arcadeLevelOder.begin() + 30);
        std::sort(order.begin(), order.end());
        for (int i = 0; i < 30; ++i) EXPECT_EQ(order[i], i);  // a permutation of the rows
        SetRun(AppGameMode::ARCADE, 1);
        LC::InitLevel();
        EXPECT_EQ(PlayedArcadeRow(), 1);
        SetRun(AppGameMode::ARCADE, 2);
        LC::InitLevel();
        // The row at position 2 depends on the seed, but rows 0 and 1 are already taken by the
        // first two entries, so it must be 2 or higher.
        EXPECT_GE(PlayedArcadeRow(), 2);
    }
}

TEST_F(LevelSetUp, ArcadeIndexPastTheTableWrapsToTheLastFourRows) {
    // With 30 rows an entry of 29 is the last row itself; 30 and past wrap to 30 + (L mod 4) - 4.
    const struct {
        // The level, not the entry, decides the wrapped row: at level 28 the entries 30 and 31
        // both give 30 + 0 - 4 = 26, while level 31 with entry 35 gives 30 + 3 - 4 = 29. Level 32
        // starts the cycle again at 26.
        int level, entry, row;
    } cases[] = {
        {28, 29, 29}, {28, 30, 26}, {28, 31, 26}, {29, 30, 27}, {30, 30, 28}, {31, 35, 29}, {32, 99, 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " entry " + std::to_string(c.entry));
        // The entry is written by hand, without a shuffle, so that InitLevel reads exactly this
        // value at the index equal to the level.
        LC::arcadeLevelOder[static_cast<size_t>(c.level)] = c.entry;
        SetRun(AppGameMode::ARCADE, c.level);
        LC::InitLevel();
        EXPECT_EQ(PlayedArcadeRow(), c.row);
    }

    // The cases above left values in entries 28 to 32. Without this clearing, entry 30 would still
    // hold 30 and the next check would not see an unwritten entry.
    LC::arcadeLevelOder.fill(0);
    LC::ShuffleArcadeLevel();
    SetRun(AppGameMode::ARCADE, 30);  // entry 30 never written: row 0
    LC::InitLevel();
    EXPECT_EQ(PlayedArcadeRow(), 0);
    // The shuffle of 30 rows writes indexes 0 to 29. Index 31 is given a value that must survive
    // it, and index 30 must keep its 0, which pins down where the writing stops.
    LC::arcadeLevelOder[31] = 35;  // left by an earlier shuffle of a longer table
    LC::ShuffleArcadeLevel();
    EXPECT_GE(LC::arcadeLevelOder[29], 2);  // the last entry written
    EXPECT_LE(LC::arcadeLevelOder[29], 29);
    EXPECT_EQ(LC::arcadeLevelOder[30], 0);   // a shorter shuffle leaves later entries alone
    EXPECT_EQ(LC::arcadeLevelOder[31], 35);
}

TEST_F(LevelSetUp, LevelNumberOutsideTheTablePlaysTheLastRowWithAWarning) {
    struct Case {
        AppGameMode mode;
        int level;
        int expectedStageInit;
    };
    // Challenge levels count from 1, so level 1 is row 0 (mark 200) and level 12 is row 11 (mark
    // 211). Levels 12 and 13 play the same row; the warning is what separates them.
    const Case cases[] = {{AppGameMode::ARCADE, 100, 129}, {AppGameMode::ARCADE, -1, 129},
                          {AppGameMode::CHALLENGE, 13, 211}, {AppGameMode::CHALLENGE, 0, 211},
                          {AppGameMode::CHALLENGE, 12, 211}, {AppGameMode::CHALLENGE, 1, 200}};
    for (const Case& c : cases) {
        // Without this, a warning from an earlier case would still be found and the two in-range
        // cases at the end would fail.
        log.Clear();
        SetRun(c.mode, c.level);
        LC::InitLevel();
        EXPECT_EQ(LC::currentLevelData.stageInit, c.expectedStageInit) << c.level;
        // This looks at the level number alone and ignores the mode. It fits the cases listed; an
        // arcade case at level 0 or 13 lies inside the 30 rows and would need a different test.
        const bool outside = c.level == 100 || c.level == -1 || c.level == 13 || c.level == 0;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "has no row; the last row is played"), outside) << c.level;
    }
}

TEST_F(LevelSetUp, EmptyTablePlaysAnEmptyRowWithAnError) {
    // The fixture's constructor has already filled both tables, so they have to be emptied here.
    MRVGameManagerTables::ResetTables();
    SetRun(AppGameMode::CHALLENGE, 1);
    LC::InitLevel();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Challenge level table is empty"));
    EXPECT_EQ(LC::currentLevelData.level, 0);
    EXPECT_EQ(LC::GetHight(0, 0), 1);  // the start column still gets its block
}

// The counters and the map string start with values that cannot come from the row, so each
// expectation shows whether set-up replaced or kept them.
TEST_F(LevelSetUp, ResetsCountersCopiesTheRowAndSetsTheLevelType) {
    auto arcade = MakeRows(5, true);
    arcade[2].thema = static_cast<int>(LevelType::DESERT);
    arcade[2].EnemyCrystal = 3;
    arcade[2].mapData = "7,7";
    EXPECT_TRUE(UseTables(MakeRows(2, false), arcade));
    LC::cristalInfo = LC::CristalInfo(4, 4, 4, 4, 4);
    // The played row has the map string "7,7". Finding "stays" afterwards shows that the row copy
    // leaves mapData out.
    LC::currentLevelData.mapData = "stays";
    // An identity order makes arcade level 2 play row 2, the row changed above.
    for (int i = 0; i < 5; ++i) LC::arcadeLevelOder[i] = i;
    SetRun(AppGameMode::ARCADE, 2);
    LC::InitLevel();
    EXPECT_EQ(LC::cristalInfo.BrokenBlockCount(), 0);
    EXPECT_EQ(LC::cristalInfo.ApeardRockCount(), 0);
    EXPECT_EQ(LC::cristalInfo.CrystalEnemyCount(), 3);  // counted by the stock fill after the reset
    EXPECT_EQ(LC::currentLevelData.EnemyCrystal, 3);
    EXPECT_EQ(LC::currentLevelData.mapData, "stays");
    EXPECT_EQ(morvane::LevelRunState::GetLevelType(), LevelType::DESERT);
}

TEST_F(LevelSetUp, OnlyTheChallengeSetUpSavesTheGlobalRecord) {
    EXPECT_TRUE(UseTables(MakeRows(3, false), MakeRows(5, true)));
    for (int i = 0; i < 5; ++i) LC::arcadeLevelOder[i] = i;
    const struct {
        AppGameMode mode;
        bool saves;
    } cases[] = {{AppGameMode::ARCADE, false}, {AppGameMode::TUTORIAL, false}, {AppGameMode::CHALLENGE, true}};
    // The value rises before every case (501, 502, 503), so a number saved earlier can never match
    // the current one. A match means that this very InitLevel wrote the record.
    int32_t value = 500;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The reference matters: a copy would take the new number and leave the shared record,
        // which set-up saves, unchanged.
        auto& global = morvane::MRVGameManager::Instance()->globalScoreInfo();
        global.breakBlock = ++value;
        SetRun(c.mode, 2);
        LC::InitLevel();
        EXPECT_EQ(engine::SaveStore::LoadInt("GlobalScoreInfo?tag=breakBlock") == value, c.saves);
    }
}

TEST_F(LevelSetUp, StartColumnIsMadeStandable) {
    // Row 1: empty start column. Row 2: magma on top of ground at the start. Row 3: a magma bottom.
    auto challenge = MakeRows(3, false);
    // One element fills cell (0, 0) of the bottom layer, which leaves the start column at (3, 3)
    // empty.
    challenge[0].mapData = "1";
    // A map index is y * 49 + z * 7 + x, so cell (3, 3) of the bottom layer is element 24 and the
    // cell above it is element 73. The vectors below end right at the last element they need.
    const int start = 3 * 7 + 3;
    std::vector<int> m2(start + 49 + 1, 0);
    m2[start] = 1;
    m2[start + 49] = 3;
    std::vector<int> m3(start + 1, 0);
    m3[start] = 3;
    auto join = [](const std::vector<int>& v) {
        std::string s;
        for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
        return s;
    };
    challenge[1].mapData = join(m2);
    challenge[2].mapData = join(m3);
    EXPECT_TRUE(UseTables(challenge, MakeRows(4, true)));

    SetRun(AppGameMode::CHALLENGE, 1);
    LC::InitLevel();
    EXPECT_EQ(LC::GetHight(3, 3), 1);
    EXPECT_EQ(LC::blocksMap[3][0][3].blockKind, BlockKind::BlockGround);
    EXPECT_TRUE(LC::blocksMap[3][0][3].isDropping);

    SetRun(AppGameMode::CHALLENGE, 2);
    LC::InitLevel();
    // Just the magma on top is exchanged for rock; the ground beneath it keeps its kind.
    EXPECT_EQ(LC::blocksMap[3][0][3].blockKind, BlockKind::BlockGround);
    EXPECT_EQ(LC::blocksMap[3][1][3].blockKind, BlockKind::BlockRock);

    SetRun(AppGameMode::CHALLENGE, 3);
    LC::InitLevel();
    EXPECT_EQ(LC::blocksMap[3][0][3].blockKind, BlockKind::BlockRock);
    EXPECT_TRUE(LC::blocksMap[3][0][3].isDropping);
}

// The argument of GetNormalBlock is the layer, and the theme comes from the level type set before
// the call. Type 7 expects the same three blocks as type 0.
TEST_F(LevelSetUp, NormalBlockByThemeAndLayer) {
    struct Case {
        int type;
        BlockKind y0, y1, y2;
    };
    const Case cases[] = {
        {0, BlockKind::BlockGround, BlockKind::BlockGroundGrass, BlockKind::BlockGrass1},
        {1, BlockKind::BlockGround, BlockKind::BlockSnow1, BlockKind::BlockSnow1},
        {2, BlockKind::BlockConcrete, BlockKind::BlockConcrete, BlockKind::BlockConcrete},
        {3, BlockKind::BlockConcrete, BlockKind::BlockConcrete, BlockKind::BlockConcrete},
        {4, BlockKind::BlockWood, BlockKind::BlockWood, BlockKind::BlockWood},
        {5, BlockKind::BlockDrySand, BlockKind::BlockSand, BlockKind::BlockSand},
        {7, BlockKind::BlockGround, BlockKind::BlockGroundGrass, BlockKind::BlockGrass1},
    };
    for (const Case& c : cases) {
        SetLevelType(static_cast<LevelType>(c.type));
        EXPECT_EQ(LC::GetNormalBlock(0), c.y0) << c.type;
        EXPECT_EQ(LC::GetNormalBlock(1), c.y1) << c.type;
        EXPECT_EQ(LC::GetNormalBlock(2), c.y2) << c.type;
    }
}

// ---- the map-based stage ----
class MapStage : public LevelModelTest {
protected:
    // Calls MakeStageData directly rather than InitLevel, so the start column gets no extra block
    // and the counts cover what the stage builder placed. An empty map becomes "0" for the
    // challenge table, leaving the arcade rows as the ones without a map. The start cell (6, 6) is
    // element 48, beyond the short maps used here.
    void Build(AppGameMode mode, const std::string& map, bool isArrowMap = true, int initialBlock = 1, bool onRock = false) {
        auto arcade = MakeRows(4, true, map);
        auto challenge = MakeRows(2, false, map.empty() ? "0" : map);
        for (auto* rows : {&arcade, &challenge})
            for (auto& r : *rows) {
                r.isArrowMap = isArrowMap;
                r.initialBlock = initialBlock;
                r.onRock = onRock;
                r.playerX = 6;
                r.playerZ = 6;
            }
        ASSERT_TRUE(UseTables(challenge, arcade));
        SetRun(mode, 1);
        // Level 1 is row 0 of the challenge table but row 1 of the arcade table, hence the two
        // indexes.
        LC::currentLevelData.CopyFieldsFrom(mode == AppGameMode::CHALLENGE ? challenge[0] : arcade[1]);
        LC::MakeStageData();
    }
};

TEST_F(MapStage, LaysTheMapOutBottomLayerFirstXFastest) {
    std::string map;
    // Even elements are 2 (rock) and odd ones 1 (ground), with a single 99 (crystal) at element 8.
    // Since 8 = 1 * 7 + 1 and 18 = 2 * 7 + 4, they land at x 1, z 1 and at x 4, z 2; swapping x
    // and z would break the second.
    for (int i = 0; i < 20; ++i) map += (i ? "," : "") + std::to_string(i == 8 ? 99 : i % 2 == 0 ? 2 : 1);
    Build(AppGameMode::ARCADE, map);
    EXPECT_EQ(CountBlocks(), 20);
    EXPECT_TRUE(AllFilledCellsDropping());
    EXPECT_EQ(LC::blocksMap[1][0][1].blockKind, BlockKind::BlockCrystal);  // element 8
    EXPECT_EQ(LC::blocksMap[4][0][2].blockKind, BlockKind::BlockRock);     // element 18
    EXPECT_EQ(LC::blocksMap[5][0][2].blockKind, BlockKind::BlockGround);   // element 19
    EXPECT_EQ(LC::blocksMap[6][0][2].blockKind, BlockKind::None);          // element 20 absent
}

TEST_F(MapStage, ShortAndLongMaps) {
    Build(AppGameMode::CHALLENGE, "1,1,1,1,1,1,1,1,1,1");
    EXPECT_EQ(CountBlocks(), 10);
    // Ten elements fill the seven cells of z 0 and then x 0 to 2 of z 1, so (2, 1) is the last
    // filled column and (3, 1) the first empty one.
    EXPECT_EQ(LC::GetHight(6, 0), 1);
    EXPECT_EQ(LC::GetHight(2, 1), 1);
    EXPECT_EQ(LC::GetHight(3, 1), 0);

    std::string longMap;
    for (int i = 0; i < 200; ++i) longMap += (i ? ",1" : "1");
    Build(AppGameMode::CHALLENGE, longMap);
    // The board has 147 cells, so the last 53 of the 200 elements must be ignored.
    EXPECT_EQ(CountBlocks(), 147);

    Build(AppGameMode::CHALLENGE, "0,0,5");  // a 0 marks its cell dropping and leaves it empty
    EXPECT_TRUE(LC::blocksMap[0][0][0].isDropping);
    EXPECT_EQ(LC::blocksMap[2][0][0].blockKind, BlockKind::BlockTree);
}

TEST_F(MapStage, WithoutFixedMapOnlyTheRockUnderThePlayer) {
    // isArrowMap is false, so the three map elements are not laid. The one block comes from onRock
    // and stands at the start cell (6, 6).
    Build(AppGameMode::CHALLENGE, "1,1,1", false, 1, true);
    EXPECT_EQ(CountBlocks(), 1);
    EXPECT_EQ(LC::blocksMap[6][0][6].blockKind, BlockKind::BlockRock);
    Build(AppGameMode::ARCADE, "", true, 1, false);  // an arcade row without a map string
    EXPECT_FALSE(MRVGameManagerTables::ArcadeLevelMapData()[1].has_value());
    EXPECT_EQ(CountBlocks(), 0);
}

TEST_F(MapStage, AddsInitialBlockMinusOneRandomBlocksWithoutCrystalsOrRocks) {
    LC::currentLevelData.blockRock = 10;
    // The map "0" adds no block, so all blocks counted are random ones: 25 - 1 = 24 draws at most.
    Build(AppGameMode::CHALLENGE, "0", false, 25);
    EXPECT_GE(CountBlocks(), 20);  // some draws may land on a full column
    EXPECT_LE(CountBlocks(), 24);
    EXPECT_EQ(CountKind(BlockKind::BlockCrystal), 0);
    EXPECT_EQ(CountKind(BlockKind::BlockRock), 0);
}

// A bonus generator would leave ten crystals; the three rocks of the map show that it did not run.
// The start cell (0, 0) is covered by the first rock, so set-up adds no fourth block.
TEST_F(MapStage, ChallengeBonusRowIsBuiltFromItsMap) {
    auto challenge = MakeRows(2, false, "2,2,2");
    challenge[0].thema = static_cast<int>(LevelType::BONUS);
    challenge[0].playerX = 0;
    challenge[0].playerZ = 0;
    ASSERT_TRUE(UseTables(challenge, MakeRows(4, true)));
    SetRun(AppGameMode::CHALLENGE, 1);
    LC::InitLevel();
    EXPECT_EQ(CountBlocks(), 3);
    EXPECT_EQ(CountKind(BlockKind::BlockCrystal), 0);
}

// ---- treasure and bonus boards ----
class Generators : public LevelModelTest {
protected:
    void Strong(int s, LevelType type) {
        LC::currentLevelData.blockStrong = s;
        SetLevelType(type);
    }
};

TEST_F(Generators, TreasureBoardByStrength) {
    constexpr BlockKind C = BlockKind::BlockConcrete, M = BlockKind::BlockMagma, S = BlockKind::BlockSnow1,
                        I = BlockKind::BlockIce, N = BlockKind::None;
    // The odd columns' layers (strength 1: layer 1 is drawn), and the crystal columns' height.
    const struct {
        // Strengths -1 and 0 expect the same board, as do 4 and 5, which covers both ends of the
        // range. A crystal height of 2 means one concrete block with the crystal on top.
        int strong;
        std::array<BlockKind, 3> odd;
        int crystalHeight;
    } cases[] = {
        {-1, {M, S, I}, 2}, {0, {M, S, I}, 2}, {1, {C, N, N}, 2}, {2, {C, C, C}, 1},
        {3, {M, C, C}, 1},  {4, {M, S, I}, 1}, {5, {M, S, I}, 1},
    };
    for (const auto& c : cases) {
        // Declared outside the seed loop because one board need not show both heights; they gather
        // over all ten seeds and are checked after it.
        bool sawOne = false, sawTwo = false;  // strength 1 draws the height 1..2 per column
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE("strong " + std::to_string(c.strong) + " seed " + std::to_string(seed));
            engine::Random::InitState(seed);
            Strong(c.strong, LevelType::TREASURE);
            LC::MakeTreasureStageData();
            EXPECT_EQ(CountKind(BlockKind::BlockCrystal), 10);
            EXPECT_TRUE(AllFilledCellsDropping());
            for (int y = 0; y < 3; ++y) EXPECT_EQ(LC::blocksMap[3][y][3].blockKind, BlockKind::BlockRock);
            int emptyEven = 0;
            for (int x = 0; x < 7; ++x)
                for (int z = 0; z < 7; ++z) {
                    if (x == 3 && z == 3) continue;
                    const int h = LC::GetHight(x, z);
                    // Of the 49 cells 25 have an even x + z. Taking away the rock column at (3, 3)
                    // leaves 24 that may carry a crystal.
                    if ((x + z) % 2 == 0) {
                        emptyEven += h == 0;
                        if (h > 0) {
                            EXPECT_EQ(h, c.crystalHeight);
                            EXPECT_EQ(LC::blocksMap[x][h - 1][z].blockKind, BlockKind::BlockCrystal);
                            if (h == 2) {
                                EXPECT_EQ(LC::blocksMap[x][0][z].blockKind, C);
                            }
                        }
                        continue;
                    }
                    EXPECT_EQ(LC::blocksMap[x][0][z].blockKind, c.odd[0]);
                    if (c.strong == 1) {
                        sawOne |= h == 1;
                        sawTwo |= h == 2;
                        EXPECT_TRUE(h == 1 || h == 2) << h;
                        if (h == 2) {
                            EXPECT_EQ(LC::blocksMap[x][1][z].blockKind, C);
                        }
                        EXPECT_EQ(LC::blocksMap[x][2][z].blockKind, N);
                    } else {
                        EXPECT_EQ(LC::blocksMap[x][1][z].blockKind, c.odd[1]);
                        EXPECT_EQ(LC::blocksMap[x][2][z].blockKind, c.odd[2]);
                    }
                }
            // Ten of the 24 even columns hold one crystal each, so 14 stay empty. Together with
            // the crystal count this rules out a filled even column without a crystal.
            EXPECT_EQ(emptyEven, 24 - 10);
        }
        if (c.strong == 1) {
            EXPECT_TRUE(sawOne);
            EXPECT_TRUE(sawTwo);
        }
    }
}

TEST_F(Generators, BonusBoardHoldsATrailOfTenCrystals) {
    // Strengths 1 and 2 lie on either side of the step where the floor changes from concrete to
    // magma.
    for (int strong : {1, 2}) {
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE("strong " + std::to_string(strong) + " seed " + std::to_string(seed));
            engine::Random::InitState(seed);
            Strong(strong, LevelType::BONUS);
            LC::MakeBonusStageData();
            EXPECT_EQ(CountKind(BlockKind::BlockCrystal), 10);
            EXPECT_TRUE(AllFilledCellsDropping());
            for (int x = 0; x < 7; ++x)
                for (int z = 0; z < 7; ++z) {
                    // Layer 0 is completely covered by floor, with rock at the centre, so the ten
                    // crystals have to lie in layers 1 and 2.
                    const BlockKind floor = LC::blocksMap[x][0][z].blockKind;
                    if (x == 3 && z == 3) EXPECT_EQ(floor, BlockKind::BlockRock);
                    else EXPECT_EQ(floor, strong >= 2 ? BlockKind::BlockMagma : BlockKind::BlockConcrete);
                    for (int y = 1; y < 3; ++y) {  // nothing floats
                        if (LC::blocksMap[x][y][z].IsBlock()) {
                            EXPECT_TRUE(LC::blocksMap[x][y - 1][z].IsBlock());
                        }
                    }
                    // No column may hold two crystals on top of each other; one in layer 2 needs
                    // another kind of block below it.
                    if (LC::blocksMap[x][2][z].blockKind == BlockKind::BlockCrystal) {
                        EXPECT_NE(LC::blocksMap[x][1][z].blockKind, BlockKind::BlockCrystal);
                    }
                }
        }
    }
}

TEST_F(Generators, BonusTrailStartsOffTheCentreLines) {
    // Seeds whose start draws fall on a centre line (sx or sz of 3) and seeds that do not; the start
    // crystal stands at the cell given, on plain blocks from layer 1 up.
    const struct {
        // The cells depend on the exact sequence of random draws inside MakeBonusStageData.
        // Adding, removing or reordering a draw there changes them, and this table must then be
        // worked out again. In these rows a drawn 3 ends up as 4.
        uint32_t seed;
        int x, y, z;
    } cases[] = {
        {2, 4, 2, 2},   // drawn x 3
        {3, 1, 2, 4},   // drawn z 3
        {8, 4, 2, 4},   // drawn x 3 and z 3
        {12, 4, 1, 4},  // drawn x 3 and z 3, layer 1
        {10, 2, 1, 0},  // no centre line
        {17, 4, 2, 0},  // drawn x 4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        engine::Random::InitState(c.seed);
        Strong(1, LevelType::BONUS);
        LC::MakeBonusStageData();
        EXPECT_EQ(LC::blocksMap[c.x][c.y][c.z].blockKind, BlockKind::BlockCrystal);
        // Starts above the floor and stops below the crystal, so for the crystal in layer 1 the
        // loop has nothing to check.
        for (int y = 1; y < c.y; ++y) EXPECT_EQ(LC::blocksMap[c.x][y][c.z].blockKind, BlockKind::BlockConcrete);
    }
}

TEST_F(Generators, ArcadeThemesChooseTheirGenerator) {
    // Every row gets a map of eight rocks and no crystal. Ten crystals can therefore come just
    // from a generator, and none means the map was used.
    auto arcade = MakeRows(4, true, "2,2,2,2,2,2,2,2");
    arcade[1].thema = static_cast<int>(LevelType::TREASURE);
    arcade[1].blockStrong = 2;
    arcade[2].thema = static_cast<int>(LevelType::BONUS);
    arcade[2].blockStrong = 1;
    ASSERT_TRUE(UseTables(MakeRows(1, false), arcade));
    for (int i = 0; i < 4; ++i) LC::arcadeLevelOder[i] = i;
    SetRun(AppGameMode::ARCADE, 1);
    LC::InitLevel();
    EXPECT_EQ(CountKind(BlockKind::BlockCrystal), 10);
    // The treasure board has its rock column three blocks high at the centre, while the bonus
    // board has rock there just as floor, so layer 2 tells the two apart.
    EXPECT_EQ(LC::blocksMap[3][2][3].blockKind, BlockKind::BlockRock);
    SetRun(AppGameMode::ARCADE, 2);
    LC::InitLevel();
    EXPECT_EQ(CountKind(BlockKind::BlockCrystal), 10);
    for (int x = 0; x < 7; ++x)
        for (int z = 0; z < 7; ++z) EXPECT_GE(LC::GetHight(x, z), 1);  // the bonus floor
    SetRun(AppGameMode::TUTORIAL, 1);  // the tutorial never uses the generators
    LC::InitLevel();
    // The board before this one held ten crystals, so a count of 0 also shows that set-up cleared
    // it.
    EXPECT_EQ(CountKind(BlockKind::BlockCrystal), 0);
}

}  // namespace
}  // namespace level_test

// Guards the shipped level tables: they load, follow the numbering and map rules, cover every
// theme and enemy, and every board, generated ones included, can be won.
#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "board_walk.hpp"
#include "level_fixture.hpp"

namespace level_test {
namespace {

class ShippedTables : public LevelModelTest {
protected:
    ShippedTables() { loaded = MRVGameManagerTables::LoadLevelTables(); }
    bool loaded = false;
};

int Enemies(const Param& r) {
    return r.enemyRobot + r.enemyTengu + r.EnemyThief + r.EnemyCrystal + r.EnemyRed + r.EnemyKnight;
}

// No block floats over an empty cell.
std::string FloatingCell() {
    for (int x = 0; x < 7; ++x)
        for (int z = 0; z < 7; ++z)
            for (int y = 1; y < 3; ++y)
                if (LevelController::blocksMap[x][y][z].IsBlock() && LevelController::blocksMap[x][y - 1][z].IsNoneBlock())
                    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
    return {};
}

TEST_F(ShippedTables, LoadWithoutFaults) {
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
    EXPECT_GE(MRVGameManagerTables::ArcadeLevelDataList().size(), 30u);
    EXPECT_LE(MRVGameManagerTables::ArcadeLevelDataList().size(), 100u);
    EXPECT_GE(MRVGameManagerTables::LevelDataList().size(), 40u);
}

TEST_F(ShippedTables, NumberingStartCellsAndMapsFollowTheRules) {
    for (int arcade = 0; arcade < 2; ++arcade) {
        const auto& rows = arcade ? MRVGameManagerTables::ArcadeLevelDataList() : MRVGameManagerTables::LevelDataList();
        const auto& maps = arcade ? MRVGameManagerTables::ArcadeLevelMapData() : MRVGameManagerTables::LevelMapData();
        ASSERT_EQ(rows.size(), maps.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE((arcade ? "arcade row " : "challenge row ") + std::to_string(i));
            const Param& r = rows[i];
            EXPECT_EQ(r.level, static_cast<int>(i) + (arcade ? 0 : 1));
            EXPECT_TRUE(r.playerX >= 0 && r.playerX <= 6) << r.playerX;
            EXPECT_TRUE(r.playerZ >= 0 && r.playerZ <= 6) << r.playerZ;
            EXPECT_TRUE(r.thema >= 0 && r.thema < morvane::LEVEL_TYPE_COUNT);
            if (!arcade) {
                ASSERT_TRUE(maps[i].has_value());
                EXPECT_TRUE(r.isArrowMap);
            }
            if (maps[i]) {
                EXPECT_LE(maps[i]->size(), 147u);
                for (int v : *maps[i]) EXPECT_TRUE(morvane::IsKnownBlockKind(v)) << v;
                // No block of the fixed map floats over an empty cell (the set-up's start block
                // would otherwise hand the player a crystal for nothing).
                const std::vector<int>& map = *maps[i];
                for (size_t k = 49; k < map.size(); ++k)
                    EXPECT_FALSE(map[k] != 0 && map[k - 49] == 0)
                        << "cell (" << k % 7 << ", " << k / 49 << ", " << (k / 7) % 7 << ") floats";
            }
            // Block rates are cumulative: each threshold at least the one tested before it.
            const float rates[] = {r.blockRock, r.blockMagma,  r.blockIce,   r.blockTree,
                                   r.blockDryTree, r.blockBarrel, r.blockStump, r.blockBox,
                                   r.blockEnemy, r.blockWarpIn, r.blockWarpOut, r.canon};
            for (size_t k = 1; k < std::size(rates); ++k) EXPECT_GE(rates[k], rates[k - 1]) << "rate " << k;
            EXPECT_GT(r.blockRate, 0);
            EXPECT_GT(r.crystalRate, 0);
            EXPECT_GE(r.blockStrong, 0);
        }
    }
}

TEST_F(ShippedTables, EveryThemeAndEnemyTypeOccursInBothTables) {
    for (int arcade = 0; arcade < 2; ++arcade) {
        SCOPED_TRACE(arcade ? "arcade" : "challenge");
        const auto& rows = arcade ? MRVGameManagerTables::ArcadeLevelDataList() : MRVGameManagerTables::LevelDataList();
        std::set<int> themes;
        std::array<int, 6> enemies{};
        for (const Param& r : rows) {
            themes.insert(r.thema);
            enemies[0] += r.enemyRobot;
            enemies[1] += r.enemyTengu;
            enemies[2] += r.EnemyThief;
            enemies[3] += r.EnemyCrystal;
            enemies[4] += r.EnemyRed;
            enemies[5] += r.EnemyKnight;
        }
        EXPECT_EQ(themes.size(), 6u);
        for (int e = 0; e < 6; ++e) EXPECT_GT(enemies[e], 0) << morvane::ToString(static_cast<EnemyType>(e));
    }
}

TEST_F(ShippedTables, ArcadeRowZeroIsASafeTutorial) {
    const Param& t = MRVGameManagerTables::ArcadeLevelDataList().at(0);
    EXPECT_EQ(Enemies(t), 0);
    EXPECT_EQ(t.canon, 0.0f);  // the last threshold: no special kind at all
    ASSERT_TRUE(MRVGameManagerTables::ArcadeLevelMapData().at(0).has_value());
    int crystals = 0;
    for (int v : *MRVGameManagerTables::ArcadeLevelMapData()[0]) {
        const auto k = static_cast<BlockKind>(v);
        EXPECT_TRUE(k != BlockKind::BlockMagma && k != BlockKind::Canon && k != BlockKind::BlockEnemy &&
                    k != BlockKind::BlockWorpIn && k != BlockKind::BlockIce);
        crystals += k == BlockKind::BlockCrystal;
    }
    EXPECT_TRUE(crystals >= 1 && crystals <= 5) << crystals;
}

TEST_F(ShippedTables, ArcadeEnemiesEnterGradually) {
    // The first rows after the tutorial have no enemies; each type enters at some later row.
    const auto& rows = MRVGameManagerTables::ArcadeLevelDataList();
    EXPECT_EQ(Enemies(rows.at(1)), 0);
    std::array<int, 6> first{-1, -1, -1, -1, -1, -1};
    for (size_t i = 0; i < rows.size(); ++i) {
        const int counts[6] = {rows[i].enemyRobot, rows[i].enemyTengu, rows[i].EnemyThief,
                               rows[i].EnemyCrystal, rows[i].EnemyRed, rows[i].EnemyKnight};
        for (int e = 0; e < 6; ++e)
            if (counts[e] > 0 && first[e] < 0) first[e] = static_cast<int>(i);
    }
    std::set<int> entries(first.begin(), first.end());
    EXPECT_GE(entries.size(), 5u) << "enemy types should not all enter at once";
}

// Every board as it is set up, over many seeds for the random blocks and the generated boards:
// the player stands on the start column, not on a free crystal, no block floats, and a careful
// player (ground and air jumps, ice slides, blocks breaking under every landing, new crystals and
// blocks as the row's spawner brings them) collects the crystals the level needs.
constexpr uint32_t kSeeds = 200;

struct TableCase {
    AppGameMode mode;
    const char* name;
};

class EveryBoard : public ShippedTables, public ::testing::WithParamInterface<TableCase> {};

TEST_P(EveryBoard, IsWinnable) {
    const TableCase m = GetParam();
    const auto& rows = m.mode == AppGameMode::CHALLENGE ? MRVGameManagerTables::LevelDataList()
                                                        : MRVGameManagerTables::ArcadeLevelDataList();
    const size_t count = m.mode == AppGameMode::TUTORIAL ? 1 : rows.size();
    for (size_t k = 0; k < rows.size(); ++k) LevelController::arcadeLevelOder[k] = static_cast<int>(k);
    for (size_t i = m.mode == AppGameMode::ARCADE ? 1 : 0; i < count; ++i) {  // the tutorial plays arcade row 0
        const Param& r = rows[i];
        SCOPED_TRACE(std::string(m.name) + " row " + std::to_string(i));
        std::string firstLoss;
        int lost = 0, airCrystals = 0;
        for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
            engine::Random::InitState(seed);
            SetRun(m.mode, r.level);
            LevelController::InitLevel();
            ASSERT_EQ(LevelController::currentLevelData.level, r.level);
            const int h = LevelController::GetHight(r.playerX, r.playerZ);
            const BlockKind start = h >= 1 ? LevelController::blocksMap[r.playerX][h - 1][r.playerZ].blockKind : BlockKind::None;
            std::string fault;
            if (h < 1) fault = "no start block";
            else if (start == BlockKind::BlockMagma) fault = "the player starts on magma";
            else if (!FloatingCell().empty()) fault = "a block floats at " + FloatingCell();
            if (!fault.empty()) {
                ADD_FAILURE() << "seed " << seed << ": " << fault;
                break;
            }
            WalkRules rules;
            rules.startX = r.playerX;
            rules.startZ = r.playerZ;
            rules.needed = LevelController::NEED_BREAK_BLOCK - LevelController::cristalInfo.crystalEnemyCount;
            rules.dropBlocks = r.isDropBlock;
            rules.crystalPeriod = r.crystalRate;
            rules.blockPeriod = std::clamp(r.blockRate, 1.0f, 2.5f);
            rules.stayFactor = 1.0f - std::clamp((r.blockStrong - 1) * 0.1f, 0.0f, 0.5f);
            const WalkResult w = WalkBoard(rules);
            airCrystals += w.airCrystals;
            if (!w.won) {
                if (lost++ == 0)
                    firstLoss = "seed " + std::to_string(seed) + ": " + std::to_string(w.collected) + " of " +
                                std::to_string(rules.needed) + " crystals, " + w.why;
            }
        }
        // The walker plans greedily, so it may lose a rare board that a player would win; a row it
        // loses more often than that is not a fair level.
        EXPECT_LE(lost, static_cast<int>(kSeeds) * 3 / 100)
            << "lost in " << lost << " of " << kSeeds << " seeds, first " << firstLoss;
        // On the generated boards an air jump now and then is the game; needing it for most crystals
        // is not.
        const bool generated = m.mode == AppGameMode::ARCADE && (r.thema == static_cast<int>(LevelType::TREASURE) ||
                                                                 r.thema == static_cast<int>(LevelType::BONUS));
        if (generated) {
            EXPECT_LE(airCrystals, static_cast<int>(kSeeds) * 10 / 4) << "crystals that needed an air jump";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedTables, EveryBoard,
                         ::testing::Values(TableCase{AppGameMode::CHALLENGE, "challenge"},
                                           TableCase{AppGameMode::ARCADE, "arcade"},
                                           TableCase{AppGameMode::TUTORIAL, "tutorial"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level_test

// Guards the shipped level tables: they load, follow the numbering and map rules, cover every
// theme and enemy, and every map-built board lets the player reach its crystals.
#include <array>
#include <set>
#include <string>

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

// The summary of one board: how many crystals the player can reach, and whether new crystals can
// fall where the player can go.
struct Reach {
    int crystals = 0;
    bool supply = false;
};

// Jumps of one cell, up at most one layer, never onto magma or the sea.
Reach SearchBoard(int sx, int sz) {
    auto standable = [](int x, int z) {
        const int h = LevelController::GetHight(x, z);
        return h >= 1 && LevelController::blocksMap[x][h - 1][z].blockKind != BlockKind::BlockMagma;
    };
    std::array<std::array<bool, 7>, 7> seen{};
    std::vector<std::pair<int, int>> open{{sx, sz}};
    seen[sx][sz] = true;
    Reach r;
    while (!open.empty()) {
        auto [x, z] = open.back();
        open.pop_back();
        const int h = LevelController::GetHight(x, z);
        for (int y = 0; y < 3; ++y)
            if (LevelController::blocksMap[x][y][z].blockKind == BlockKind::BlockCrystal) ++r.crystals;
        const bool topBlock = h >= 1 && morvane::GetBlockInfoMaster(LevelController::blocksMap[x][h - 1][z].blockKind).isTopBlock;
        const bool farFromStart = std::max(std::abs(x - sx), std::abs(z - sz)) >= 2;
        if (x <= 5 && z <= 5 && h < 3 && !topBlock && farFromStart) r.supply = true;
        static constexpr int D[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& d : D) {
            const int nx = x + d[0], nz = z + d[1];
            if (nx < 0 || nx > 6 || nz < 0 || nz > 6 || seen[nx][nz]) continue;
            if (!standable(nx, nz) || LevelController::GetHight(nx, nz) > h + 1) continue;
            seen[nx][nz] = true;
            open.push_back({nx, nz});
        }
    }
    return r;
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
            EXPECT_TRUE(r.playerX >= 0 && r.playerX <= 6 && r.playerZ >= 0 && r.playerZ <= 6);
            EXPECT_TRUE(r.thema >= 0 && r.thema < morvane::LEVEL_TYPE_COUNT);
            if (!arcade) {
                ASSERT_TRUE(maps[i].has_value());
                EXPECT_TRUE(r.isArrowMap);
            }
            if (maps[i]) {
                EXPECT_LE(maps[i]->size(), 147u);
                for (int v : *maps[i]) EXPECT_TRUE(morvane::IsKnownBlockKind(v)) << v;
            }
            // Block rates are cumulative: each threshold at least the one tested before it.
            const float rates[] = {r.blockRock, r.blockMagma,  r.blockIce,   r.blockTree,
                                   r.blockDryTree, r.blockBarrel, r.blockStump, r.blockBox,
                                   r.blockEnemy, r.blockWarpIn, r.blockWarpOut, r.canon};
            for (size_t k = 1; k < std::size(rates); ++k) EXPECT_GE(rates[k], rates[k - 1]) << "rate " << k;
            EXPECT_TRUE(r.blockRate > 0 && r.crystalRate > 0);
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

// Every board as it is set up (several seeds for the random blocks) lets the player stand on the
// start column, reach ten crystals or a place where new crystals fall, and has no floating block.
TEST_F(ShippedTables, EveryBoardIsPlayable) {
    struct Mode {
        AppGameMode mode;
        const char* name;
    };
    for (Mode m : {Mode{AppGameMode::CHALLENGE, "challenge"}, Mode{AppGameMode::ARCADE, "arcade"},
                   Mode{AppGameMode::TUTORIAL, "tutorial"}}) {
        const auto& rows = m.mode == AppGameMode::CHALLENGE ? MRVGameManagerTables::LevelDataList()
                                                            : MRVGameManagerTables::ArcadeLevelDataList();
        const size_t count = m.mode == AppGameMode::TUTORIAL ? 1 : rows.size();
        for (size_t i = 0; i < count; ++i) {
            const Param& r = rows[i];
            if (m.mode == AppGameMode::ARCADE) {
                for (size_t k = 0; k < rows.size(); ++k) LevelController::arcadeLevelOder[k] = static_cast<int>(k);
                if (i == 0) continue;  // the tutorial row is played by the tutorial
            }
            for (uint32_t seed = 1; seed <= 5; ++seed) {
                SCOPED_TRACE(std::string(m.name) + " row " + std::to_string(i) + " seed " + std::to_string(seed));
                engine::Random::InitState(seed);
                SetRun(m.mode, r.level);
                LevelController::InitLevel();
                EXPECT_EQ(LevelController::currentLevelData.level, r.level);
                const int h = LevelController::GetHight(r.playerX, r.playerZ);
                ASSERT_GE(h, 1);
                EXPECT_NE(LevelController::blocksMap[r.playerX][h - 1][r.playerZ].blockKind, BlockKind::BlockMagma);
                EXPECT_EQ(FloatingCell(), "");
                const Reach reach = SearchBoard(r.playerX, r.playerZ);
                const bool generated = m.mode == AppGameMode::ARCADE &&
                                       (r.thema == static_cast<int>(LevelType::TREASURE) ||
                                        r.thema == static_cast<int>(LevelType::BONUS));
                if (generated) continue;  // the generators place their own ten crystals
                EXPECT_TRUE(reach.crystals >= 10 || reach.supply)
                    << "reachable crystals " << reach.crystals << ", no reachable place for new ones";
            }
        }
    }
}

}  // namespace
}  // namespace level_test

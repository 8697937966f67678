// The block map, board queries, counters, enemy stock and level set-up.
#include "level/level_controller.hpp"

#include <string>

#include "core/mrv_game_manager_tables.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "level/level_run_state.hpp"

namespace morvane {

namespace {
LevelController::BlocksMap MakeEmptyMap() {
    LevelController::BlocksMap map{};
    for (int x = 0; x < LevelController::BOARD_SIZE_X; ++x)
        for (int y = 0; y < LevelController::BOARD_SIZE_HIGH; ++y)
            for (int z = 0; z < LevelController::BOARD_SIZE_Z; ++z)
                map[x][y][z] = LevelController::Block(BlockKind::None, x, y, z, false);
    return map;
}
}  // namespace

LevelController::Param LevelController::currentLevelData{};
std::array<int32_t, LevelController::ARCADE_ORDER_SIZE> LevelController::arcadeLevelOder{};
// Its coordinates of -1 tell it apart from an empty cell on the board. The neighbour getters
// return it at the board's edge.
const LevelController::Block LevelController::BlockNone{BlockKind::None, -1, -1, -1, false};
const engine::Vector3 LevelController::BOARD_CENTER{3.0f, 10.0f, 3.0f};
// The map exists from the start with every cell empty; the level set-up clears it in place.
LevelController::BlocksMap LevelController::blocksMap = MakeEmptyMap();
std::array<EnemyType, LevelController::ENEMY_SLOT_COUNT> LevelController::enemySlot{};
int32_t LevelController::dropBlockCount = 0;
LevelController::CristalInfo LevelController::cristalInfo{};

// ---- counters ----
void LevelController::CristalInfo::ApearBlock(BlockKind kind) {
    // BlockWorpIn is counted together with the rocks.
    if (kind == BlockKind::BlockRock || kind == BlockKind::BlockWorpIn) ++apeardRockCount;
    else if (kind == BlockKind::BlockCrystal) ++apeardCristalCount;
}

// A crystal leaves the count of those on the board whoever breaks it, but only the player's breaks
// add to the broken counts. Other kinds broken by anyone else change nothing.
void LevelController::CristalInfo::BreakBlock(BlockKind kind, bool isPlayer) {
    if (isPlayer) {
        ++brokenBlockCount;
        if (kind == BlockKind::BlockCrystal) {
            ++brokenCristalCount;
            --apeardCristalCount;
        }
    } else if (kind == BlockKind::BlockCrystal) {
        --apeardCristalCount;
    }
}

void LevelController::CristalInfo::LostCrystal() {
    // Returning at zero skips the sound as well and keeps the count from going negative.
    if (brokenCristalCount <= 0) return;
    LevelRunState::PlaySE(AppGameSound::Stolen);
    --brokenCristalCount;
}

// ---- board queries ----
int LevelController::GetHight(int x, int z) {
    // The result is the lowest empty cell, so blocks above a gap do not count: with cells 0, 1 and
    // 3 filled the height is 2. A column off the board gives 0, the same as an empty one.
    if (!InBoard(x, z)) return 0;
    for (int y = 0; y < BOARD_SIZE_HIGH; ++y)
        if (blocksMap[x][y][z].IsNoneBlock()) return y;
    return BOARD_SIZE_HIGH;
}

// This getter and the three after it test only the edge they cross, so x, y and z must already
// name a cell on the board. They return copies; changing one does not change the map.
LevelController::Block LevelController::GetRightStatus(int x, int y, int z) {
    return x < BOARD_SIZE_X - 1 ? blocksMap[x + 1][y][z] : BlockNone;
}
LevelController::Block LevelController::GetLeftStatus(int x, int y, int z) {
    return x <= 0 ? BlockNone : blocksMap[x - 1][y][z];
}
LevelController::Block LevelController::GetFowardStatus(int x, int y, int z) {
    return z < BOARD_SIZE_Z - 1 ? blocksMap[x][y][z + 1] : BlockNone;
}
LevelController::Block LevelController::GetBackStatus(int x, int y, int z) {
    return z <= 0 ? BlockNone : blocksMap[x][y][z - 1];
}

BlockKind LevelController::GetMapBlockKind(int x, int y, int z) {
    if (!IsInBoardIndex(x, y, z)) return BlockKind::None;
    return blocksMap[x][y][z].blockKind;
}

// Off-board cells read as empty rather than past the array.
LevelController::MapStatus LevelController::GetMapStatus(int x, int y, int z) {
    if (!IsInBoardIndex(x, y, z)) return MapStatus::NONE;
    return blocksMap[x][y][z].MapStatus();
}

LevelController::MapStatus LevelController::GetGround(int x, int y, int z) {
    if (y < 0) return MapStatus::NONE;
    return GetMapStatus(x, y - 1, z);
}

// Here y is the height being jumped from. From y = 1, columns of height 1 or 2 can be reached,
// while 3 is too high and 0 has nothing to land on. A column whose top block is still dropping is
// refused.
bool LevelController::CanJumpTo(int x, int y, int z) {
    if (!InBoard(x, z)) return false;
    const int h = GetHight(x, z);
    if (h >= 1 && blocksMap[x][h - 1][z].isDropping) return false;
    if (h > y + 1) return false;
    return h > 0;
}

// Indices run along x first and then z, and wrap round after the last cell. With a width of 7,
// index 9 would be x = 2, z = 1. The index must not be negative.
glm::ivec3 LevelController::GetBoardPosition(int index) {
    const int i = index % (BOARD_SIZE_X * BOARD_SIZE_Z);
    return {i % BOARD_SIZE_X, 0, i / BOARD_SIZE_X};
}

void LevelController::RemoveBlock(int x, int y, int z) {
    if (!IsInBoardIndex(x, y, z)) return;
    blocksMap[x][y][z].InitBlock();
}

// ---- enemy stock ----
void LevelController::InitEnemySlot() {
    const Param& row = currentLevelData;
    int slot = 0;
    auto fill = [&](int count, EnemyType type) {
        for (int n = 0; n < count && slot < ENEMY_SLOT_COUNT; ++n) {
            enemySlot[slot++] = type;
            if (type == EnemyType::EnemyCrystal) cristalInfo.AddCrystalEnemyCount();
        }
    };
    fill(row.enemyRobot, EnemyType::EnemyRobot);
    fill(row.enemyTengu, EnemyType::EnemyTengu);
    fill(row.EnemyRed, EnemyType::EnemyRed);
    fill(row.EnemyThief, EnemyType::EnemyThief);
    fill(row.EnemyKnight, EnemyType::EnemyKnight);
    fill(row.EnemyCrystal, EnemyType::EnemyCrystal);
    for (; slot < ENEMY_SLOT_COUNT; ++slot) enemySlot[slot] = EnemyType::None;
    // Swaps the last slot of a shrinking range with a random one from 0 to n - 1, so the groups
    // filled above are paid out in mixed order. It relies on Range leaving out its upper bound, as
    // n itself may lie past the array.
    for (int n = ENEMY_SLOT_COUNT; n >= 2; --n) {
        const int a = engine::Random::Range(0, n);
        std::swap(enemySlot[a], enemySlot[n - 1]);
    }
}

void LevelController::FullEnemySlot() {
    for (auto& s : enemySlot)
        if (s == EnemyType::None) s = EnemyType::EnemyKnight;
}

bool LevelController::IsInEnemyStock() {
    for (auto s : enemySlot)
        if (s != EnemyType::None) return true;
    return false;
}

// Takes the occupied slot with the lowest index and empties it, so each stocked enemy is handed
// out once. None means that the stock has run out.
EnemyType LevelController::PayoutEnemy() {
    for (auto& s : enemySlot) {
        if (s != EnemyType::None) {
            const EnemyType t = s;
            s = EnemyType::None;
            return t;
        }
    }
    return EnemyType::None;
}

// The enemy goes into the first free slot, which PayoutEnemy scans first: if slots 0 and 1 were
// paid out, it lands in slot 0 and is the next to leave. EnemyRed is not taken back, and with no
// free slot the enemy is dropped silently.
void LevelController::StockEnemy(EnemyType type) {
    if (type == EnemyType::EnemyRed) return;
    for (auto& s : enemySlot) {
        if (s == EnemyType::None) {
            s = type;
            return;
        }
    }
}

// ---- set-up ----
void LevelController::InitMapData() {
    for (auto& plane : blocksMap)
        for (auto& row : plane)
            for (auto& cell : row) cell.InitBlock();
}

BlockKind LevelController::GetNormalBlock(int y) {
    // The level type comes from the run state, so InitLevel must set it before asking for a block.
    // SUMMER and values without a case use the layers below the switch: ground, grassy ground,
    // then grass.
    switch (LevelRunState::GetLevelType()) {
        case LevelType::WINTER: return y == 0 ? BlockKind::BlockGround : BlockKind::BlockSnow1;
        case LevelType::TREASURE:
        case LevelType::BONUS: return BlockKind::BlockConcrete;
        case LevelType::PUZZLE: return BlockKind::BlockWood;
        case LevelType::DESERT: return y == 0 ? BlockKind::BlockDrySand : BlockKind::BlockSand;
        case LevelType::SUMMER: break;
    }
    if (y == 0) return BlockKind::BlockGround;
    if (y == 1) return BlockKind::BlockGroundGrass;
    return BlockKind::BlockGrass1;
}

namespace {

// The row a level plays. A level number outside the table plays the last row, with a warning.
const Entity_LevelData::Param* ChooseRow(AppGameMode mode, int level) {
    // Static, because the function returns a pointer to it.
    static const Entity_LevelData::Param emptyRow{};
    const bool challenge = mode == AppGameMode::CHALLENGE;
    const auto& rows = challenge ? MRVGameManagerTables::LevelDataList() : MRVGameManagerTables::ArcadeLevelDataList();
    const int count = static_cast<int>(rows.size());
    if (count == 0) {
        engine::Log::Error(std::string(challenge ? "Challenge" : "Arcade") + " level table is empty; level " +
                           std::to_string(level) + " plays an empty row");
        return &emptyRow;
    }
    // A mode that is neither challenge nor arcade keeps index 0 and plays the first arcade row.
    int index = 0;
    bool outside = false;
    if (challenge) {
        // Challenge levels count from 1, so level 1 plays row 0.
        index = level - 1;
        outside = index < 0 || index >= count;
    } else if (mode == AppGameMode::ARCADE) {
        if (level < 0 || level >= LevelController::ARCADE_ORDER_SIZE) {
            outside = true;
        } else {
            index = LevelController::arcadeLevelOder[level];
            // An order entry that matches no row is replaced by one of the last four: with 20
            // rows, level 6 gives 20 + 2 - 4 = 18. With fewer than four rows this can still be
            // negative, hence the test that follows.
            if (index >= count || index < 0) index = count + (level % 4) - 4;
            outside = index < 0 || index >= count;
        }
    }
    if (outside) {
        engine::Log::Warning(std::string(challenge ? "Challenge" : "Arcade") + " level " + std::to_string(level) +
                             " has no row; the last row is played");
        index = count - 1;
    }
    return &rows[static_cast<size_t>(index)];
}

}  // namespace

// The order of steps matters. The counters are reset and the row copied before InitEnemySlot,
// which uses both, and the level type is set before GetNormalBlock reads it. The row's mapData is
// not copied into currentLevelData.
void LevelController::InitLevel() {
    cristalInfo.InitCristalInfo();
    const AppGameMode mode = LevelRunState::GameMode();
    const Param* row = ChooseRow(mode, LevelRunState::Level());
    currentLevelData.CopyFieldsFrom(*row);
    if (mode == AppGameMode::CHALLENGE) LevelRunState::SaveGlobalRecord();
    InitEnemySlot();
    LevelRunState::SetLevelType(static_cast<LevelType>(currentLevelData.thema));
    const auto type = static_cast<LevelType>(currentLevelData.thema);
    if (mode == AppGameMode::ARCADE && type == LevelType::BONUS) MakeBonusStageData();
    else if (mode == AppGameMode::ARCADE && type == LevelType::TREASURE) MakeTreasureStageData();
    else MakeStageData();

    // The start column must hold the player: a block where it is empty, a rock for magma.
    const int px = currentLevelData.playerX;
    const int pz = currentLevelData.playerZ;
    if (!InBoard(px, pz)) return;  // the tables reject such rows; an empty fallback row never has one
    if (GetHight(px, pz) == 0) blocksMap[px][0][pz].SetBlock(GetNormalBlock(0));
    // Measured again because the line above may have just placed a block; the height is then at
    // least 1 and h - 1 is a valid cell.
    const int h = GetHight(px, pz);
    Block& top = blocksMap[px][h - 1][pz];
    // Only the kind is replaced; the cell's other fields stay as they are.
    if (top.blockKind == BlockKind::BlockMagma) top.blockKind = BlockKind::BlockRock;
}

void LevelController::ShuffleArcadeLevel() {
    const int count = std::min(static_cast<int>(MRVGameManagerTables::ArcadeLevelDataList().size()), ARCADE_ORDER_SIZE);
    // Starts from table order each time, so an earlier shuffle has no influence. Entries from
    // count on are not written.
    for (int i = 0; i < count; ++i) arcadeLevelOder[i] = i;
    if (count < 4) return;  // no rows past the first three to mix
    for (int n = 0; n < 2 * count; ++n) {
        // Swaps neighbours, with the lowest pick of 3 exchanging entries 3 and 2, so entries 0 and
        // 1 stay in place. Ten rows get 20 such swaps.
        const int a = engine::Random::Range(3, count);
        std::swap(arcadeLevelOder[a], arcadeLevelOder[a - 1]);
    }
}

}  // namespace morvane

/*
 * Keeps one board for the whole process in static data, so a change made by one call is seen by
 * the calls that come after it. A stage generator fills the grid according to the current level
 * row, and later blocks go onto single columns, their kind chosen by thresholds in that same row.
 * A column is named by x and z, y is the layer, and a column's height doubles as the index of its
 * next free layer. Cells are returned by value, so changing a returned Block leaves the board as
 * it was.
 */
#pragma once
// The process-wide level model: the 7 x 3 x 7 block map, the current level row, the crystal
// counters, the enemy stock, the arcade play order, and every board query. Static members only.
#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

#include "core/app_types.hpp"
#include "engine/core/math.hpp"
#include "level/entity_level_data.hpp"
#include "level/level_type.hpp"
#include "objects/block_kind.hpp"

namespace morvane {

class LevelController {
public:
    using LevelType = morvane::LevelType;
    using Param = Entity_LevelData::Param;

    static constexpr int BOARD_SIZE_X = 7;
    static constexpr int BOARD_SIZE_Z = 7;
    // Layers run from 0 to 2. A height of 3 means a full column and is not a valid y index.
    static constexpr int BOARD_SIZE_HIGH = 3;
    // Both the number of crystals laid on a treasure or bonus board and the ceiling of the sum in
    // CanApearCristal.
    static constexpr int NEED_BREAK_BLOCK = 10;
    static constexpr int MAX_CRYSTAL_COUNT = 3;
    static constexpr int MAX_ROCK_COUNT = 5;
    static constexpr int ARCADE_ORDER_SIZE = 100;
    static constexpr int ENEMY_SLOT_COUNT = 20;

    enum class MapStatus { NONE = 0, BLOCK = 1 };

    // One cell of the map, copied by value.
    struct Block {
        // SetBlock and InitBlock leave the position alone, so a cell keeps its coordinates while
        // its kind changes.
        glm::ivec3 position{0};
        BlockKind blockKind = BlockKind::None;
        bool isDropping = false;

        constexpr Block() = default;
        constexpr Block(BlockKind kind, int x, int y, int z, bool isDrop)
            : position(x, y, z), blockKind(kind), isDropping(isDrop) {}

        // Marks the cell as dropping whatever the kind, None included. The flag stays up until
        // FinishDrop or InitBlock clears it.
        void SetBlock(BlockKind kind) {
            blockKind = kind;
            isDropping = true;
        }
        // Differs from SetBlock(BlockKind::None) in that the cell is not left dropping.
        void InitBlock() {
            blockKind = BlockKind::None;
            isDropping = false;
        }
        void FinishDrop() { isDropping = false; }
        int x() const { return position.x; }
        int y() const { return position.y; }
        int z() const { return position.z; }
        bool IsBlock() const { return blockKind != BlockKind::None; }
        bool IsNoneBlock() const { return blockKind == BlockKind::None; }
        // The method has the same name as the enum, so inside Block the enum must be written with
        // its LevelController prefix.
        LevelController::MapStatus MapStatus() const {
            return blockKind != BlockKind::None ? LevelController::MapStatus::BLOCK : LevelController::MapStatus::NONE;
        }
    };

    // The per-level crystal counters.
    struct CristalInfo {
        int32_t brokenBlockCount = 0;
        int32_t brokenCristalCount = 0;
        // CanApearCristal adds this to the broken and enemy counts, so one crystal may stand in
        // just one of the three at a time.
        int32_t apeardCristalCount = 0;
        int32_t crystalEnemyCount = 0;  // crystal enemies of the stock that have not given their crystal yet
        int32_t apeardRockCount = 0;

        CristalInfo() = default;
        // The rock count comes fourth and the enemy count fifth, the reverse of the field order.
        // All five are int32_t, so swapped arguments would still compile.
        CristalInfo(int32_t brokenBlockCount, int32_t brokenCristalCount, int32_t apeardCristalCount,
                    int32_t apeardRockCount, int32_t crystalEnemyCount)
            : brokenBlockCount(brokenBlockCount),
              brokenCristalCount(brokenCristalCount),
              apeardCristalCount(apeardCristalCount),
              crystalEnemyCount(crystalEnemyCount),
              apeardRockCount(apeardRockCount) {}

        void InitCristalInfo() { *this = CristalInfo{}; }
        void ApearBlock(BlockKind kind);
        void BreakBlock(BlockKind kind, bool isPlayer);
        // A defeated crystal enemy's crystal moves from the enemies' share of the ten into the
        // collected ones: counted in both, it would keep one crystal block from ever coming and
        // the level could no longer reach ten.
        void BusterCrystalEnemy() {
            // With 1 appeared, 3 broken and 2 enemy crystals the sum is 6; afterwards it is 1 + 4
            // + 1, still 6.
            ++brokenCristalCount;
            // The guard keeps the count from going negative, which would let CanApearCristal allow
            // too many crystals.
            if (crystalEnemyCount > 0) --crystalEnemyCount;
        }
        void LostCrystal();
        // Two limits apply: fewer than three crystals appeared, and fewer than ten in the sum.
        // With 2 appeared, 5 broken and 2 enemies the sum is 9 and one more may come; with 3
        // enemies it is 10 and none may.
        bool CanApearCristal() const {
            return apeardCristalCount <= MAX_CRYSTAL_COUNT - 1 &&
                   apeardCristalCount + brokenCristalCount + crystalEnemyCount < NEED_BREAK_BLOCK;
        }
        bool CanApearRock() const { return apeardRockCount < MAX_ROCK_COUNT; }
        // Sets aside one of the ten crystals for an enemy, so that blocks bring one fewer.
        void AddCrystalEnemyCount() { ++crystalEnemyCount; }
        int32_t BrokenBlockCount() const { return brokenBlockCount; }
        int32_t BrokenCristalCount() const { return brokenCristalCount; }
        int32_t ApeardCristalCount() const { return apeardCristalCount; }
        int32_t CrystalEnemyCount() const { return crystalEnemyCount; }
        int32_t ApeardRockCount() const { return apeardRockCount; }
    };

    using BlocksMap = std::array<std::array<std::array<Block, BOARD_SIZE_Z>, BOARD_SIZE_HIGH>, BOARD_SIZE_X>;

    // ---- process-wide state ----
    static Param currentLevelData;
    static std::array<int32_t, ARCADE_ORDER_SIZE> arcadeLevelOder;
    static const Block BlockNone;
    static const engine::Vector3 BOARD_CENTER;
    // The layer is the middle index. Plain indexing does no range check, so coordinates must be
    // known to be on the board first.
    static BlocksMap blocksMap;  // indexed [x][y][z]
    static std::array<EnemyType, ENEMY_SLOT_COUNT> enemySlot;
    static int32_t dropBlockCount;
    static CristalInfo cristalInfo;

    // ---- board queries ----
    static int GetHight(int x, int z);
    static int GetHight(const glm::ivec3& p) { return GetHight(p.x, p.z); }
    // A neighbour beyond the edge counts as an empty column: x = 6 gives 0, while x = 5 reads
    // column 6. Only the edge being stepped over is tested, so x and z themselves must be on the
    // board.
    static int GetRightHight(int x, int z) { return x < BOARD_SIZE_X - 1 ? GetHight(x + 1, z) : 0; }
    static int GetRightHight(const glm::ivec3& p) { return GetRightHight(p.x, p.z); }
    static int GetLeftHight(int x, int z) { return x <= 0 ? 0 : GetHight(x - 1, z); }
    static int GetLeftHight(const glm::ivec3& p) { return GetLeftHight(p.x, p.z); }
    // Forward is towards larger z and back towards smaller z.
    static int GetFowardHight(int x, int z) { return z < BOARD_SIZE_Z - 1 ? GetHight(x, z + 1) : 0; }
    static int GetFowardHight(const glm::ivec3& p) { return GetFowardHight(p.x, p.z); }
    static int GetBackHight(int x, int z) { return z <= 0 ? 0 : GetHight(x, z - 1); }
    static int GetBackHight(const glm::ivec3& p) { return GetBackHight(p.x, p.z); }

    static Block GetRightStatus(int x, int y, int z);
    static Block GetLeftStatus(int x, int y, int z);
    static Block GetFowardStatus(int x, int y, int z);
    static Block GetBackStatus(int x, int y, int z);

    static BlockKind GetMapBlockKind(int x, int y, int z);
    static BlockKind GetMapBlockKind(const glm::ivec3& p) { return GetMapBlockKind(p.x, p.y, p.z); }
    static MapStatus GetMapStatus(int x, int y, int z);
    static MapStatus GetMapStatus(const glm::ivec3& p) { return GetMapStatus(p.x, p.y, p.z); }
    static bool CanMoveTo(int x, int y, int z) { return GetMapStatus(x, y, z) == MapStatus::NONE; }
    static bool CanMoveTo(const glm::ivec3& p) { return CanMoveTo(p.x, p.y, p.z); }
    static MapStatus GetGround(int x, int y, int z);
    static MapStatus GetGround(const glm::ivec3& p) { return GetGround(p.x, p.y, p.z); }
    static bool CanJumpTo(int x, int y, int z);
    static bool CanJumpTo(const glm::ivec3& p) { return CanJumpTo(p.x, p.y, p.z); }
    // Checks the layer too, so a y equal to the height of a full column is rejected.
    static bool IsInBoardIndex(int x, int y, int z) {
        return x >= 0 && x < BOARD_SIZE_X && y >= 0 && y < BOARD_SIZE_HIGH && z >= 0 && z < BOARD_SIZE_Z;
    }
    static glm::ivec3 GetBoardPosition(int index);
    static void RemoveBlock(int x, int y, int z);
    static void RemoveBlock(const glm::ivec3& p) { RemoveBlock(p.x, p.y, p.z); }

    // ---- enemy stock ----
    static void InitEnemySlot();
    static void FullEnemySlot();
    static bool IsInEnemyStock();
    static EnemyType PayoutEnemy();
    static void StockEnemy(EnemyType type);

    // ---- set-up ----
    static void InitLevel();
    static void ShuffleArcadeLevel();
    static void InitMapData();
    // Public because file-local helpers outside the class call it as well.
    static BlockKind GetNormalBlock(int y);

    // ---- generators ----
    static void MakeStageData();
    static void MakeTreasureStageData();
    static void MakeBonusStageData();

    // ---- new blocks ----
    static Block MakeNewBlock(bool canApearCristal, bool canApearRock);
    // The lotteries only choose a kind; MakeNewBlock writes it to the board.
    static BlockKind LotBlock(int x, int y, int z, bool canApearRock);
    static BlockKind LotChallengeBlock(int x, int y, int z, bool canApearRock);
    static BlockKind LotSummerBlock(int x, int y, int z, bool canApearRock);
    static BlockKind LotWinterBlock(int x, int y, int z, bool canApearRock);

private:
    // Checks the column only, for callers that have no layer yet or use a fixed one.
    static bool InBoard(int x, int z) { return x >= 0 && x < BOARD_SIZE_X && z >= 0 && z < BOARD_SIZE_Z; }
    static BlockKind NeighbourCopy(int x, int y, int z);
    // r is the draw the caller has already tested against its own thresholds, not a new one.
    static BlockKind LotThemedTail(int x, int y, int z, float r, const std::array<BlockKind, 4>& variants);
    // found is written only when a cell qualifies, so it must not be used after a false result.
    static bool FindBonusCell(int bx, int by, int bz, glm::ivec3& found);
};

}  // namespace morvane

// Stage generators, new-block placement and the block lotteries.
#include <algorithm>

#include "core/mrv_game_manager_tables.hpp"
#include "engine/core/random.hpp"
#include "level/level_controller.hpp"
#include "level/level_run_state.hpp"

namespace morvane {

namespace {
constexpr int CENTER_X = 3;  // BOARD_CENTER cut to integers
constexpr int CENTER_Z = 3;
// 7 * 7 * 3 = 147, the most map entries that MakeStageData reads.
constexpr int BOARD_CELLS = LevelController::BOARD_SIZE_X * LevelController::BOARD_SIZE_Z * LevelController::BOARD_SIZE_HIGH;
}  // namespace

// ---- the map-based stage ----
void LevelController::MakeStageData() {
    // The code below writes only the cells it fills, so the board has to be reset before it.
    InitMapData();
    const AppGameMode mode = LevelRunState::GameMode();
    const MRVGameManagerTables::MapList* maps = nullptr;
    int index = 0;
    // Arcade uses the level as the index directly, while challenge subtracts one: level 1 reads
    // entry 1 in arcade but entry 0 in challenge. Other modes take entry 0 of the arcade list.
    if (mode == AppGameMode::ARCADE) {
        maps = &MRVGameManagerTables::ArcadeLevelMapData();
        index = currentLevelData.level;
    } else if (mode == AppGameMode::CHALLENGE) {
        maps = &MRVGameManagerTables::LevelMapData();
        index = currentLevelData.level - 1;
    } else {
        maps = &MRVGameManagerTables::ArcadeLevelMapData();
        index = 0;
    }
    // An index outside the list gives null, and the stage is then built from the random blocks
    // below alone.
    const LevelMap* map = (index >= 0 && index < static_cast<int>(maps->size())) ? &(*maps)[index] : nullptr;
    if (map && map->has_value() && currentLevelData.isArrowMap && !(*map)->empty()) {
        const std::vector<int>& cells = **map;
        // Entries beyond the board are ignored, and a short map leaves the remaining cells as they
        // were.
        const int n = std::min(static_cast<int>(cells.size()), BOARD_CELLS);
        // The list runs along x first, then z, then up the layers. Entry 60 gives x = 60 % 7 = 4,
        // z = 8 % 7 = 1 and y = 60 / 49 = 1.
        for (int i = 0; i < n; ++i) {
            const int x = i % BOARD_SIZE_X;
            const int z = (i / BOARD_SIZE_X) % BOARD_SIZE_Z;
            const int y = i / (BOARD_SIZE_X * BOARD_SIZE_Z);
            blocksMap[x][y][z].SetBlock(static_cast<BlockKind>(cells[i]));
        }
    }
    // Counting from 1 makes initialBlock - 1 calls, and a call may add nothing when its column is
    // full or capped. The two false arguments rule out the crystal branch and turn a rock draw
    // into a plain block.
    for (int n = 1; n < currentLevelData.initialBlock; ++n) MakeNewBlock(false, false);
    // Done last so that the rock replaces whatever the map or the random blocks put on the bottom
    // layer there. Blocks above it stay.
    if (currentLevelData.onRock && InBoard(currentLevelData.playerX, currentLevelData.playerZ))
        blocksMap[currentLevelData.playerX][0][currentLevelData.playerZ].SetBlock(BlockKind::BlockRock);
}

// ---- the treasure board: pillars on the odd columns, ten crystals in the even ones ----
void LevelController::MakeTreasureStageData() {
    InitMapData();
    const int strong = currentLevelData.blockStrong;
    for (int x = 0; x < BOARD_SIZE_X; ++x) {
        for (int z = 0; z < BOARD_SIZE_Z; ++z) {
            // The centre has an even sum and would otherwise be left open. The full rock column
            // also keeps the crystal search below away from it.
            if (x == CENTER_X && z == CENTER_Z) {
                for (int y = 0; y < BOARD_SIZE_HIGH; ++y) blocksMap[x][y][z].SetBlock(BlockKind::BlockRock);
                continue;
            }
            // Of the 49 columns 25 have an even sum; without the centre, 24 stay empty for the ten
            // crystals.
            if ((x + z) % 2 == 0) continue;
            switch (strong) {
                case 1: {
                    // The upper bound is excluded, so a pillar is one or two blocks high. It must
                    // never be zero, or the crystal search would take the column for a free one.
                    const int n = engine::Random::Range(1, 3);
                    for (int y = 0; y < n; ++y) blocksMap[x][y][z].SetBlock(GetNormalBlock(y));
                    break;
                }
                case 2:
                    for (int y = 0; y < 3; ++y) blocksMap[x][y][z].SetBlock(GetNormalBlock(y));
                    break;
                case 3:
                    blocksMap[x][0][z].SetBlock(BlockKind::BlockMagma);
                    blocksMap[x][1][z].SetBlock(GetNormalBlock(1));
                    blocksMap[x][2][z].SetBlock(GetNormalBlock(2));
                    break;
                default:
                    blocksMap[x][0][z].SetBlock(BlockKind::BlockMagma);
                    blocksMap[x][1][z].SetBlock(BlockKind::BlockSnow1);
                    blocksMap[x][2][z].SetBlock(BlockKind::BlockIce);
                    break;
            }
        }
    }
    for (int c = 0; c < NEED_BREAK_BLOCK; ++c) {
        int x = 0;
        int z = 0;
        // Redraws until an empty column turns up. This ends because at most nine of the 24 open
        // columns are taken when the last crystal is placed.
        do {
            x = engine::Random::Range(0, BOARD_SIZE_X);
            z = engine::Random::Range(0, BOARD_SIZE_Z);
        } while (GetHight(x, z) != 0);
        // From strength 2 the crystal lies on the bottom layer; below that it sits on a plain
        // block. Either way the column is no longer empty and cannot be picked twice.
        if (strong >= 2) {
            blocksMap[x][0][z].SetBlock(BlockKind::BlockCrystal);
        } else {
            blocksMap[x][0][z].SetBlock(GetNormalBlock(0));
            blocksMap[x][1][z].SetBlock(BlockKind::BlockCrystal);
        }
    }
}

// ---- the bonus board: a floor and a trail of ten crystals ----
bool LevelController::FindBonusCell(int bx, int by, int bz, glm::ivec3& found) {
    static constexpr int OFFSETS[12][2] = {{0, -1}, {0, 1},  {-1, 0}, {1, 0},  {0, -2}, {0, 2},
                                           {-2, 0}, {2, 0},  {1, 1},  {1, -1}, {-1, 1}, {-1, -1}};
    // The callers pass by as 1 or 2, so the limit comes out as 3, one past the top layer.
    const int limit = std::clamp(by + 3, 2, 3);
    int best = -1;
    for (const auto& o : OFFSETS) {
        const int x = bx + o[0];
        const int z = bz + o[1];
        if (!InBoard(x, z)) continue;
        const int h = GetHight(x, z);
        if (h >= limit) continue;
        // A crystal on layer 1 leaves the height at 2, so the height test alone would let the
        // trail build on that column. One on layer 2 already makes the column full.
        if (blocksMap[x][1][z].blockKind == BlockKind::BlockCrystal) continue;
        const int p = engine::Random::Range(1, 100);
        // Each candidate draws a number and the highest wins, which picks a neighbour at random in
        // one pass. On a tie the earlier offset stays.
        if (p > best) {
            best = p;
            // The layer lies between the first free one and the top: a height of 1 allows 1 or 2,
            // a height of 2 only 2.
            found = {x, engine::Random::Range(h, limit), z};
        }
    }
    // Draws start at 1 and best at -1, so this is true exactly when some candidate qualified.
    return best >= 1;
}

void LevelController::MakeBonusStageData() {
    InitMapData();
    const bool magmaFloor = currentLevelData.blockStrong >= 2;
    for (int x = 0; x < BOARD_SIZE_X; ++x)
        for (int z = 0; z < BOARD_SIZE_Z; ++z) {
            const BlockKind floor = (x == CENTER_X && z == CENTER_Z) ? BlockKind::BlockRock
                                    : magmaFloor                     ? BlockKind::BlockMagma
                                                                     : GetNormalBlock(0);
            blocksMap[x][0][z].SetBlock(floor);
        }
    // Each pass tries one whole trail. The only way out is the return at the tenth crystal.
    for (;;) {
        int sx = engine::Random::Range(0, 5);
        int sz = engine::Random::Range(0, 5);
        const int sy = engine::Random::Range(1, 3);
        // Moves the start off the centre row and column, though later steps of the trail may still
        // cross them.
        if (sx == 3) sx = 4;
        if (sz == 3) sz = 4;
        blocksMap[sx][sy][sz].SetBlock(BlockKind::BlockCrystal);
        // Fills the layers between floor and crystal so that it does not hang in the air: for sy =
        // 2 only layer 1 is filled, for sy = 1 nothing.
        for (int y = 1; y < sy; ++y) blocksMap[sx][y][sz].SetBlock(GetNormalBlock(y));
        int count = 1;
        glm::ivec3 current{sx, sy, sz};
        for (;;) {
            glm::ivec3 next{0};
            if (!FindBonusCell(current.x, current.y, current.z, next)) break;
            // About half the steps lay a plain block on layer 1 instead of a crystal. The trail
            // moves on from there without raising count, which spreads the crystals out.
            if (engine::Random::Range(0, 2) == 1) {
                blocksMap[next.x][1][next.z].SetBlock(GetNormalBlock(1));
                current = {next.x, 1, next.z};
                continue;
            }
            blocksMap[next.x][next.y][next.z].SetBlock(BlockKind::BlockCrystal);
            for (int y = 1; y < next.y; ++y) blocksMap[next.x][y][next.z].SetBlock(GetNormalBlock(y));
            ++count;
            current = next;
            // count began at 1 for the starting crystal, so the trail adds nine more.
            if (count == NEED_BREAK_BLOCK) return;
        }
        // A dead end: clear everything above the floor and start a new trail.
        for (int x = 0; x < BOARD_SIZE_X; ++x)
            for (int z = 0; z < BOARD_SIZE_Z; ++z)
                for (int y = 1; y < BOARD_SIZE_HIGH; ++y) blocksMap[x][y][z].InitBlock();
    }
}

// ---- new blocks ----
LevelController::Block LevelController::MakeNewBlock(bool canApearCristal, bool canApearRock) {
    const int x = engine::Random::Range(0, BOARD_SIZE_X - 1);
    const int z = engine::Random::Range(0, BOARD_SIZE_Z - 1);
    const int h = GetHight(x, z);
    // A block flagged isTopBlock lets nothing rest on it, so the cell above is set to None and the
    // column keeps its height. Testing for 1 or 2 first keeps h - 1 from becoming -1.
    if ((h == 1 || h == 2) && GetBlockInfoMaster(blocksMap[x][h - 1][z].blockKind).isTopBlock) {
        blocksMap[x][h][z].SetBlock(BlockKind::None);
        return blocksMap[x][h][z];
    }
    // Must come before the writes below, since layer 3 would lie outside the array.
    if (h == BOARD_SIZE_HIGH) return BlockNone;
    // The crystal takes precedence over the lottery. No counter in cristalInfo is changed here, so
    // callers have to count the new block themselves.
    if (canApearCristal) {
        blocksMap[x][h][z].SetBlock(BlockKind::BlockCrystal);
        return blocksMap[x][h][z];
    }
    blocksMap[x][h][z].SetBlock(LotBlock(x, h, z, canApearRock));
    return blocksMap[x][h][z];
}

// Challenge mode goes first and ignores the theme. In other modes each theme except winter uses
// the summer lottery.
BlockKind LevelController::LotBlock(int x, int y, int z, bool canApearRock) {
    if (LevelRunState::GameMode() == AppGameMode::CHALLENGE) return LotChallengeBlock(x, y, z, canApearRock);
    if (LevelRunState::GetLevelType() == LevelType::WINTER) return LotWinterBlock(x, y, z, canApearRock);
    return LotSummerBlock(x, y, z, canApearRock);
}

// Lets a new block continue the kind beside it, so that patches of one kind form. The sides are
// tried in the order back, forward, left, right, and the first kind flagged isSameLoopBlock wins;
// None means there was nothing to copy.
BlockKind LevelController::NeighbourCopy(int x, int y, int z) {
    const Block sides[4] = {GetBackStatus(x, y, z), GetFowardStatus(x, y, z), GetLeftStatus(x, y, z),
                            GetRightStatus(x, y, z)};
    for (const Block& b : sides)
        if (GetBlockInfoMaster(b.blockKind).isSameLoopBlock) return b.blockKind;
    return BlockKind::None;
}

namespace {
// The rock test: a rock while rocks are allowed, else the plain block of the layer.
BlockKind RockOrPlain(int y, bool canApearRock) {
    // Both the caller's permission and the counter must allow a rock: the fifth may still come at
    // a count of 4, a sixth may not.
    if (LevelController::cristalInfo.apeardRockCount <= LevelController::MAX_ROCK_COUNT - 1 && canApearRock)
        return BlockKind::BlockRock;
    return LevelController::GetNormalBlock(y);
}
// Warp entrances share the rock limit, so they stop once five rocks are counted.
bool WarpAllowed() { return LevelController::cristalInfo.apeardRockCount <= LevelController::MAX_ROCK_COUNT - 1; }
}  // namespace

BlockKind LevelController::LotChallengeBlock(int x, int y, int z, bool canApearRock) {
    // One draw is tested against rising upper bounds, so the chance of a kind is the gap to the
    // bound before it. With blockRock 1, blockMagma 1 and blockIce 3, magma never comes and a draw
    // of 2 gives ice.
    const float r = engine::Random::Range(0.0f, 10.0f);
    const Param& d = currentLevelData;
    if (r < d.blockRock) return RockOrPlain(y, canApearRock);
    if (r < d.blockMagma) return BlockKind::BlockMagma;
    if (r < d.blockIce) return BlockKind::BlockIce;
    if (r < d.blockTree) return BlockKind::BlockTree;
    if (r < d.blockDryTree) return BlockKind::BlockDryTree;
    if (r < d.blockBarrel) return BlockKind::BlockBarrel;
    if (r < d.blockStump) return BlockKind::BlockStump;
    if (r < d.blockBox) return BlockKind::BlockBox;
    if (r < d.blockEnemy) return BlockKind::BlockEnemy;
    // When warps are not allowed, the draw simply goes on to the following bounds.
    if (WarpAllowed() && r < d.blockWarpIn) return BlockKind::BlockWorpIn;
    if (r < d.blockWarpOut) return BlockKind::BlockWorpOut;
    if (r < d.canon) return BlockKind::Canon;
    // Reached only when the draw lies above all the bounds.
    const BlockKind copy = NeighbourCopy(x, y, z);
    if (copy != BlockKind::None) return copy;
    return GetNormalBlock(y);
}

// What the summer and winter lotteries test after their own kinds: trees to cannons with the
// same draw, then the layer's plain block, a neighbour's copy or one of the four plain variants
// (variants[0] is the layer's plain block).
BlockKind LevelController::LotThemedTail(int x, int y, int z, float r, const std::array<BlockKind, 4>& variants) {
    const Param& d = currentLevelData;
    // A bound the theme skipped adds its share to the next one tested. With blockMagma 2, blockIce
    // 3 and blockTree 4, a summer draw of 2.5 becomes a tree.
    if (r < d.blockTree) return BlockKind::BlockTree;
    if (r < d.blockDryTree) return BlockKind::BlockDryTree;
    if (r < d.blockBarrel) return BlockKind::BlockBarrel;
    if (r < d.blockBox) return BlockKind::BlockBox;
    if (r < d.blockEnemy) return BlockKind::BlockEnemy;
    if (WarpAllowed() && r < d.blockWarpIn) return BlockKind::BlockWorpIn;
    if (r < d.blockWarpOut) return BlockKind::BlockWorpOut;
    if (r < d.canon) return BlockKind::Canon;
    const BlockKind plain = GetNormalBlock(y);
    // Only a layer whose plain block is variants[0] gets copies and variants; other layers keep
    // their own plain block.
    if (plain != variants[0]) return plain;
    const BlockKind copy = NeighbourCopy(x, y, z);
    if (copy != BlockKind::None) return copy;
    // The draw is cut to an integer, so 2.7 gives variants[3]. The default case takes 3 and also
    // an exact 4.0.
    switch (static_cast<int>(engine::Random::Range(0.0f, 4.0f))) {
        case 0: return variants[1];
        case 1: return variants[2];
        case 2: return variants[3];
        default: return variants[0];
    }
}

BlockKind LevelController::LotSummerBlock(int x, int y, int z, bool canApearRock) {
    const float r = engine::Random::Range(0.0f, 10.0f);
    const Param& d = currentLevelData;
    // From an in-level score of 100 every lotted block is magma, on the bottom layer too, because
    // this test precedes the layer test.
    if (LevelRunState::InLevelScore() >= 100) return BlockKind::BlockMagma;
    // The bottom layer stays plain, so the row's bounds matter only from layer 1 up.
    if (y == 0) return GetNormalBlock(0);
    if (r < d.blockRock) return RockOrPlain(y, canApearRock);
    if (r < d.blockMagma) return BlockKind::BlockMagma;
    return LotThemedTail(x, y, z, r, {BlockKind::BlockGrass1, BlockKind::BlockGrass2, BlockKind::BlockGrass3, BlockKind::BlockGrass4});
}

BlockKind LevelController::LotWinterBlock(int x, int y, int z, bool canApearRock) {
    const float r = engine::Random::Range(0.0f, 10.0f);
    const Param& d = currentLevelData;
    if (LevelRunState::InLevelScore() >= 100) return BlockKind::BlockMagma;
    if (y == 0) return GetNormalBlock(0);
    // Ice spreads: one icy side neighbour is enough, whatever the draw. It comes after the
    // bottom-layer test, so layer 0 is not affected.
    if (GetRightStatus(x, y, z).blockKind == BlockKind::BlockIce || GetLeftStatus(x, y, z).blockKind == BlockKind::BlockIce ||
        GetFowardStatus(x, y, z).blockKind == BlockKind::BlockIce || GetBackStatus(x, y, z).blockKind == BlockKind::BlockIce)
        return BlockKind::BlockIce;
    if (r < d.blockRock) return RockOrPlain(y, canApearRock);
    // Winter does not test blockMagma, so that share falls to ice. With blockRock 1, blockMagma 2
    // and blockIce 3, a draw of 1.5 gives ice.
    if (r < d.blockIce) return BlockKind::BlockIce;
    return LotThemedTail(x, y, z, r, {BlockKind::BlockSnow1, BlockKind::BlockSnow2, BlockKind::BlockSnow3, BlockKind::BlockSnow4});
}

}  // namespace morvane

#pragma once
// Block kinds and the fixed property row of each kind. The block object aliases these as
// BlockController::BlockKind and BlockController::BlockInfo.
#include <cstdint>
#include <string_view>

#include "core/app_types.hpp"

namespace morvane {

// The number is what level maps and the block map store; the name is the pool item name of the
// kind's block object. The numbers have gaps on purpose.
enum class BlockKind : int32_t {
    None = 0,
    BlockGround = 1,
    BlockRock = 2,
    BlockMagma = 3,
    BlockIce = 4,
    BlockTree = 5,
    BlockWood = 6,
    BlockBarrel = 7,
    BlockStump = 8,
    BlockConcrete = 9,
    BlockBox = 10,
    Canon = 11,
    BlockWorpIn = 12,
    BlockWorpOut = 13,
    BlockEnemy = 14,
    BlockGroundGrass = 20,
    BlockGrass1 = 21,
    BlockGrass2 = 22,
    BlockGrass3 = 23,
    BlockGrass4 = 24,
    BlockSnow1 = 30,
    BlockSnow2 = 31,
    BlockSnow3 = 32,
    BlockSnow4 = 33,
    BlockDrySand = 40,
    BlockSand = 41,
    BlockDryTree = 42,
    BlockCrystal = 99,
};

// What a kind does: break sound, break delay, stay time and the behaviour flags.
struct BlockInfo {
    AppGameSound explodeSE = AppGameSound::BlockBreak;
    float landingExplodTime = 0.15f;
    float stayExplodeTime = 3.0f;
    bool canExplode = true;
    bool isTopBlock = false;
    bool isIce = false;
    bool isAttacker = false;
    bool isSameLoopBlock = false;
    int rotationType = 0;

    constexpr BlockInfo() = default;
    constexpr BlockInfo(AppGameSound explodeSE, float landingExplodTime, float stayExplodeTime, bool canExplode,
                        bool isTopBlock, bool isIce, bool isAttacker, bool isSameLoopBlock, int rotationType)
        : explodeSE(explodeSE),
          landingExplodTime(landingExplodTime),
          stayExplodeTime(stayExplodeTime),
          canExplode(canExplode),
          isTopBlock(isTopBlock),
          isIce(isIce),
          isAttacker(isAttacker),
          isSameLoopBlock(isSameLoopBlock),
          rotationType(rotationType) {}
};

// The property row of a kind; numbers outside the enumeration get the catch-all row.
BlockInfo GetBlockInfoMaster(BlockKind kind);

// True for the numbers the enumeration names.
bool IsKnownBlockKind(int32_t value);

// The enumerator name (the pool item name); empty for a number outside the enumeration.
std::string_view ToString(BlockKind kind);

}  // namespace morvane

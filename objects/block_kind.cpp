/*
 * Maps a block kind to its fixed property row and to its pool item name, through two switches that
 * keep no state. Whether a number is known is decided by the name switch alone: it is known when
 * its name is not empty. A new kind therefore needs a case in both switches: without a row it
 * quietly gets the catch-all one, and without a name it counts as unknown.
 */
#include "objects/block_kind.hpp"

namespace morvane {

BlockInfo GetBlockInfoMaster(BlockKind kind) {
    using S = AppGameSound;
    // This constant fills the delay column; the later column headed L is isSameLoopBlock. Values
    // go to the BlockInfo constructor by position, so E, T, I, A, L must stay in the order
    // canExplode, isTopBlock, isIce, isAttacker, isSameLoopBlock: two swapped flags would still
    // compile.
    constexpr float L = 0.15f;  // break delay, the same for every kind
    //                           sound                 delay stay   E      T      I      A      L      rot
    switch (kind) {
        // canExplode is false in three rows: None, BlockRock and BlockWorpIn. The first two also
        // carry a stay time of 99, while BlockWorpIn keeps the usual 3.
        case BlockKind::None:             return {S::BlockBreak,         L, 99.0f, false, false, false, false, false, 0};
        case BlockKind::BlockGround:      return {S::BlockBreakGrand,    L, 3.0f,  true,  false, false, false, true,  2};
        case BlockKind::BlockRock:        return {S::BlockBreakRock,     L, 99.0f, false, false, false, false, false, 2};
        case BlockKind::BlockMagma:       return {S::BlockBreakMagma,    L, 3.0f,  true,  true,  false, false, false, 2};
        case BlockKind::BlockIce:         return {S::BlockBreakIce,      L, 3.0f,  true,  false, true,  false, true,  1};
        case BlockKind::BlockTree:        return {S::BlockBreakTree,     L, 3.0f,  true,  true,  false, false, true,  1};
        case BlockKind::BlockWood:        return {S::BlockBreakWood,     L, 3.0f,  true,  false, false, false, false, 2};
        case BlockKind::BlockBarrel:      return {S::BlockBreakBarrel,   L, 3.0f,  true,  true,  false, false, false, 1};
        case BlockKind::BlockStump:       return {S::BlockBreakStump,    L, 3.0f,  true,  true,  false, false, false, 1};
        case BlockKind::BlockConcrete:    return {S::BlockBreakConcrete, L, 3.0f,  true,  false, false, false, false, 2};
        case BlockKind::BlockBox:         return {S::BlockBreakStump,    L, 3.0f,  true,  true,  false, false, false, 1};
        // The one row with isAttacker set, and the one with rotationType 3.
        case BlockKind::Canon:            return {S::BlockBreakCanon,    L, 3.0f,  true,  true,  false, true,  false, 3};
        case BlockKind::BlockWorpIn:      return {S::BlockBreakConcrete, L, 3.0f,  false, true,  false, false, false, 1};
        case BlockKind::BlockWorpOut:     return {S::BlockBreakConcrete, L, 3.0f,  true,  true,  false, false, false, 1};
        case BlockKind::BlockEnemy:       return {S::BlockBreakMagma,    L, 3.0f,  true,  false, false, false, false, 1};
        case BlockKind::BlockGroundGrass: return {S::BlockBreakGrass,    L, 3.0f,  true,  false, false, false, true,  1};
        case BlockKind::BlockGrass1:      return {S::BlockBreakGrass,    L, 3.0f,  true,  false, false, false, false, 2};
        // These three share a row; BlockGrass1 stays apart because its isSameLoopBlock is false
        // and its rotationType is 2. The snow kinds split the same way, but there only
        // isSameLoopBlock differs.
        case BlockKind::BlockGrass2:
        case BlockKind::BlockGrass3:
        case BlockKind::BlockGrass4:      return {S::BlockBreakGrass,    L, 3.0f,  true,  false, false, false, true,  1};
        case BlockKind::BlockSnow1:       return {S::BlockBreakSnow,     L, 1.5f,  true,  false, false, false, false, 1};
        case BlockKind::BlockSnow2:
        case BlockKind::BlockSnow3:
        case BlockKind::BlockSnow4:       return {S::BlockBreakSnow,     L, 1.5f,  true,  false, false, false, true,  1};
        case BlockKind::BlockDrySand:     return {S::BlockBreakGrand,    L, 2.0f,  true,  false, false, false, true,  2};
        case BlockKind::BlockSand:        return {S::BlockBreakSnow,     L, 1.0f,  true,  false, false, false, true,  1};
        case BlockKind::BlockDryTree:     return {S::BlockBreakTree,     L, 3.0f,  true,  true,  false, false, true,  1};
        case BlockKind::BlockCrystal:     return {S::BlockBreak,         L, 0.1f,  true,  true,  false, false, false, 0};
    }
    // Reached when a number cast to BlockKind matches no case; the values equal those of a default
    // BlockInfo. Standing after the switch instead of under a default label, it lets compilers
    // warn about an enumerator that has no row.
    return {S::BlockBreak, L, 3.0f, true, false, false, false, false, 0};
}

// The cast is well defined for any int32_t because the enum fixes that as its underlying type. 14
// gives "BlockEnemy" and is known, 15 falls in a gap and gives an empty name, and 0 is known too,
// as "None".
bool IsKnownBlockKind(int32_t value) { return !ToString(static_cast<BlockKind>(value)).empty(); }

// The views point at string literals, so they stay valid for the whole run. The spelling is a
// lookup key for the pool: keep "Canon" and "BlockWorpIn" as they are unless the pool items change
// with them.
std::string_view ToString(BlockKind kind) {
    switch (kind) {
        case BlockKind::None: return "None";
        case BlockKind::BlockGround: return "BlockGround";
        case BlockKind::BlockRock: return "BlockRock";
        case BlockKind::BlockMagma: return "BlockMagma";
        case BlockKind::BlockIce: return "BlockIce";
        case BlockKind::BlockTree: return "BlockTree";
        case BlockKind::BlockWood: return "BlockWood";
        case BlockKind::BlockBarrel: return "BlockBarrel";
        case BlockKind::BlockStump: return "BlockStump";
        case BlockKind::BlockConcrete: return "BlockConcrete";
        case BlockKind::BlockBox: return "BlockBox";
        case BlockKind::Canon: return "Canon";
        case BlockKind::BlockWorpIn: return "BlockWorpIn";
        case BlockKind::BlockWorpOut: return "BlockWorpOut";
        case BlockKind::BlockEnemy: return "BlockEnemy";
        case BlockKind::BlockGroundGrass: return "BlockGroundGrass";
        case BlockKind::BlockGrass1: return "BlockGrass1";
        case BlockKind::BlockGrass2: return "BlockGrass2";
        case BlockKind::BlockGrass3: return "BlockGrass3";
        case BlockKind::BlockGrass4: return "BlockGrass4";
        case BlockKind::BlockSnow1: return "BlockSnow1";
        case BlockKind::BlockSnow2: return "BlockSnow2";
        case BlockKind::BlockSnow3: return "BlockSnow3";
        case BlockKind::BlockSnow4: return "BlockSnow4";
        case BlockKind::BlockDrySand: return "BlockDrySand";
        case BlockKind::BlockSand: return "BlockSand";
        case BlockKind::BlockDryTree: return "BlockDryTree";
        case BlockKind::BlockCrystal: return "BlockCrystal";
    }
    return {};
}

}  // namespace morvane

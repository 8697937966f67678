#include "board_walk.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "level/level_controller.hpp"
#include "objects/block_kind.hpp"

namespace level_test {
namespace {

using morvane::BlockKind;
using LC = morvane::LevelController;

constexpr int kSide = 7;
constexpr int kDirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

bool OnBoard(int x, int z) { return x >= 0 && x < kSide && z >= 0 && z < kSide; }

// Heights and top kinds of every column, read once per plan.
struct Snapshot {
    std::array<std::array<int, kSide>, kSide> height{};
    std::array<std::array<BlockKind, kSide>, kSide> top{};

    void Read() {
        for (int x = 0; x < kSide; ++x)
            for (int z = 0; z < kSide; ++z) {
                height[x][z] = LC::GetHight(x, z);
                top[x][z] = height[x][z] > 0 ? LC::blocksMap[x][height[x][z] - 1][z].blockKind : BlockKind::None;
            }
    }
    int Height(int x, int z) const { return OnBoard(x, z) ? height[x][z] : 0; }
};

// Magma ends the run. A warp entrance throws the player to a random exit, so no plan lands on one.
bool Deadly(BlockKind k) { return k == BlockKind::BlockMagma; }

struct Jump {
    int x = 0, z = 0;    // the column landed on
    int dx = 0, dz = 0;  // the last jump's direction, which an ice slide follows
    bool air = false;
};

// Where a landing leaves the player, and the blocks it breaks.
struct Outcome {
    bool alive = false;
    int x = 0, z = 0, feet = 0;
    int crystals = 0;
    int removedCount = 0;
    std::array<std::array<int, 3>, 2> removed{};

    void Remove(int x, int y, int z) { removed[static_cast<size_t>(removedCount++)] = {x, y, z}; }
};

// Landing breaks the block landed on; the player may jump off it at once (the break has a delay).
// Ice slides the player one more cell: into the sea, onto a lower or level column, or it is stopped
// by a higher one. Standing on a crystal breaks it too.
Outcome Land(const Snapshot& s, const Jump& j, bool landingsBreak) {
    Outcome o;
    const int h = s.Height(j.x, j.z);
    const BlockKind k = s.top[j.x][j.z];
    if (h < 1 || Deadly(k) || k == BlockKind::BlockWorpIn) return o;
    const morvane::BlockInfo info = morvane::GetBlockInfoMaster(k);
    if (k == BlockKind::BlockCrystal) {
        o.Remove(j.x, h - 1, j.z);
        ++o.crystals;
    } else if (info.canExplode && landingsBreak) {
        o.Remove(j.x, h - 1, j.z);
    }
    if (info.isIce && (j.dx != 0 || j.dz != 0)) {
        const int sx = j.x + j.dx, sz = j.z + j.dz;
        const int hs = s.Height(sx, sz);
        if (hs == 0) return o;  // slides off into the sea
        if (hs <= h) {
            const BlockKind ks = s.top[sx][sz];
            if (Deadly(ks) || ks == BlockKind::BlockWorpIn) return o;
            if (ks == BlockKind::BlockCrystal) {
                o.Remove(sx, hs - 1, sz);
                ++o.crystals;
            }
            o.alive = true;
            o.x = sx;
            o.z = sz;
            o.feet = hs;
            return o;
        }
    }
    o.alive = true;
    o.x = j.x;
    o.z = j.z;
    o.feet = h;
    return o;
}

struct Node {
    int x, z, feet;
    int parent;
    Jump via;
};

// Every jump from a standing place: ground jumps to a side column up to one layer higher; with the
// air jump, up to two layers higher, one or two cells away (straight or diagonal), passing over a
// column no higher than one layer up.
template <class F>
void ForEachJump(const Snapshot& s, int x, int z, int feet, bool air, F&& f) {
    for (const auto& d : kDirs) {
        const int tx = x + d[0], tz = z + d[1];
        const int h = s.Height(tx, tz);
        if (h >= 1 && h <= feet + 1) f(Jump{tx, tz, d[0], d[1], false});
    }
    if (!air) return;
    for (int a = 0; a < 5; ++a) {
        const int mx = x + (a < 4 ? kDirs[a][0] : 0), mz = z + (a < 4 ? kDirs[a][1] : 0);
        if (a < 4 && s.Height(mx, mz) > feet + 1) continue;
        for (int b = 0; b < 5; ++b) {
            if (a == 4 && b == 4) continue;
            const int dx = b < 4 ? kDirs[b][0] : 0, dz = b < 4 ? kDirs[b][1] : 0;
            const int tx = mx + dx, tz = mz + dz;
            if (tx == x && tz == z) continue;
            const int h = s.Height(tx, tz);
            if (h < 1 || h > feet + 2) continue;
            // A straight-up air jump keeps the first jump's target and slides by no direction.
            f(Jump{tx, tz, b < 4 ? dx : 0, b < 4 ? dz : 0, true});
        }
    }
}

// Whether the player can go on after a landing: stand where it left them, or jump on safely.
bool Survives(const Snapshot& before, const Outcome& o, bool air, bool breaks) {
    Snapshot s = before;
    for (int r = 0; r < o.removedCount; ++r) {
        const auto& c = o.removed[static_cast<size_t>(r)];
        s.height[c[0]][c[2]] = c[1];
        s.top[c[0]][c[2]] = c[1] > 0 ? LC::blocksMap[c[0]][c[1] - 1][c[2]].blockKind : BlockKind::None;
    }
    const int h = s.height[o.x][o.z];
    if (h >= 1 && !Deadly(s.top[o.x][o.z]) && (!breaks || h == o.feet)) return true;
    bool any = false;
    ForEachJump(s, o.x, o.z, o.feet, air, [&](const Jump& j) { any = any || Land(s, j, breaks).alive; });
    return any;
}

// The first jump of the shortest plan to a crystal, or false.
bool PlanToCrystal(const Snapshot& s, int x, int z, int feet, bool air, bool breaks, Jump& first) {
    std::vector<Node> nodes;
    nodes.reserve(64);
    std::array<std::array<int, kSide>, kSide> best{};
    for (auto& row : best) row.fill(-1);
    nodes.push_back({x, z, feet, -1, {}});
    best[x][z] = feet;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node n = nodes[i];
        int found = -1;
        ForEachJump(s, n.x, n.z, n.feet, air, [&](const Jump& j) {
            if (found >= 0) return;
            const Outcome o = Land(s, j, breaks);
            if (!o.alive) return;
            if (o.crystals > 0) {
                if (!Survives(s, o, air, breaks)) return;
                nodes.push_back({o.x, o.z, o.feet, static_cast<int>(i), j});
                found = static_cast<int>(nodes.size()) - 1;
                return;
            }
            if (best[o.x][o.z] >= o.feet) return;
            best[o.x][o.z] = o.feet;
            nodes.push_back({o.x, o.z, o.feet, static_cast<int>(i), j});
        });
        if (found >= 0) {
            int k = found;
            while (nodes[static_cast<size_t>(k)].parent != 0) k = nodes[static_cast<size_t>(k)].parent;
            first = nodes[static_cast<size_t>(k)].via;
            return true;
        }
    }
    return false;
}

// A jump that keeps the player alive while waiting for new crystals: onto a block that cannot
// break if there is one, else onto the highest column, ice last.
bool WaitingJump(const Snapshot& s, int x, int z, int feet, bool air, bool breaks, Jump& chosen) {
    int bestScore = -1;
    ForEachJump(s, x, z, feet, air, [&](const Jump& j) {
        const Outcome o = Land(s, j, breaks);
        if (!o.alive) return;
        const morvane::BlockInfo info = morvane::GetBlockInfoMaster(s.top[j.x][j.z]);
        const int score = (info.canExplode ? 0 : 100) + s.Height(j.x, j.z) * 10 - (info.isIce ? 5 : 0) - (j.air ? 1 : 0);
        if (score > bestScore) {
            bestScore = score;
            chosen = j;
        }
    });
    return bestScore >= 0;
}

// The spawner's draws over one step of time: a crystal try each crystal period while fewer than
// three are on the board and the supply lasts, a plain block each block period when blocks drop.
// Nothing lands on the player's own column.
struct Spawner {
    const WalkRules& rules;
    float crystalClock = 0.0f;
    float blockClock = 0.0f;

    void Place(bool crystal, int px, int pz) {
        LC::Block b = LC::MakeNewBlock(crystal, true);
        if (!LC::IsInBoardIndex(b.x(), b.y(), b.z())) return;
        if (b.IsNoneBlock() || (b.x() == px && b.z() == pz)) {
            LC::RemoveBlock(b.x(), b.y(), b.z());
            return;
        }
        LC::blocksMap[b.x()][b.y()][b.z()].FinishDrop();
        LC::cristalInfo.ApearBlock(b.blockKind);
    }
    void Advance(float seconds, int px, int pz) {
        crystalClock += seconds;
        blockClock += seconds;
        while (crystalClock > rules.crystalPeriod) {
            crystalClock -= rules.crystalPeriod;
            if (LC::cristalInfo.CanApearCristal()) Place(true, px, pz);
        }
        while (rules.dropBlocks && blockClock > rules.blockPeriod) {
            blockClock -= rules.blockPeriod;
            Place(false, px, pz);
        }
    }
};

}  // namespace

WalkResult WalkBoard(const WalkRules& rules) {
    WalkResult result;
    // The board has landed: every cell counts as in place, and the counters know what is on it.
    for (int x = 0; x < kSide; ++x)
        for (int y = 0; y < LC::BOARD_SIZE_HIGH; ++y)
            for (int z = 0; z < kSide; ++z) {
                LC::blocksMap[x][y][z].FinishDrop();
                if (LC::blocksMap[x][y][z].IsBlock()) LC::cristalInfo.ApearBlock(LC::blocksMap[x][y][z].blockKind);
            }
    Spawner spawner{rules};
    // Where blocks keep dropping, what the player breaks is made good; elsewhere every landing
    // spends the board.
    const bool breaks = !rules.dropBlocks;
    int x = rules.startX, z = rules.startZ;
    int feet = LC::GetHight(x, z);
    if (feet < 1 || Deadly(LC::blocksMap[x][feet - 1][z].blockKind)) {
        result.why = "no place to stand at the start";
        return result;
    }
    bool airPlan = false;  // the plan to the next crystal needs an air jump
    for (int jumps = 0; jumps < rules.maxJumps; ++jumps) {
        if (result.collected >= rules.needed) {
            result.won = true;
            return result;
        }
        Snapshot s;
        s.Read();
        Jump j;
        bool toCrystal = PlanToCrystal(s, x, z, feet, false, breaks, j);
        if (!toCrystal && rules.airJump) {
            toCrystal = PlanToCrystal(s, x, z, feet, true, breaks, j);
            airPlan = airPlan || toCrystal;
        }
        if (!toCrystal) {
            const int h = s.height[x][z];
            const morvane::BlockInfo info = morvane::GetBlockInfoMaster(s.top[x][z]);
            if (h >= 1 && (!info.canExplode || !breaks) && feet == h && !Deadly(s.top[x][z])) {
                spawner.Advance(0.5f, x, z);  // standing on a rock costs nothing
                continue;
            }
            if (h >= 1 && !Deadly(s.top[x][z]) && s.top[x][z] != BlockKind::BlockCrystal) {
                // Stand on the column's top until it breaks under the player, then jump off it.
                spawner.Advance(info.stayExplodeTime * rules.stayFactor, x, z);
                LC::cristalInfo.BreakBlock(s.top[x][z], true);
                LC::RemoveBlock(x, h - 1, z);
                feet = h;
                continue;
            }
            if (!WaitingJump(s, x, z, feet, rules.airJump, breaks, j)) {
                result.why = "stuck with no safe jump and no crystal in reach";
                return result;
            }
        }
        const Outcome o = Land(s, j, breaks);
        for (int r = 0; r < o.removedCount; ++r) {
            const auto& c = o.removed[static_cast<size_t>(r)];
            const BlockKind k = LC::blocksMap[c[0]][c[1]][c[2]].blockKind;
            LC::RemoveBlock(c[0], c[1], c[2]);
            LC::cristalInfo.BreakBlock(k, true);
        }
        if (o.crystals > 0) {
            if (airPlan) ++result.airCrystals;
            airPlan = false;
        }
        result.collected += o.crystals;
        x = o.x;
        z = o.z;
        feet = o.feet;
        spawner.Advance(j.air ? 0.75f : 0.5f, x, z);
    }
    if (result.collected >= rules.needed) {
        result.won = true;
    } else {
        result.why = "no crystal came in reach within " + std::to_string(rules.maxJumps) + " jumps";
    }
    return result;
}

}  // namespace level_test

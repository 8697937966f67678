#pragma once
// A test driver that plays a level the way a person would: it reads the board through the level
// model's queries and, whenever the character stands, presses the key of the next jump on the
// shortest path toward a crystal on top of a column, keeping to columns it can climb and that
// hold it (two blocks or more, as a landing breaks the top one; no magma, no warp, nothing still
// falling, no tree or barrel to bump into).
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/core/scene_object.hpp"
#include "engine/input/input.hpp"
#include "level/level_controller.hpp"
#include "objects/block_controller.hpp"
#include "objects/block_kind.hpp"
#include "objects/player_controller.hpp"

namespace bot {

using morvane::BlockKind;
using morvane::LevelController;

struct Cell {
    int x = 0, z = 0;
};

class LevelBot {
public:
    // The key to press in this frame, or none (the character is in the air, or best waits).
    std::optional<engine::Key> Decide(const morvane::PlayerController& player) {
        using Status = morvane::PlayerController::PlayerStatus;
        if (pendingAir_ >= 0) {
            // The second jump of a long one, once the character is over the middle cell.
            const engine::Vector3 q = player.transform()->localPosition();
            const Cell over{static_cast<int>(std::lround(q.x)), static_cast<int>(std::lround(q.z))};
            if (player.playerStatus == Status::JUMP && over.x == airOver_.x && over.z == airOver_.z) {
                const int d = pendingAir_;
                pendingAir_ = -1;
                return KEYS[d];
            }
            if (player.playerStatus == Status::JUMP) return std::nullopt;
            pendingAir_ = -1;
        }
        if (player.doJump || !player.IsGroundNow()) return std::nullopt;
        if (player.playerStatus != Status::GRAND && player.playerStatus != Status::LANDING) return std::nullopt;
        const engine::Vector3 p = player.transform()->localPosition();
        const Cell at{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))};
        if (!InBoard(at)) return std::nullopt;

        // Cheapest paths over the columns the character can reach, one jump at a time: a landing
        // on a column of one block costs more, as it breaks the column away under the character.
        constexpr int N = LevelController::BOARD_SIZE_X * LevelController::BOARD_SIZE_Z;
        std::array<int, N> first{};
        std::array<bool, N> firstLong{};
        std::array<int, N> cost{};
        std::array<bool, N> done{};
        cost.fill(1 << 20);
        cost[Index(at)] = 0;
        std::optional<int> goalStep;
        bool goalLong = false;
        int goalCost = 0;
        for (;;) {
            int ci = -1;
            for (int i = 0; i < N; ++i)
                if (!done[i] && cost[i] < (1 << 20) && (ci < 0 || cost[i] < cost[ci])) ci = i;
            if (ci < 0) break;
            done[ci] = true;
            const Cell c{ci % LevelController::BOARD_SIZE_X, ci / LevelController::BOARD_SIZE_X};
            if (ci != Index(at) && TopKind(c) == BlockKind::BlockCrystal) {
                goalStep = first[ci];
                goalLong = firstLong[ci];
                goalCost = cost[ci];
                break;
            }
            for (int d = 0; d < 4; ++d) {
                const Cell n{c.x + DX[d], c.z + DZ[d]};
                if (!InBoard(n) || done[Index(n)]) continue;
                const bool isGoal = TopKind(n) == BlockKind::BlockCrystal;
                if (!(isGoal ? CanLand(c, n) && (Safe(c, n) || Completes()) : Safe(c, n))) continue;
                const int step = LevelController::GetHight(n.x, n.z) >= 2 ? 2 : 6;
                if (cost[ci] + step < cost[Index(n)]) {
                    cost[Index(n)] = cost[ci] + step;
                    first[Index(n)] = ci == Index(at) ? d : first[ci];
                    firstLong[Index(n)] = ci == Index(at) ? false : firstLong[ci];
                }
            }
            // A long jump: the air jump over the next cell lands two cells on; never off a block
            // that is already breaking away (such jumps fell short into the water).
            for (int d = 0; d < 4 && !(ci == Index(at) && Breaking(player)); ++d) {
                const Cell n{c.x + 2 * DX[d], c.z + 2 * DZ[d]};
                const Cell over{c.x + DX[d], c.z + DZ[d]};
                if (!InBoard(n) || done[Index(n)]) continue;
                // The cell jumped over must be no higher than the one jumped from.
                if (LevelController::GetHight(over.x, over.z) > LevelController::GetHight(c.x, c.z)) continue;
                const bool isGoal = TopKind(n) == BlockKind::BlockCrystal;
                if (!(isGoal ? CanLand(c, n) && (Safe(c, n) || Completes()) : Safe(c, n))) continue;
                const int step = LevelController::GetHight(n.x, n.z) >= 2 ? 3 : 7;
                if (cost[ci] + step < cost[Index(n)]) {
                    cost[Index(n)] = cost[ci] + step;
                    first[Index(n)] = ci == Index(at) ? d : first[ci];
                    firstLong[Index(n)] = ci == Index(at) ? true : firstLong[ci];
                }
            }
        }
        // While the block underfoot holds, the character waits for a crystal close by: every
        // jump breaks a block, and the board wears away faster than new blocks come.
        const morvane::BlockController* under = player.grandBlock.Get();
        const bool breaking = Breaking(player);
        const float strong = static_cast<float>(LevelController::currentLevelData.blockStrong);
        const float factor = 1.0f - std::clamp((strong - 1.0f) * 0.1f, 0.0f, 0.5f);
        // A block that never breaks (a rock) is no reason to stay: waiting is worth it only while
        // it lets new blocks come, as long as a plain block would hold.
        const float holds = under ? std::min(under->blockInfo.stayExplodeTime * factor, MAX_WAIT) : 0.0f;
        // On a block with another under it the character stays and lets it break away (after a
        // landing, or when its time is up) and drop it onto the next: a block goes every few
        // seconds, fewer than a hop each would break, while new blocks come.
        const bool blockBelow = under && under->TargetPosition().y >= 1 && under->blockInfo.canExplode;
        const bool mayWait = blockBelow || (!breaking && player.stayTime < holds - 0.4f);
        if (goalStep && (!mayWait || goalCost <= GOAL_NEAR)) {
            if (goalLong) {
                pendingAir_ = *goalStep;
                airOver_ = {at.x + DX[*goalStep], at.z + DZ[*goalStep]};
            }
            return KEYS[*goalStep];
        }
        if (mayWait) return std::nullopt;
        // Then to the safest neighbour: the tallest, with the most ways on, nearest the middle.
        int best = -1;
        float bestScore = -1e9f;
        for (int d = 0; d < 4; ++d) {
            const Cell n{at.x + DX[d], at.z + DZ[d]};
            if (!CanLand(at, n)) continue;
            const float centre = std::fabs(static_cast<float>(n.x) - 3.0f) + std::fabs(static_cast<float>(n.z) - 3.0f);
            const float score = (Safe(at, n) ? 100.0f : 0.0f) +
                                static_cast<float>(std::min(LevelController::GetHight(n.x, n.z), 2)) * 10.0f +
                                static_cast<float>(Onward(at, n)) * 2.0f - centre;
            if (score > bestScore) {
                bestScore = score;
                best = d;
            }
        }
        if (best >= 0) return KEYS[best];
        return std::nullopt;  // nowhere to go: wait for a block to come
    }

private:
    static constexpr float MAX_WAIT = 3.0f;
    static constexpr int GOAL_NEAR = 3;  // a crystal this close is worth leaving a good block for
    int pendingAir_ = -1;
    Cell airOver_{};
    static constexpr int DX[4] = {0, 0, -1, 1};
    static constexpr int DZ[4] = {1, -1, 0, 0};
    static constexpr engine::Key KEYS[4] = {engine::Key::Up, engine::Key::Down, engine::Key::Left, engine::Key::Right};

    static bool Breaking(const morvane::PlayerController& player) {
        const morvane::BlockController* under = player.grandBlock.Get();
        return !under || under->blockStatus != morvane::BlockController::BlockStatus::Stop;
    }
    static bool InBoard(Cell c) {
        return c.x >= 0 && c.x < LevelController::BOARD_SIZE_X && c.z >= 0 && c.z < LevelController::BOARD_SIZE_Z;
    }
    static int Index(Cell c) { return c.z * LevelController::BOARD_SIZE_X + c.x; }
    static BlockKind TopKind(Cell c) {
        const int h = LevelController::GetHight(c.x, c.z);
        return h > 0 ? LevelController::GetMapBlockKind(c.x, h - 1, c.z) : BlockKind::None;
    }
    static bool CanLand(Cell from, Cell to) {
        if (!InBoard(to)) return false;
        if (!LevelController::CanJumpTo(to.x, LevelController::GetHight(from.x, from.z), to.z)) return false;
        const BlockKind top = TopKind(to);
        if (top == BlockKind::BlockCrystal) return true;
        if (top == BlockKind::BlockMagma || top == BlockKind::BlockWorpIn) return false;
        if (morvane::GetBlockInfoMaster(top).isIce) return SlidesOnto(from, to);
        return !morvane::GetBlockInfoMaster(top).isTopBlock;
    }
    // A landing on ice slides the character one cell further the way it jumped: the ice is worth
    // landing on only when that cell holds it, no higher than the ice and with nothing deadly on top.
    static bool SlidesOnto(Cell from, Cell ice) {
        const Cell d{(ice.x > from.x) - (ice.x < from.x), (ice.z > from.z) - (ice.z < from.z)};
        const Cell on{ice.x + d.x, ice.z + d.z};
        if (!InBoard(on)) return false;
        const int h = LevelController::GetHight(on.x, on.z);
        if (h < 1 || h > LevelController::GetHight(ice.x, ice.z)) return false;
        const BlockKind top = TopKind(on);
        return top != BlockKind::BlockMagma && top != BlockKind::BlockWorpIn;
    }
    // A landing breaks the top block, so a column of one block holds the character only while it
    // hops on at once: such a column is taken only when it leads on somewhere else.
    static int Onward(Cell from, Cell to) {
        int n = 0;
        for (int d = 0; d < 4; ++d) {
            const Cell m{to.x + DX[d], to.z + DZ[d]};
            if ((m.x != from.x || m.z != from.z) && CanLand(to, m)) ++n;
        }
        return n;
    }
    // The next crystal is the tenth: the level ends on it, wherever the character then falls.
    static bool Completes() {
        return LevelController::cristalInfo.BrokenCristalCount() + 1 >= LevelController::NEED_BREAK_BLOCK;
    }
    static bool Safe(Cell from, Cell to) {
        const int h = LevelController::GetHight(to.x, to.z);
        // A crystal breaks at once under the character: on a column of one block it drops it
        // into the sea.
        if (TopKind(to) == BlockKind::BlockCrystal) return CanLand(from, to) && h >= 2;
        return CanLand(from, to) && (h >= 2 || Onward(from, to) > 0);
    }
};

}  // namespace bot

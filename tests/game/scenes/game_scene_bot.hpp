#pragma once
// A test driver that plays a level the way a careful person would. It reads the board through the
// level model's queries and the blocks and enemies it can see, and presses only the keys a player
// has (the four board directions and the jump in place). Each time the character stands it looks a
// few jumps ahead (ground jumps, long jumps over a lower cell with the air jump, and two layers up
// with the air jump at the top of a jump in place) over a copy of the board's heights, in which
// every landing breaks the block landed on (a crystal is collected, ice slides the character one
// more cell, a rock holds), and takes the first jump of the plan that collects the most crystals
// and ends on a column to wait on, with a way on from it. With no crystal in reach it stays while
// the footing lasts (new blocks and crystals come in the meantime; none comes next to the
// character) and moves to the best footing nearby before the last block under it goes, or before
// the sinking stage takes it under water. Each landing costs the board a block, and one that empties
// a column costs it a stepping stone, so a plan pays for those. With no crystal in reach it looks
// further ahead for a longer way to one. A warp entrance leads to one of the warp exits at random
// (valued by the worst of them) or, with none left, holds like a rock. It keeps away from the
// enemies that a touch does not hurt (tengu, knight, thief) unless it comes down on one from
// higher up, and jumps into robots and red enemies, which break blocks wherever they hop, and
// crystal enemies, which the level's crystals count on.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_object.hpp"
#include "core/mrv_game_manager.hpp"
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
    bool operator==(const Cell&) const = default;
};

// An enemy as the player sees it: where it stands or is hopping to, and what it is.
struct Seen {
    Cell at;
    Cell to;
    morvane::EnemyType type;
    bool air = false;     // in a hop
    float since = -1;     // seconds since its last hop started; below 0 when none was seen
    float wait = 0.3f;    // its pause between hop decisions
    int layer = -1;       // the layer it stands or comes down on; below 0: the column's top
};

class LevelBot {
public:
    // The key to press in this frame, or none (the character is in the air, or best waits).
    // `liveCells`: the cells of the blocks that stand or fall whole; the map holds a breaking block
    // until its fragments are gone, but nothing stands on it any more.
    std::optional<engine::Key> Decide(const morvane::PlayerController& player, const std::vector<Seen>& enemies = {},
                                      const std::vector<glm::ivec3>& liveCells = {}) {
        using Status = morvane::PlayerController::PlayerStatus;
        ++played_;
        if (pendingAir_ >= 0) {
            // The second jump of a long one, once the character is over the middle cell.
            const engine::Vector3 q = player.transform()->localPosition();
            const Cell over{static_cast<int>(std::lround(q.x)), static_cast<int>(std::lround(q.z))};
            if (player.playerStatus == Status::JUMP && over == airOver_) {
                const int d = pendingAir_;
                pendingAir_ = -1;
                return KEYS[d];
            }
            if (player.playerStatus == Status::JUMP || player.doJump) return std::nullopt;
            pendingAir_ = -1;
        }
        if (pendingHigh_ >= 0) {
            // The high jump: straight up, then along the board at the top of the rise.
            const engine::Vector3 q = player.transform()->localPosition();
            if (player.playerStatus == Status::JUMP && q.y >= highFrom_ + 1.1f) {
                const int d = pendingHigh_;
                pendingHigh_ = -1;
                return KEYS[d];
            }
            if (player.playerStatus == Status::JUMP || player.doJump) return std::nullopt;
            pendingHigh_ = -1;
        }
        if (player.doJump) return std::nullopt;
        const Status s = player.playerStatus;
        if (s != Status::GRAND && s != Status::LANDING && s != Status::WILLDROP) return std::nullopt;
        const morvane::BlockController* under = player.grandBlock.Get();
        const engine::Vector3 p = player.transform()->localPosition();
        const Cell at{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))};
        if (!InBoard(at)) return std::nullopt;

        // The footing: the block stood on (the character stands 0.6 above its cell) and the ones
        // under it; a character on its way down to a column will stand on all that is left of it.
        Board b = Board::Read(liveCells);
        const int ai = Index(at);
        const bool onBlock = under && under->TargetPosition().x == at.x && under->TargetPosition().z == at.z &&
                             std::fabs(p.y - (static_cast<float>(under->TargetPosition().y) + 0.6f)) < 0.25f;
        // A rock refuses every break: landed on, it holds as long as one stood on. (Weighed so
        // in the challenge levels only, whose fixed maps the rock waits below are made for.)
        const bool rock = onBlock && under->blockKind == BlockKind::BlockRock && Challenge();
        const bool breaking = !rock && (!onBlock || under->blockStatus != morvane::BlockController::BlockStatus::Stop ||
                                        s == Status::WILLDROP || s == Status::LANDING);
        float footing = 0;  // seconds the character can still stand here
        int launch = b.h[ai];
        if (onBlock) {
            const int standLayer = under->TargetPosition().y;
            launch = standLayer + 1;
            if (rock) footing += Stay(under->blockKind);
            else if (!breaking) footing += std::max(0.0f, Stay(under->blockKind) - player.stayTime);
            for (int y = 0; y < std::min<int>(standLayer, b.h[ai]); ++y) footing += Stay(b.kind[ai][y]);
        } else {
            for (int y = 0; y < b.h[ai]; ++y) footing += Stay(b.kind[ai][y]);
        }
        // The stage sinks in the second minute and later: a footing whose top is under water
        // no longer holds the character.
        stageY_ = player.transform()->position().y - p.y;
        MeasureSink();
        if (TimedWater()) footing = std::min(footing, std::max(0.0f, WaterLeft(p.y) - WATER_SLACK));
        else if (p.y + stageY_ < SINK_MARGIN) footing = 0;
        seekHigh_ = TimedWater() && WaterLeft(p.y) < WATER_HORIZON;

        // Re-plan while standing only every few frames: the board changes slowly.
        // An enemy close by is watched in every frame: a stomp is a matter of timing.
        bool near = false;
        for (const Seen& e : enemies)
            near = near || (std::abs(e.to.x - at.x) <= 2 && std::abs(e.to.z - at.z) <= 2);
        if (!breaking && footing > LEAVE && waitFrames_ > 0 && !near) {
            --waitFrames_;
            return std::nullopt;
        }
        waitFrames_ = REPLAN_FRAMES;

        dangers_.clear();
        prey_.clear();
        game_.clear();
        stomp_.clear();
        launch0_ = launch;
        enemies_ = enemies;
        for (const Seen& e : enemies) {
            if (e.type == morvane::EnemyType::EnemyCrystal) {
                prey_.push_back(e.at);
                prey_.push_back(e.to);
                // Any touch in a jump defeats one, so a standing one is also met where it hops next.
                // The challenge levels' fixed maps play better chasing it so only once no crystal
                // block is left to come.
                if (e.at == e.to && (!Challenge() || Needed() <= LevelController::cristalInfo.CrystalEnemyCount()))
                    prey_.push_back(NextHop(b, e.at, e.layer));
            } else if (e.type == morvane::EnemyType::EnemyRobot || e.type == morvane::EnemyType::EnemyRed) {
                // Any touch in a jump knocks these out; a standing one is also met where it hops next.
                game_.push_back(e.at);
                game_.push_back(e.to);
                if (e.at == e.to) game_.push_back(NextHop(b, e.at, e.layer));
            } else if (e.type == morvane::EnemyType::EnemyTengu || e.type == morvane::EnemyType::EnemyKnight ||
                       e.type == morvane::EnemyType::EnemyThief) {
                dangers_.push_back(e.at);
                dangers_.push_back(e.to);
                // Touched from the side they are unharmed, but a jump that comes down on one from
                // higher up knocks it out.
                stomp_.push_back(e.at);
                stomp_.push_back(e.to);
            }
        }
        best_ = Plan{};
        nodes_ = 0;
        depthLimit_ = DEPTH;
        maxNodes_ = MAX_NODES;
        Search(b, at, launch, /*longOk=*/onBlock, 0, 0.0f, 0.0f, -1, false);
        // The longer look is made again only every few plans while the character waits on a
        // footing: the board changes slowly.
        const bool waiting = !breaking && footing > LEAVE;
        if (!waiting) deepWait_ = 0;
        if (best_.crystals <= 0 && deepWait_ > 0) --deepWait_;
        else if (best_.crystals <= 0) {
            // No crystal within a few jumps: a longer way to one over stepping stones, taken only
            // when it ends on a footing to wait on as well.
            if (!LookFurther(b, at, launch, onBlock, DEEP, DEEP_NODES, nullptr)) deepWait_ = waiting ? DEEP_EVERY - 1 : 0;
        }

        if (rock && ++roundWait_ >= ROUND_EVERY && (best_.crystals <= 0 || !EndsOnRock(b))) {
            // On a rock: a longer round trip that comes back to a rock with crystals.
            roundWait_ = 0;
            LookFurther(b, at, launch, onBlock, ROUND_DEPTH, ROUND_NODES, &rockOnly_);
        }

        if (rock && best_.crystals <= 0 && stageY_ < DOOMED_STAGE && ++doomedWait_ >= ROUND_EVERY) {
            // A rock low on the board that the sinking stage takes: any way to a crystal is
            // better than staying.
            doomedWait_ = 0;
            LookFurther(b, at, launch, onBlock, ROUND_DEPTH, DOOMED_NODES, &relax_);
        }

        if (trace) {
            last = "status " + std::to_string(static_cast<int>(s)) + " footing " + std::to_string(footing) +
                   " launch " + std::to_string(launch) + " plan " + std::to_string(best_.first) +
                   (best_.firstLong ? " long" : "") + (best_.firstHigh ? " high" : "") + " crystals " +
                   std::to_string(best_.crystals) + " path";
            for (const Cell& c : bestPath_) last += " " + std::to_string(c.x) + "," + std::to_string(c.z);
            for (const Seen& e : enemies)
                last += " | enemy " + std::to_string(static_cast<int>(e.type)) + " at " + std::to_string(e.at.x) + "," +
                        std::to_string(e.at.z) + " to " + std::to_string(e.to.x) + "," + std::to_string(e.to.z) +
                        (e.air ? " air" : "") + " since " + std::to_string(e.since);
        }
        // A footing with one way on or none is a trap: no block comes next to the character.
        int ways = 0;
        for (int d = 0; d < 4; ++d) {
            const Cell n{at.x + DX[d], at.z + DZ[d]};
            if (InBoard(n) && Reach(b, Index(n), launch, 1)) ++ways;
        }
        // An enemy about to come onto the column stood on, or hopping in place on it: a jump in
        // place comes down on its head, and the character lands on the block again unbroken.
        if (onBlock && s != Status::WILLDROP && footing > STOMP_HOLD && !(best_.crystals > 0 && best_.kills > 0)) {
            const float tc = ContactTime(launch, launch);
            if (AnyThere(b, at, tc - STOMP_SLACK, tc + STOMP_SLACK)) {
                mode = "stomp in place";
                return engine::Key::Space;
            }
        }
        if (WaitOnRock(b, rock)) {
            mode = "waiting on a rock";
            return std::nullopt;
        }
        // A rock is no trap: new blocks come within a long jump of it.
        if (rock) ways = 4;
        if (best_.first >= 0 &&
            (best_.crystals > 0 || best_.kills > 0 || footing <= LEAVE || ways <= 1 || (seekHigh_ && best_.high))) {
            mode = best_.crystals > 0 ? "crystal plan"
                   : best_.kills > 0  ? "enemy"
                   : best_.high       ? "above the water"
                   : ways <= 1        ? "leaving a trap"
                                      : "to a footing";
            if (best_.firstHigh) {
                pendingHigh_ = best_.first;
                highFrom_ = p.y;
                return engine::Key::Space;
            }
            if (best_.firstLong) {
                pendingAir_ = best_.first;
                airOver_ = {at.x + DX[best_.first], at.z + DZ[best_.first]};
            }
            return KEYS[best_.first];
        }
        if (footing > 0.05f || (!onBlock && b.h[ai] > 0)) return std::nullopt;  // stand while it holds
        // No footing within a few jumps: the shortest way over stepping stones to one further off.
        if (const int d = FarRest(b, at, launch); d >= 0) {
            mode = "to a far footing";
            return KEYS[d];
        }
        mode = "no footing";
        if (survive_.first >= 0) return KEYS[survive_.first];
        return std::nullopt;
    }

    bool trace = false;  // keep `last`
    std::string last;    // how the last decision was made, for a trace
    const char* mode = "";  // what the last key pressed was for

private:
    static constexpr int DEPTH = 4;
    static constexpr float LEAVE = 0.45f;  // leave a footing with less time than this left
    static constexpr float MIN_HOLD = 1.0f;   // a plan ends on a footing that holds this long
    // A footing to wait on after a crystal. One block of dry sand holds 2 s at most and of snow
    // 1.5 s (less in the harder levels), so a crystal on a single such block must still count.
    // The challenge levels' fixed maps have few such blocks and keep the longer wait.
    static float GoodHold() { return Challenge() ? 2.0f : 1.0f; }
    static constexpr float HOLE_COST = 10.0f;  // a landing that empties its column, in jumps
    static constexpr int REPLAN_FRAMES = 5;
    static constexpr float KILL_VALUE = 40.0f;  // an enemy knocked out by the first jump, against 100 a crystal
    static constexpr int DX[4] = {0, 0, -1, 1};
    static constexpr int DZ[4] = {1, -1, 0, 0};
    static constexpr engine::Key KEYS[4] = {engine::Key::Up, engine::Key::Down, engine::Key::Left, engine::Key::Right};
    static constexpr int N = LevelController::BOARD_SIZE_X * LevelController::BOARD_SIZE_Z;

    // The heights and kinds of the board, copied so that a plan can break blocks in it.
    struct Board {
        std::array<int8_t, N> h{};
        std::array<std::array<BlockKind, 3>, N> kind{};
        std::array<bool, N> dropping{};
        static Board Read(const std::vector<glm::ivec3>& live) {
            Board b;
            for (int z = 0; z < LevelController::BOARD_SIZE_Z; ++z)
                for (int x = 0; x < LevelController::BOARD_SIZE_X; ++x) {
                    const int i = Index({x, z});
                    const int h = LevelController::GetHight(x, z);
                    int n = 0;
                    b.kind[i].fill(BlockKind::None);
                    for (int y = 0; y < h; ++y) {
                        if (std::find(live.begin(), live.end(), glm::ivec3(x, y, z)) == live.end()) continue;
                        b.kind[i][n++] = LevelController::GetMapBlockKind(x, y, z);
                    }
                    b.h[i] = static_cast<int8_t>(n);
                    b.dropping[i] = (n > 0 && LevelController::blocksMap[x][h - 1][z].isDropping) || n < h;
                }
            return b;
        }
        BlockKind Top(int i) const { return h[i] > 0 ? kind[i][h[i] - 1] : BlockKind::None; }
    };
    struct Plan {
        int first = -1;
        bool firstLong = false;
        bool firstHigh = false;
        float score = -1e9f;
        float crystals = 0;
        int kills = 0;
        bool high = false;  // it ends on a footing the water takes much later than the one stood on
    };
    Plan best_, survive_;
    int survivalDepth_ = 0;
    std::vector<Cell> dangers_, prey_, game_, stomp_, path_, bestPath_;
    int launch0_ = 0;  // the layer the first jump of a plan starts from
    int kills_ = 0;  // enemies that a jump of the plan being searched knocks out
    int pendingAir_ = -1;
    Cell airOver_{};
    int pendingHigh_ = -1;
    float highFrom_ = 0;
    int waitFrames_ = 0;
    int nodes_ = 0;  // jumps looked at in this plan
    static constexpr int MAX_NODES = 4000;
    static constexpr int DEEP = 7;  // jumps looked at toward a crystal out of the first plan's reach
    static constexpr int DEEP_NODES = 12000;
    static constexpr int DEEP_EVERY = 4;  // plans, while waiting, per longer look
    int deepWait_ = 0;
    int depthLimit_ = DEPTH;
    int maxNodes_ = MAX_NODES;
    float stageY_ = 0;
    bool firstHigh_ = false;  // the plan being searched starts with a high jump
    bool firstLong_ = false;  // the jump being weighed first is a long one
    bool noBreak_ = false;    // the landing being weighed comes down on an enemy, not the block
    std::vector<Seen> enemies_;
    static constexpr float PRESS_DELAY = 0.02f;  // from a key press to the take-off
    static constexpr float HOP_TIME = 0.5f;      // an enemy's hop, take-off to landing
    static constexpr float ARRIVE = 0.2f;        // after its take-off an enemy is over its landing cell
    static constexpr float LEAVE_SLACK = 0.08f;  // and over the cell it leaves a little after take-off
    static constexpr float STOMP_SLACK = 0.05f;
    static constexpr float STOMP_HOLD = 0.7f;  // footing left for a jump in place onto an enemy
    static constexpr float SINK_MARGIN = -0.2f;  // the water takes a character below -0.5

    // A plan that ends next to an enemy, against 100 a crystal: it may come to be stomped.
    static constexpr float HUNT_VALUE = 20.0f;
    static float Factor() {
        const float strong = static_cast<float>(LevelController::currentLevelData.blockStrong);
        return 1.0f - std::clamp((strong - 1.0f) * 0.1f, 0.0f, 0.5f);
    }
    // How long a block of this kind holds a character standing on it.
    static float Stay(BlockKind k) {
        if (k == BlockKind::None) return 0;
        const morvane::BlockInfo info = morvane::GetBlockInfoMaster(k);
        if (!info.canExplode) return 30.0f;
        return info.stayExplodeTime * Factor();
    }
    static bool InBoard(Cell c) {
        return c.x >= 0 && c.x < LevelController::BOARD_SIZE_X && c.z >= 0 && c.z < LevelController::BOARD_SIZE_Z;
    }
    static int Index(Cell c) { return c.z * LevelController::BOARD_SIZE_X + c.x; }
    static bool Deadly(BlockKind k) { return k == BlockKind::BlockMagma; }
    bool Danger(const Board& b, Cell c, int depth) const {
        if (depth > 1) return false;
        if (depth == 0) {
            // The enemies that a touch does not hurt, over the cell at any time of the jump.
            for (const Seen& e : enemies_)
                if (Harmless(e.type) && There(b, e, c, 0.1f, 0.7f, true)) return true;
        }
        return std::find(dangers_.begin(), dangers_.end(), c) != dangers_.end();
    }
    static bool Harmless(morvane::EnemyType t) {
        return t == morvane::EnemyType::EnemyTengu || t == morvane::EnemyType::EnemyKnight ||
               t == morvane::EnemyType::EnemyThief;
    }
    // Where a standing enemy hops next: to the highest neighbouring column it can reach, looking
    // back, right, left and forward in this order; with none, it hops in place.
    static Cell NextHop(const Board& b, Cell c, int layer = -1) {
        static constexpr int HX[4] = {0, 1, -1, 0};
        static constexpr int HZ[4] = {-1, 0, 0, 1};
        if (!InBoard(c)) return c;
        const int from = layer >= 0 ? layer : b.h[Index(c)];
        int best = -1;
        Cell to = c;
        for (int d = 0; d < 4; ++d) {
            const Cell n{c.x + HX[d], c.z + HZ[d]};
            if (!InBoard(n)) continue;
            const int h = b.h[Index(n)];
            if (h < 1 || h > from + 1 || b.dropping[Index(n)] || h <= best) continue;
            best = h;
            to = n;
        }
        return to;
    }
    // Seconds from the key press until a ground jump from layer `launch` comes down on the head of
    // a character standing on a column of height h (no higher than the take-off): the feet rise
    // 10 t - 20 t^2 over the take-off and meet the head 0.8 above the column's top.
    static float ContactTime(int launch, int h) {
        const float dh = static_cast<float>(h - launch);
        return PRESS_DELAY + (10.0f + std::sqrt(std::max(0.0f, 100.0f - 80.0f * (dh + 0.8f)))) / 40.0f;
    }
    // Whether enemy e is over cell n for the whole of [from, to] seconds from now. It hops at a
    // fixed pace (every `wait` seconds it may hop, and does when it stands), to the highest
    // column it can reach, and is over its landing cell from a little after its take-off (the
    // steering closes most of the gap at once) until a little after its next take-off.
    // With `any`, whether it is over n at any time in [from, to].
    bool There(const Board& b, const Seen& e, Cell n, float from, float to, bool any = false) const {
        if (e.since < 0) {
            // Never seen hopping (just out of the stock): only one that cannot hop away is sure.
            if (any) return e.at == n || e.to == n || NextHop(b, e.to, e.layer) == n;
            return !e.air && e.at == n && NextHop(b, e.at, e.layer) == n;
        }
        const float period = e.wait;
        // The first pace after a hop at which it stands again (a hop takes about half a second).
        const float hops = std::ceil((HOP_TIME + 0.02f) / period) * period;
        Cell cell = e.air ? e.to : e.at;
        int layer = e.layer;
        float start = e.air ? ARRIVE - e.since : -1.0f;
        float next = e.air ? hops - e.since : period - std::fmod(e.since, period);
        for (int hop = 0; hop < 3 && start <= to; ++hop) {
            const float end = next + LEAVE_SLACK;
            if (cell == n && (any ? start <= to && end >= from : start <= from && end >= to)) return true;
            const Cell after = NextHop(b, cell, layer);
            if (after == cell) {
                // A hop in place: still over the cell.
                next += hops;
                continue;
            }
            if (!any && cell == n && start <= from && end >= from) return false;
            layer = -1;
            cell = after;
            start = next + ARRIVE;
            next += hops;
        }
        return false;
    }
    // Any enemy that is over n for the whole of [from, to].
    bool AnyThere(const Board& b, Cell n, float from, float to) const {
        for (const Seen& e : enemies_)
            if (There(b, e, n, from, to)) return true;
        return false;
    }
    // Whether a character standing on n with `layers` blocks under it is next to an enemy's
    // column and no lower than it, nor out of its reach: the enemy is likely to hop onto it.
    bool Lure(const Board& b, Cell n, int layers) const {
        for (const Seen& e : enemies_) {
            if (!InBoard(e.to) || std::abs(e.to.x - n.x) + std::abs(e.to.z - n.z) != 1) continue;
            const int h = b.h[Index(e.to)];
            if (layers >= h && layers <= h + 1) return true;
        }
        return false;
    }
    // An enemy that the first jump, a ground jump onto a column no higher than the take-off,
    // comes down on from above: a stomp knocks out every kind.
    bool Stomp(const Board& b, Cell c, int depth) const {
        if (depth != 0 || firstLong_ || firstHigh_) return false;
        const int h = b.h[Index(c)];
        if (h > launch0_) return false;
        // One seen where it stands or lands, on a column lower than the take-off, is met on the way down too.
        if (h < launch0_ && std::find(stomp_.begin(), stomp_.end(), c) != stomp_.end()) return true;
        const float t = ContactTime(launch0_, h);
        return AnyThere(b, c, t - STOMP_SLACK, t + STOMP_SLACK);
    }
    bool Prey(Cell c) const { return std::find(prey_.begin(), prey_.end(), c) != prey_.end(); }
    static int Needed() { return LevelController::NEED_BREAK_BLOCK - LevelController::cristalInfo.BrokenCristalCount(); }

    // Breadth-first over columns, each taken once and left at once: the first ground jump toward
    // the nearest column that still holds the character after its landing, or -1.
    static int FarRest(const Board& b, Cell at, int launch) {
        std::array<int, N> first;
        first.fill(-2);
        std::array<int, N> queue{};
        int head = 0, tail = 0;
        first[Index(at)] = -1;
        queue[tail++] = Index(at);
        while (head < tail) {
            const int ci = queue[head++];
            const Cell c{ci % LevelController::BOARD_SIZE_X, ci / LevelController::BOARD_SIZE_X};
            const int from = ci == Index(at) ? launch : b.h[ci];
            for (int d = 0; d < 4; ++d) {
                const Cell n{c.x + DX[d], c.z + DZ[d]};
                if (!InBoard(n) || first[Index(n)] != -2 || !Reach(b, Index(n), from, ci == Index(at) ? 0 : 1)) continue;
                const int ni = Index(n);
                first[ni] = ci == Index(at) ? d : first[ci];
                if (morvane::GetBlockInfoMaster(b.Top(ni)).isIce) continue;
                if (b.h[ni] >= 2 || !morvane::GetBlockInfoMaster(b.Top(ni)).canExplode) return first[ni];
                queue[tail++] = ni;
            }
        }
        return -1;
    }
    // A rock never breaks: the character waits on one while the board fills (new blocks keep
    // coming, none next to the character, and every landing costs one) until it holds this many
    // blocks, for at most this many frames, and not once the stage sinks. Only the challenge
    // levels, whose fixed maps leave the board thin, are waited out this way.
    static constexpr int ROCK_STOCK = 60;
    static constexpr int ROCK_WAIT_FRAMES = 45 * 60;
    int played_ = 0;  // frames of play decided so far
    // The round trips from a rock: jumps looked at, nodes, and plans between two looks.
    static constexpr int ROUND_DEPTH = 8;
    static constexpr int ROUND_NODES = 15000;
    static constexpr int ROUND_EVERY = 6;
    int roundWait_ = 0;
    bool rockOnly_ = false;  // a plan ends on a rock or with the level's last crystal
    bool relax_ = false;     // a plan with a crystal may end on any footing with a way on
    static constexpr int DOOMED_NODES = 40000;  // jumps looked at from a rock the stage takes
    int doomedWait_ = 0;
    static constexpr float DOOMED_STAGE = -0.2f;  // a rock is left for any crystal below this stage height
    // The water on the challenge levels, timed: while the stage sinks it moves at the speed the
    // level's strength gives it (1/60 of a unit a second, times 1 to 3), so a footing above the
    // water holds until the water reaches it rather than from a fixed stage height on.
    static constexpr float WATER_SLACK = 1.0f;  // seconds kept clear of the water
    static constexpr float JUMP_TIME = 0.6f;    // seconds of one jump of a plan (its cost of one)
    float lastStageY_ = 0;
    bool sinking_ = false;
    void MeasureSink() {
        if (stageY_ < lastStageY_ - 1e-5f) sinking_ = true, earlySink_ = earlySink_ || played_ < EARLY_SINK_FRAMES;
        else if (stageY_ > lastStageY_ + 1e-5f || stageY_ > -1e-4f) sinking_ = false;
        lastStageY_ = stageY_;
    }
    // Only a stage that sinks from the start of play is timed so; where the stage rests at first,
    // the fixed margin above holds (the way up is taken early there).
    static constexpr int EARLY_SINK_FRAMES = 600;
    bool earlySink_ = false;
    bool TimedWater() const { return Challenge() && earlySink_ && sinking_; }
    // The water comes within this many seconds: a footing that it takes much later is worth the way.
    static constexpr float WATER_HORIZON = 20.0f;
    static constexpr float HIGH_VALUE = 60.0f;  // such a footing, against 100 a crystal
    bool seekHigh_ = false;
    // Seconds until the water (a character below -0.5 goes under) reaches feet `feet` above the
    // stage's origin.
    float WaterLeft(float feet) const {
        const float strong = static_cast<float>(LevelController::currentLevelData.blockStrong);
        const float speed = std::clamp(strong * 0.5f, 1.0f, 3.0f) / 60.0f;
        return (feet + stageY_ + 0.5f) / speed;
    }
    bool EndsOnRock(const Board& b) const {
        return !bestPath_.empty() && b.Top(Index(bestPath_.back())) == BlockKind::BlockRock;
    }
    static bool Challenge() { return morvane::MRVGameManager::gameMode == morvane::AppGameMode::CHALLENGE; }
    bool WaitOnRock(const Board& b, bool rock) const {
        if (!rock || stageY_ < -0.01f || played_ > ROCK_WAIT_FRAMES) return false;
        // A plan that comes back to a rock loses nothing.
        if (best_.crystals > 0 && EndsOnRock(b)) return false;
        int stock = 0;
        for (int i = 0; i < N; ++i)
            if (!Deadly(b.Top(i))) stock += b.h[i];
        return stock < ROCK_STOCK;
    }
    // The ways on from column n with `layers` blocks left: the neighbours a ground jump reaches
    // and, with `longJumps`, the columns two cells off that a long jump over a neighbour no
    // higher than the take-off reaches.
    static int Ways(const Board& b, Cell n, int layers, bool longJumps) {
        int ways = 0;
        for (int d = 0; d < 4; ++d) {
            const Cell m{n.x + DX[d], n.z + DZ[d]};
            if (!InBoard(m)) continue;
            const int hm = b.h[Index(m)];
            if (hm >= 1 && hm <= layers + 1) {
                ++ways;
                continue;
            }
            if (!longJumps || layers < 1 || hm > layers) continue;
            const Cell f{n.x + 2 * DX[d], n.z + 2 * DZ[d]};
            if (!InBoard(f)) continue;
            const int fi = Index(f);
            if (b.h[fi] >= 1 && b.h[fi] <= layers && !Deadly(b.Top(fi))) ++ways;
        }
        return ways;
    }
    // Whether a character jumping from layer `launch` may come down on column n.
    static bool Reach(const Board& b, int n, int launch, int depth) {
        if (b.h[n] < 1 || b.h[n] > launch + 1) return false;
        if (depth == 0 && b.dropping[n]) return false;
        const BlockKind top = b.Top(n);
        if (top == BlockKind::BlockCrystal) return true;
        if (Deadly(top)) return false;
        // Every block stands in a unit box, a tree or a barrel too: the character lands on its top.
        return true;
    }
    // The seconds a column holds a character that comes to stand on its layer `layers` - 1.
    static float Holds(const Board& b, int i, int layers) {
        float t = 0;
        for (int y = 0; y < layers; ++y) t += Stay(b.kind[i][y]);
        return t;
    }

    // Depth-first over the next jumps. The character is at c, ready to jump from layer `launch`.
    // A further look with other limits (and `rule`, when given, set while it runs): its plan is
    // taken only when it collects crystals; otherwise the plan found before stays.
    bool LookFurther(Board& b, Cell at, int launch, bool onBlock, int depth, int nodes, bool* rule) {
        const Plan near = best_, nearSurvive = survive_;
        const std::vector<Cell> nearPath = bestPath_;
        best_ = Plan{};
        nodes_ = 0;
        depthLimit_ = depth;
        maxNodes_ = nodes;
        if (rule) *rule = true;
        Search(b, at, launch, onBlock, 0, 0.0f, 0.0f, -1, false);
        if (rule) *rule = false;
        survive_ = nearSurvive;
        if (best_.crystals > 0) return true;
        best_ = near, bestPath_ = nearPath;
        return false;
    }
    void Search(Board& b, Cell c, int launch, bool longOk, int depth, float crystals, float cost, int first,
                bool firstLong) {
        if (depth > 0 && depth > survivalDepth_) {
            survivalDepth_ = depth;
            survive_.first = first;
        }
        if (depth == 0) survivalDepth_ = 0, survive_ = Plan{};
        if (depth >= depthLimit_ || ++nodes_ > maxNodes_) return;
        for (int jump = 0; jump < 12; ++jump) {
            const int d = jump % 4;
            const bool isLong = jump >= 4 && jump < 8;
            const bool isHigh = jump >= 8;
            if (isLong && !longOk) continue;
            if (isHigh) {
                // Two layers up onto the next column with the air jump at the top of a jump in place.
                const Cell n{c.x + DX[d], c.z + DZ[d]};
                if (!InBoard(n)) continue;
                const int ni = Index(n);
                if (b.h[ni] != launch + 2 || (depth == 0 && b.dropping[ni])) continue;
                const BlockKind top = b.Top(ni);
                if (Deadly(top)) continue;
                if (Danger(b, n, depth)) continue;
                path_.push_back(n);
                if (depth == 0) firstHigh_ = true;
                Land(b, n, d, false, depth, crystals, cost + 1.6f, depth == 0 ? d : first, depth == 0 ? false : firstLong);
                if (depth == 0) firstHigh_ = false;
                path_.pop_back();
                continue;
            }
            const Cell mid{c.x + DX[d], c.z + DZ[d]};
            const Cell n = isLong ? Cell{c.x + 2 * DX[d], c.z + 2 * DZ[d]} : mid;
            if (!InBoard(n)) continue;
            const int ni = Index(n);
            // A long jump clears the cell it passes over only when that cell is no higher than the
            // take-off (the air jump comes over it), and comes down short of a column higher than
            // the take-off.
            if (isLong && ((InBoard(mid) && b.h[Index(mid)] > launch) || b.h[ni] > launch)) continue;
            if (!Reach(b, ni, launch, depth)) continue;
            if (isLong) firstLong_ = depth == 0;
            const bool stomp = Stomp(b, n, depth);
            if (isLong) firstLong_ = false;
            if ((Danger(b, n, depth) && !stomp) || (isLong && Danger(b, mid, depth))) continue;
            const int f = depth == 0 ? d : first;
            const bool fl = depth == 0 ? isLong : firstLong;
            path_.push_back(n);
            Land(b, n, d, isLong, depth, crystals, cost + (isLong ? 1.4f : 1.0f), f, fl);
            path_.pop_back();
        }
    }
    // The landing on column n by a jump along d, then the plan's value there and the search on.
    void Land(Board& b, Cell n, int d, bool isLong, int depth, float crystals, float cost, int first, bool firstLong) {
        // An enemy breaks a block wherever it hops: one knocked out leaves the board standing.
        if (depth == 0 && isLong) firstLong_ = true;
        const bool stomp = Stomp(b, n, depth);
        firstLong_ = false;
        const int kill = depth == 0 && (std::find(game_.begin(), game_.end(), n) != game_.end() || stomp);
        kills_ += kill;
        // Coming down on an enemy, the character stands on it and then on the column, unbroken.
        noBreak_ = stomp;
        LandOn(b, n, d, isLong, depth, crystals, cost, first, firstLong);
        noBreak_ = false;
        kills_ -= kill;
    }
    void LandOn(Board& b, Cell n, int d, bool isLong, int depth, float crystals, float cost, int first, bool firstLong) {
        const int ni = Index(n);
        const BlockKind top = b.Top(ni);
        const int h0 = b.h[ni];
        float got = crystals;
        if (Prey(n)) got += 0.8f;
        if (noBreak_) {
            noBreak_ = false;
            Rest(b, n, h0, got, cost, first, firstLong, h0);
            Search(b, n, h0, true, depth + 1, got, cost, first, firstLong);
            return;
        }
        const morvane::BlockInfo info = morvane::GetBlockInfoMaster(top);
        if (top == BlockKind::BlockCrystal) got += 1.0f;
        if (top == BlockKind::BlockWorpIn) {
            // A warp entrance sends the character to one of the warp exits, drawn at random; it comes
            // down on the exit as from a jump and breaks it. The plan ends there, valued by the worst
            // exit. With no exit on the board the entrance holds the character like a rock.
            int worst = -1;
            float worstHold = 1e9f;
            for (int i = 0; i < N; ++i) {
                if (b.Top(i) != BlockKind::BlockWorpOut || b.dropping[i]) continue;
                const float hold = Holds(b, i, b.h[i] - 1);
                if (hold < worstHold) worstHold = hold, worst = i;
            }
            if (worst >= 0) {
                const Cell e{worst % LevelController::BOARD_SIZE_X, worst / LevelController::BOARD_SIZE_X};
                const int he = b.h[worst];
                b.h[worst] = static_cast<int8_t>(he - 1);
                Rest(b, e, he, got, cost + 1.0f, first, firstLong, he - 1);
                b.h[worst] = static_cast<int8_t>(he);
                return;
            }
        }
        if (info.isIce) {
            // The slide carries the character one cell on, onto a column no higher than the ice,
            // where it comes to stand without breaking it.
            const Cell m{n.x + DX[d], n.z + DZ[d]};
            if (!InBoard(m)) return;
            const int mi = Index(m);
            if (b.h[mi] < 1 || b.h[mi] > h0 || Deadly(b.Top(mi))) return;
            const BlockKind mtop = b.Top(mi);
            b.h[ni] = static_cast<int8_t>(h0 - 1);
            Rest(b, m, b.h[mi], got + (mtop == BlockKind::BlockCrystal ? 1.0f : 0.0f), cost + 0.5f, first, firstLong,
                 mtop == BlockKind::BlockCrystal ? b.h[mi] - 1 : b.h[mi]);
            if (depth + 1 < depthLimit_) Search(b, m, b.h[mi], true, depth + 1, got, cost + 0.5f, first, firstLong);
            b.h[ni] = static_cast<int8_t>(h0);
            return;
        }
        (void)isLong;
        const bool breaks = info.canExplode && !noBreak_;
        noBreak_ = false;
        if (breaks) b.h[ni] = static_cast<int8_t>(h0 - 1);
        // A landing that leaves an empty column costs the board more than one that leaves a footing.
        if (breaks && h0 == 1 && top != BlockKind::BlockCrystal) cost += HOLE_COST;
        // After the break the character stands on what is left of the column.
        Rest(b, n, h0, got, cost, first, firstLong, b.h[ni]);
        // Jumping on at once, from the block landed on before it goes.
        Search(b, n, h0, true, depth + 1, got, cost, first, firstLong);
        b.h[ni] = static_cast<int8_t>(h0);
    }
    // A plan that ends with the character standing on column n with `layers` blocks left under it.
    void Rest(const Board& b, Cell n, int /*h0*/, float crystals, float cost, int first, bool firstLong, int layers) {
        const int ni = Index(n);
        const bool done = crystals >= static_cast<float>(Needed()) - 0.01f;
        float hold = layers > 0 && static_cast<float>(layers) - 0.4f + stageY_ > SINK_MARGIN + 0.3f ? Holds(b, ni, layers) : 0.0f;
        if (TimedWater())
            hold = layers > 0 ? std::min(Holds(b, ni, layers), WaterLeft(static_cast<float>(layers) - 0.4f) -
                                                                   cost * JUMP_TIME - WATER_SLACK)
                              : 0.0f;
        if (!done && hold < MIN_HOLD) return;
        if (done) hold = 10.0f;
        // Columns in row or column 6 get no new blocks, and crystals come away from the character:
        // a footing near the middle keeps the most within reach.
        const float cx = static_cast<float>(n.x) - 2.5f, cz = static_cast<float>(n.z) - 2.5f;
        const float centre = std::fabs(cx) + std::fabs(cz);
        int ways = Ways(b, n, layers, false);
        // A long jump over an empty cell is a way on from a crystal's footing too, on the arcade
        // rows; the challenge levels' fixed maps play better counting ground jumps only.
        int longWays = Challenge() ? ways : Ways(b, n, layers, true);
        // A rock holds until the way on comes.
        const bool onRock = Challenge() && layers > 0 && b.kind[ni][layers - 1] == BlockKind::BlockRock;
        if (rockOnly_ && !onRock && !done) return;
        if (onRock) {
            ways = std::max(ways, 2);
            longWays = std::max(longWays, 2);
        }
        // A crystal is worth going for only when the plan ends on a footing to wait on.
        // Against timed water every crystal is a race with it.
        const bool loose = relax_ || TimedWater();
        if (crystals > 0 && !done && (hold < (loose ? MIN_HOLD : GoodHold()) || longWays < (loose ? 1 : 2))) return;
        // A footing with no way on is a trap (no block comes next to the character); one with a
        // single way on nearly so.
        const float trapped = ways == 0 ? 150.0f : ways == 1 ? 40.0f : 0.0f;
        // With the water near, a footing that it takes much later.
        const bool high = seekHigh_ && layers > 0 &&
                          WaterLeft(static_cast<float>(layers) - 0.4f) - cost * JUMP_TIME > WATER_HORIZON;
        // A footing next to an enemy and no lower than its column: enemies hop up to the highest
        // column next to them, so it comes to be stomped.
        const float hunt = Lure(b, n, layers) ? HUNT_VALUE : 0.0f;
        const float score = crystals * 100.0f + static_cast<float>(kills_) * KILL_VALUE +
                            std::min(hold, 9.0f) * 12.0f - centre * 0.5f + static_cast<float>(ways) * 2.0f - trapped -
                            cost * 4.0f + hunt + (high ? HIGH_VALUE : 0.0f);
        if (score > best_.score) {
            best_.score = score;
            best_.first = first;
            best_.firstLong = firstLong;
            best_.crystals = crystals;
            best_.kills = kills_;
            best_.firstHigh = firstHigh_;
            best_.high = high;
            bestPath_ = path_;
        }
    }
};

}  // namespace bot

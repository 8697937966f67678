// The bot plays through the game scene headless: from the menu into an arcade run until level 1
// is complete, and then every shipped arcade row and challenge level, three seeds each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/game_scene.hpp"
#include "core/mrv_game_manager.hpp"
#include "core/mrv_game_manager_tables.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/panel_manager.hpp"
#include "game/core/manager_test_support.hpp"
#include "game/scenes/game_scene_bot.hpp"
#include "level/level_controller.hpp"
#include "objects/enemy_controller.hpp"
#include "records/app_game_score.hpp"
#include "records/app_global_score_info.hpp"
#include "scenes/hoplark_game_scene_controller.hpp"

namespace {

using morvane::AppGameMode;
using morvane::AppGameStatus;
using morvane::HoplarkGameSceneController;
using morvane::LevelController;
using morvane::MRVGameManager;

constexpr float FRAME = 1.0f / 60.0f;

class BotRun : public manager_test::ManagerTest {
protected:
    HoplarkGameSceneController* scene = nullptr;
    MRVGameManager* m = nullptr;
    bot::LevelBot driver;
    bool registered_ = false;
    std::string outcome;  // how the last level played ended, when it was not complete
    std::string cause;    // its cause in a few words
    // HOPLARK_BOT_TRACE set: every key press and the board (height and top kind per column).
    const bool trace_ = std::getenv("HOPLARK_BOT_TRACE") != nullptr;
    // HOPLARK_BOT_FRAMES set: the character's place, status and target in every frame.
    const bool frames_ = std::getenv("HOPLARK_BOT_FRAMES") != nullptr;
    static void PrintBoard() {
        for (int z = LevelController::BOARD_SIZE_Z - 1; z >= 0; --z) {
            for (int x = 0; x < LevelController::BOARD_SIZE_X; ++x) {
                const int h = LevelController::GetHight(x, z);
                std::printf(" %d:%-3d", h, h > 0 ? static_cast<int>(LevelController::GetMapBlockKind(x, h - 1, z)) : 0);
            }
            std::printf("\n");
        }
    }

    void Load(uint32_t seed) {
        if (!registered_) content::RegisterScenes(*engine);
        registered_ = true;
        // The menu board comes from the arcade order a fresh process starts with, so a level
        // plays the same whether it runs alone or after others in one process.
        LevelController::arcadeLevelOder.fill(0);
        ASSERT_TRUE(engine->scenes.LoadSceneNow(content::GAME_SCENE));
        // Play is pressed once the menu's board stands, as a person would press it.
        Step(30);
        while (engine::ui::PanelManager::NotificationCount() > 0) CloseDialog();
        scene = engine->FindObjectOfType<HoplarkGameSceneController>();
        m = MRVGameManager::Instance();
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(m, nullptr);
        engine::Random::InitState(seed);
        driver = bot::LevelBot{};
        driver.trace = trace_;
        watch_.clear();
    }
    AppGameStatus Status() const { return m->gameStatus(); }
    bool StepUntilPlaying(int maxFrames = 1200) {
        for (int i = 0; i < maxFrames && Status() != AppGameStatus::PLAYING; ++i) Step();
        return Status() == AppGameStatus::PLAYING;
    }
    // When each enemy on the board was last seen to start a hop: its hops come at a fixed pace,
    // so a person who watches one knows when it hops next.
    struct Watch {
        const morvane::EnemyController* enemy;
        int frame;      // the frame it was last seen in
        bool air;       // in a hop then
        float hopped;   // the game time its last hop started, or below 0 when none was seen
        float y;        // its world height then: one gone from above the water was knocked out
    };
    int kills_ = 0;  // enemies knocked out in the level being played
    int enemyHops_ = 0, spawns_ = 0, landings_ = 0;
    std::vector<Watch> watch_;
    int frame_ = 0;
    // The enemies on the board, as the player sees them at game time t.
    std::vector<bot::Seen> Enemies(float t) {
        using PS = morvane::PlayerController::PlayerStatus;
        std::vector<bot::Seen> out;
        ++frame_;
        for (const morvane::EnemyController* e : engine->FindObjectsOfType<morvane::EnemyController>()) {
            const bool air = e->doJump || e->playerStatus == PS::JUMP || e->playerStatus == PS::COLLISION;
            auto w = std::find_if(watch_.begin(), watch_.end(), [e](const Watch& x) { return x.enemy == e; });
            if (w == watch_.end() || w->frame != frame_ - 1) ++spawns_;
            if (w == watch_.end()) w = watch_.insert(watch_.end(), {e, frame_ - 1, true, -1.0f, 0.0f});
            if (w->frame != frame_ - 1) w->air = true, w->hopped = -1;  // given back and out again
            if (air && !w->air) {
                ++enemyHops_;
                if (frames_) std::printf("   enemy %p hops after %.3f s\n", static_cast<const void*>(e), t - w->hopped);
                w->hopped = t;
            }
            // One falling fast is on its way into the sea, not knocked out.
            w->y = e->isDead ? 10.0f : e->moveDirection.y < -4.0f ? -1.0f : e->transform()->position().y;
            w->air = air;
            w->frame = frame_;
            if (e->isDead) continue;
            const engine::Vector3 q = e->transform()->localPosition();
            out.push_back({{static_cast<int>(std::lround(q.x)), static_cast<int>(std::lround(q.z))},
                           {e->jumpTargetPosition.x, e->jumpTargetPosition.z},
                           e->enemyType, air, w->hopped < 0 ? -1.0f : t - w->hopped, e->waitingTime,
                           e->jumpTargetPosition.y});
        }
        for (const Watch& w : watch_)
            if (w.frame == frame_ - 1 && w.y > -0.3f) {
                ++kills_;
                if (trace_) std::printf("%6.2f s an enemy is knocked out\n", t);
            }
        return out;
    }
    // The cells of the blocks on the board that stand or fall whole (not breaking).
    std::vector<glm::ivec3> LiveCells() const {
        std::vector<glm::ivec3> out;
        for (const morvane::BlockController* b : engine->FindObjectsOfType<morvane::BlockController>())
            if (b->blockStatus == morvane::BlockController::BlockStatus::Stop ||
                b->blockStatus == morvane::BlockController::BlockStatus::Drop)
                out.push_back(b->TargetPosition());
        return out;
    }
    // One frame of the character's course, kept to tell afterwards how a lost level was lost.
    struct Frame {
        morvane::PlayerController::PlayerStatus status;
        bool footing;  // standing on a block at rest
        bool key;      // the bot pressed a key in this frame
        bool enemy;    // an enemy is recorded as touched
        glm::ivec3 target;
    };
    std::vector<Frame> course_;
    // Why the character was lost: magma, the sea after a knock (a bullet, a bump into an enemy or a
    // block, a head hit), a jump toward a column that was gone on landing, or footing that broke
    // away under a character that stood.
    std::string Cause() const {
        const morvane::PlayerController& p = *scene->player;
        if (p.transform()->position().y > -0.5f) return "magma";
        size_t from = course_.size();
        while (from > 0 && !course_[from - 1].footing) --from;
        bool key = false, bumpEnemy = false, bumpBlock = false, knock = false, head = false;
        for (size_t i = from; i < course_.size(); ++i) {
            const Frame& f = course_[i];
            key = key || f.key;
            if (f.status == morvane::PlayerController::PlayerStatus::COLLISION) (f.enemy ? bumpEnemy : bumpBlock) = true;
            if (f.status == morvane::PlayerController::PlayerStatus::DROP) head = true;
            if (i > 0 && !f.key && !course_[i - 1].key && f.target != course_[i - 1].target &&
                f.status == morvane::PlayerController::PlayerStatus::JUMP)
                knock = true;
        }
        if (knock) return "knocked (bullet)";
        if (bumpEnemy) return "bumped an enemy";
        if (head) return "head hit";
        if (bumpBlock) return "bumped a block";
        if (key) {
            const glm::ivec3 t = course_.back().target;
            return std::string(LevelController::GetHight(t.x, t.z) == 0 ? "jumped to a column gone" : "jumped short") +
                   " (" + driver.mode + ")";
        }
        return "footing broke";
    }
    // Plays the level in progress with the bot's key presses; true when it is complete within
    // the limit, with the game time it took in seconds.
    bool PlayLevel(float limitSeconds, float* took) {
        float t = 0;
        outcome.clear();
        course_.clear();
        kills_ = 0;
        enemyHops_ = spawns_ = landings_ = 0;
        while (t < limitSeconds) {
            const AppGameStatus s = Status();
            if (s == AppGameStatus::LEVELUP || s == AppGameStatus::EVENT_COMPLETE) {
                *took = t;
                return true;
            }
            if (s == AppGameStatus::PRECONTINUE || s == AppGameStatus::EVENT_DIE || s == AppGameStatus::WAITCONTINUE ||
                s == AppGameStatus::DEMO) {
                if (trace_) PrintBoard();
                cause = Cause();
                if (trace_) std::printf("lost: %d enemy hops, %d enemies out, %d keys\n", enemyHops_, spawns_, landings_);
                outcome = cause + ", fell after " + std::to_string(static_cast<int>(t)) + " s with " +
                          std::to_string(LevelController::cristalInfo.BrokenCristalCount()) + " crystals, " +
                          std::to_string(m->gameScore().inLevelScore) + " breaks, " + std::to_string(kills_) +
                          " enemies knocked out, " + std::to_string(LevelController::cristalInfo.CrystalEnemyCount()) +
                          " crystal enemies left";
                return false;
            }
            std::optional<engine::Key> key;
            if (s == AppGameStatus::PLAYING && scene->player) key = driver.Decide(*scene->player, Enemies(t), LiveCells());
            if (key) engine->input.PressKey(*key), ++landings_;
            if (key && trace_) {
                const engine::Vector3 p = scene->player->transform()->localPosition();
                std::printf("%6.2f s at %.2f %.2f %.2f key %d [%s] %s\n", t, p.x, p.y, p.z, static_cast<int>(*key),
                            driver.mode, driver.last.c_str());
                PrintBoard();
            }
            Step();
            if (key) engine->input.ReleaseKey(*key);
            if (scene->player && frames_) {
                const morvane::PlayerController& p = *scene->player;
                const engine::Vector3 q = p.transform()->localPosition();
                std::printf("   frame %.2f s at %.2f %.2f %.2f status %d target %d %d %d\n", t, q.x, q.y, q.z,
                            static_cast<int>(p.playerStatus), p.jumpTargetPosition.x, p.jumpTargetPosition.y,
                            p.jumpTargetPosition.z);
                for (const morvane::EnemyController* e : engine->FindObjectsOfType<morvane::EnemyController>()) {
                    const engine::Vector3 eq = e->transform()->localPosition();
                    std::printf("   frame %.2f s enemy %d at %.2f %.2f %.2f status %d\n", t, static_cast<int>(e->enemyType),
                                eq.x, eq.y, eq.z, static_cast<int>(e->playerStatus));
                }
            }
            if (scene->player) {
                const morvane::PlayerController& p = *scene->player;
                const morvane::BlockController* b = p.grandBlock.Get();
                if (p.playerStatus == morvane::PlayerController::PlayerStatus::LANDING &&
                    (course_.empty() || course_.back().status != morvane::PlayerController::PlayerStatus::LANDING))
                    ++landings_;
                course_.push_back({p.playerStatus,
                                   b && b->blockStatus == morvane::BlockController::BlockStatus::Stop &&
                                       (p.playerStatus == morvane::PlayerController::PlayerStatus::GRAND ||
                                        p.playerStatus == morvane::PlayerController::PlayerStatus::LANDING),
                                   key.has_value(), p.collisionEnemy.Get() != nullptr, p.jumpTargetPosition});
            }
            t += FRAME;
        }
        cause = "out of time";
        outcome = "out of time with " + std::to_string(LevelController::cristalInfo.BrokenCristalCount()) + " crystals";
        return false;
    }
};

TEST_F(BotRun, FromTheMenuAnArcadeRunCompletesLevelOneWithinTwoMinutes) {
    // One of three seeds, as for every level below: a run's course depends on every draw.
    float took = -1;
    std::string outcomes;
    for (uint32_t seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        Load(seed);
        EXPECT_EQ(scene->fsm->CurrentState(), "FcmMenu");
        scene->PressArcadePlay();
        ASSERT_TRUE(StepUntilPlaying()) << scene->fsm->CurrentState();
        ASSERT_NE(scene->player, nullptr);
        EXPECT_EQ(m->gameScore().level, 1);
        if (PlayLevel(120, &took)) break;
        took = -1;
        outcomes += " seed " + std::to_string(seed) + ": " + outcome + ";";
    }
    ASSERT_GE(took, 0) << "level 1 not finished:" << outcomes;
    std::printf("arcade level 1: %.1f s\n", took);
    EXPECT_GT(m->gameScore().score, 10);  // every landing broke a block
    // The flow goes on into level 2 with the score kept.
    const int score = m->gameScore().score;
    ASSERT_TRUE(StepUntilPlaying()) << scene->fsm->CurrentState();
    EXPECT_EQ(m->gameScore().level, 2);
    EXPECT_EQ(m->gameScore().score, score);
    EXPECT_EQ(scene->levelText->text(), "Lv 2");
}

// One shipped level: a row of the arcade table or a challenge level, by its table index.
struct LevelCase {
    AppGameMode mode;
    int index;
};

class BotLevel : public BotRun, public testing::WithParamInterface<LevelCase> {
protected:
    // Starts a run that plays the level; false when it did not reach play.
    bool StartLevel() {
        const LevelCase c = GetParam();
        m->globalScoreInfo().heartCount = morvane::AppGlobalScoreInfo::MAX_HEART;
        if (c.mode == AppGameMode::CHALLENGE) {
            m->globalScoreInfo().nextChallengeLevel = c.index + 1;
            scene->PressChallengePlay();
            return StepUntilPlaying();
        }
        // Arcade: the run's first level is level 1; every later level plays the row that the
        // order names, so the order is set to this row before level 1 is skipped.
        scene->PressArcadePlay();
        if (!StepUntilPlaying()) return false;
        LevelController::arcadeLevelOder.fill(c.index);
        m->AppLevelUp();
        for (int i = 0; i < 600 && Status() != AppGameStatus::BLOCK_WAITING; ++i) Step();
        return StepUntilPlaying();
    }
};

TEST_P(BotLevel, OneOfThreeSeedsCompletesTheLevelWithinThreeMinutes) {
    const LevelCase c = GetParam();
    float best = -1;
    std::string outcomes, causes;
    // HOPLARK_BOT_SEEDS=n set: every one of the seeds 1..n is played and the count that finish is
    // printed, to weigh a change of the bot over more courses than the three the test needs.
    const char* many = std::getenv("HOPLARK_BOT_SEEDS");
    const uint32_t seeds = many ? static_cast<uint32_t>(std::max(1, std::atoi(many))) : 3u;
    uint32_t wins = 0;
    int kills = 0;  // enemies knocked out, over all seeds played
    for (uint32_t seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE(seed);
        Load(seed);
        if (!StartLevel()) {
            outcomes += " seed " + std::to_string(seed) + ": did not start (" + scene->fsm->CurrentState() +
                        ", status " + std::to_string(static_cast<int>(Status())) + ");";
            causes += (causes.empty() ? "" : "|") + std::string("did not start");
            continue;
        }
        float took = 0;
        const bool won = PlayLevel(180, &took);
        kills += kills_;
        if (many) std::printf("seed %u: %s\n", seed, won ? ("won in " + std::to_string(took) + " s").c_str() : outcome.c_str());
        if (won) {
            ++wins;
            if (best < 0 || took < best) best = took;
            if (!many) break;
            continue;
        }
        outcomes += " seed " + std::to_string(seed) + ": " + outcome + ";";
        causes += (causes.empty() ? "" : "|") + cause;
    }
    // HOPLARK_BOT_OUTCOMES set as well: how each lost seed was lost.
    if (many && std::getenv("HOPLARK_BOT_OUTCOMES")) std::printf("outcomes %d:%s\n", c.index, outcomes.c_str());
    if (many)
        std::printf("%s %d: %u of %u seeds, %d enemies knocked out\n",
                    c.mode == AppGameMode::CHALLENGE ? "challenge" : "arcade row",
                    c.mode == AppGameMode::CHALLENGE ? c.index + 1 : c.index, wins, seeds, kills);
    std::printf("%s %d: best %.1f s (%s)\n", c.mode == AppGameMode::CHALLENGE ? "challenge" : "arcade row",
                c.mode == AppGameMode::CHALLENGE ? c.index + 1 : c.index, best, causes.c_str());
    EXPECT_GE(best, 0) << "no seed finished it:" << outcomes;
}

// The shipped tables' sizes; the cases are made before the tables can be read.
constexpr int ARCADE_ROWS = 36;
constexpr int CHALLENGE_LEVELS = 44;

TEST_F(BotRun, TheCasesCoverEveryShippedLevel) {
    Load(1);
    EXPECT_EQ(morvane::MRVGameManagerTables::ArcadeLevelDataList().size(), static_cast<size_t>(ARCADE_ROWS));
    EXPECT_EQ(morvane::MRVGameManagerTables::LevelDataList().size(), static_cast<size_t>(CHALLENGE_LEVELS));
}

std::vector<LevelCase> AllLevels() {
    std::vector<LevelCase> out;
    for (int i = 0; i < ARCADE_ROWS; ++i) out.push_back({AppGameMode::ARCADE, i});
    for (int i = 0; i < CHALLENGE_LEVELS; ++i) out.push_back({AppGameMode::CHALLENGE, i});
    return out;
}

// The levels that the bot finishes today, kept as the suite's regression net: 48 of them that play
// fast (about a second or less each in an optimised build) and that most seeds finish, not only one of
// the three. The others, finished or not, are in the sweep below, which plays every level on demand
// (--gtest_also_run_disabled_tests) and prints each level's best time or, for a lost level, why each
// seed lost it; with HOPLARK_BOT_SEEDS it counts the seeds that finish each level.
std::vector<LevelCase> FinishedLevels() {
    std::vector<LevelCase> out;
    for (int row : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 16, 20, 23, 25, 29, 32}) out.push_back({AppGameMode::ARCADE, row});
    for (int level : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12, 13, 14, 15, 16, 21, 22,
                      23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 35, 36, 42})
        out.push_back({AppGameMode::CHALLENGE, level - 1});
    return out;
}

std::string CaseName(const testing::TestParamInfo<LevelCase>& info) {
    return std::string(info.param.mode == AppGameMode::CHALLENGE ? "Challenge" : "ArcadeRow") +
           std::to_string(info.param.mode == AppGameMode::CHALLENGE ? info.param.index + 1 : info.param.index);
}

INSTANTIATE_TEST_SUITE_P(Finished, BotLevel, testing::ValuesIn(FinishedLevels()), CaseName);
INSTANTIATE_TEST_SUITE_P(DISABLED_Shipped, BotLevel, testing::ValuesIn(AllLevels()), CaseName);

}  // namespace

// Folding a run into the score records and the game-service reports.
#include <gtest/gtest.h>

#include "core/mrv_game_manager.hpp"
#include "engine/services/services.hpp"
#include "game/core/manager_test_support.hpp"
#include "records/app_game_score.hpp"
#include "records/app_global_score_info.hpp"
#include "records/app_score_info.hpp"

namespace {

using morvane::AppGameMode;
using morvane::MRVGameManager;

class ManagerScore : public manager_test::ManagerTest {
protected:
    void SetUp() override { StartManager(); }
    // Element 1 is the record of arcade mode, the one these tests expect a run to be folded into.
    // It returns a reference to the manager's own record, so values set through it are what the
    // fold compares with.
    morvane::AppScoreInfo& Arcade() { return *manager->scoreInfos()[1]; }
};

// Score 100 is below 500, level 3 is below 8, and a lap of 12 seconds is slower than 10, since a
// lower time is better. Stars add up, 4 + 2 = 6, and wins go from 2 to 3.
TEST_F(ManagerScore, AWorseRunOnlyAddsItsStarsAndOneWin) {
    auto& info = Arcade();
    info.hiScore = 500;
    info.bestTime = 10.0f;
    info.bestLevel = 8;
    info.starTotal = 4;
    info.winCount = 2;
    auto& run = manager->gameScore();
    run.score = 100;
    run.lapTime = 12.0f;
    run.level = 3;
    run.star = 2;
    manager->AppUpdateScoreInfo();
    EXPECT_EQ(info.hiScore, 500);
    EXPECT_FLOAT_EQ(info.bestTime, 10.0f);
    EXPECT_EQ(info.bestLevel, 8);
    EXPECT_EQ(info.starTotal, 6);
    EXPECT_EQ(info.winCount, 3);
}

TEST_F(ManagerScore, BestsImproveOnlyWhenStrictlyBetter) {
    auto& info = Arcade();
    auto& run = manager->gameScore();
    struct Case {
        int64_t score;
        float lap;
        int64_t hiAfter;
        float bestAfter;
    };
    info.hiScore = 100;
    info.bestTime = 10.0f;
    // The rows share one record and build on each other, so their order matters. The third expects
    // 101 and 9.5 because the second set them. The last score needs more than 32 bits.
    for (const Case& c : {Case{100, 10.0f, 100, 10.0f}, Case{101, 9.5f, 101, 9.5f}, Case{50, 9.5f, 101, 9.5f},
                          Case{5000000000LL, 1.0f, 5000000000LL, 1.0f}}) {
        run.score = c.score;
        run.lapTime = c.lap;
        manager->updateScoreInfo();
        EXPECT_EQ(info.hiScore, c.hiAfter);
        EXPECT_FLOAT_EQ(info.bestTime, c.bestAfter);
    }
    EXPECT_EQ(manager->getBestScore(), 5000000000LL);
    EXPECT_FLOAT_EQ(manager->getBestTime(), 1.0f);
}

TEST_F(ManagerScore, InLevelScoreAboveTheRunsBestRaisesBothBests) {
    auto& run = manager->gameScore();
    run.inLevelScore = 120;
    run.inLevelScoreMax = 80;
    run.level = 4;
    Arcade().inLevelScoreMax = 100;
    Arcade().bestLevel = 2;
    // 120 beats the run's own best of 80 and also the record's 100, so both rise to 120. Level 4
    // beats 2 in the same fold.
    manager->AppUpdateScoreInfo();
    EXPECT_EQ(run.inLevelScoreMax, 120);
    EXPECT_EQ(Arcade().inLevelScoreMax, 120);
    EXPECT_EQ(Arcade().bestLevel, 4);
    // Saved: a fresh record reads the same values.
    morvane::AppScoreInfo again(AppGameMode::ARCADE);
    again.loadData();
    EXPECT_EQ(again.inLevelScoreMax, 120);
    EXPECT_EQ(again.bestLevel, 4);
}

TEST_F(ManagerScore, ArcadeFoldReportsTheLeaderboardsAndSetsTheShareText) {
    // 120 lies between the two achievement thresholds tested below: the one for 100 gets a
    // progress entry, the one for 200 gets none.
    manager->gameScore().score = 120;
    manager->AppUpdateScoreInfo();
    // The cast to a reference throws std::bad_cast if another kind of game service is installed,
    // so the test fails here and does not read wrong data.
    auto& gs = dynamic_cast<engine::LocalGameService&>(engine::Services::Game());
    EXPECT_EQ(gs.Scores().at(MRVGameManager::_LEADERS_BOARD_SCORE()), 120);
    // Checks just that an entry was reported, not its value.
    EXPECT_TRUE(gs.Scores().count(MRVGameManager::_LEADERS_BOARD_TOTAL_BLOCK()));
    EXPECT_TRUE(gs.Progress().count(MRVGameManager::_ACHIVEMENT_SCORE100()));
    EXPECT_FALSE(gs.Progress().count(MRVGameManager::_ACHIVEMENT_SCORE200()));
    EXPECT_EQ(manager->tweetMessage(), Arcade().ShareText());
    EXPECT_TRUE(log.Contains("スコア送信成功"));
}

TEST_F(ManagerScore, ReportsWithoutCallbackLogTheFixedTexts) {
    // Answers each sign-in with a refusal, which is enough to make both kinds of report fail. The
    // callback may be empty, and calling an empty std::function would throw.
    struct Refusing : engine::LocalGameService {
        void Authenticate(Callback done) override {
            if (done) done(false);
        }
    };
    engine::Services::SetGame(std::make_unique<Refusing>());
    MRVGameManager::ReportScore("board", 1);
    MRVGameManager::ReportProgress("ach", 100.0f);
    EXPECT_TRUE(log.Contains("スコア送信失敗"));
    EXPECT_TRUE(log.Contains("進捗送信失敗"));
    // Starts as true, so the false below proves that the callback ran and was given the failure.
    bool answer = true;
    MRVGameManager::ReportScore("board", 1, [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
}

}  // namespace

// The status rule, the hooks' frame-rate and time-scale effects, and the run's analytics events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/imrv_ads_controller.hpp"
#include "core/mrv_game_manager.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/application.hpp"
#include "engine/core/time.hpp"
#include "engine/services/services.hpp"
#include "game/core/manager_test_support.hpp"
#include "records/app_game_score.hpp"

namespace {

using morvane::AppGameMode;
using morvane::AppGameStatus;
using morvane::MRVGameManager;
using S = AppGameStatus;

// Every test starts from a manager in DEMO status and ARCADE mode, the state in which start-up
// leaves it.
class ManagerStatus : public manager_test::ManagerTest {
protected:
    void SetUp() override { StartManager(); }
    // Returns the events sent so far in this test, oldest first, one JSON object per line of the
    // file. The flush has to come first, or events not yet written would be missing. Start-up
    // itself adds none, so the tests can compare exact counts.
    std::vector<nlohmann::json> Analytics() {
        engine::Services::Messaging().Flush();
        std::vector<nlohmann::json> out;
        std::ifstream in(dataDir.File("analytics.jsonl"));
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

TEST_F(ManagerStatus, PauseIsRefusedOutsidePlayButStillSets30FpsAndTimeScale0) {
    // 99 is a rate the manager does not use, so the 30 below must have been written by AppPause.
    // The hook applies its frame rate and time scale even though the status change is refused.
    engine::Time::SetTargetFrameRate(99);
    manager->AppPause();
    EXPECT_EQ(manager->gameStatus(), S::DEMO);
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(ManagerStatus, PauseFromPlayAndResume) {
    manager->AppGameStart();
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    manager->AppPause();
    EXPECT_EQ(manager->gameStatus(), S::PAUSE);
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    manager->AppResume();
    EXPECT_EQ(manager->gameStatus(), S::PLAYING);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ManagerStatus, RepeatedRequestsChangeNothing) {
    EXPECT_TRUE(manager->AppChangeGameStatus(S::PLAYING));
    // A marker rate: a request for the status already held returns false and must not write the
    // frame rate again.
    engine::Time::SetTargetFrameRate(45);
    EXPECT_FALSE(manager->AppChangeGameStatus(S::PLAYING));
    EXPECT_EQ(engine::Time::targetFrameRate(), 45);  // left alone
    EXPECT_TRUE(manager->AppChangeGameStatus(S::PAUSE));
    EXPECT_FALSE(manager->AppChangeGameStatus(S::PAUSE));
    EXPECT_EQ(manager->gameStatus(), S::PAUSE);
    // Every status may follow every other, except the pause rule.
    EXPECT_TRUE(manager->AppChangeGameStatus(S::EVENT_DIE));
    // PAUSE is accepted from PLAYING alone. The same request succeeded above from PLAYING and
    // fails here from EVENT_DIE, leaving the status as it was.
    EXPECT_FALSE(manager->AppChangeGameStatus(S::PAUSE));
    EXPECT_EQ(manager->gameStatus(), S::EVENT_DIE);
    // The plain change has no rule.
    EXPECT_TRUE(manager->ChangeGameStatus(S::PAUSE));
    EXPECT_FALSE(manager->ChangeGameStatus(S::PAUSE));
}

TEST_F(ManagerStatus, EachHookSetsItsStatusAndTimeScale) {
    struct Case {
        // Lambdas without captures convert to plain function pointers, so the manager is handed in
        // as an argument.
        void (*hook)(MRVGameManager&);
        const char* name;
        S status;
        float timeScaleAfter;  // -1: left as it was
    };
    const Case cases[] = {
        {[](MRVGameManager& m) { m.AppGamePreStart(); }, "AppGamePreStart", S::PRESTART, 1},
        {[](MRVGameManager& m) { m.AppBlockWaiting(); }, "AppBlockWaiting", S::BLOCK_WAITING, -1},
        {[](MRVGameManager& m) { m.AppGameStart(); }, "AppGameStart", S::PLAYING, 1},
        {[](MRVGameManager& m) { m.AppPreContinue(); }, "AppPreContinue", S::PRECONTINUE, -1},
        {[](MRVGameManager& m) { m.AppWaitContinue(); }, "AppWaitContinue", S::WAITCONTINUE, 1},
        {[](MRVGameManager& m) { m.AppDemo(); }, "AppDemo", S::DEMO, 1},
        {[](MRVGameManager& m) { m.AppEventComplete(); }, "AppEventComplete", S::EVENT_COMPLETE, -1},
        {[](MRVGameManager& m) { m.AppEventDie(); }, "AppEventDie", S::EVENT_DIE, -1},
        {[](MRVGameManager& m) { m.AppLevelUp(); }, "AppLevelUp", S::LEVELUP, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting status must differ from the target, since a repeated request leaves the
        // frame rate alone. The PLAYING case therefore starts from BLOCK_WAITING and the others
        // from PLAYING.
        manager->ChangeGameStatus(c.status == S::PLAYING ? S::BLOCK_WAITING : S::PLAYING);
        // Neither 1 nor the time scale of 0.25 is a value that a hook sets, so whatever is left
        // untouched can be recognised afterwards. For a case marked -1 the 0.25 has to be still
        // there.
        engine::Time::SetTargetFrameRate(1);
        engine::Time::SetTimeScale(0.25f);
        c.hook(*manager);
        EXPECT_EQ(manager->gameStatus(), c.status);
        EXPECT_EQ(engine::Time::timeScale(), c.timeScaleAfter < 0 ? 0.25f : c.timeScaleAfter);
        EXPECT_EQ(engine::Time::targetFrameRate(), c.status == S::PLAYING ? 60 : 30);
    }
}

// Stands in for the advertisement controller and counts the requests; it never reports a video as
// ready, so AppReward must ask without relying on that.
class FakeAds : public morvane::IMRVAdsController {
public:
    void ShowInterstitial() override { ++interstitials; }
    void ShowReward() override { ++rewards; }
    bool IsReadyReward() const override { return false; }
    bool IsReadyReward(int) const override { return false; }
    void RequestRewardBasedVideoIfNotLoaded() override {}
    int interstitials = 0, rewards = 0;
};

TEST_F(ManagerStatus, RewardAsksTheAdvertisementControllerForTheVideo) {
    // No controller is registered yet: the status changes all the same, and the missing controller
    // costs only an error line.
    manager->AppReward();
    EXPECT_EQ(manager->gameStatus(), S::REWARD);
    EXPECT_TRUE(log.Contains("MRVAdsController Instance Error"));
    FakeAds ads;
    morvane::IMRVAdsController::Register(&ads);
    manager->AppReward();
    EXPECT_EQ(ads.rewards, 1);
    // The controller was registered by address, so it has to be withdrawn before this local object
    // goes out of scope.
    morvane::IMRVAdsController::Withdraw(&ads);
}

TEST_F(ManagerStatus, LevelUpCountsLevelsOnlyInArcadeAndKeepsTheBestInLevelScore) {
    auto& score = manager->gameScore();
    for (AppGameMode mode : {AppGameMode::ARCADE, AppGameMode::CHALLENGE}) {
        SCOPED_TRACE(static_cast<int>(mode));
        MRVGameManager::gameMode = mode;
        // The first level-up compares 30 with the old best of 20, stores 30 and clears the running
        // score. The second brings only 10, so the best stays at 30.
        score.level = 4;
        score.inLevelScore = 30;
        score.inLevelScoreMax = 20;
        engine::AudioManager::ClearHistory();
        manager->AppLevelUp();
        EXPECT_EQ(score.level, mode == AppGameMode::ARCADE ? 5 : 4);
        EXPECT_EQ(score.inLevelScoreMax, 30);
        EXPECT_EQ(score.inLevelScore, 0);
        EXPECT_EQ(engine::AudioManager::PlayCount("Win"), 1u);
        score.inLevelScore = 10;
        // The status is LEVELUP already, so this is a repeated request for it. The level and the
        // scores are still updated, because they do not depend on the status having changed.
        manager->AppLevelUp();
        EXPECT_EQ(score.inLevelScoreMax, 30);
        EXPECT_EQ(score.level, mode == AppGameMode::ARCADE ? 6 : 4);
    }
    const auto events = Analytics();
    ASSERT_EQ(events.size(), 2u);  // arcade only
    EXPECT_EQ(events[0]["event"], "level_up");
    // The event carries the level just reached, not the one completed: 4 goes up to 5 before it is
    // sent.
    EXPECT_EQ(events[0]["params"]["level"], 5);
    EXPECT_EQ(events[1]["params"]["level"], 6);
}

TEST_F(ManagerStatus, ContinueKeepsTheStatusAndClearsOnlyTheInLevelScore) {
    manager->AppGameStart();
    auto& score = manager->gameScore();
    score.level = 3;
    score.inLevelScore = 40;
    score.inLevelScoreMax = 10;
    // Unlike a level-up, a continue throws the running score away without comparing it: 40 would
    // beat the best of 10, yet 10 stays. The level is also kept, and is sent again as a
    // level_start.
    manager->AppContiniue();
    EXPECT_EQ(manager->gameStatus(), S::PLAYING);
    EXPECT_EQ(score.inLevelScore, 0);
    EXPECT_EQ(score.inLevelScoreMax, 10);
    const auto events = Analytics();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "level_start");
    EXPECT_EQ(events[0]["params"]["level"], 3);
}

TEST_F(ManagerStatus, PreStartSendsTheGameStartWithTheRunsMode) {
    manager->AppGamePreStart();
    const auto events = Analytics();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "select_content");
    // The mode is sent by its name as text, not as a number.
    EXPECT_EQ(events[0]["params"]["content_type"], "ARCADE");
}

TEST_F(ManagerStatus, ResetScoreStartsAFreshRunAndDeletesTheShareImage) {
    const std::string image = engine::Application::persistentDataPath() + "/screenshot.png";
    std::ofstream(image) << "png";
    auto& score = manager->gameScore();
    score.score = 77;
    score.level = 9;
    // Start-up left the mode at ARCADE, so TUTORIAL in the score afterwards shows that the reset
    // takes the mode from the static gameMode. A fresh run begins at level 1, not 0.
    MRVGameManager::gameMode = AppGameMode::TUTORIAL;
    manager->resetScore();
    EXPECT_EQ(score.score, 0);
    EXPECT_EQ(score.level, 1);
    EXPECT_EQ(score.gameMode, AppGameMode::TUTORIAL);
    EXPECT_FALSE(std::filesystem::exists(image));
    manager->resetScore();  // no image: nothing to do
    EXPECT_EQ(score.level, 1);
}

}  // namespace

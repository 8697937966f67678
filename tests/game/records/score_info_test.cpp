/*
 * Checks the score record kept for each game mode: its file name, its defaults, what a save stores
 * and what it tells the host. A save writes the base fields, sends its reports, then writes the
 * field of its own, and it also sets the share text. The fake host collects the reports and the
 * text, and its report hook lets a test look into the store while a save is still under way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/save_store.hpp"
#include "localization/localization_data.hpp"
#include "records/app_score_info.hpp"
#include "support/test_support.hpp"
#include "tests/game/records/fake_record_host.hpp"

using namespace morvane;
using AutoLocalization::LocalizedTextKey;
using engine::SaveStore;
using records_test::FakeRecordHost;
using Report = FakeRecordHost::Report;

namespace {

class ScoreInfoTest : public testing_support::EngineTest {
protected:
    FakeRecordHost host;
};

TEST_F(ScoreInfoTest, FilesAreNamedByModeAndAFreshLoadHasTheDefaults) {
    EXPECT_EQ(AppScoreInfo(AppGameMode::TUTORIAL).filename, "TUTORIALScoreInfo");
    EXPECT_EQ(AppScoreInfo(AppGameMode::CHALLENGE).GetFileKey("hiScore"), "CHALLENGEScoreInfo?tag=hiScore");
    AppScoreInfo info(AppGameMode::ARCADE);
    // Looked at before and after the load because the two differ: a constructed record has 0, and
    // a load without a file puts in 999, so that a first real time can be lower.
    EXPECT_EQ(info.bestTime, 0.0f);
    info.loadData();
    EXPECT_EQ(info.hiScore, 0);
    EXPECT_EQ(info.bestTime, 999.0f);
    EXPECT_EQ(info.starTotal + info.bestLevel + info.winCount + info.inLevelScoreMax, 0);
}

TEST_F(ScoreInfoTest, EveryFieldSurvivesASaveIncludingA64BitHighScore) {
    AppScoreInfo info(AppGameMode::ARCADE);
    // This is 2147483653, just past the largest signed 32-bit number. It must come back whole from
    // the store, and the report carries it as a double, which represents it exactly.
    info.hiScore = (int64_t{1} << 31) + 5;
    info.bestTime = 12.5f;
    info.starTotal = 3;
    info.bestLevel = 9;
    info.winCount = 4;
    info.inLevelScoreMax = 77;
    info.saveData();
    AppScoreInfo loaded(AppGameMode::ARCADE);
    loaded.loadData();
    EXPECT_EQ(loaded.hiScore, (int64_t{1} << 31) + 5);
    EXPECT_EQ(loaded.bestTime, 12.5f);
    EXPECT_EQ(loaded.starTotal, 3);
    EXPECT_EQ(loaded.bestLevel, 9);
    EXPECT_EQ(loaded.winCount, 4);
    EXPECT_EQ(loaded.inLevelScoreMax, 77);
    EXPECT_EQ(host.scores.back(), (Report{host.ids.leadersBoardScore, static_cast<double>((int64_t{1} << 31) + 5)}));
}

// One saved record and the achievement ids expected for it, in the order in which they are
// reported.
struct ReportCase {
    int64_t hiScore;
    int32_t bestLevel;
    int32_t inLevelScoreMax;
    std::vector<std::string> achievements;
};

TEST_F(ScoreInfoTest, ArcadeReportsTheLeaderboardAndTheAchievementsItHasReached) {
    const GameServiceIds& ids = host.ids;
    const std::string first = ids.achivementFirstComplete, s50 = ids.achivementScore50, s100 = ids.achivementScore100,
                      s200 = ids.achivementScore200, s500 = ids.achivementScore500, inOne = ids.achivementScore100InOne;
    // Each threshold is met at its value, not one below it.
    const std::vector<ReportCase> cases = {
        {0, 0, 0, {}},
        {49, 1, 99, {}},
        {50, 2, 100, {first, s50, inOne}},
        {51, 1, 0, {s50}},
        {99, 1, 0, {s50}},
        {100, 1, 0, {s50, s100}},
        {199, 1, 0, {s50, s100}},
        {200, 1, 0, {s50, s100, s200}},
        {499, 1, 0, {s50, s100, s200}},
        {500, 3, 101, {first, s50, s100, s200, s500, inOne}},
    };
    for (const auto& c : cases) {
        // The host outlives the rows, so its lists are emptied to leave only the reports of the
        // save that follows.
        host.scores.clear();
        host.progress.clear();
        AppScoreInfo info(AppGameMode::ARCADE);
        info.hiScore = c.hiScore;
        info.bestLevel = c.bestLevel;
        info.inLevelScoreMax = c.inLevelScoreMax;
        info.saveData();
        EXPECT_EQ(host.scores, (std::vector<Report>{{ids.leadersBoardScore, static_cast<double>(c.hiScore)}}));
        std::vector<std::string> reported;
        for (auto& p : host.progress) {
            reported.push_back(p.id);
            EXPECT_EQ(p.value, 100.0);
        }
        EXPECT_EQ(reported, c.achievements) << "hiScore " << c.hiScore;
    }
}

TEST_F(ScoreInfoTest, ReportsComeAfterTheFiveBaseKeysAndBeforeInLevelScoreMax) {
    // Both flags start opposite to what is expected, so the test also fails if the hook is never
    // called. A record of zeros sends just the leaderboard report, so the hook runs once in this
    // save.
    bool baseSaved = false, ownSaved = true;
    host.onReport = [&] {
        baseSaved = SaveStore::Exists("ARCADEScoreInfo?tag=winCount");
        ownSaved = SaveStore::Exists("ARCADEScoreInfo?tag=inLevelScoreMax");
    };
    AppScoreInfo info(AppGameMode::ARCADE);
    info.saveData();
    EXPECT_TRUE(baseSaved);
    EXPECT_FALSE(ownSaved);
}

TEST_F(ScoreInfoTest, TutorialAndChallengeRecordsReportNothing) {
    for (AppGameMode mode : {AppGameMode::TUTORIAL, AppGameMode::CHALLENGE}) {
        AppScoreInfo info(mode);
        // These values would bring the leaderboard report and achievements in arcade mode, so the
        // empty lists are due to the mode and not to low scores.
        info.hiScore = 900;
        info.bestLevel = 5;
        info.inLevelScoreMax = 300;
        info.saveData();
    }
    EXPECT_TRUE(host.scores.empty());
    EXPECT_TRUE(host.progress.empty());
}

TEST_F(ScoreInfoTest, TheSaveSetsTheShareTextOfTheCurrentMode) {
    using AutoLocalization::FormatText;
    using AutoLocalization::GetText;
    AppScoreInfo info(AppGameMode::CHALLENGE);
    // The host's mode is set to match the record before the save. The challenge text takes the
    // level being played, 7, and the arcade text the high score.
    host.mode = AppGameMode::CHALLENGE;
    host.playingLevel = 7;
    info.saveData();
    EXPECT_EQ(host.tweet, FormatText(GetText(LocalizedTextKey::TweetMessageChallenge), "7"));
    // The comparison above uses the same formatter as the expected text, so these two lines check
    // independently that the number went in and the placeholder is gone.
    EXPECT_NE(host.tweet.find('7'), std::string::npos);
    EXPECT_EQ(host.tweet.find("{0}"), std::string::npos);

    AppScoreInfo arcade(AppGameMode::ARCADE);
    // Larger than 2147483647, so the text also shows that the score is formatted with its full
    // width.
    arcade.hiScore = 3000000000;
    host.mode = AppGameMode::ARCADE;
    arcade.saveData();
    EXPECT_EQ(host.tweet, FormatText(GetText(LocalizedTextKey::TweetMessageArcade), "3000000000"));

    host.mode = AppGameMode::TUTORIAL;
    AppScoreInfo(AppGameMode::TUTORIAL).saveData();
    EXPECT_EQ(host.tweet, GetText(LocalizedTextKey::TweetMessageDefault));
}

}  // namespace

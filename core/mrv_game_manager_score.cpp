// Folding a run into the score records, and the game service's reports and screens.
#include "core/mrv_game_manager.hpp"
#include "core/mrv_game_manager_text.hpp"
#include "engine/core/log.hpp"
#include "engine/services/services.hpp"
#include "records/app_game_score.hpp"
#include "records/app_global_score_info.hpp"
#include "records/app_score_info.hpp"

namespace morvane {

// Needs loaded records. Raises the level and in-level records first, then lets updateScoreInfo
// handle the rest and save.
void MRVGameManager::AppUpdateScoreInfo() {
    AppScoreInfo& info = *scoreInfos_.at(static_cast<size_t>(gameMode));
    if (gameScore_->level > info.bestLevel) info.bestLevel = gameScore_->level;
    // The run's maximum must be raised before it is compared with the record. With a current 40, a
    // run maximum of 30 and a record of 35, both end at 40; in the other order the record would
    // stay at 35.
    if (gameScore_->inLevelScore > gameScore_->inLevelScoreMax) gameScore_->inLevelScoreMax = gameScore_->inLevelScore;
    if (gameScore_->inLevelScoreMax > info.inLevelScoreMax) info.inLevelScoreMax = gameScore_->inLevelScoreMax;
    // Saves the same mode record, so the values raised above are written with it.
    updateScoreInfo();
    globalScoreInfo_->saveData();
}

void MRVGameManager::updateScoreInfo() {
    // Replaces whatever message was set before; a later SetTweetMessage call wins.
    tweetMessage_ = LocalizedText(AutoLocalization::LocalizedTextKey::TweetMessageDefault);
    engine::Services::Messaging().LogEvent(engine::analytics::EVENT_POST_SCORE,
                                           {{engine::analytics::PARAM_LEVEL, int64_t{gameScore_->level}},
                                            {engine::analytics::PARAM_SCORE, int64_t{gameScore_->score}}});
    // The mode's value is the index; at() throws if there is no record for it.
    AppScoreInfo& info = *scoreInfos_.at(static_cast<size_t>(gameMode));
    if (gameScore_->score > info.hiScore) info.hiScore = gameScore_->score;
    // For time, lower is better, and an equal time changes nothing.
    if (info.bestTime > gameScore_->lapTime) info.bestTime = gameScore_->lapTime;
    // Stars and wins are sums, so call this once per finished run: a second call would add the
    // same stars and another win.
    info.starTotal += gameScore_->star;
    info.winCount += 1;
    info.saveData();
}

void MRVGameManager::updateGlobalScoreInfo() { globalScoreInfo_->saveData(); }

// Both getters read the current mode's record, so changing gameMode changes their answer.
int64_t MRVGameManager::getBestScore() const { return scoreInfos_.at(static_cast<size_t>(gameMode))->hiScore; }
float MRVGameManager::getBestTime() const { return scoreInfos_.at(static_cast<size_t>(gameMode))->bestTime; }

// An empty callBack is replaced by one that logs success or failure. The shared default is copied,
// not moved, so it stays usable for the next call.
void MRVGameManager::ReportScore(const std::string& leaderboardID, int64_t score, ReportCallback callBack) {
    static const ReportCallback defaultCallback = [](bool ok) {
        engine::Log::Info(ok ? "スコア送信成功" : "スコア送信失敗");
    };
    engine::Services::Game().ReportScore(leaderboardID, score, callBack ? std::move(callBack) : defaultCallback);
}

// Uses the same fallback as ReportScore, with its own log texts; percent is passed on unchanged.
void MRVGameManager::ReportProgress(const std::string& achievementKey, float percent, ReportCallback callBack) {
    static const ReportCallback defaultCallback = [](bool ok) {
        engine::Log::Info(ok ? "進捗送信成功" : "進捗送信失敗");
    };
    engine::Services::Game().ReportProgress(achievementKey, percent, callBack ? std::move(callBack) : defaultCallback);
}

// For the local service, ConnectServiceScreens supplies the handler that shows these screens as
// notices.
void MRVGameManager::ShowLeaderboardUI() { engine::Services::Game().ShowScreen(engine::GameService::Screen::Leaderboards); }
void MRVGameManager::ShowAchievementsUI() {
    engine::Services::Game().ShowScreen(engine::GameService::Screen::Achievements);
}

}  // namespace morvane

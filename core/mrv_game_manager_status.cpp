// The game status, its hooks with their frame-rate and time-scale effects, and the run's
// analytics events.
#include <filesystem>

#include "core/imrv_ads_controller.hpp"
#include "core/mrv_game_manager.hpp"
#include "engine/core/application.hpp"
#include "engine/core/time.hpp"
#include "engine/services/services.hpp"
#include "records/app_game_score.hpp"

namespace morvane {

// Returns true only if the status really changed. Asking for the current status leaves the frame
// rate alone and returns false. A PAUSE asked for during DEMO sets the default frame rate, keeps
// DEMO and returns false.
bool MRVGameManager::AppChangeGameStatus(AppGameStatus status) {
    if (status != gameStatus_) {
        if (status == AppGameStatus::PLAYING) {
            engine::Time::SetTargetFrameRate(PLAYING_FRAME_RATE);
            gameStatus_ = status;
            return true;
        }
        engine::Time::SetTargetFrameRate(DEFAULT_FRAME_RATE);
    }
    // A pause only from play; the frame rate above is set even when it is refused.
    if (status == AppGameStatus::PAUSE && gameStatus_ != AppGameStatus::PLAYING) return false;
    const bool changed = status != gameStatus_;
    gameStatus_ = status;
    return changed;
}

// Sets the status directly, without the frame rate change and without the rule that a pause needs
// play.
bool MRVGameManager::ChangeGameStatus(AppGameStatus status) {
    const AppGameStatus old = gameStatus_;
    gameStatus_ = status;
    return old != status;
}

// The screenshot goes with the score, since ShareResult attaches whatever file it finds and would
// otherwise send the picture of the previous run.
void MRVGameManager::resetScore() {
    gameScore_->Reset(gameMode);
    RemoveScreenShot(TWEET_SCREENSHOT_FILE);
}

// Only logs the event. The mode is taken from the score record, which holds what the last Reset
// gave it, and not from gameMode.
void MRVGameManager::StartGame() {
    engine::Services::Messaging().LogEvent(
        engine::analytics::EVENT_SELECT_CONTENT,
        {{engine::analytics::PARAM_CONTENT_TYPE, std::string(ToString(gameScore_->gameMode))}});
}

void MRVGameManager::Continue() {
    engine::Services::Messaging().LogEvent(engine::analytics::EVENT_LEVEL_START,
                                           {{engine::analytics::PARAM_LEVEL, int64_t{gameScore_->level}}});
}

// The level is raised before the event is logged, so going from 4 to 5 reports 5.
void MRVGameManager::LevelUp() {
    gameScore_->level += 1;
    engine::Services::Messaging().LogEvent(engine::analytics::EVENT_LEVEL_UP,
                                           {{engine::analytics::PARAM_LEVEL, int64_t{gameScore_->level}}});
}

// The time scale may still be 0 from a pause, so it is set back to 1 before the run begins.
void MRVGameManager::AppGamePreStart() {
    StartGame();
    AppChangeGameStatus(AppGameStatus::PRESTART);
    engine::Time::SetTimeScale(1);
}

void MRVGameManager::AppBlockWaiting() { AppChangeGameStatus(AppGameStatus::BLOCK_WAITING); }

void MRVGameManager::AppGameStart() {
    AppChangeGameStatus(AppGameStatus::PLAYING);
    engine::Time::SetTimeScale(1);
}

void MRVGameManager::AppPreContinue() { AppChangeGameStatus(AppGameStatus::PRECONTINUE); }

void MRVGameManager::AppWaitContinue() {
    AppChangeGameStatus(AppGameStatus::WAITCONTINUE);
    engine::Time::SetTimeScale(1);
}

// The status changes even when no ads controller is registered; just the ad is left out then.
void MRVGameManager::AppReward() {
    AppChangeGameStatus(AppGameStatus::REWARD);
    if (auto* ads = IMRVAdsController::Registered()) ads->ShowReward();
}

// A time scale of 0 halts whatever runs on scaled time. AppResume has to follow to set both the
// status and the scale back.
void MRVGameManager::AppPause() {
    AppChangeGameStatus(AppGameStatus::PAUSE);
    engine::Time::SetTimeScale(0);
}

void MRVGameManager::AppResume() {
    AppChangeGameStatus(AppGameStatus::PLAYING);
    engine::Time::SetTimeScale(1);
}

void MRVGameManager::AppDemo() {
    AppChangeGameStatus(AppGameStatus::DEMO);
    engine::Time::SetTimeScale(1);
}

// Only arcade mode raises the level here; in other modes gameScore_->level is untouched.
void MRVGameManager::AppLevelUp() {
    if (gameMode == AppGameMode::ARCADE) LevelUp();
    AppChangeGameStatus(AppGameStatus::LEVELUP);
    playSE(AppGameSound::Win);
    // The best value is taken before the reset below, which would lose it: with a best of 30 and a
    // score of 42 the best becomes 42 and the score 0.
    if (gameScore_->inLevelScore > gameScore_->inLevelScoreMax) gameScore_->inLevelScoreMax = gameScore_->inLevelScore;
    gameScore_->inLevelScore = 0;
}

void MRVGameManager::AppEventComplete() { AppChangeGameStatus(AppGameStatus::EVENT_COMPLETE); }
void MRVGameManager::AppEventDie() { AppChangeGameStatus(AppGameStatus::EVENT_DIE); }

// Restarts the same level: it logs a level start and drops the points of the level without
// entering them in inLevelScoreMax. The status is left for the other hooks to change.
void MRVGameManager::AppContiniue() {
    Continue();
    gameScore_->inLevelScore = 0;
}

// A missing file is no error for remove, and other failures end up in ec and are ignored, so this
// may be called when no picture was taken.
void MRVGameManager::RemoveScreenShot(std::string_view imageName) {
    std::error_code ec;
    std::filesystem::remove(engine::Application::persistentDataPath() + "/" + std::string(imageName), ec);
}

}  // namespace morvane

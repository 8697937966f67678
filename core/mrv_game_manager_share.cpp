// The screenshot routine, the share and the store review request.
#include <filesystem>

#include "core/mrv_game_manager.hpp"
#include "core/mrv_game_manager_text.hpp"
#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/render/screen_capture.hpp"
#include "engine/services/services.hpp"
#include "records/app_game_config.hpp"
#include "records/app_game_score.hpp"

namespace morvane {
namespace {
// The error_code overload does not throw for a file system error; such a path simply counts as
// absent.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}
// On an error file_size yields the largest uintmax_t, which would look like a huge finished file.
// It is turned into 0, which CaptureScreenshot reads as not written yet.
uintmax_t FileLength(const std::string& path) {
    std::error_code ec;
    const uintmax_t n = std::filesystem::file_size(path, ec);
    return ec ? 0 : n;
}
}  // namespace

// The parameters are taken by value because a coroutine copies them into its frame; references
// could dangle once the caller has returned and the routine is still waiting.
engine::Routine MRVGameManager::CaptureScreenshot(std::string imageName, Action callback) {
    co_await engine::EndOfFrame{};
    const std::string path = engine::Application::persistentDataPath() + "/" + imageName;
    {
        // A picture left from an earlier capture would satisfy the FileExists test at once, and
        // the old image would be shared.
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    // The capture receives the bare name while the waits below poll the full path, so both rely on
    // the picture landing in the persistent data directory.
    engine::ScreenCapture::CaptureScreenshot(imageName);
    float waited = 0;
    const float limit = SCREENSHOT_WAIT_LIMIT;
    if (!FileExists(path)) {
        waited += engine::Time::deltaTime();
        co_await engine::NextFrame{};
        // The limit is tested first: a file that shows up as the limit is reached is too late.
        while (waited < limit && !FileExists(path)) {
            waited += engine::Time::deltaTime();
            co_await engine::NextFrame{};
        }
    }
    // The callback runs after a timeout too, so sharing still goes ahead: ShareResult attaches the
    // image only if the file exists.
    if (waited >= limit) {
        engine::Log::Warning("待機時間が上限に達しました！正常にスクリーンショットが保存できていません！");
        if (callback) callback();
        co_return;
    }
    // A file can be visible before its content is written, so the callback waits for a length
    // above 0.
    uintmax_t length = 0;
    co_await engine::NextFrame{};
    length = FileLength(path);
    while (length == 0) {
        co_await engine::NextFrame{};
        length = FileLength(path);
    }
    if (callback) callback();
}

void MRVGameManager::CaptureAndShareResult() {
    StartRoutine(CaptureScreenshot(std::string(TWEET_SCREENSHOT_FILE), [this] { ShareResult(); }));
}

void MRVGameManager::ShareResult() {
    const std::string text = tweetMessage_ + "  #Morvane";
    engine::Services::Messaging().LogEvent(
        engine::analytics::EVENT_SHARE,
        {{engine::analytics::PARAM_CONTENT_TYPE, std::string(ToString(gameScore_->gameMode))}});
    const std::string image = engine::Application::persistentDataPath() + "/" + std::string(TWEET_SCREENSHOT_FILE);
    engine::ShareRequest request{text, ANDROID_APP_URL(), std::nullopt};
    if (FileExists(image)) request.imagePath = image;
    engine::Services::Share().Share(request);
}

// The count stops at the rate and is saved only when it changes. With a rate of 5 it goes from 4
// to 5 and then stays.
void MRVGameManager::CountUpReviewCounter() {
    if (gameConfig_->reviewCounter < reviewRate_) {
        gameConfig_->reviewCounter += 1;
        gameConfig_->saveData();
    }
}

// Tells beforehand whether the next requestReview would ask, hence the + 1 for the step that call
// makes. With a rate of 5, a counter of 4 already gives true.
bool MRVGameManager::isReviewTiming() const {
    if (gameConfig_->isAlreadyReviewRequest) return false;
    return gameConfig_->reviewCounter + 1 >= reviewRate_;
}

bool MRVGameManager::requestReview() {
    CountUpReviewCounter();
    if (gameConfig_->isAlreadyReviewRequest) return false;
    // The test is for equality, so a counter above the rate, such as the 99 set by openReview with
    // a rate of 5, does not ask.
    if (gameConfig_->reviewCounter != reviewRate_) return false;
    // Set before the dialog opens, so a second call while it is showing returns false. The answer
    // handlers do the saving.
    gameConfig_->isAlreadyReviewRequest = true;
    ShowOkNgDialog(LocalizedText(AutoLocalization::LocalizedTextKey::MsgThanks),
                   LocalizedText(AutoLocalization::LocalizedTextKey::MsgReviewRequest), [this] { openReview(); },
                   [this] { cancelReview(); });
    return true;
}

void MRVGameManager::openReview() {
    OpenURL(ANDROID_APP_REVIEW_URL());
    gameConfig_->reviewCounter = 99;
    gameConfig_->saveData();
}

// The counter starts over, but isAlreadyReviewRequest is left set, and while it is set
// requestReview keeps returning false.
void MRVGameManager::cancelReview() {
    gameConfig_->reviewCounter = 0;
    gameConfig_->saveData();
    if (auto* scene = currentSceneController.Get()) scene->ResetTimeScale();
}

}  // namespace morvane

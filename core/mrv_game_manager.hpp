#pragma once
// The game manager: one per run, kept across scene loads. It owns the saved records, the game
// status, the remote settings and the shared services; every other part reaches it through
// Instance(). Its duties are spread over several files by concern (mrv_game_manager_*.cpp).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_types.hpp"
#include "core/imrv_scene_controller.hpp"
#include "core/mrv_game_manager_tables.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/panel_manager.hpp"
#include "records/record_host.hpp"

namespace engine {
class SceneObject;
class PlaylistController;
struct TokenReceivedEvent;
struct MessageReceivedEvent;
}  // namespace engine

namespace morvane {

class AppGameScore;
class AppGameConfig;
class AppScoreInfo;
class AppGlobalScoreInfo;

class MRVGameManager : public engine::Component, public MRVGameManagerTables {
public:
    using Action = std::function<void()>;
    using ReportCallback = std::function<void(bool)>;

    // ---- constants ----
    static constexpr float CONTINUE_TIME = 5.0f;
    static constexpr float SPREADSHEET_TIME_OUT = 10.0f;
    static constexpr std::string_view REMOTO_SETTINGS_SHOW_FPS = "ShowFPS";
    static constexpr std::string_view REMOTO_SETTINGS_DEMO_MODE = "DemoMode";
    static constexpr std::string_view REMOTO_SETTINGS_DEBUG_MODE = "DebugMode";
    static constexpr std::string_view REMOTO_SETTINGS_INTERSTITIAL_RATE = "InterstitialRate";
    static constexpr std::string_view REMOTO_SETTINGS_REWARD_RATE = "RewardRate";
    static constexpr std::string_view REMOTO_SETTINGS_REVIEW_RATE = "ReviewRate";
    static constexpr int INTERSTITIAL_RATE = 1;
    static constexpr int REWARD_RATE = 2;
    static constexpr int REVIEW_REQURE_COUNT = 5;
    static constexpr std::string_view PUSH_NOTIFICATION_KEY_URL = "URL";
    static constexpr std::string_view TWEET_SCREENSHOT_FILE = "screenshot.png";
    static constexpr std::string_view NUMBER_COMMA_FORMAT_STRING = "{0:N0}";
    // Frame rates by status, and how often and how long the services check is waited for.
    static constexpr int PLAYING_FRAME_RATE = 60;
    static constexpr int DEFAULT_FRAME_RATE = 30;
    static constexpr float SERVICES_WAIT_INTERVAL = 0.5f;
    static constexpr int SERVICES_WAIT_RETRIES = 20;
    static constexpr float SCREENSHOT_WAIT_LIMIT = 2.0f;

    // ---- settings: from the settings store (environment, settings file), harmless defaults ----
    static const std::string& SPREADSHEET_URL();
    static const std::string& SPREADSHEET_PW();
    // The remote-table request's time-out in seconds: the setting "SPREADSHEET_TIME_OUT", else
    // SPREADSHEET_TIME_OUT (a value that is not a positive number gives a warning line).
    static float SpreadsheetTimeOut();
    static const std::string& PRIVACY_POLICY_URL();
    static const std::string& ANDROID_APP_STOREURL();
    static const std::string& IOS_APP_STOREURL();
    static const std::string& ANDROID_APP_URL();
    static const std::string& IOS_APP_URL();
    static const std::string& ANDROID_APP_REVIEW_URL();
    static const std::string& IOS_APP_REVIEW_URL();
    static const std::string& IOS_APP_ID();
    static const std::string& _LEADERS_BOARD_SCORE();
    static const std::string& _LEADERS_BOARD_TOTAL_BLOCK();
    static const std::string& _ACHIVEMENT_TUTORIAL();
    static const std::string& _ACHIVEMENT_FIRST_COMPLETE();
    static const std::string& _ACHIVEMENT_SCORE50();
    static const std::string& _ACHIVEMENT_SCORE100();
    static const std::string& _ACHIVEMENT_SCORE200();
    static const std::string& _ACHIVEMENT_SCORE500();
    static const std::string& _ACHIVEMENT_SCORE100_IN_ONE();
    // Reads the settings now (they are otherwise read at their first use).
    static void LoadSettings();
    // Reads the settings again (after the settings store was replaced).
    static void ReloadSettings();

    MRVGameManager();
    ~MRVGameManager() override;

    // The manager, found in the loaded scenes and cached; none (after the error line
    // "MRVGameManager Instance Error") when there is no manager.
    static MRVGameManager* Instance();

    // The current game mode: TUTORIAL until the first manager's set-up, ARCADE after it.
    static inline AppGameMode gameMode = AppGameMode::TUTORIAL;

    // ---- records ----
    AppGameScore& gameScore() const { return *gameScore_; }
    AppGlobalScoreInfo& globalScoreInfo() const { return *globalScoreInfo_; }
    // One per game mode, index = the mode's value.
    const std::vector<std::unique_ptr<AppScoreInfo>>& scoreInfos() const { return scoreInfos_; }
    AppGameConfig& gameConfig() const { return *gameConfig_; }
    bool hasRecords() const { return gameConfig_ != nullptr; }

    // ---- remote settings ----
    bool isShowFPS() const { return isShowFPS_; }
    bool isDemoMode() const { return isDemoMode_; }
    bool isDebugMode() const { return isDebugMode_; }
    int interstitialRate() const { return interstitialRate_; }
    int rewardRate() const { return rewardRate_; }
    int reviewRate() const { return reviewRate_; }
    void SetIsShowFPS(bool v) { isShowFPS_ = v; }
    void SetIsDemoMode(bool v) { isDemoMode_ = v; }
    void SetIsDebugMode(bool v) { isDebugMode_ = v; }
    void SetInterstitialRate(int v) { interstitialRate_ = v; }
    void SetRewardRate(int v) { rewardRate_ = v; }
    void SetReviewRate(int v) { reviewRate_ = v; }

    // The push-messaging and analytics services reported themselves available.
    bool isServicesReady() const { return servicesReady_->load(); }
    // Name of the graphics interface in use; shown by the frame-rate label.
    std::string graphicAPI = "Unlnown";
    const std::string& tweetMessage() const { return tweetMessage_; }
    void SetTweetMessage(std::string message) { tweetMessage_ = std::move(message); }

    // The registered scene controller; reads as empty once that controller is gone.
    SceneControllerRef currentSceneController;

    // ---- hooks ----
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnBegin() override;
    void OnRemove() override;

    // Batch runs and tests keep the random seed they were given instead of the tick count.
    static inline bool fixedRandomSeed = false;

    void AppAwake();
    void HandleRemoteUpdate();
    void InitGameService();
    engine::Routine WaitServicesInit();
    void OnTokenReceived(const std::string& sender, const engine::TokenReceivedEvent& token);
    void OnMessageReceived(const std::string& sender, const engine::MessageReceivedEvent& message);

    // ---- game status ----
    AppGameStatus gameStatus() const { return gameStatus_; }
    AppGameStatus GetGameStatus() const { return gameStatus_; }
    bool AppChangeGameStatus(AppGameStatus status);
    bool ChangeGameStatus(AppGameStatus status);
    void resetScore();
    void StartGame();
    void Continue();
    void LevelUp();
    void AppGamePreStart();
    void AppBlockWaiting();
    void AppGameStart();
    void AppPreContinue();
    void AppWaitContinue();
    void AppReward();
    void AppPause();
    void AppResume();
    void AppDemo();
    void AppLevelUp();
    void AppEventComplete();
    void AppEventDie();
    void AppContiniue();

    // ---- scores and game-service reports ----
    void AppUpdateScoreInfo();
    void updateScoreInfo();
    void updateGlobalScoreInfo();
    int64_t getBestScore() const;
    float getBestTime() const;
    static void ReportScore(const std::string& leaderboardID, int64_t score, ReportCallback callBack = nullptr);
    static void ReportProgress(const std::string& achievementKey, float percent, ReportCallback callBack = nullptr);
    static void ShowLeaderboardUI();
    static void ShowAchievementsUI();

    // ---- sound, music, effects, haptics ----
    engine::Ref<engine::PlaylistController> musicController;
    void playSE(AppGameSound seNo) { playSE(seNo, 0.0f); }
    void playSE(AppGameSound seNo, float delay);
    void playSETransform(AppGameSound seNo, float delay, engine::Transform* tran);
    void playSETransform(AppGameSound seNo, engine::Transform* tran) { playSETransform(seNo, 0.0f, tran); }
    void playBGM(AppGameBGM seNo);
    void stopBGM();
    void pauseBGM();
    void unpauseBGM();
    void changeBGMPitch(float pitch);
    engine::SceneObject* GetParticleTemplate(int index) const;
    void SetParticleTemplates(std::vector<engine::Ref<engine::SceneObject>> templates) {
        _particleTemplates = std::move(templates);
    }
    static void TapTic(HapticKind type);

    // ---- settings switches and display quality ----
    void ChangeBgmSwitch(bool isOn);
    void ChangeBgmSwitch();
    void ChangeBgmSwitchOn() { ChangeBgmSwitch(true); }
    void ChangeBgmSwitchOff() { ChangeBgmSwitch(false); }
    void ChangeSeSwitch(bool isOn);
    void ChangeSeSwitch();
    void ChangeSeSwitchOn() { ChangeSeSwitch(true); }
    void ChangeSeSwitchOff() { ChangeSeSwitch(false); }
    void ChangePaformanceSwitch(bool isOn);
    void ChangePaformanceSwitch();
    void ChangePaformanceSwitchOn() { ChangePaformanceSwitch(true); }
    void ChangePaformanceSwitchOff() { ChangePaformanceSwitch(false); }
    void ChangeRowResolution();
    void ChangePostEffect();

    // ---- dialogs, scene moves, pages ----
    // The information dialog (title, message, close) and the OK/cancel dialog ("OkButton", cancel).
    engine::ui::NotificationTemplate notificationTemplate;
    engine::ui::NotificationTemplate notificationOkNgTemplate;
    void ShowDialog(const std::string& title, const std::string& message);
    void ShowDialogWithCloseAction(const std::string& title, const std::string& message, Action closeAction);
    void ShowOkNgDialog(const std::string& title, const std::string& message, Action okAction, Action closeAction);
    void ShowAppExitDialog(Action closeAction);
    bool IsShowingNotificationNow() const;
    void ExitApp();
    void MoveScene(AppScene scene);
    void OpenURL(const std::string& url);
    void OpenPrivacyPolicyPage();
    void openAppStore();

    // ---- small helpers ----
    std::string GetAppName() const;
    // Platform answers. The desktop build feeds the mouse in as touch 0, so it reads like a phone.
    static bool IsIOS() { return false; }
    static bool IsAndroid() { return true; }
    static bool IsEditor() { return editorMode_; }
    // Tests switch the editor path (mouse stands in for touch) on and off.
    static void SetEditorMode(bool on) { editorMode_ = on; }
    static bool IsIPad();
    std::string GetResourceTextString(const std::string& filename) const;
    std::vector<uint8_t> GetResourceBinaryData(const std::string& filename) const;
    static engine::Color ToRGBColor(uint32_t val);
    static std::string GetNumberToString(int64_t number);
    static std::string GetNumberToString(int32_t number) { return GetNumberToString(static_cast<int64_t>(number)); }
    static std::string GetNumberToString(float number);
    static void Log(std::source_location caller = std::source_location::current());
    static void Log(std::string_view message, std::source_location caller = std::source_location::current());
    // The line Log writes, for a caller given by its file, line and function signature.
    static std::string FormatLogLine(std::string_view file, unsigned line, std::string_view function,
                                     std::string_view message, bool withMessage);

    // ---- screenshot, share, review ----
    static engine::Routine CaptureScreenshot(std::string imageName, Action callback);
    void CaptureAndShareResult();
    void ShareResult();
    void requestReviewWrapper() { requestReview(); }
    bool isReviewTiming() const;
    void CountUpReviewCounter();

private:
    // What the saved records ask of the manager.
    class RecordHost : public IMRVRecordHost {
    public:
        explicit RecordHost(MRVGameManager& m) : m_(m) {}
        void ReportScore(const std::string& leaderboardID, int64_t score) override;
        void ReportProgress(const std::string& achievementKey, float percent) override;
        const GameServiceIds& ServiceIds() const override;
        AppGameMode CurrentGameMode() const override;
        int32_t PlayingLevel() const override;
        void SetTweetMessage(const std::string& message) override;
        std::optional<int32_t> ChallengeLevelCount() const override;
        int32_t NextChallengeLevel() const override;

    private:
        MRVGameManager& m_;
        mutable GameServiceIds ids_;
    };

    static void RemoveScreenShot(std::string_view imageName);
    bool requestReview();
    void ShowDataDialog(std::string_view titleKey, std::string_view messageKey) override;
    // The local game service's two screens and the share sheet's message, as plain notices
    // (no pause: nothing needs resuming when they close).
    void ConnectServiceScreens();
    void ShowNotice(const std::string& title, const std::string& message);
    void openReview();
    void cancelReview();
    void LoadRecords();
    // Runs one start-up step; a failure is logged and the next step runs.
    static void StartUpStep(const char* what, const std::function<void()>& step);

    static inline engine::Ref<MRVGameManager> mInstance;
    static inline bool editorMode_ = false;

    std::unique_ptr<AppGameScore> gameScore_;
    std::unique_ptr<AppGlobalScoreInfo> globalScoreInfo_;
    std::vector<std::unique_ptr<AppScoreInfo>> scoreInfos_;
    std::unique_ptr<AppGameConfig> gameConfig_;
    bool isShowFPS_ = false;
    bool isDemoMode_ = false;
    bool isDebugMode_ = false;
    int interstitialRate_ = INTERSTITIAL_RATE;
    int rewardRate_ = REWARD_RATE;
    int reviewRate_ = REVIEW_REQURE_COUNT;
    AppGameStatus gameStatus_ = AppGameStatus::DEMO;
    std::string tweetMessage_;
    // Written once by the services check's worker thread, read by the main thread.
    std::shared_ptr<std::atomic<bool>> servicesReady_ = std::make_shared<std::atomic<bool>>(false);
    bool isInstance_ = false;
    engine::Connection remoteUpdate_;
    engine::Connection tokenHandler_;
    engine::Connection messageHandler_;
    engine::Connection serviceScreens_;
    RecordHost recordHost_;
    std::vector<engine::Ref<engine::SceneObject>> _particleTemplates;
};

}  // namespace morvane

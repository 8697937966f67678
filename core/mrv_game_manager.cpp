// The manager's instance, start-up, remote settings, game-service sign-in and the push services.
#include "core/mrv_game_manager.hpp"

#include <chrono>
#include <exception>
#include <functional>

#include "core/mrv_game_manager_text.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/services/services.hpp"
#include "records/app_game_config.hpp"
#include "records/app_game_score.hpp"
#include "records/app_global_score_info.hpp"
#include "records/app_score_info.hpp"

namespace morvane {

// The score and the record host exist from construction on; the stored records are only made in
// LoadRecords.
MRVGameManager::MRVGameManager() : gameScore_(std::make_unique<AppGameScore>(gameMode)), recordHost_(*this) {}

MRVGameManager::~MRVGameManager() = default;

// Searches for the manager only while the cached reference is empty, then keeps what it found.
// Without an engine or a manager it logs an error and returns null, so callers have to check the
// result.
MRVGameManager* MRVGameManager::Instance() {
    if (!mInstance && engine::Engine::Exists()) mInstance = engine::Engine::Get().FindObjectOfType<MRVGameManager>();
    if (!mInstance) {
        engine::Log::Error("MRVGameManager Instance Error");
        return nullptr;
    }
    return mInstance.Get();
}

// Steps that may throw go through StartUpStep, so a failing service does not stop the later ones.
// A copy that gives way returns before isInstance_ is set; OnRemove, OnActivate, OnDeactivate and
// OnBegin test that flag, which keeps the copy away from the shared state.
void MRVGameManager::OnCreate() {
    // 1. A later copy gives way to the manager that is already there.
    if (Instance() != this) {
        gameObject()->engine().Destroy(this);
        return;
    }
    isInstance_ = true;
    engine::Engine& eng = gameObject()->engine();
    // 2.
    eng.DontDestroyOnLoad(gameObject());
    // 3. Batch runs and tests keep the seed they were given, so that they are reproducible.
    if (!fixedRandomSeed) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        engine::Random::InitState(static_cast<uint32_t>(ms.count()));
    }
    // 4. The continuation runs on a worker thread; it only logs and sets the flag.
    StartUpStep("checking the services", [&] {
        engine::Services::Attach(eng);
        // The continuation captures this copy and not the manager itself, so the worker thread
        // reaches no other member.
        auto ready = servicesReady_;
        engine::Services::Messaging().CheckDependenciesAsync([ready](engine::DependencyStatus status) {
            engine::Log::Info(std::string("Services dependency status: ") + engine::ToString(status));
            if (status == engine::DependencyStatus::Available) {
                ready->store(true);
                engine::Log::Info("Push messaging and analytics are available");
            } else {
                ready->store(false);
                engine::Log::Error(std::string("Could not resolve all service dependencies: ") +
                                   engine::ToString(status));
            }
        });
    });
    // The settings file is read here, once, so that a fault in it is reported at start-up.
    StartUpStep("reading the settings", [] { LoadSettings(); });
    // 5 to 7. The records report through the manager, so it is their host from now on.
    SetRecordHost(&recordHost_);
    LoadRecords();
    // 8.
    StartUpStep("starting haptics", [] { engine::Services::Haptic().Initialize(); });
    // 9.
    StartUpStep("setting the share text",
                [&] { tweetMessage_ = LocalizedText(AutoLocalization::LocalizedTextKey::TweetMessageDefault); });
    // 10.
    eng.input.multiTouchEnabled = false;
    // 11.
    StartUpStep("reading the remote settings", [&] {
        // Called once directly so that the settings have values before the first update event; the
        // subscription then repeats it on each update.
        HandleRemoteUpdate();
        remoteUpdate_ = engine::Services::RemoteSettings().updated.Subscribe([this] { HandleRemoteUpdate(); });
        ConnectServiceScreens();
    });
    // 12.
    graphicAPI = engine::SystemInfo::graphicsDeviceTypeName();
    // 13.
    StartUpStep("setting up the game", [&] { AppAwake(); });
}

// Catches whatever the step throws, logs it with the given label and returns normally, so the
// caller goes on. Nothing is rolled back: what the step changed before it failed stays changed.
void MRVGameManager::StartUpStep(const char* what, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Start-up: ") + what + " failed: " + e.what() + "; going on");
    } catch (...) {
        engine::Log::Error(std::string("Start-up: ") + what + " failed; going on");
    }
}

void MRVGameManager::LoadRecords() {
    // Every record exists with its defaults before any is read, so one that cannot be read
    // leaves the others and the manager usable.
    globalScoreInfo_ = std::make_unique<AppGlobalScoreInfo>();
    // Clearing first keeps a repeated call from piling up records. The modes are added in enum
    // order, so each record sits at the index of its mode's value: TUTORIAL at 0, ARCADE at 1,
    // CHALLENGE at 2.
    scoreInfos_.clear();
    for (AppGameMode mode : {AppGameMode::TUTORIAL, AppGameMode::ARCADE, AppGameMode::CHALLENGE})
        scoreInfos_.push_back(std::make_unique<AppScoreInfo>(mode));
    gameConfig_ = std::make_unique<AppGameConfig>();
    StartUpStep("loading the global record", [&] { globalScoreInfo_->loadData(); });
    for (auto& info : scoreInfos_) StartUpStep("loading a score record", [&] { info->loadData(); });
    StartUpStep("loading the configuration", [&] { gameConfig_->loadData(); });
}

// Undoes what the accepted manager connected. The record host is cleared only if it is still this
// manager's own, so a host set by someone else stays in place.
void MRVGameManager::OnRemove() {
    if (!isInstance_) return;
    if (GetRecordHost() == &recordHost_) SetRecordHost(nullptr);
    remoteUpdate_.Reset();
    tokenHandler_.Reset();
    messageHandler_.Reset();
    serviceScreens_.Reset();
    // Only a LocalShareSheet has this notifier; for another share service the cast gives null and
    // nothing is done.
    if (auto* share = dynamic_cast<engine::LocalShareSheet*>(&engine::Services::Share())) share->notifier = nullptr;
}

void MRVGameManager::AppAwake() {
    engine::Time::SetVSyncCount(0);
    engine::Time::SetTargetFrameRate(DEFAULT_FRAME_RATE);
    gameMode = AppGameMode::ARCADE;
    gameStatus_ = AppGameStatus::DEMO;
    resetScore();
    LoadLevelTables();
}

// Copies the remote settings into members, so the getters need no service call. Each read passes
// its fallback: false for the three switches, the class constants for the three rates.
void MRVGameManager::HandleRemoteUpdate() {
    auto& rs = engine::Services::RemoteSettings();
    isShowFPS_ = rs.GetBool(REMOTO_SETTINGS_SHOW_FPS, false);
    isDemoMode_ = rs.GetBool(REMOTO_SETTINGS_DEMO_MODE, false);
    isDebugMode_ = rs.GetBool(REMOTO_SETTINGS_DEBUG_MODE, false);
    interstitialRate_ = rs.GetInt(REMOTO_SETTINGS_INTERSTITIAL_RATE, INTERSTITIAL_RATE);
    rewardRate_ = rs.GetInt(REMOTO_SETTINGS_REWARD_RATE, REWARD_RATE);
    reviewRate_ = rs.GetInt(REMOTO_SETTINGS_REVIEW_RATE, REVIEW_REQURE_COUNT);
}

void MRVGameManager::OnActivate() {
    // Relies on OnCreate having decided isInstance_ already. OnDeactivate makes the same test, so
    // the callbacks are removed by the same manager that set them.
    if (isInstance_) SetSpreadSheetCallBack();
}

void MRVGameManager::OnDeactivate() {
    if (isInstance_) DeleteSpreadSheetCallBack();
}

void MRVGameManager::OnBegin() {
    if (!isInstance_) return;
    InitGameService();
    playBGM(AppGameBGM::BGM);
    // gameConfig_ needs no null check here: LoadRecords creates it with defaults before it tries
    // to read the stored values.
    if (gameConfig_->isSeOn) engine::AudioManager::UnmuteEverything();
    else engine::AudioManager::MuteEverything();
    StartRoutine(WaitServicesInit());
}

// Nothing waits for the sign-in; its result is only logged.
void MRVGameManager::InitGameService() {
    engine::Services::Game().Authenticate(
        [](bool ok) { engine::Log::Info(std::string("login: ") + (ok ? "True" : "False")); });
}

// Polls the flag that the worker thread sets and connects the push handlers from this routine once
// it is true. The flag is tested before the retry limit, so a limit of 3 would mean three waits
// and four tests. When the limit is reached the routine ends without a log line and no handlers
// are connected.
engine::Routine MRVGameManager::WaitServicesInit() {
    int retry = 0;
    for (;;) {
        if (isServicesReady()) {
            auto& m = engine::Services::Messaging();
            // The handlers capture this, so the connections are kept in members that OnRemove
            // resets.
            tokenHandler_ = m.OnTokenReceived(
                [this](const std::string& sender, const engine::TokenReceivedEvent& e) { OnTokenReceived(sender, e); });
            messageHandler_ = m.OnMessageReceived(
                [this](const std::string& sender, const engine::MessageReceivedEvent& e) { OnMessageReceived(sender, e); });
            co_return;
        }
        if (retry >= SERVICES_WAIT_RETRIES) co_return;
        ++retry;
        co_await engine::WaitSeconds{SERVICES_WAIT_INTERVAL};
    }
}

void MRVGameManager::OnTokenReceived(const std::string& /*sender*/, const engine::TokenReceivedEvent& /*token*/) {
    // The token itself stays out of the log.
    engine::Log::Info("Received Registration Token: ");
}

void MRVGameManager::OnMessageReceived(const std::string& sender, const engine::MessageReceivedEvent& message) {
    engine::Log::Info("Received a new message from: " + sender);
    std::string data = "{";
    for (const auto& [k, v] : message.data) {
        // A size above 1 means a pair already follows the brace, so commas come only between
        // pairs: two entries give "{a: 1, b: 2}" and no entries give "{}".
        if (data.size() > 1) data += ", ";
        data += k + ": " + v;
    }
    data += "}";
    engine::Log::Info("Received a new message from: " + data);
    // A message carrying the address key opens that page as soon as it arrives; one without it is
    // only logged.
    if (auto it = message.data.find(std::string(PUSH_NOTIFICATION_KEY_URL)); it != message.data.end())
        OpenURL(it->second);
}

// ---- what the records ask of the manager ----

void MRVGameManager::RecordHost::ReportScore(const std::string& leaderboardID, int64_t score) {
    // The class name is required: an unqualified call would find this method itself and recurse.
    // The same holds for ReportProgress below.
    MRVGameManager::ReportScore(leaderboardID, score);
}
void MRVGameManager::RecordHost::ReportProgress(const std::string& achievementKey, float percent) {
    MRVGameManager::ReportProgress(achievementKey, percent);
}
// Refills one shared member on each call and returns a reference to it, so a reference kept from
// an earlier call shows the newer values too.
const GameServiceIds& MRVGameManager::RecordHost::ServiceIds() const {
    ids_.leadersBoardScore = _LEADERS_BOARD_SCORE();
    ids_.leadersBoardTotalBlock = _LEADERS_BOARD_TOTAL_BLOCK();
    ids_.achivementTutorial = _ACHIVEMENT_TUTORIAL();
    ids_.achivementFirstComplete = _ACHIVEMENT_FIRST_COMPLETE();
    ids_.achivementScore50 = _ACHIVEMENT_SCORE50();
    ids_.achivementScore100 = _ACHIVEMENT_SCORE100();
    ids_.achivementScore200 = _ACHIVEMENT_SCORE200();
    ids_.achivementScore500 = _ACHIVEMENT_SCORE500();
    ids_.achivementScore100InOne = _ACHIVEMENT_SCORE100_IN_ONE();
    return ids_;
}
AppGameMode MRVGameManager::RecordHost::CurrentGameMode() const { return MRVGameManager::gameMode; }
int32_t MRVGameManager::RecordHost::PlayingLevel() const { return m_.gameScore_->level; }
void MRVGameManager::RecordHost::SetTweetMessage(const std::string& message) { m_.tweetMessage_ = message; }
std::optional<int32_t> MRVGameManager::RecordHost::ChallengeLevelCount() const {
    const auto& rows = LevelDataList();
    // An empty table gives no value instead of 0, so callers can tell "no level data" from a real
    // count. AppAwake loads the tables after the records, so this can matter during start-up.
    if (rows.empty()) return std::nullopt;
    return static_cast<int32_t>(rows.size());
}
int32_t MRVGameManager::RecordHost::NextChallengeLevel() const {
    // Falls back to level 1 until LoadRecords has created the global record.
    return m_.globalScoreInfo_ ? m_.globalScoreInfo_->nextChallengeLevel : 1;
}

}  // namespace morvane

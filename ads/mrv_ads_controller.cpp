/*
 * Requests and shows banner, interstitial and rewarded-video ads, and turns the end of a rewarded
 * video into a bonus or a cancellation. OnCreate settles which instance stays and reads the
 * interstitial id; OnBegin then starts the network, makes the first requests and connects the
 * handlers, and OnRemove takes the connections down again. A closed video leaves its outcome in
 * static flags, which DoRewardEvent collects on resume before it sees to the next video.
 * Interstitials renew themselves: closing one, or wanting one when none is ready, requests
 * another. The interstitial slot is shared between threads and is touched only under
 * interstitialMutex_.
 */
#include "ads/mrv_ads_controller.hpp"

#include "core/imrv_scene_controller.hpp"
#include "core/mrv_game_manager.hpp"
#include "engine/core/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/services/services.hpp"

namespace morvane {

using engine::Log;

MRVAdsController::~MRVAdsController() = default;

MRVAdsController* MRVAdsController::Instance() {
    // The search runs only while the cached reference is empty, and the Exists check keeps a call
    // made without an engine from reaching Engine::Get.
    if (!mInstance && engine::Engine::Exists()) mInstance = engine::Engine::Get().FindObjectOfType<MRVAdsController>();
    if (!mInstance) {
        Log::Error("MRVAdsController Instance Error");
        return nullptr;
    }
    return mInstance.Get();
}

// ---- settings: the network's application and unit ids ----
std::string MRVAdsController::GetAdAppId() const { return engine::Services::Settings().Get("AD_APP_ID", "hoplark-local-app"); }
std::string MRVAdsController::GetAdBannerId() const {
    return engine::Services::Settings().Get("AD_BANNER_ID", "hoplark-local-banner");
}
// Read once on the main thread: the interstitial is also requested again from the network's thread.
std::string MRVAdsController::GetAdInterstitialId() const { return interstitialId_; }
std::string MRVAdsController::GetAdRewardId() const {
    return engine::Services::Settings().Get("AD_REWARD_ID", "hoplark-local-reward");
}

// ---- hooks ----
void MRVAdsController::OnCreate() {
    // A copy that a later scene brings gives way to the controller that is already there.
    if (Instance() != this) {
        // isInstance_ is still false here, so OnBegin and OnRemove of the copy return at once and
        // leave the live controller's registration and static retry flag alone.
        gameObject()->engine().Destroy(this);
        return;
    }
    isInstance_ = true;
    // Must be set before the first RequestInterstitial in OnBegin, because GetAdInterstitialId
    // only hands back this stored text.
    interstitialId_ = engine::Services::Settings().Get("AD_INTERSTITIAL_ID", "hoplark-local-interstitial");
    gameObject()->engine().DontDestroyOnLoad(gameObject());
    IMRVAdsController::Register(this);
}

void MRVAdsController::OnBegin() {
    if (!isInstance_) return;
    engine::AdNetwork& network = engine::AdNetwork::Get();
    network.Initialize(GetAdAppId());
    RequestBanner();
    RequestInterstitial();
    // The video object belongs to the network and is not deleted here. While this pointer is null,
    // showing, loading and the ready checks treat the video as missing.
    rewardBasedVideo_ = &network.RewardBasedVideo();
    engine::RewardBasedVideoAd& v = *rewardBasedVideo_;
    // The lambdas capture this, so their connections are kept for OnRemove to drop. They are made
    // before the first load, so that its loaded or failed event finds a handler.
    videoHandlers_.push_back(v.OnAdLoaded.Subscribe([this] { HandleRewardBasedVideoLoaded(); }));
    videoHandlers_.push_back(
        v.OnAdFailedToLoad.Subscribe([this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); }));
    videoHandlers_.push_back(v.OnAdOpening.Subscribe([this] { HandleRewardBasedVideoOpened(); }));
    videoHandlers_.push_back(v.OnAdStarted.Subscribe([this] { HandleRewardBasedVideoStarted(); }));
    videoHandlers_.push_back(
        v.OnAdRewarded.Subscribe([this](const engine::AdReward& r) { HandleRewardBasedVideoRewarded(r); }));
    videoHandlers_.push_back(v.OnAdClosed.Subscribe([this] { HandleRewardBasedVideoClosed(); }));
    videoHandlers_.push_back(v.OnAdLeavingApplication.Subscribe([this] { HandleRewardBasedVideoLeftApplication(); }));
    RequestRewardBasedVideo();
}

void MRVAdsController::OnRemove() {
    if (!isInstance_) return;
    IMRVAdsController::Withdraw(this);
    // Dropping the connections waits for a handler running on the network's thread; none runs after.
    videoHandlers_.clear();
    // The slot is moved out under the lock but its handlers are dropped outside it: a close
    // handler still running may be waiting for the same mutex in RequestInterstitial, and waiting
    // for that handler with the lock held would block both threads.
    InterstitialSlot old;
    {
        std::lock_guard lock(interstitialMutex_);
        old = std::move(interstitial_);
    }
    old.handlers.clear();
    // The retry routine stops with the component, so none is pending any more.
    isRewardRequestNow = false;
}

void MRVAdsController::OnAppPause(bool paused) { DoRewardEvent(paused); }

// On resume the order is music, pending outcome, then the next video. Without a scene controller
// the outcome is lost after a warning, since its flag is already cleared.
void MRVAdsController::DoRewardEvent(bool pause) {
    MRVGameManager* m = MRVGameManager::Instance();
    if (pause) {
        if (m) m->pauseBGM();
        return;
    }
    if (m) m->unpauseBGM();
    IMRVSceneController* scene = m ? m->currentSceneController.Get() : nullptr;
    // The exchange reads and clears in one step, so each outcome is delivered once and a close
    // arriving from the other thread cannot slip between a read and a separate clear.
    if (didRewardComplete.exchange(false)) {
        if (scene) scene->PresentRewardBonus();
        else Log::Warning("No scene controller to give the reward to");
    }
    if (didRewardCancel.exchange(false)) {
        if (scene) scene->CancelRewardMovie();
        else Log::Warning("No scene controller to tell of the cancelled reward");
    }
    RequestRewardBasedVideoIfNotLoaded();
}

// ---- requests ----
void MRVAdsController::RequestBanner() {
    MRVGameManager* m = MRVGameManager::Instance();
    // A missing manager does not stop the banner, while ShowInterstitial gives up without one
    // because its rate comes from there.
    if (m && m->isDemoMode()) return;
    // The network keeps the banner on the screen for the run; no field holds it.
    auto banner = engine::AdNetwork::Get().CreateBanner(GetAdBannerId(), engine::AdSize::SmartBanner,
                                                        engine::AdPosition::Bottom);
    banner->LoadAd(GetAdRequest());
}

// Builds the new ad with its handlers, puts it in the slot, and only then starts loading, so that
// early events already find everything in place. It runs on the main thread and, through
// HandleOnAdClosed, on the network's.
void MRVAdsController::RequestInterstitial() {
    InterstitialSlot slot;
    slot.ad = engine::AdNetwork::Get().CreateInterstitial(GetAdInterstitialId());
    engine::InterstitialAd& ad = *slot.ad;
    // The close handler holds the ad weakly; a shared pointer inside the ad's own event would keep
    // the ad alive through itself.
    std::weak_ptr<engine::InterstitialAd> weak = slot.ad;
    slot.handlers.push_back(ad.OnAdLoaded.Subscribe([this] { HandleOnAdLoaded(); }));
    slot.handlers.push_back(ad.OnAdFailedToLoad.Subscribe([this](const std::string& m) { HandleOnAdFailedToLoad(m); }));
    slot.handlers.push_back(ad.OnAdOpening.Subscribe([this] { HandleOnAdOpened(); }));
    slot.handlers.push_back(ad.OnAdClosed.Subscribe([this, weak] { HandleOnAdClosed(weak.lock()); }));
    slot.handlers.push_back(ad.OnAdLeavingApplication.Subscribe([this] { HandleOnAdLeavingApplication(); }));
    // Needed because slot is moved from below, and the other thread may replace interstitial_
    // before LoadAd is reached.
    std::shared_ptr<engine::InterstitialAd> loading = slot.ad;
    InterstitialSlot old;
    {
        std::lock_guard lock(interstitialMutex_);
        old = std::move(interstitial_);
        interstitial_ = std::move(slot);
    }
    // The replaced interstitial's handlers go outside the lock (one of them may be running now).
    old.handlers.clear();
    loading->LoadAd(GetAdRequest());
}

// The returned shared pointer keeps the ad alive for the caller even if a close replaces the slot
// meanwhile.
std::shared_ptr<engine::InterstitialAd> MRVAdsController::interstitial() const {
    std::lock_guard lock(interstitialMutex_);
    return interstitial_.ad;
}

void MRVAdsController::RequestRewardBasedVideo() {
    // A reward earned in the previous video must not count for the next one. didRewardComplete
    // stays as it is, so an outcome not yet delivered survives this request.
    isAdRewardComplete = false;
    if (rewardBasedVideo_) rewardBasedVideo_->LoadAd(GetAdRequest(), GetAdRewardId());
}

// ---- showing ----
void MRVAdsController::ShowInterstitial() {
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m || m->isDemoMode()) return;
    if (engine::Random::Range(0, m->interstitialRate()) != 0) return;
    if (isInterstitialReady_) {
        if (auto ad = interstitial()) ad->Show();
        Log::Info("Interstitial ad show");
    } else {
        // Nothing is shown in this case; the call only starts a load that a later call can use.
        RequestInterstitial();
        Log::Info("Interstitial ad is not ready");
    }
    isInterstitialReady_ = false;
}

void MRVAdsController::ShowReward() {
    if (!rewardBasedVideo_ || !rewardBasedVideo_->IsLoaded()) return;
    // Both outcomes are cleared before Show, so a leftover from an earlier video is not delivered
    // as the result of this one.
    didRewardComplete = false;
    didRewardCancel = false;
    rewardBasedVideo_->Show();
}

bool MRVAdsController::IsReadyReward() const { return rewardBasedVideo_ && rewardBasedVideo_->IsLoaded(); }

// The draw comes first: unless it is 0 the answer is no, even with a video loaded, so a larger
// rate gives fewer offers.
bool MRVAdsController::IsReadyReward(int rate) const {
    if (engine::Random::Range(0, rate) != 0) return false;
    return IsReadyReward();
}

void MRVAdsController::RequestRewardBasedVideoIfNotLoaded() {
    if (!IsReadyReward()) StartRoutine(_waitConnectReward());
}

engine::Routine MRVAdsController::_waitConnectReward() {
    // One retry at a time: a start while one is pending is dropped.
    if (isRewardRequestNow.exchange(true)) co_return;
    // A start at 0 s asks for the video at 10 s if the network is reachable. The pending flag is
    // released either way and there is no loop, so a further try needs another call.
    co_await engine::WaitSeconds{REWARD_RETRY_WAIT};
    if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable)
        RequestRewardBasedVideo();
    isRewardRequestNow = false;
}

// ---- interstitial events ----
void MRVAdsController::HandleOnAdLoaded() {
    Log::Info("Interstitial ad content ready");
    Log::Info("HandleAdLoaded event received");
    isInterstitialReady_ = true;
}

void MRVAdsController::HandleOnAdFailedToLoad(const std::string& message) {
    Log::Info("Interstitial is failed to load");
    Log::Info("HandleFailedToReceiveAd event received with message: " + message);
    // A failed load is not repeated here; the next ShowInterstitial that passes its draw requests
    // a new ad.
    isInterstitialReady_ = false;
}

void MRVAdsController::HandleOnAdOpened() { Log::Info("HandleAdOpened event received"); }

void MRVAdsController::HandleOnAdClosed(const std::shared_ptr<engine::InterstitialAd>& sender) {
    Log::Info("Interstitial Ad was closed");
    Log::Info("HandleAdClosed event received");
    isInterstitialReady_ = false;
    // The sender is null when the ad was already released, as it comes from a weak pointer. The
    // replacement is requested regardless.
    if (sender) sender->Destroy();
    RequestInterstitial();
}

void MRVAdsController::HandleOnAdLeavingApplication() { Log::Info("HandleAdLeavingApplication event received"); }

// ---- rewarded-video events ----
void MRVAdsController::HandleRewardBasedVideoLoaded() { Log::Info("HandleRewardBasedVideoLoaded event received"); }

void MRVAdsController::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    // No retry starts from here; the next one comes through RequestRewardBasedVideoIfNotLoaded,
    // for instance on resume.
    Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void MRVAdsController::HandleRewardBasedVideoOpened() { Log::Info("HandleRewardBasedVideoOpened event received"); }

void MRVAdsController::HandleRewardBasedVideoStarted() { Log::Info("HandleRewardBasedVideoStarted event received"); }

// Only notes that the reward was earned, ignoring its contents; the outcome is decided when the
// video closes.
void MRVAdsController::HandleRewardBasedVideoRewarded(const engine::AdReward& /*reward*/) { isAdRewardComplete = true; }

// Rewarded then closed sets didRewardComplete; closed alone sets didRewardCancel. A reward event
// arriving after the close would therefore count as a cancellation. The scene hears nothing until
// the application resumes.
void MRVAdsController::HandleRewardBasedVideoClosed() {
    Log::Info("HandleRewardBasedVideoClosed event received");
    if (isAdRewardComplete) {
        didRewardComplete = true;
    } else {
        Log::Info("HandleRewardBasedVideoClosed Calceled Reward");
        didRewardCancel = true;
    }
}

void MRVAdsController::HandleRewardBasedVideoLeftApplication() {
    Log::Info("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace morvane

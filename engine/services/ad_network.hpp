#pragma once
// The advertisement network, in the shape of a mobile advertisement SDK: banner, interstitial and
// rewarded-video objects that load, show and report what happens to them through events. The
// events arrive on the network's own event thread, never on the main thread, so handlers must only
// touch thread-safe state.
//
// The local network stands in for a real one: loads answer after a short delay of real time; an
// interstitial or a rewarded video that is shown stays up until CloseShowing (the window's card
// has a close button); a video grants its reward once its countdown has run out. Showing reports
// the application paused and the close reports it resumed, one frame after the closed event, as a
// phone does. Settings (HOPLARK_<KEY> or the settings file):
//   "AD_NETWORK"    "on" (default), "off" (every load fails), "silent" (loads never answer)
//   "AD_LOAD_DELAY" seconds from a load to its answer (default 1)
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/event.hpp"

namespace engine {

class Engine;

// A multicast event that may be raised on one thread while handlers come and go on another.
// Dropping a connection waits for a handler that is running on another thread to finish, so no
// handler runs after its connection is gone.
template <class... Args>
class AdEvent {
public:
    using Handler = typename Event<Args...>::Handler;

    AdEvent() : state_(std::make_shared<State>()) {}

    [[nodiscard]] Connection Subscribe(Handler h) {
        std::lock_guard lock(state_->mutex);
        auto inner = std::make_shared<Connection>(state_->event.Subscribe(std::move(h)));
        std::weak_ptr<State> weak = state_;
        return Connection([weak, inner] {
            if (auto s = weak.lock()) {
                std::lock_guard lock(s->mutex);
                inner->Reset();
            }
        });
    }

    void Invoke(Args... args) {
        auto keep = state_;
        std::lock_guard lock(keep->mutex);
        keep->event.Invoke(args...);
    }

    size_t Count() const {
        std::lock_guard lock(state_->mutex);
        return state_->event.Count();
    }

private:
    struct State {
        std::recursive_mutex mutex;  // a handler may subscribe or unsubscribe on the raising thread
        Event<Args...> event;
    };
    std::shared_ptr<State> state_;
};

// An advertisement request; the game sends empty ones (no keywords, targeting or test devices).
struct AdRequest {};
enum class AdSize { SmartBanner };
enum class AdPosition { Bottom };
struct AdReward {
    std::string type;
    double amount = 0;
};
enum class AdFormat { Banner = 0, Interstitial = 1, RewardedVideo = 2 };

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Destroy() = 0;
    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;
};

class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdStarted;
    AdEvent<const AdReward&> OnAdRewarded;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    // Starts the network for the application id, tied to the live engine's frames.
    virtual void Initialize(const std::string& appId) = 0;
    // The banner is shown as soon as it has loaded and stays until destroyed.
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    // The network's single rewarded-video object.
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;

    // The network in use: the local one unless another was set.
    static AdNetwork& Get();
    static void Set(std::unique_ptr<AdNetwork> network);
    // Drops the network; the next Get makes a fresh local one (tests).
    static void Reset();
};

// How the local network answers loads.
enum class AdFill { Fill, NoFill, NoAnswer };

class LocalAdNetwork : public AdNetwork {
public:
    static constexpr float DEFAULT_LOAD_DELAY = 1.0f;
    static constexpr float REWARD_COUNTDOWN = 5.0f;
    static constexpr const char* NO_FILL_MESSAGE = "No fill";
    static constexpr const char* OFF_MESSAGE = "Advertisements are switched off";

    // What is on the screen now; read by the window's cards on the main thread.
    struct Showing {
        AdFormat format = AdFormat::Banner;  // Banner: nothing full-screen is up
        float remaining = 0;                 // seconds of the video's countdown still to run
        bool rewardGranted = false;
    };

    // Reads the settings.
    LocalAdNetwork();
    ~LocalAdNetwork() override;

    void Initialize(const std::string& appId) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override;

    // Main thread: one frame of real time; loads answer, the countdown runs, pauses and resumes apply.
    void Poll(float realDelta);
    Showing CurrentShowing() const;
    bool IsShowing() const { return CurrentShowing().format != AdFormat::Banner; }
    bool BannerVisible() const;
    // Main thread: the player closes what is up (the card's close button). Nothing up: a warning.
    void CloseShowing();

    // ---- script (tests, batch runs) ----
    void SetFill(AdFill fill);
    void SetFill(AdFormat format, AdFill fill);
    void SetLoadDelay(float seconds);
    void SetRewardCountdown(float seconds);
    // Loads asked for so far, by format.
    int LoadCount(AdFormat format) const;
    // Waits until every event handed to the event thread has been delivered.
    void WaitIdle();

    struct Core;

private:
    std::shared_ptr<Core> core_;
    std::unique_ptr<RewardBasedVideoAd> video_;
};

}  // namespace engine

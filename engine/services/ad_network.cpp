/*
 * Holds the process's current ad network and implements a local one that acts out loading,
 * showing, rewarding and closing advertisements. A load waits in a pending list; Poll counts its
 * delay down and passes its answer to an event thread, which invokes the ad object's events. Shows
 * and closes queue their events on the same thread, while pause and resume reports go to the
 * engine from Poll. Core holds the state both threads share under one mutex, which is released
 * while event handlers run. Initialize hooks Poll to the end of each frame.
 */
#include "engine/services/ad_network.hpp"

#include <charconv>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/services/services.hpp"

namespace engine {

// ---------------- the slot ----------------
namespace {
std::unique_ptr<AdNetwork>& Slot() {
    static std::unique_ptr<AdNetwork> network;
    return network;
}
}  // namespace

AdNetwork& AdNetwork::Get() {
    auto& s = Slot();
    // After Reset, or Set with null, the next call builds a new local network.
    if (!s) s = std::make_unique<LocalAdNetwork>();
    return *s;
}
// The slot owns the network. Replacing it destroys the old one, which ends the validity of
// references obtained from Get.
void AdNetwork::Set(std::unique_ptr<AdNetwork> network) { Slot() = std::move(network); }
void AdNetwork::Reset() { Slot().reset(); }

// ---------------- the local network's shared state ----------------
struct LocalAdNetwork::Core {
    using Task = std::function<void()>;
    // A load's answer: true and no message when filled, else false and the failure message.
    using Answer = std::function<void(bool ok, const std::string& message)>;

    // An answer decided when the load was made, with the seconds left before Poll hands it to the
    // event thread.
    struct Pending {
        float remaining;
        Task deliver;  // runs on the event thread
    };

    // Not recursive: code that holds it must not invoke events or call back into a method that
    // locks.
    mutable std::mutex mutex;
    // Indexed by the AdFormat value, as loads is, so those values must stay within 0 to 2.
    AdFill fill[3] = {AdFill::Fill, AdFill::Fill, AdFill::Fill};
    bool switchedOff = false;
    float loadDelay = DEFAULT_LOAD_DELAY;
    float rewardCountdown = REWARD_COUNTDOWN;
    int loads[3] = {0, 0, 0};
    std::vector<Pending> pending;
    std::vector<Task> due;             // reused by Poll
    std::vector<bool> appPauses;       // pause (true) and resume (false) reports for the main thread
    std::vector<bool> appPausesNow;    // reused by Poll
    // A format of Banner here means that no full-screen advertisement is up.
    Showing showing;
    Task onReward;
    Task onClose;
    // One flag for all banners: any banner's load sets it, any banner's Destroy clears it.
    bool bannerVisible = false;
    std::vector<std::shared_ptr<BannerView>> banners;  // a banner lives until the network goes
    Connection frameEnd;

    // The event thread.
    std::thread worker;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Task> queue;
    bool stop = false;
    bool busy = false;

    Core() {
        pending.reserve(8);
        due.reserve(8);
        appPauses.reserve(4);
        appPausesNow.reserve(4);
        // Started in the constructor body, when the condition variables, queue and flags declared
        // after worker already exist; Run uses them at once.
        worker = std::thread([this] { Run(); });
    }
    ~Core() { Shutdown(); }

    // Queued tasks are dropped, but one already running is finished, since join waits for it. A
    // second call returns early, so the destructor has nothing left to do after an explicit
    // shutdown. It must not be called from an event handler, because the thread would join itself.
    void Shutdown() {
        {
            std::lock_guard lock(mutex);
            if (stop) return;
            stop = true;
            queue.clear();
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
        // Releases callers of WaitIdle, whose condition also accepts stop.
        idle.notify_all();
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            // The condition covers spurious wake-ups and tasks queued before the wait began.
            wake.wait(lock, [this] { return stop || !queue.empty(); });
            if (stop) return;
            Task t = std::move(queue.front());
            queue.pop_front();
            // Set before the lock is released; otherwise WaitIdle could take an empty queue for
            // idleness while the last task is still running.
            busy = true;
            lock.unlock();
            t();
            // Frees the task's captures while unlocked and before idle is reported, as this may
            // destroy the last reference to an ad object.
            t = nullptr;
            lock.lock();
            busy = false;
            if (queue.empty()) idle.notify_all();
        }
    }

    // Hands a task to the event thread; the caller holds the lock.
    void PostLocked(Task t) {
        // After stop no thread is left to run the task.
        if (stop) return;
        queue.push_back(std::move(t));
        wake.notify_one();
    }

    void Load(AdFormat format, Answer answer) {
        std::lock_guard lock(mutex);
        // Counts every request, including those that fail or get no answer.
        ++loads[static_cast<int>(format)];
        // The off switch overrides the fill set for the format. Outcome and delay are both fixed
        // here, so later SetFill or SetLoadDelay calls leave this load alone.
        const AdFill f = switchedOff ? AdFill::NoFill : fill[static_cast<int>(format)];
        if (f == AdFill::NoAnswer) return;  // the request is lost: no answer ever comes
        const bool ok = f == AdFill::Fill;
        const std::string message = ok ? "" : (switchedOff ? OFF_MESSAGE : NO_FILL_MESSAGE);
        pending.push_back({loadDelay, [answer = std::move(answer), ok, message] { answer(ok, message); }});
    }

    // Puts a full-screen advertisement up. False when another is up already.
    bool BeginShow(AdFormat format, Task onOpen, Task reward, Task close) {
        // Checking and claiming the screen under one lock lets only one of two simultaneous shows
        // succeed.
        std::lock_guard lock(mutex);
        if (showing.format != AdFormat::Banner) return false;
        showing = Showing{format, format == AdFormat::RewardedVideo ? rewardCountdown : 0.0f, false};
        onReward = std::move(reward);
        onClose = std::move(close);
        // The opening event is queued before the lock is released, so it precedes this show's
        // reward and closed events, which need the lock to be queued.
        PostLocked(std::move(onOpen));
        appPauses.push_back(true);
        return true;
    }

    // Frame times summed in single precision fall a hair short of a whole second after 60 frames.
    static constexpr float DUE_SLACK = 1e-4f;

    void Poll(float realDelta) {
        {
            std::lock_guard lock(mutex);
            // Erasing moves the next entry into slot i, so i advances only when nothing was
            // removed. Answers that fall due together keep their request order. A delay of 1
            // second polled with 0.25 is delivered on the fourth poll.
            for (size_t i = 0; i < pending.size();) {
                pending[i].remaining -= realDelta;
                if (pending[i].remaining <= DUE_SLACK) {
                    due.push_back(std::move(pending[i].deliver));
                    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
                } else {
                    ++i;
                }
            }
            for (Task& t : due) PostLocked(std::move(t));
            due.clear();
            if (showing.format == AdFormat::RewardedVideo && !showing.rewardGranted) {
                showing.remaining = std::max(0.0f, showing.remaining - realDelta);
                if (showing.remaining <= DUE_SLACK) {
                    showing.remaining = 0;
                    // Makes the reward a single event per show, however long the video then stays
                    // up.
                    showing.rewardGranted = true;
                    if (onReward) PostLocked(std::move(onReward));
                    // A moved-from function has an unspecified value, so it is emptied explicitly.
                    onReward = nullptr;
                }
            }
            // appPausesNow is empty at this point, so the swap takes all reports and leaves an
            // empty list behind, with both buffers kept for reuse.
            appPausesNow.swap(appPauses);
        }
        // The reports run outside the lock: the components' handlers may call the network.
        Engine* e = Engine::Exists() ? &Engine::Get() : nullptr;
        // Reports arrive in the order they were made; without an engine they are dropped.
        for (bool paused : appPausesNow)
            if (e) e->SetAppPaused(paused);
        appPausesNow.clear();
    }

    void Close() {
        std::lock_guard lock(mutex);
        if (showing.format == AdFormat::Banner) {
            Log::Warning("No advertisement is on the screen to close");
            return;
        }
        showing = Showing{};
        // Closing before the countdown ends forfeits the reward. One already queued is still
        // delivered, ahead of the closed event.
        onReward = nullptr;
        Task close = std::move(onClose);
        onClose = nullptr;
        // The application resumes once the closed event has been delivered.
        PostLocked([this, close = std::move(close)] {
            if (close) close();
            // The event thread needs this mutex to take the task, so Close has let go of it by
            // now.
            std::lock_guard inner(mutex);
            appPauses.push_back(false);
        });
    }
};

namespace {

using Core = LocalAdNetwork::Core;

class LocalBanner : public BannerView, public std::enable_shared_from_this<LocalBanner> {
public:
    explicit LocalBanner(std::weak_ptr<Core> core) : core_(std::move(core)) {}
    void LoadAd(const AdRequest& /*request*/) override {
        auto core = core_.lock();
        if (!core || destroyed_) return;
        // The answer comes later on another thread, so it holds weak references and checks
        // destroyed_ again: a banner destroyed while loading reports nothing.
        std::weak_ptr<LocalBanner> weak = weak_from_this();
        core->Load(AdFormat::Banner, [weak, c = core_](bool ok, const std::string& message) {
            auto self = weak.lock();
            if (!self || self->destroyed_) return;
            if (ok) {
                if (auto core = c.lock()) {
                    // This lock ends before OnAdLoaded is invoked, so a handler can call
                    // BannerVisible without deadlock.
                    std::lock_guard lock(core->mutex);
                    core->bannerVisible = true;
                }
                self->OnAdLoaded.Invoke();
            } else {
                self->OnAdFailedToLoad.Invoke(message);
            }
        });
    }
    void Destroy() override {
        destroyed_ = true;
        if (auto core = core_.lock()) {
            std::lock_guard lock(core->mutex);
            core->bannerVisible = false;
        }
    }

private:
    // Core owns the banners, so a strong pointer back would form a cycle and neither would be
    // freed.
    std::weak_ptr<Core> core_;
    std::atomic<bool> destroyed_{false};
};

// The network keeps no list of interstitials; a pending load or a show holds the object through
// shared_from_this instead. It must therefore be owned by a shared_ptr, as CreateInterstitial
// arranges.
class LocalInterstitial : public InterstitialAd, public std::enable_shared_from_this<LocalInterstitial> {
public:
    explicit LocalInterstitial(std::weak_ptr<Core> core) : core_(std::move(core)) {}
    void LoadAd(const AdRequest& /*request*/) override {
        auto core = core_.lock();
        if (!core) return;
        if (destroyed_) {
            Log::Warning("A destroyed interstitial cannot load");
            return;
        }
        auto self = shared_from_this();  // kept until the answer is delivered
        core->Load(AdFormat::Interstitial, [self](bool ok, const std::string& message) {
            if (self->destroyed_) return;
            if (ok) {
                // Set before the event, so a handler of OnAdLoaded can call Show straight away.
                self->loaded_ = true;
                self->OnAdLoaded.Invoke();
            } else {
                self->OnAdFailedToLoad.Invoke(message);
            }
        });
    }
    bool IsLoaded() const override { return loaded_ && !destroyed_; }
    void Show() override {
        auto core = core_.lock();
        if (!core) return;
        if (!IsLoaded()) {
            Log::Warning("The interstitial has not loaded; nothing is shown");
            return;
        }
        auto self = shared_from_this();
        if (!core->BeginShow(AdFormat::Interstitial, [self] { self->OnAdOpening.Invoke(); }, nullptr,
                             [self] { self->OnAdClosed.Invoke(); })) {
            Log::Warning("Another advertisement is on the screen; the interstitial is not shown");
            return;
        }
        // One load pays for one show. A show refused because the screen is taken returns earlier
        // and keeps the load.
        loaded_ = false;
    }
    // Only blocks later loads, load events and shows; an advertisement already up stays until
    // closed and still sends its closed event.
    void Destroy() override { destroyed_ = true; }

private:
    std::weak_ptr<Core> core_;
    std::atomic<bool> loaded_{false};
    std::atomic<bool> destroyed_{false};
};

class LocalRewardBasedVideo : public RewardBasedVideoAd {
public:
    explicit LocalRewardBasedVideo(std::weak_ptr<Core> core) : core_(std::move(core)) {}
    void LoadAd(const AdRequest& /*request*/, const std::string& /*adUnitId*/) override {
        auto core = core_.lock();
        if (!core) return;
        // Captures this without ownership, which holds because the network stops the event thread
        // before video_ is destroyed.
        core->Load(AdFormat::RewardedVideo, [this](bool ok, const std::string& message) {
            if (ok) {
                loaded_ = true;
                OnAdLoaded.Invoke();
            } else {
                OnAdFailedToLoad.Invoke(message);
            }
        });
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        auto core = core_.lock();
        if (!core) return;
        if (!loaded_) {
            Log::Warning("The rewarded video has not loaded; nothing is shown");
            return;
        }
        if (!core->BeginShow(
                AdFormat::RewardedVideo,
                [this] {
                    // Both events go out from one task, so no other queued event comes between
                    // them.
                    OnAdOpening.Invoke();
                    OnAdStarted.Invoke();
                },
                [this] { OnAdRewarded.Invoke(AdReward{"Reward", 1}); }, [this] { OnAdClosed.Invoke(); })) {
            Log::Warning("Another advertisement is on the screen; the rewarded video is not shown");
            return;
        }
        loaded_ = false;
    }

private:
    std::weak_ptr<Core> core_;
    std::atomic<bool> loaded_{false};
};

float ParseDelay(const std::string& text) {
    float v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a finite number of at least 0: "1.5" gives 1.5, while "1.5s", " 2",
    // "-1" and "inf" give the default.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v) || v < 0) {
        Log::Warning("AD_LOAD_DELAY is not a number of seconds; loads answer after 1 second");
        return LocalAdNetwork::DEFAULT_LOAD_DELAY;
    }
    return v;
}

}  // namespace

// ---------------- LocalAdNetwork ----------------
LocalAdNetwork::LocalAdNetwork() : core_(std::make_shared<Core>()) {
    SettingsStore& settings = Services::Settings();
    const std::string mode = settings.Get("AD_NETWORK", "on");
    // "off" still answers each load, with a failure after the delay; "silent" never answers, which
    // exercises a caller's own timeout.
    if (mode == "off") {
        core_->switchedOff = true;
    } else if (mode == "silent") {
        for (AdFill& f : core_->fill) f = AdFill::NoAnswer;
    } else if (mode != "on") {
        Log::Warning("AD_NETWORK is neither \"on\", \"off\" nor \"silent\"; advertisements are on");
    }
    if (settings.Has("AD_LOAD_DELAY")) core_->loadDelay = ParseDelay(settings.Get("AD_LOAD_DELAY", "1"));
    video_ = std::make_unique<LocalRewardBasedVideo>(core_);
}

LocalAdNetwork::~LocalAdNetwork() {
    // Polling is cut off first, so no frame can reach Core while it shuts down.
    core_->frameEnd.Reset();
    core_->Shutdown();  // no event runs after this: the video object can go
}

void LocalAdNetwork::Initialize(const std::string& /*appId*/) {
    Engine& e = Engine::Get();
    Core* c = core_.get();
    Engine* ep = &e;
    // The raw pointer to Core stays valid because the destructor resets this connection before
    // core_ goes. Unscaled time keeps delays running while game time is stopped.
    core_->frameEnd = e.onFrameEnd.Subscribe([c, ep] { c->Poll(ep->time.unscaledDeltaTime); });
}

std::shared_ptr<BannerView> LocalAdNetwork::CreateBanner(const std::string& /*adUnitId*/, AdSize /*size*/,
                                                         AdPosition /*position*/) {
    auto banner = std::make_shared<LocalBanner>(core_);
    std::lock_guard lock(core_->mutex);
    // The network shares ownership, so the banner lives on if the caller drops its pointer.
    core_->banners.push_back(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> LocalAdNetwork::CreateInterstitial(const std::string& /*adUnitId*/) {
    return std::make_shared<LocalInterstitial>(core_);
}

RewardBasedVideoAd& LocalAdNetwork::RewardBasedVideo() { return *video_; }

void LocalAdNetwork::Poll(float realDelta) { core_->Poll(realDelta); }

LocalAdNetwork::Showing LocalAdNetwork::CurrentShowing() const {
    // The result is a copy taken under the lock, so it does not change with later polls.
    std::lock_guard lock(core_->mutex);
    return core_->showing;
}

bool LocalAdNetwork::BannerVisible() const {
    std::lock_guard lock(core_->mutex);
    return core_->bannerVisible;
}

void LocalAdNetwork::CloseShowing() { core_->Close(); }

void LocalAdNetwork::SetFill(AdFill fill) {
    std::lock_guard lock(core_->mutex);
    for (AdFill& f : core_->fill) f = fill;
}
void LocalAdNetwork::SetFill(AdFormat format, AdFill fill) {
    std::lock_guard lock(core_->mutex);
    core_->fill[static_cast<int>(format)] = fill;
}
void LocalAdNetwork::SetLoadDelay(float seconds) {
    std::lock_guard lock(core_->mutex);
    core_->loadDelay = seconds;
}
void LocalAdNetwork::SetRewardCountdown(float seconds) {
    std::lock_guard lock(core_->mutex);
    // Read when a rewarded video begins; one already up keeps its remaining time.
    core_->rewardCountdown = seconds;
}
int LocalAdNetwork::LoadCount(AdFormat format) const {
    std::lock_guard lock(core_->mutex);
    return core_->loads[static_cast<int>(format)];
}
// Waits for queued and running events only, not for loads whose delay is still counting down in
// Poll. An event handler must not call it: busy stays true until that handler returns, so the wait
// would not end.
void LocalAdNetwork::WaitIdle() {
    std::unique_lock lock(core_->mutex);
    core_->idle.wait(lock, [this] { return core_->stop || (core_->queue.empty() && !core_->busy); });
}

}  // namespace engine

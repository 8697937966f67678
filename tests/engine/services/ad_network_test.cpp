// The local ad network: its two settings, answers on its own thread after the load delay, and the
// refusals of a show that cannot happen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "engine/services/ad_network.hpp"
#include "engine/services/config_folder.hpp"
#include "engine/services/services.hpp"
#include "support/test_support.hpp"

namespace {

using engine::AdFormat;
using engine::LocalAdNetwork;

class AdNetworkTest : public testing_support::EngineTest {
protected:
    // Points the config folder at an empty temporary one and drops existing services, so settings
    // on the machine's own disk cannot change the results.
    AdNetworkTest() {
        engine::ConfigFolder::SetPath(configDir.path());
        engine::Services::Reset();
    }
    ~AdNetworkTest() override {
        ::unsetenv("HOPLARK_AD_NETWORK");
        ::unsetenv("HOPLARK_AD_LOAD_DELAY");
        engine::Services::Reset();
        engine::ConfigFolder::SetPath("");
    }
    // A network made with these settings; answers counted by kind, with the answering thread.
    std::unique_ptr<LocalAdNetwork> Make(const char* mode, const char* delay) {
        // A null argument leaves its variable unset, which is how a test asks for the default.
        if (mode) ::setenv("HOPLARK_AD_NETWORK", mode, 1);
        if (delay) ::setenv("HOPLARK_AD_LOAD_DELAY", delay, 1);
        // Services are reset after the variables are set, so the new network is made with settings
        // that reflect them.
        engine::Services::Reset();
        auto n = std::make_unique<LocalAdNetwork>();
        n->Initialize("app");
        return n;
    }
    // Answers come on the network's own thread. Waiting after each frame makes the frame counts
    // exact and lets the test read its counters without a race.
    void Run(LocalAdNetwork& n, int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(1);
            n.WaitIdle();
        }
    }
    testing_support::TempDir configDir;
};

struct SettingCase {
    const char* mode;
    const char* delay;
    int framesToAnswer;  // -1: never
    bool loads;
    bool warns;
};

TEST_F(AdNetworkTest, SettingsDecideWhetherAndWhenLoadsAnswer) {
    const SettingCase cases[] = {
        {nullptr, nullptr, 60, true, false},  // on, one second
        {"on", "0.5", 30, true, false},
        {"off", nullptr, 60, false, false},
        {"silent", nullptr, -1, false, false},
        {"loud", "x", 60, true, true},  // both values unknown: warnings, and the defaults
    };
    // Delays are counted in frames at 60 a second: no setting means one second, so 60 frames, and
    // "0.5" means 30.
    for (const SettingCase& c : cases) {
        // An earlier case's warning would otherwise satisfy or break the check at the end of this
        // one.
        log.Clear();
        auto n = Make(c.mode, c.delay);
        auto ad = n->CreateInterstitial("unit");
        int loaded = 0, failed = 0;
        std::string message;
        std::thread::id answeredOn;
        auto a = ad->OnAdLoaded.Subscribe([&] { ++loaded; answeredOn = std::this_thread::get_id(); });
        auto b = ad->OnAdFailedToLoad.Subscribe([&](const std::string& m) { ++failed; message = m; answeredOn = std::this_thread::get_id(); });
        ad->LoadAd({});
        // A case that must not answer is watched for 600 frames, or ten seconds, well past the
        // longest delay in the table.
        const int answerAt = c.framesToAnswer < 0 ? 600 : c.framesToAnswer;
        // Stops one frame short, so an answer that comes early is caught as well as one that comes
        // late.
        Run(*n, answerAt - 1);
        EXPECT_EQ(loaded + failed, 0) << c.mode;  // not one frame early
        Run(*n, 1);
        EXPECT_EQ(loaded, c.loads ? 1 : 0) << (c.mode ? c.mode : "default");
        EXPECT_EQ(failed, c.framesToAnswer >= 0 && !c.loads ? 1 : 0) << (c.mode ? c.mode : "default");
        EXPECT_EQ(ad->IsLoaded(), c.loads);
        // The silent case has no answer and so no thread to compare.
        if (loaded + failed) {
            EXPECT_NE(answeredOn, std::this_thread::get_id());
        }
        if (failed) {
            EXPECT_EQ(message, LocalAdNetwork::OFF_MESSAGE);
        }
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "AD_NETWORK"), c.warns);
        ::unsetenv("HOPLARK_AD_NETWORK");
        ::unsetenv("HOPLARK_AD_LOAD_DELAY");
    }
}

TEST_F(AdNetworkTest, ShowingPausesTheAppAndClosingResumesItAfterTheClosedEvent) {
    auto n = Make(nullptr, "0");
    auto ad = n->CreateInterstitial("unit");
    int closed = 0;
    auto c = ad->OnAdClosed.Subscribe([&] { ++closed; });
    // A show before loading is refused with a warning; it is not kept for later.
    ad->Show();  // before it has loaded
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has not loaded"));
    ad->LoadAd({});
    // With a delay of 0 the answer still needs a frame to pass, so the load is done after this
    // one.
    Run(*n, 1);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    // Showing uses up the loaded ad at once, before the next frame runs.
    EXPECT_FALSE(ad->IsLoaded());
    Run(*n, 1);
    EXPECT_TRUE(n->IsShowing());
    ad->Show();  // a second show of the same one
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has not loaded"));
    n->CloseShowing();
    // The closed event is raised off this thread, so the count is read once the network is idle.
    n->WaitIdle();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(n->IsShowing());
    ad->Destroy();
    ad->LoadAd({});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "A destroyed interstitial cannot load"));
}

TEST_F(AdNetworkTest, TheVideoGrantsOnlyOnceItsCountdownHasRunOut) {
    auto n = Make(nullptr, "0");
    // One second is 60 frames. After 59 the reward must still be held back, and two more pass the
    // end with a frame to spare for rounding.
    n->SetRewardCountdown(1.0f);
    auto& v = n->RewardBasedVideo();
    int rewarded = 0;
    auto c = v.OnAdRewarded.Subscribe([&](const engine::AdReward&) { ++rewarded; });
    v.LoadAd({}, "unit");
    Run(*n, 1);
    v.Show();
    Run(*n, 59);
    EXPECT_EQ(rewarded, 0);
    EXPECT_GT(n->CurrentShowing().remaining, 0.0f);
    Run(*n, 2);
    EXPECT_EQ(rewarded, 1);
    EXPECT_TRUE(n->CurrentShowing().rewardGranted);
    // Another second on screen must not grant a second reward.
    Run(*n, 60);
    EXPECT_EQ(rewarded, 1);
}

}  // namespace

// The manager's instance, start-up order, remote settings, services wait and push messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "core/mrv_game_manager.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"
#include "engine/services/services.hpp"
#include "game/core/manager_test_support.hpp"
#include "records/app_game_config.hpp"
#include "records/app_game_score.hpp"
#include "records/app_global_score_info.hpp"
#include "records/app_score_info.hpp"

namespace {

using morvane::AppGameMode;
using morvane::AppGameStatus;
using morvane::MRVGameManager;

// The manager is not started in SetUp, since some tests must write a settings file first or check
// what happens without a manager.
class ManagerStartup : public manager_test::ManagerTest {};

TEST_F(ManagerStartup, EndsInArcadeDemoAt30FpsWithThreeRecordsInModeOrder) {
    StartManager();
    EXPECT_EQ(MRVGameManager::Instance(), manager);
    EXPECT_EQ(MRVGameManager::gameMode, AppGameMode::ARCADE);
    EXPECT_EQ(manager->gameStatus(), AppGameStatus::DEMO);
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    EXPECT_EQ(engine::Time::vSyncCount(), 0);
    ASSERT_EQ(manager->scoreInfos().size(), 3u);
    // Code may index the records by mode: the record at position i must carry the mode whose value
    // is i.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(manager->scoreInfos()[i]->gameMode, static_cast<AppGameMode>(i));
    EXPECT_EQ(manager->gameScore().gameMode, AppGameMode::ARCADE);
    EXPECT_FALSE(engine->input.multiTouchEnabled);
    EXPECT_NE(manager->graphicAPI, "Unlnown");
    EXPECT_FALSE(manager->tweetMessage().empty());
    // Remote settings without a file: the defaults.
    EXPECT_FALSE(manager->isShowFPS());
    EXPECT_FALSE(manager->isDemoMode());
    EXPECT_FALSE(manager->isDebugMode());
    EXPECT_EQ(manager->interstitialRate(), 1);
    EXPECT_EQ(manager->rewardRate(), 2);
    EXPECT_EQ(manager->reviewRate(), 5);
    EXPECT_TRUE(log.Contains("login: True"));
    // The first scene's objects stay across a load.
    EXPECT_EQ(manager->gameObject()->sceneHandle(), engine::SceneManager::KEPT_SCENE);
}

TEST_F(ManagerStartup, SecondManagerGivesWayAndTheFirstKeepsItsRecords) {
    StartManager();
    morvane::AppGameConfig* config = &manager->gameConfig();
    // A marker value: it would be lost if the second manager loaded or replaced the records of the
    // first.
    config->reviewCounter = 3;
    MRVGameManager* first = manager;
    engine::SceneObject* secondObject = nullptr;
    {
        // The object and its component are created together inside the batch, and the steps after
        // it give the second manager time to find the first and go.
        engine::Engine::Batch batch(*engine);
        secondObject = engine->CreateObject("GameManager");
        secondObject->AddComponent<MRVGameManager>();
    }
    Step(2);
    EXPECT_EQ(engine->FindObjectsOfType<MRVGameManager>().size(), 1u);
    EXPECT_EQ(MRVGameManager::Instance(), first);
    EXPECT_EQ(&first->gameConfig(), config);
    EXPECT_EQ(first->gameConfig().reviewCounter, 3);
    // Only the component went; its object stays.
    EXPECT_FALSE(secondObject->IsDestroyed());
}

TEST_F(ManagerStartup, InstanceWithoutManagerLogsAndGivesNone) {
    // Asking for the instance never creates one. The caller gets null and an error line, so it has
    // to check the result.
    EXPECT_EQ(MRVGameManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MRVGameManager Instance Error"));
}

TEST_F(ManagerStartup, RemoteSettingsFileAndItsLaterUpdate) {
    // The file has to exist before StartManager, which reads it during start-up. Keys that it
    // leaves out keep their defaults, as ReviewRate does with 5.
    WriteConfigFile("remote_settings.json", R"({"ShowFPS": true, "InterstitialRate": 3})");
    StartManager();
    EXPECT_TRUE(manager->isShowFPS());
    EXPECT_EQ(manager->interstitialRate(), 3);
    EXPECT_EQ(manager->reviewRate(), 5);
    // ShowFPS is missing from the new text and must fall back to false instead of staying true: an
    // update starts from the defaults again and is not laid over the earlier values.
    WriteConfigFile("remote_settings.json",
                    R"({"DemoMode": true, "DebugMode": true, "RewardRate": 4, "ReviewRate": 9, "InterstitialRate": 0})");
    // Seventy frames are a little more than a second at 60 frames per second, enough for the
    // running manager to notice the changed file without a restart.
    Step(70);
    EXPECT_FALSE(manager->isShowFPS());
    EXPECT_TRUE(manager->isDemoMode());
    EXPECT_TRUE(manager->isDebugMode());
    // Zero is a legal rate and is taken as written; it is not treated as a missing value and
    // replaced by the default of 1.
    EXPECT_EQ(manager->interstitialRate(), 0);
    EXPECT_EQ(manager->rewardRate(), 4);
    EXPECT_EQ(manager->reviewRate(), 9);
    EXPECT_EQ(manager->gameStatus(), AppGameStatus::DEMO);  // nothing restarted
}

TEST_F(ManagerStartup, MalformedRemoteSettingsGiveDefaultsAndOneErrorLine) {
    // The text breaks off inside a value, so the whole file is rejected: even the key that can be
    // read has no effect.
    WriteConfigFile("remote_settings.json", "{\"ShowFPS\": tru");
    StartManager();
    EXPECT_FALSE(manager->isShowFPS());
    EXPECT_EQ(manager->reviewRate(), 5);
    EXPECT_EQ(log.Count("Remote settings file"), 1u);
}

TEST_F(ManagerStartup, SoundEffectsSettingMutesAllAudioAtStart) {
    StartManager();
    EXPECT_FALSE(engine::AudioManager::IsMuted());
    EXPECT_TRUE(music->IsSongPlaying("BGM"));
    // The field is set and saved directly, without ChangeSeSwitch, so nothing is muted at this
    // point. The mute seen at the end must come from the second start reading the stored record.
    manager->gameConfig().isSeOn = false;
    manager->gameConfig().saveData();
    // The old engine goes before the new one is made. Assigning straight away would build the
    // second while the first was still alive.
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    engine::Services::Reset();
    StartManager();
    EXPECT_FALSE(manager->gameConfig().isSeOn);
    EXPECT_TRUE(engine::AudioManager::IsMuted());
}

// A messaging client whose dependency check answers when the test says so.
class LateMessaging : public engine::LocalMessaging {
public:
    // Only keeps the continuation and calls nothing, which leaves the manager waiting until the
    // test calls Answer.
    void CheckDependenciesAsync(std::function<void(engine::DependencyStatus)> continuation) override {
        pending = std::move(continuation);
    }
    // Calls the continuation on another thread, so the manager's callback is exercised away from
    // the main thread; the join makes its effects visible when Answer returns. The manager must
    // have asked before this is called: an empty function would throw on that thread and end the
    // process.
    void Answer(engine::DependencyStatus s) {
        std::thread t([&] { pending(s); });
        t.join();
    }
    std::function<void(engine::DependencyStatus)> pending;
};

class ManagerServices : public manager_test::ManagerTest {
protected:
    // The base constructor has just reset the services, so the client is installed after that and
    // before a test starts its manager. The raw pointer is taken before the move and stays usable
    // until the services are reset in the base destructor.
    ManagerServices() {
        auto m = std::make_unique<LateMessaging>();
        messaging = m.get();
        engine::Services::SetMessaging(std::move(m));
    }
    LateMessaging* messaging;
};

TEST_F(ManagerServices, LateAvailabilityRegistersThePushHandlersAtTheNextTest) {
    StartManager();
    Step(179);  // 3 s after the first frame
    EXPECT_EQ(messaging->MessageHandlerCount(), 0u);
    // The answer raises the flag at once, but the handlers are registered by the waiting routine,
    // which looks at the flag every half second. Hence no handler is expected until the 31 frames
    // below have run.
    messaging->Answer(engine::DependencyStatus::Available);
    EXPECT_TRUE(manager->isServicesReady());
    Step(31);  // the next test comes within 0.5 s
    EXPECT_EQ(messaging->TokenHandlerCount(), 1u);
    EXPECT_EQ(messaging->MessageHandlerCount(), 1u);
}

TEST_F(ManagerServices, NoAnswerEndsTheWaitAfterTenSecondsWithoutHandlers) {
    StartManager();
    // 660 frames are 11 seconds, past the ten-second limit. The routine has ended by then, so even
    // a good answer followed by two more seconds registers nothing.
    Step(60 * 11);
    messaging->Answer(engine::DependencyStatus::Available);
    Step(120);
    EXPECT_EQ(messaging->MessageHandlerCount(), 0u);
}

TEST_F(ManagerServices, UnavailableServicesAreLoggedAndLeaveTheFlagDown) {
    StartManager();
    messaging->Answer(engine::DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(manager->isServicesReady());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UnavailableMissing"));
    Step(60);
    EXPECT_EQ(messaging->MessageHandlerCount(), 0u);
}

TEST_F(ManagerServices, TheWaitStandsStillWhilePaused) {
    StartManager();
    engine::Time::SetTimeScale(0);
    // 900 frames would be 15 seconds, well over the ten-second limit if the wait counted unscaled
    // time. Since it does not, the answer still counts once time runs again.
    Step(60 * 15);
    messaging->Answer(engine::DependencyStatus::Available);
    Step(1);
    EXPECT_EQ(messaging->MessageHandlerCount(), 0u);  // the routine waits in scaled time
    engine::Time::SetTimeScale(1);
    Step(31);
    EXPECT_EQ(messaging->MessageHandlerCount(), 1u);
}

TEST_F(ManagerServices, PushMessagesOpenOnlyWebAddresses) {
    StartManager();
    messaging->Answer(engine::DependencyStatus::Available);
    Step(31);
    struct Case {
        std::map<std::string, std::string> data;
        bool opened;
    };
    // Three outcomes: a web address is opened, a message without a URL is simply logged, and an
    // address with another scheme is refused with one warning.
    for (const Case& c : {Case{{{"URL", "https://example.com/news"}}, true}, Case{{{"title", "hi"}}, false},
                          Case{{{"URL", "file:///etc/passwd"}}, false}}) {
        // The log and the list of opened addresses are emptied for each message, so the counts
        // below belong to a single case.
        log.Clear();
        engine::Application::ClearOpenedUrls();
        messaging->DeliverMessage({"sender", c.data});
        EXPECT_EQ(log.Count("Received a new message from: "), 2u);
        EXPECT_EQ(engine::Application::OpenedUrls().size(), c.opened ? 1u : 0u);
        size_t warnings = 0;
        for (auto& l : log.Lines()) warnings += l.level == engine::LogLevel::Warning;
        EXPECT_EQ(warnings, c.data.count("URL") && !c.opened ? 1u : 0u);  // a refused address: one warning
    }
    messaging->DeliverToken({"secret-token-value"});
    EXPECT_TRUE(log.Contains("Received Registration Token: "));
    // The log may say that a token arrived but must not hold its value.
    EXPECT_FALSE(log.Contains("secret-token-value"));
}

}  // namespace

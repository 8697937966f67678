// The boot scene: the start-up with one manager, the progress texts, the wait for the data
// refresh in scaled time, and the held load of the game scene.
#include <gtest/gtest.h>

#include <string>

#include "ads/mrv_ads_controller.hpp"
#include "content/ad_cards.hpp"
#include "content/content.hpp"
#include "content/game_scene.hpp"
#include "content/menu_scene.hpp"
#include "core/mrv_game_manager.hpp"
#include "core/mrv_toggle_button_conttoller.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/audio/playlist_controller.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/graphic.hpp"
#include "game/core/manager_test_support.hpp"
#include "records/app_game_config.hpp"
#include "scenes/hoplark_game_scene_controller.hpp"
#include "scenes/hoplark_menu_scene_controller.hpp"

namespace {

using morvane::HoplarkMenuSceneController;
using morvane::MRVGameManager;
using morvane::MRVToggleButtonConttoller;

class MenuSceneTest : public manager_test::ManagerTest {
protected:
    HoplarkMenuSceneController* boot = nullptr;

    // The boot scene built; its first frame has not run yet. No service address: the refresh is off.
    void Build(const std::string& serviceAddress = "") {
        WriteConfigFile("settings.json", R"({"SPREADSHEET_URL": ")" + serviceAddress + R"("})");
        engine::Services::Reset();
        MRVGameManager::ReloadSettings();
        content::RegisterScenes(*engine);
        ASSERT_EQ(content::StartScene(), content::MENU_SCENE);
        ASSERT_TRUE(engine->scenes.LoadSceneNow(content::StartScene()));
        boot = engine->FindObjectOfType<HoplarkMenuSceneController>();
        ASSERT_NE(boot, nullptr);
    }
    std::string Progress() const { return boot->progressMessageText->text(); }
    std::string Active() const { return engine->scenes.GetActiveScene().name; }
};

TEST_F(MenuSceneTest, WithoutADownloadTheLoadStartsInTheFirstFrameAndIsActivatedOnlyWhenReady) {
    Build();
    Step();
    MRVGameManager* m = MRVGameManager::Instance();
    ASSERT_NE(m, nullptr);
    morvane::MRVAdsController* ads = morvane::MRVAdsController::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(m->isDataUpdating());
    EXPECT_EQ(boot->versionText->text(), "Ver 1.0.0");
    // "Waiting Data.." was set and replaced in the same frame; the load is held below 0.9.
    EXPECT_EQ(Progress(), "Loading scene..");
    ASSERT_NE(boot->sceneLoad(), nullptr);
    EXPECT_FALSE(boot->sceneLoad()->allowSceneActivation);
    auto load = boot->sceneLoad();
    int frames = 1;
    while (Active() == content::MENU_SCENE && frames < 20) {
        if (load->progress < 0.9f) {
            EXPECT_FALSE(load->allowSceneActivation) << load->progress;
        }
        Step();
        ++frames;
    }
    EXPECT_EQ(Active(), content::GAME_SCENE);
    EXPECT_LE(frames, 6);
    EXPECT_TRUE(load->isDone);

    // The manager of the boot scene lives on in the game scene: one copy, its records, its music.
    Step(30);
    EXPECT_EQ(engine->FindObjectsOfType<MRVGameManager>().size(), 1u);
    EXPECT_EQ(MRVGameManager::Instance(), m);
    // So does its advertisement controller: the game scene's copy and its cards removed themselves.
    EXPECT_EQ(engine->FindObjectsOfType<morvane::MRVAdsController>().size(), 1u);
    EXPECT_EQ(engine->FindObjectsOfType<content::AdCardsView>().size(), 1u);
    EXPECT_EQ(morvane::MRVAdsController::Instance(), ads);
    EXPECT_TRUE(m->musicController->IsSongPlaying("BGM"));
    EXPECT_NE(dynamic_cast<morvane::HoplarkGameSceneController*>(m->currentSceneController.Get()), nullptr);
    const auto toggles = engine->FindObjectsOfType<MRVToggleButtonConttoller>();
    ASSERT_EQ(toggles.size(), 3u);
    for (auto* t : toggles)
        if (t->toggleType == MRVToggleButtonConttoller::ToggleType::SE_SWITCH) t->SetIcon();
    EXPECT_TRUE(engine::AudioManager::IsMuted());
    EXPECT_FALSE(m->gameConfig().isSeOn);
}

TEST_F(MenuSceneTest, AnUnansweredDownloadIsWaitedForTenSecondsOfScaledTimeStrictly) {
    Build();
    MRVGameManager::Instance()->SetIsDataUpdating(true);  // a request that never answers
    // Half-second frames add up exactly: 20 of them make 10.0 s, which is not more than the limit.
    engine->StepFrames(20, 0.5f);
    EXPECT_EQ(Progress(), "Waiting Data..");
    EXPECT_EQ(boot->sceneLoad(), nullptr);
    // A paused scene (a dialog holds the time scale at 0) does not move the wait on.
    engine::Time::SetTimeScale(0);
    engine->StepFrames(50, 0.5f);
    EXPECT_EQ(boot->sceneLoad(), nullptr);
    engine::Time::SetTimeScale(1);
    engine->StepFrames(1, 0.5f);  // 10.5 s
    EXPECT_EQ(Progress(), "Loading scene..");
    ASSERT_NE(boot->sceneLoad(), nullptr);
    Step(6);
    EXPECT_EQ(Active(), content::GAME_SCENE);
}

TEST_F(MenuSceneTest, AReplyEndsTheWaitInTheNextStep) {
    Build();
    MRVGameManager* m = MRVGameManager::Instance();
    m->SetIsDataUpdating(true);
    Step(30);
    EXPECT_EQ(boot->sceneLoad(), nullptr);
    m->SetIsDataUpdating(false);  // what the reply handler does
    Step();
    EXPECT_EQ(Progress(), "Loading scene..");
    EXPECT_NE(boot->sceneLoad(), nullptr);
}

TEST_F(MenuSceneTest, WithAServiceAddressTheRefreshIsRequestedOnce) {
    Build("https://tables.example.invalid/exec");
    Step();
    MRVGameManager* m = MRVGameManager::Instance();
    // The refresh was asked for: the download is under way (or was answered) and the boot waits on it.
    EXPECT_TRUE(m->isDataUpdating() || m->isDataUpdatingRequested());
    EXPECT_EQ(Active(), content::MENU_SCENE);
}

}  // namespace

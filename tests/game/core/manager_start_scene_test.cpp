// The first scene runs the whole start-up: one manager, its music, the menu's three switches.
#include <gtest/gtest.h>

#include "content/content.hpp"
#include "core/mrv_game_manager.hpp"
#include "core/mrv_toggle_button_conttoller.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/audio/playlist_controller.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"
#include "game/core/manager_test_support.hpp"
#include "records/app_game_config.hpp"
#include "scenes/hoplark_game_scene_controller.hpp"

namespace {

using morvane::MRVGameManager;
using morvane::MRVToggleButtonConttoller;

// Nothing is started in SetUp, because the scene brings its own manager. The fixture's manager and
// music pointers therefore stay null here, and the test goes through Instance().
class ManagerStartScene : public manager_test::ManagerTest {};

TEST_F(ManagerStartScene, RunsTheStartUpAndSurvivesALoadOfItselfWithOneManager) {
    content::RegisterScenes(*engine);
    ASSERT_TRUE(engine->scenes.LoadSceneNow(content::StartScene()));
    Step(60);
    MRVGameManager* m = MRVGameManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameStatus(), morvane::AppGameStatus::DEMO);
    EXPECT_EQ(MRVGameManager::gameMode, morvane::AppGameMode::ARCADE);
    EXPECT_TRUE(m->musicController->IsSongPlaying("BGM"));
    EXPECT_NE(dynamic_cast<morvane::HoplarkGameSceneController*>(m->currentSceneController.Get()), nullptr);
    const auto toggles = engine->FindObjectsOfType<MRVToggleButtonConttoller>();
    ASSERT_EQ(toggles.size(), 3u);
    // Music and sound effects are on by default while high performance is off, so the EFFECT_SWITH
    // button is the one that starts switched off.
    for (auto* t : toggles)
        EXPECT_EQ(t->isSwitchOn, t->toggleType != MRVToggleButtonConttoller::ToggleType::EFFECT_SWITH);

    // Loading the first scene again: still one manager, the same records.
    morvane::AppGameConfig* config = &m->gameConfig();
    // The scene holds a manager of its own, so this load creates a second one beside the first,
    // which was kept. The newcomer has to remove itself without building new records; the
    // unchanged config address below shows that.
    engine->scenes.LoadScene(content::StartScene());
    Step(3);
    EXPECT_EQ(engine->FindObjectsOfType<MRVGameManager>().size(), 1u);
    EXPECT_EQ(MRVGameManager::Instance(), m);
    EXPECT_EQ(&m->gameConfig(), config);
    // The buttons belong to the scene and are replaced with it. Six here would mean that the old
    // ones had outlived the load.
    EXPECT_EQ(engine->FindObjectsOfType<MRVToggleButtonConttoller>().size(), 3u);
    EXPECT_NE(m->currentSceneController.Get(), nullptr);  // the new scene's controller

    // The sound switch from the menu: effects off mutes everything.
    for (auto* t : engine->FindObjectsOfType<MRVToggleButtonConttoller>())
        if (t->toggleType == MRVToggleButtonConttoller::ToggleType::SE_SWITCH) t->SetIcon();
    EXPECT_TRUE(engine::AudioManager::IsMuted());
    EXPECT_FALSE(m->gameConfig().isSeOn);
}

}  // namespace

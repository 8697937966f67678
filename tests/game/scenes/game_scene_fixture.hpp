#pragma once
// The game scene loaded on the batch engine with the manager's test folders: the scene
// controller, the manager, and stepping until the flow or a condition is reached.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/content.hpp"
#include "content/game_scene.hpp"
#include "core/mrv_game_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/panel_manager.hpp"
#include "game/core/manager_test_support.hpp"
#include "scenes/hoplark_game_scene_controller.hpp"

namespace game_scene_test {

class GameSceneFixture : public manager_test::ManagerTest {
protected:
    morvane::HoplarkGameSceneController* scene = nullptr;
    morvane::MRVGameManager* m = nullptr;

    // Loads the game scene; the first-run dialogs are closed unless asked to stay.
    void Load(bool skipFirstRun = true) {
        content::RegisterScenes(*engine);
        ASSERT_TRUE(engine->scenes.LoadSceneNow(content::GAME_SCENE));
        Step(2);
        scene = engine->FindObjectOfType<morvane::HoplarkGameSceneController>();
        m = morvane::MRVGameManager::Instance();
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(m, nullptr);
        if (skipFirstRun)
            while (engine::ui::PanelManager::NotificationCount() > 0) CloseDialog();
    }
    // Steps frames until the condition holds; false when it did not within maxFrames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }
    bool WaitState(const std::string& state, int maxFrames = 1200) {
        return StepUntil([&] { return scene->fsm->CurrentState() == state; }, maxFrames);
    }
    morvane::AppGameStatus Status() const { return m->gameStatus(); }
    bool Shown(morvane::HoplarkGameSceneController::PanelElement p) const {
        return engine::ui::PanelManager::IsShown("Hoplark",
                                                 std::string(morvane::HoplarkGameSceneController::ToString(p)));
    }
};

}  // namespace game_scene_test

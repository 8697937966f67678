#pragma once
// A fresh manager on a fresh engine: temporary data and configuration folders, local services,
// a local ad network that fills no load (a test lets it fill when it wants a loaded video), a
// music controller with a "BGM" playlist, and a scene controller that counts what it is asked.
#include <memory>
#include <string>

#include "core/mrv_base_scene_controller.hpp"
#include "core/mrv_game_manager.hpp"
#include "engine/audio/playlist_controller.hpp"
#include "engine/services/ad_network.hpp"
#include "support/test_support.hpp"

namespace manager_test {

class CountingSceneController : public morvane::MRVBaseSceneController {
public:
    void PresentRewardBonus() override { ++rewards; }
    void CancelRewardMovie() override { ++cancels; }
    // A scene pauses by stopping scaled time.
    void DoPause() override;
    void ResetTimeScale() override {
        ++resets;
        MRVBaseSceneController::ResetTimeScale();
    }
    using MRVBaseSceneController::currentInfo;
    using MRVBaseSceneController::DisplayInformations;
    int pauses = 0, resets = 0, rewards = 0, cancels = 0;
};

class ManagerTest : public testing_support::EngineTest {
protected:
    ManagerTest();
    ~ManagerTest() override;

    // The manager of a first scene, created and started (its first frame has run).
    morvane::MRVGameManager* StartManager(bool step = true);
    // A scene controller on its own object (registered when created).
    CountingSceneController* AddSceneController();
    // Presses a button of the dialog on top ("OkButton"), or closes it, then lets it finish closing.
    void PressDialogButton(const std::string& name);
    void CloseDialog();
    void FinishDialogAnimation() { engine->StepFrames(30, 1.0f / 60.0f); }
    void WriteConfigFile(const std::string& name, const std::string& text);

    testing_support::TempDir configDir;
    morvane::MRVGameManager* manager = nullptr;
    engine::PlaylistController* music = nullptr;
    engine::LocalAdNetwork* adNetwork = nullptr;
};

}  // namespace manager_test

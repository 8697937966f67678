#pragma once
// The boot scene's controller: shows the version and a progress line, starts the refresh of the
// remote tables, waits for it a limited time, then loads the game scene in the background and
// lets it take over once it is ready.
#include <memory>
#include <string_view>

#include "core/mrv_base_scene_controller.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_manager.hpp"

namespace engine::ui {
class Text;
}

namespace morvane {

class MRVGameManager;

class HoplarkMenuSceneController : public MRVBaseSceneController {
public:
    static constexpr std::string_view PROGRESS_INIT = "Initialization..";
    static constexpr std::string_view PROGRESS_CHECK = "Checking new data..";
    static constexpr std::string_view PROGRESS_WAIT = "Waiting Data..";
    static constexpr std::string_view PROGRESS_LOADED = "Data updated..";
    static constexpr std::string_view PROGRESS_CHANGE_SCENE = "Loading scene..";
    static constexpr std::string_view PROGRESS_DONE = "Waiting..";

    engine::Ref<engine::ui::Text> versionText;
    engine::Ref<engine::ui::Text> progressMessageText;

    void OnBegin() override;
    void OnTick() override;

    // Waits while the download runs (at most the time-out, in scaled time), then loads the game
    // scene with its activation held until the load is ready.
    engine::Routine WaitDownloadData();
    void PressMoveGameScene();

    void PresentRewardBonus() override {}
    void CancelRewardMovie() override {}
    void DoPause() override;

    // The background refresh of the remote tables and news; off when no service address is set.
    static void StartDataRefresh(MRVGameManager& manager);

    // The game scene's load while it runs; none before the wait is over.
    const std::shared_ptr<engine::AsyncOperation>& sceneLoad() const { return load_; }

private:
    void SetProgress(std::string_view text);
    std::shared_ptr<engine::AsyncOperation> load_;
};

}  // namespace morvane

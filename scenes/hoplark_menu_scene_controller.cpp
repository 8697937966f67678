/*
 * Runs the boot as one sequence: OnBegin starts the table refresh, shows the version and launches
 * a routine that waits and then loads the game scene. The refresh and the wait are tied together
 * only by the manager's updating flag, which the routine polls once a frame. The running load is
 * kept in load_, where its activation is held back until enough of it is done.
 */
#include "scenes/hoplark_menu_scene_controller.hpp"

#include <exception>
#include <string>

#include "core/mrv_game_manager.hpp"
#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/graphic.hpp"

namespace morvane {

void HoplarkMenuSceneController::StartDataRefresh(MRVGameManager& manager) {
    if (MRVGameManager::SPREADSHEET_URL().empty()) {
        engine::Log::Info("No remote table service address: the data refresh is off");
        return;
    }
    manager.UpdateDataBackground();
}

void HoplarkMenuSceneController::OnBegin() {
    MRVBaseSceneController::OnBegin();
    try {
        if (MRVGameManager* m = MRVGameManager::Instance()) StartDataRefresh(*m);
    } catch (const std::exception&) {
        // The boot goes on with the tables it has; the wait below ends by itself.
    }
    if (auto* t = versionText.Get()) t->SetText("Ver " + engine::Application::version());
    SetProgress(PROGRESS_INIT);
    SetProgress(PROGRESS_CHECK);
    StartRoutine(WaitDownloadData());
}

void HoplarkMenuSceneController::OnTick() { MRVBaseSceneController::OnTick(); }

void HoplarkMenuSceneController::SetProgress(std::string_view text) {
    if (auto* t = progressMessageText.Get()) t->SetText(std::string(text));
}

engine::Routine HoplarkMenuSceneController::WaitDownloadData() {
    float elapsed = 0;
    SetProgress(PROGRESS_WAIT);
    for (;;) {
        MRVGameManager* m = MRVGameManager::Instance();
        // A manager that has gone away ends the wait just like a finished refresh.
        if (!m || !m->isDataUpdating()) break;
        elapsed += engine::Time::deltaTime();
        // Running out of time only ends the waiting; nothing here cancels the refresh.
        if (elapsed > MRVGameManager::SPREADSHEET_TIME_OUT) break;
        co_await engine::NextFrame{};
    }
    SetProgress(PROGRESS_LOADED);
    SetProgress(PROGRESS_CHANGE_SCENE);
    load_ = engine::SceneLoader::LoadSceneAsync(ToString(AppScene::HoplarkGameScene));
    if (!load_) co_return;
    // Held so that the new scene cannot take over while the loop below still waits for 0.9 and the
    // last progress line is not yet shown.
    load_->allowSceneActivation = false;
    while (load_->progress < 0.9f) co_await engine::NextFrame{};
    SetProgress(PROGRESS_DONE);
    load_->allowSceneActivation = true;
}

void HoplarkMenuSceneController::PressMoveGameScene() {
    if (MRVGameManager* m = MRVGameManager::Instance()) m->MoveScene(AppScene::HoplarkGameScene);
}

void HoplarkMenuSceneController::DoPause() {
    if (MRVGameManager* m = MRVGameManager::Instance()) m->AppPause();
}

}  // namespace morvane

/*
 * Wires a manager component to a music controller on a child object and to two dialog templates.
 */
#include "content/game_manager_object.hpp"

#include "content/sounds.hpp"
#include "engine/audio/playlist_controller.hpp"
#include "content/ui_dialogs.hpp"
#include "core/mrv_game_manager.hpp"
#include "engine/core/engine.hpp"

namespace content {

// BuildGameScene calls this before AddEffectTemplates, which hands its templates to the manager
// instance and skips that when there is none.
morvane::MRVGameManager* AddGameManager(engine::Engine& e) {
    engine::SceneObject* managerObject = e.CreateObject("MRVGameManager");
    auto* manager = managerObject->AddComponent<morvane::MRVGameManager>();
    engine::SceneObject* musicObject = e.CreateObject("MusicController", managerObject->transform());
    manager->musicController = AddMusicController(musicObject);
    manager->notificationTemplate = InformationDialogTemplate();
    manager->notificationOkNgTemplate = OkCancelDialogTemplate();
    return manager;
}

}  // namespace content

// Start-up, the per-frame dispatch on the game status, the flow graph's events, the score text,
// pause and back key, and the choice of the live camera.
#include "scenes/hoplark_game_scene_controller.hpp"

#include <stdexcept>
#include <string>

#include "core/mrv_game_manager.hpp"
#include "core/toutch_util.hpp"
#include "engine/core/application.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/vcam/clear_shot_camera.hpp"
#include "engine/render/vcam/virtual_camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "records/app_game_score.hpp"
#include "scenes/hoplark_game_scene_play.hpp"

namespace morvane {

namespace {

// Turns an unset reference into an exception that names the field, so that OnBegin can show the
// name in an error dialog instead of dereferencing null.
template <class T>
T& Need(const engine::Ref<T>& ref, const char* what) {
    if (T* p = ref.Get()) return *p;
    throw std::runtime_error(std::string(what) + " is not set");
}

// Passes the label on to Need, so the message tells the two failures apart: "heartCounterSlider is
// not set" or "heartCounterSlider has no bar".
engine::ui::Bar* BarOf(const engine::Ref<engine::SceneObject>& slider, const char* what) {
    auto* bar = Need(slider, what).GetComponent<engine::ui::Bar>();
    if (!bar) throw std::runtime_error(std::string(what) + " has no bar");
    return bar;
}

// An unset camera is skipped, so OnLateTick can still set the others.
void SetPriority(const engine::Ref<engine::VirtualCamera>& cam, int priority) {
    if (auto* c = cam.Get()) c->priority = priority;
}

}  // namespace

// The table is indexed by the enum's value, so both must keep the same order. OnBegin looks these
// strings up in the flow graph, so renaming one here cuts its event off from the graph. A value
// out of range, such as 17, gives an empty view.
std::string_view HoplarkGameSceneController::ToString(SceneFlowEvent e) {
    static constexpr std::string_view names[SCENE_FLOW_EVENT_COUNT] = {
        "GoMenu", "GameStart", "PlayerDrop", "LevelComplete", "LevelUp", "Pause", "Resume", "GameOver", "Reward",
        "RewardCancel", "RewardSuccess", "ShowTutorialMsg", "CompleteTutorial", "CompleteChallenge", "FailTutorial",
        "FailChallenge", "GoDemo"};
    const int i = static_cast<int>(e);
    return i >= 0 && i < SCENE_FLOW_EVENT_COUNT ? names[i] : std::string_view{};
}

// These strings are the panel names handed to the PanelManager. They follow the enum's order, and
// the bound of 6 below must grow with the enum.
std::string_view HoplarkGameSceneController::ToString(PanelElement p) {
    static constexpr std::string_view names[] = {"ContinuePanel", "GameOverPanel", "MenuPanel",
                                                 "PausePanel",    "PlayingPanel",  "SelectLevelPanel"};
    const int i = static_cast<int>(p);
    return i >= 0 && i < 6 ? names[i] : std::string_view{};
}

// The two try blocks fail separately: a missing slider ends the first one, so the level and the
// board build are not started, but light, sky and post effects are still set up by the second.
void HoplarkGameSceneController::OnBegin() {
    MRVBaseSceneController::OnBegin();
    MRVGameManager* m = MRVGameManager::Instance();
    try {
        Need(versionText, "versionText").SetText("Ver " + engine::Application::version());
        // The object may carry several graphs. With no match fsm stays unset, the ids below become
        // -1 and SendFlowEvent does nothing.
        for (engine::FlowGraph* g : gameObject()->GetComponents<engine::FlowGraph>())
            if (g->graphName() == FSMreferenceName) fsm = g;
        crystalCounterSliderController = BarOf(crystalCounterSlider, "crystalCounterSlider");
        heartCounterSliderController = BarOf(heartCounterSlider, "heartCounterSlider");
        continueTimerSliderController = BarOf(continueTimerSlider, "continueTimerSlider");
        LevelController::InitLevel();
        StartBoardBuild();
        StartRoutine(DropNewBlockRoutine());
    } catch (const std::exception& e) {
        if (m) m->ShowDialog("Error1", e.what());
    }
    try {
        // Noon is the start because the cycle begun by ChangeEnvColor first waits and then fades
        // to evening.
        Need(directionLight, "directionLight").color = MRVGameManager::ToRGBColor(static_cast<uint32_t>(LightColor::Noon));
        SetSkyColor(MRVGameManager::ToRGBColor(static_cast<uint32_t>(SkyColor::Noon)));
        ChangeEnvColor();
        // Tested only now, since light, sky and cycle need no manager instance. The catch below
        // then shows no dialog, as m is null.
        if (!m) throw std::runtime_error("no game manager");
        m->ChangePostEffect();
        m->ChangeRowResolution();
    } catch (const std::exception& e) {
        if (m) m->ShowDialog("Error2", e.what());
    }
    // Outside both try blocks, so the ticker and the event ids are set up even after an error
    // above.
    StartRoutine(DisplayInformationsFX());
    // The graph's event ids, so that the per-frame events need no look-up by name.
    for (int i = 0; i < SCENE_FLOW_EVENT_COUNT; ++i)
        eventIds_[i] = fsm ? fsm->EventId(ToString(static_cast<SceneFlowEvent>(i))) : -1;
}

// The cycle repeats and its callbacks use this controller, so it must end together with it.
void HoplarkGameSceneController::OnRemove() { envCycle_.Kill(); }

// LEVELUP and PRECONTINUE send their event again on each tick until the status changes.
// FcmPreLevelComplete and FcmPreGameOver do that by setting EVENT_COMPLETE and EVENT_DIE.
void HoplarkGameSceneController::OnTick() {
    MRVBaseSceneController::OnTick();
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m) return;
    switch (m->gameStatus()) {
        case AppGameStatus::DEMO:
        case AppGameStatus::PRESTART:
        case AppGameStatus::PAUSE:
        case AppGameStatus::REWARD: break;
        case AppGameStatus::BLOCK_WAITING: Update_BlockWaiting(); break;
        case AppGameStatus::PLAYING: Update_Playing(); break;
        case AppGameStatus::LEVELUP: SendFlowEvent(SceneFlowEvent::LevelComplete); break;
        case AppGameStatus::PRECONTINUE: SendFlowEvent(SceneFlowEvent::GameOver); break;
        case AppGameStatus::WAITCONTINUE: Update_Continue(); break;
        case AppGameStatus::EVENT_COMPLETE:
        case AppGameStatus::EVENT_DIE: Update_Event(); break;
    }
}

// The player may drop once no block of the start board is still counted as falling.
void HoplarkGameSceneController::Update_BlockWaiting() {
    if (LevelController::dropBlockCount <= 0) SendFlowEvent(SceneFlowEvent::PlayerDrop);
}

// Only the start and the end of a touch matter, because a swipe is judged from its press and
// release points.
void HoplarkGameSceneController::Update_Playing() {
    ReadKeys();
    switch (ToutchUtil::GetTouch()) {
        case TouchInfo::Began: pressdHandler(); break;
        case TouchInfo::Ended: releasedHandler(); break;
        default: break;
    }
    Update_Event();
    UpdateStageHigh();
}

// Also runs by itself during EVENT_COMPLETE and EVENT_DIE, so crystals that break after play has
// stopped still reach the bar.
void HoplarkGameSceneController::Update_Event() {
    if (auto* bar = crystalCounterSliderController.Get())
        bar->SetValue(static_cast<float>(LevelController::cristalInfo.BrokenCristalCount()));
}

// OpenOffer sets the time and the status that leads here. The bar shows the share left, from 1 at
// the start down to 0.
void HoplarkGameSceneController::Update_Continue() {
    continueRemainTime -= engine::Time::deltaTime();
    if (auto* bar = continueTimerSliderController.Get()) bar->SetValue(continueRemainTime / MRVGameManager::CONTINUE_TIME);
    MRVGameManager* m = MRVGameManager::Instance();
    // In demo mode the offer does not run out: it stays until a button ends it.
    if (!m || m->isDemoMode()) return;
    // The offer is withdrawn when a continue was already used, when the reward is no longer
    // loaded, or when time is up. A remaining time of exactly 0 still counts as open.
    if (didContinue || !game_scene_play::IsRewardStillLoaded() || continueRemainTime < 0)
        SendFlowEvent(SceneFlowEvent::RewardCancel);
}

// The value indexes eventIds_ unchecked, so e must be one of the named events. Without a graph the
// event is dropped.
void HoplarkGameSceneController::SendFlowEvent(SceneFlowEvent e) {
    if (auto* graph = fsm.Get()) graph->SendEvent(eventIds_[static_cast<int>(e)]);
}

void HoplarkGameSceneController::UpdateGameScore() {
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m || !m->hasRecords()) return;
    if (auto* t = scoreText.Get()) t->SetText(std::to_string(m->gameScore().score));
}

void HoplarkGameSceneController::PressPause() { SendFlowEvent(SceneFlowEvent::Pause); }

// Outside PLAYING no Pause event is sent, but the base class handles the key in either case.
void HoplarkGameSceneController::PressAndroidBackButton() {
    MRVGameManager* m = MRVGameManager::Instance();
    if (m && m->gameStatus() == AppGameStatus::PLAYING) SendFlowEvent(SceneFlowEvent::Pause);
    MRVBaseSceneController::PressAndroidBackButton();
}

// The camera with the highest priority is meant to be live: 30 for the chosen special view, 10 for
// the clear shot during play, 1 for those at rest. Since player is never cleared, the first branch
// applies only before the first spawn.
void HoplarkGameSceneController::OnLateTick() {
    engine::Transform* self = transform();
    auto* clearShot = clearShotCamera.Get();
    if (!player) {
        SetPriority(lookDownCamera, 30);
        if (auto* c = followCamera1.Get()) c->SetFollow(self);
        if (clearShot) clearShot->SetFollow(self);
        SetPriority(zoomCamera, 1);
        SetPriority(zoomDieCamera, 1);
        SetPriority(pauseCamera, 1);
        return;
    }
    SetPriority(lookDownCamera, 1);
    MRVGameManager* m = MRVGameManager::Instance();
    // Without a manager the status counts as DEMO, which leads to the default branch and the
    // look-down camera.
    const AppGameStatus status = m ? m->gameStatus() : AppGameStatus::DEMO;
    engine::Transform* target = game_scene_play::PlayerTransform(player);
    switch (status) {
        case AppGameStatus::PLAYING:
        case AppGameStatus::LEVELUP:
            if (auto* c = followCamera1.Get()) c->SetFollow(target);
            if (auto* c = followCamera2.Get()) c->SetFollow(target);
            if (clearShot) {
                clearShot->SetFollow(target);
                clearShot->SetLookAt(target);
                clearShot->priority = 10;
            }
            SetPriority(zoomCamera, 1);
            SetPriority(zoomDieCamera, 1);
            SetPriority(pauseCamera, 1);
            break;
        // Follow targets stay as they are, so returning to PLAYING only has to swap the priorities
        // back.
        case AppGameStatus::PAUSE:
            SetPriority(pauseCamera, 30);
            if (clearShot) clearShot->priority = 1;
            break;
        // The raised priority outlasts this status. The PLAYING and default branches are the ones
        // that lower it again.
        case AppGameStatus::WAITCONTINUE:
        case AppGameStatus::EVENT_DIE:
            if (auto* c = zoomDieCamera.Get()) {
                c->SetFollow(target);
                c->SetLookAt(target);
                c->priority = 30;
            }
            if (clearShot) clearShot->priority = 1;
            break;
        case AppGameStatus::EVENT_COMPLETE:
            if (auto* c = zoomCamera.Get()) {
                c->SetFollow(target);
                c->SetLookAt(target);
                c->priority = 30;
            }
            if (clearShot) clearShot->priority = 1;
            break;
        // Covers the menu, the preparation of a level and the reward, among others. The cameras
        // follow this controller's own transform, which FcmInitLevel puts at the board's centre.
        default:
            if (auto* c = followCamera1.Get()) c->SetFollow(self);
            if (clearShot) {
                clearShot->SetFollow(self);
                clearShot->priority = 1;
            }
            SetPriority(lookDownCamera, 30);
            SetPriority(zoomCamera, 1);
            SetPriority(zoomDieCamera, 1);
            SetPriority(pauseCamera, 1);
            break;
    }
}

// Null when no stage is set. FcmPlayerApear then places the player relative to the world origin.
engine::Transform* HoplarkGameSceneController::StageTransform() const {
    auto* s = stage.Get();
    return s ? s->transform() : nullptr;
}

}  // namespace morvane

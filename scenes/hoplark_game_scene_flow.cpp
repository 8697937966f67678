// The flow actions that the flow graph calls on entering its states, the scene's pause, the
// buttons that move the graph, and the continue and retry offer.
#include <string>

#include "core/mrv_game_manager.hpp"
#include "core/mrv_game_manager_text.hpp"
#include "core/mrv_toggle_button_conttoller.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/effects/particle_spawner.hpp"
#include "engine/ui/animated_text.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/panel_manager.hpp"
#include "records/app_game_config.hpp"
#include "records/app_game_score.hpp"
#include "records/app_global_score_info.hpp"
#include "scenes/hoplark_game_scene_controller.hpp"
#include "scenes/hoplark_game_scene_play.hpp"

namespace morvane {

using AutoLocalization::LocalizedTextKey;
using Event = HoplarkGameSceneController::SceneFlowEvent;

namespace {
// For the actions that cannot work without the manager. DoPause and ShowLevelSelect ask for the
// instance themselves and cope with null.
MRVGameManager& Manager() {
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m) throw std::runtime_error("no game manager");
    return *m;
}
// Level 12 gives "Lv 12".
std::string LevelLine(int level) { return "Lv " + std::to_string(level); }
}  // namespace

// Pairs each action name with its method. The graph finds an action by this string, so a rename
// must be made in the graph as well, and a new action needs its row here.
engine::FlowGraph::ActionTable HoplarkGameSceneController::FlowActions() {
    using Fn = void (HoplarkGameSceneController::*)();
    static constexpr std::pair<const char*, Fn> actions[] = {
        {"FcmMenu", &HoplarkGameSceneController::FcmMenu},
        {"FcmInitGame", &HoplarkGameSceneController::FcmInitGame},
        {"FcmInitLevel", &HoplarkGameSceneController::FcmInitLevel},
        {"FcmMakeBlock", &HoplarkGameSceneController::FcmMakeBlock},
        {"FcmPlayerApear", &HoplarkGameSceneController::FcmPlayerApear},
        {"FcmTutorialMsg", &HoplarkGameSceneController::FcmTutorialMsg},
        {"FcmPlaying", &HoplarkGameSceneController::FcmPlaying},
        {"FcmPause", &HoplarkGameSceneController::FcmPause},
        {"FcmResume", &HoplarkGameSceneController::FcmResume},
        {"FcmPreLevelComplete", &HoplarkGameSceneController::FcmPreLevelComplete},
        {"FcmLevelCompleteCapture", &HoplarkGameSceneController::FcmLevelCompleteCapture},
        {"FcmPostLevelComplete", &HoplarkGameSceneController::FcmPostLevelComplete},
        {"FcmChallengeComplete", &HoplarkGameSceneController::FcmChallengeComplete},
        {"FcmTutorialComplete", &HoplarkGameSceneController::FcmTutorialComplete},
        {"FcmTutorialFail", &HoplarkGameSceneController::FcmTutorialFail},
        {"FcmPreGameOver", &HoplarkGameSceneController::FcmPreGameOver},
        {"FcmPostGameOver", &HoplarkGameSceneController::FcmPostGameOver},
        {"FcmDemo", &HoplarkGameSceneController::FcmDemo},
        {"FcmReviewOrInterstitial", &HoplarkGameSceneController::FcmReviewOrInterstitial},
        {"FcmWaitContinue", &HoplarkGameSceneController::FcmWaitContinue},
        {"FcmWaitRetry", &HoplarkGameSceneController::FcmWaitRetry},
    };
    engine::FlowGraph::ActionTable table;
    // The table may outlive the controller, so each entry holds a Ref and does nothing once the
    // controller is gone.
    engine::Ref<HoplarkGameSceneController> self(this);
    for (const auto& [name, fn] : actions)
        table.emplace_back(name, [self, fn] {
            if (auto* c = self.Get()) (c->*fn)();
        });
    return table;
}

// The panel is found by category and name, so the text from ToString must equal the name under
// which the panel is registered.
void HoplarkGameSceneController::ShowPanelOnly(PanelElement p) {
    engine::ui::PanelManager::ShowOnly(std::string(PanelCategory), std::string(ToString(p)));
}
void HoplarkGameSceneController::HidePanel(PanelElement p) {
    engine::ui::PanelManager::Hide(std::string(PanelCategory), std::string(ToString(p)));
}
// The object is activated before Play, so a label that was switched off becomes visible. A null
// label is accepted, which lets callers pass ref.Get() directly.
void HoplarkGameSceneController::PlayLabel(engine::ui::AnimatedText* label) {
    if (!label) return;
    label->gameObject()->SetActive(true);
    label->Play();
}

// The menu can be entered from a pause, where the time scale is 0, so it is set back to 1.
// Everything after the isFirstRun test belongs to the first visit only.
void HoplarkGameSceneController::FcmMenu() {
    MRVGameManager& m = Manager();
    m.AppChangeGameStatus(AppGameStatus::DEMO);
    engine::Time::SetTimeScale(1);
    ShowPanelOnly(PanelElement::MenuPanel);
    if (!m.gameConfig().isFirstRun) return;
    const std::string title = LocalizedText(LocalizedTextKey::msgFirstRunTitle);
    m.ShowDialog(title, LocalizedText(LocalizedTextKey::msgFirstMsg1));
    m.ShowDialog(title, LocalizedText(LocalizedTextKey::msgFirstMsg2));
    m.ShowDialog(title, LocalizedText(LocalizedTextKey::msgFirstMsg3));
    MRVGameManager* mp = &m;
    engine::Ref<HoplarkGameSceneController> self(this);
    // The answer arrives later through the callbacks, so the controller is held as a Ref and
    // tested before use.
    m.ShowOkNgDialog(
        title, LocalizedText(LocalizedTextKey::msgFirstMsg4),
        [mp, self] {
            mp->ChangePaformanceSwitchOn();
            // The effects buttons read their setting when they start, which was before this
            // answer: they read it again so that they show it.
            if (auto* c = self.Get())
                for (auto* t : c->gameObject()->engine().FindObjectsOfType<MRVToggleButtonConttoller>())
                    if (t->toggleType == MRVToggleButtonConttoller::ToggleType::EFFECT_SWITH) t->Init();
        },
        nullptr);
    // Accepting starts a game in tutorial mode. Declining only resets the time scale and leaves
    // the player in the menu.
    m.ShowOkNgDialog(
        title, LocalizedText(LocalizedTextKey::msgFirstMsg5),
        [self] {
            if (auto* c = self.Get()) c->PressTutorial();
        },
        [self] {
            if (auto* c = self.Get()) c->ResetTimeScale();
        });
    // Cleared once the dialogs have been requested, and saved at once, so that later visits to the
    // menu return early above.
    m.gameConfig().isFirstRun = false;
    m.gameConfig().saveData();
}

// Resets what belongs to a whole game: score, continue flag and arcade level order. FcmInitLevel
// leaves these alone, so they carry over from one level to the next.
void HoplarkGameSceneController::FcmInitGame() {
    MRVGameManager& m = Manager();
    // PresentRewardBonus sets this flag, and OpenOffer refuses a second offer while it is set.
    // Clearing it here allows one continue per game.
    didContinue = false;
    LevelController::ShuffleArcadeLevel();
    m.AppGamePreStart();
    m.resetScore();
    // Must follow resetScore, or the text would keep showing the previous game's score.
    UpdateGameScore();
    PlayLabel(startMessage.Get());
    if (auto* bar = crystalCounterSliderController.Get()) bar->SetValue(0);
    // A game costs a heart when it starts, and FcmPostLevelComplete adds one for a completed
    // level. The tutorial neither costs nor earns one.
    if (MRVGameManager::gameMode != AppGameMode::TUTORIAL) m.globalScoreInfo().LostHeart();
}

// Brings the scene to a clean state before a level: panels first, then the old blocks and enemies,
// then the new level's data. The blocks themselves come later, from FcmMakeBlock.
void HoplarkGameSceneController::FcmInitLevel() {
    MRVGameManager& m = Manager();
    engine::ObjectPool::Instance().DespawnCategory(POOL_LEVEL_BUTTON_CATEGOTY);
    if (auto* bar = crystalCounterSliderController.Get()) bar->SetValue(0);
    m.AppGamePreStart();
    HidePanel(PanelElement::ContinuePanel);
    HidePanel(PanelElement::GameOverPanel);
    HidePanel(PanelElement::MenuPanel);
    HidePanel(PanelElement::SelectLevelPanel);
    engine::ui::PanelManager::Show(std::string(PanelCategory), std::string(ToString(PanelElement::PlayingPanel)));
    // A count left over from an earlier board would keep Update_BlockWaiting from sending
    // PlayerDrop.
    LevelController::dropBlockCount = 0;
    game_scene_play::ClearAllBlock();
    game_scene_play::ClearAllEnemy();
    // The look-down view depends on this position, and FcmPlayerApear uses it to turn the player.
    transform()->SetPosition(LevelController::BOARD_CENTER);
    LevelController::InitLevel();
    InitStageHigh();
}

// OnBegin starts a build as well, so one may still be running here. StartBoardBuild ends it first.
void HoplarkGameSceneController::FcmMakeBlock() { StartBoardBuild(); }

// Puts the player above the board once the start blocks have landed, then adds the first extra
// blocks. The stage's position is added to the level's coordinates, so moving the stage moves the
// spawn point with it.
void HoplarkGameSceneController::FcmPlayerApear() {
    MRVGameManager& m = Manager();
    const auto& row = LevelController::currentLevelData;
    engine::Transform* parent = StageTransform();
    const engine::Vector3 origin = parent ? parent->position() : engine::Vector3(0);
    // The player starts 10 units up and falls into place: with the stage at (0, 0, 0), playerX 2
    // and playerZ 3 give (2, 10, 3).
    const engine::Vector3 at = origin + engine::Vector3(static_cast<float>(row.playerX), 10, static_cast<float>(row.playerZ));
    // If the spawn fails, player keeps its former value instead of becoming null.
    if (PlayerController* p = game_scene_play::SpawnPlayer(m.gameConfig().playerType, at, parent)) {
        player = p;
        // The target lies one unit towards negative z from the board's centre, seen from the
        // stage.
        if (engine::Transform* t = game_scene_play::PlayerTransform(p))
            t->LookAt(origin + transform()->position() + engine::Vector3(0, 0, -1));
    }
    // The results are ignored, so an attempt that places no block is not repeated here.
    MakeNewBlock(false);
    MakeNewBlock(false);
    MakeNewBlock(false);
    // Sent only after the player and the blocks have been requested, so the messages appear over a
    // prepared board.
    if (MRVGameManager::gameMode == AppGameMode::TUTORIAL) SendFlowEvent(Event::ShowTutorialMsg);
    resetPress();
}

// Five plain messages are followed by a sixth that carries the close action. Play resumes from
// that one, so it has to remain the last in the queue.
void HoplarkGameSceneController::FcmTutorialMsg() {
    if (MRVGameManager::gameMode != AppGameMode::TUTORIAL) return;
    MRVGameManager& m = Manager();
    const std::string title = LocalizedText(LocalizedTextKey::msgTitleTutorial);
    static constexpr LocalizedTextKey messages[] = {LocalizedTextKey::msgTutorial1, LocalizedTextKey::msgTutorial2,
                                                    LocalizedTextKey::msgTutorial3, LocalizedTextKey::msgTutorial4,
                                                    LocalizedTextKey::msgTutorial5};
    for (LocalizedTextKey k : messages) m.ShowDialog(title, LocalizedText(k));
    // The manager is looked up again when the dialog closes, because that happens long after this
    // method has returned.
    m.ShowDialogWithCloseAction(title, LocalizedText(LocalizedTextKey::msgTutorial6), [] {
        if (MRVGameManager* live = MRVGameManager::Instance()) live->AppResume();
    });
}

// Unlike FcmResume it leaves the panels alone, since FcmInitLevel has already shown the playing
// panel.
void HoplarkGameSceneController::FcmPlaying() {
    Manager().AppChangeGameStatus(AppGameStatus::PLAYING);
    engine::Time::SetTimeScale(1);
}

// The status stops the per-tick work in OnTick and selects the pause camera, while the time scale
// of 0 halts everything that runs on game time.
void HoplarkGameSceneController::FcmPause() {
    Manager().AppChangeGameStatus(AppGameStatus::PAUSE);
    engine::Time::SetTimeScale(0);
    ShowPanelOnly(PanelElement::PausePanel);
}

// Undoes FcmPause in all three points: status, time scale and panel. The press state is reset too,
// so a touch on the resume button is not taken for the start of a swipe.
void HoplarkGameSceneController::FcmResume() {
    Manager().AppChangeGameStatus(AppGameStatus::PLAYING);
    engine::Time::SetTimeScale(1);
    ShowPanelOnly(PanelElement::PlayingPanel);
    resetPress();
}

// Pauses without an event to the graph and without the pause panel. Time stops even when there is
// no manager, where FcmPause would throw.
void HoplarkGameSceneController::DoPause() {
    if (MRVGameManager* m = MRVGameManager::Instance()) m->AppChangeGameStatus(AppGameStatus::PAUSE);
    engine::Time::SetTimeScale(0);
}

// Setting EVENT_COMPLETE ends the repeated LevelComplete events from OnTick and makes OnLateTick
// switch to zoomCamera.
void HoplarkGameSceneController::FcmPreLevelComplete() {
    MRVGameManager& m = Manager();
    PlayLabel(completeMessage.Get());
    m.AppChangeGameStatus(AppGameStatus::EVENT_COMPLETE);
    if (engine::Transform* t = game_scene_play::PlayerTransform(player)) {
        // The effect is optional: without a template or a player transform the rest of the
        // celebration still runs. It appears half a unit from the player along z.
        if (engine::SceneObject* fx = m.GetParticleTemplate(static_cast<int>(AppParticle::COMPLETE)))
            engine::ParticleSpawner::Instantiate(fx, t->position() + engine::Vector3(0, 0, 0.5f));
    }
    game_scene_play::Victory(player);
}

// The capture runs as a routine, so this action returns before the picture is finished.
void HoplarkGameSceneController::FcmLevelCompleteCapture() {
    StartRoutine(MRVGameManager::CaptureScreenshot(std::string(MRVGameManager::TWEET_SCREENSHOT_FILE), nullptr));
}

// Sends the one event that fits the mode, and the graph branches on it. Hearts are given back in
// challenge and arcade, the two modes that paid one in FcmInitGame.
void HoplarkGameSceneController::FcmPostLevelComplete() {
    MRVGameManager& m = Manager();
    switch (MRVGameManager::gameMode) {
        case AppGameMode::TUTORIAL: SendFlowEvent(Event::CompleteTutorial); break;
        case AppGameMode::CHALLENGE:
            m.globalScoreInfo().AddHeart();
            SendFlowEvent(Event::CompleteChallenge);
            break;
        case AppGameMode::ARCADE:
            SendFlowEvent(Event::LevelUp);
            // Prepares the game-over panel in advance. FcmWaitContinue writes the same text again
            // when the game ends.
            if (auto* t = gameOverLevelText.Get()) t->SetText(LevelLine(m.gameScore().level));
            m.globalScoreInfo().AddHeart();
            break;
    }
}

// The completed level is recorded before GoDemo moves the graph on, so the record is up to date
// when the next state begins.
void HoplarkGameSceneController::FcmChallengeComplete() {
    MRVGameManager& m = Manager();
    m.globalScoreInfo().UpdateChallenge(m.gameScore().level);
    SendFlowEvent(Event::GoDemo);
}

// Sends no event itself, unlike FcmChallengeComplete. The achievement is reported at 100 percent,
// so it is earned in a single step.
void HoplarkGameSceneController::FcmTutorialComplete() {
    MRVGameManager& m = Manager();
    const std::string title = LocalizedText(LocalizedTextKey::msgTitleTutorial);
    m.ShowDialog(title, LocalizedText(LocalizedTextKey::msgTutorialComplete));
    m.ShowDialog(title, LocalizedText(LocalizedTextKey::msgTutorialFinish));
    ResetTimeScale();
    MRVGameManager::ReportProgress(MRVGameManager::_ACHIVEMENT_TUTORIAL(), 100.0f);
}

// Mirrors FcmTutorialComplete with a different first message and without the achievement.
void HoplarkGameSceneController::FcmTutorialFail() {
    MRVGameManager& m = Manager();
    const std::string title = LocalizedText(LocalizedTextKey::msgTitleTutorial);
    m.ShowDialog(title, LocalizedText(LocalizedTextKey::msgTutorialFail));
    m.ShowDialog(title, LocalizedText(LocalizedTextKey::msgTutorialFinish));
    ResetTimeScale();
}

// EVENT_DIE replaces PRECONTINUE, so OnTick stops sending GameOver, and OnLateTick moves to
// zoomDieCamera.
void HoplarkGameSceneController::FcmPreGameOver() {
    MRVGameManager& m = Manager();
    PlayLabel(failedMessage.Get());
    m.AppChangeGameStatus(AppGameStatus::EVENT_DIE);
    game_scene_play::Die(player);
    m.playSE(AppGameSound::Fail, 0.0f);
}

// Only arcade sends Reward. The other two modes send their own failure events, so the graph can
// treat them differently.
void HoplarkGameSceneController::FcmPostGameOver() {
    switch (MRVGameManager::gameMode) {
        case AppGameMode::TUTORIAL: SendFlowEvent(Event::FailTutorial); break;
        case AppGameMode::ARCADE: SendFlowEvent(Event::Reward); break;
        case AppGameMode::CHALLENGE: SendFlowEvent(Event::FailChallenge); break;
    }
}

// Ends a game. Arcade shows its scores, while the other modes go to the level selection.
void HoplarkGameSceneController::FcmDemo() {
    MRVGameManager& m = Manager();
    m.AppChangeGameStatus(AppGameStatus::DEMO);
    engine::Time::SetTimeScale(1);
    // The pointer stays set after the removal. OnLateTick therefore picks the look-down camera by
    // the DEMO status and not by its null test.
    if (player) game_scene_play::RemoveSilent(player);
    if (MRVGameManager::gameMode == AppGameMode::ARCADE) {
        ShowPanelOnly(PanelElement::GameOverPanel);
        // Only plays the labels. Their texts were written by FcmWaitContinue, before the game was
        // closed.
        if (auto* t = gameOverScoreText.Get()) t->Play();
        if (auto* t = gameOverBestScoreText.Get()) t->Play();
    } else {
        ShowLevelSelect(true);
    }
    // Asked for early, so that a video has time to load before the next offer needs it.
    game_scene_play::RequestRewardBasedVideoIfNotLoaded();
}

// A game that ended on level 1 gets an interstitial and does not count towards the review. From
// level 2 on, either the review is due, or an interstitial is shown and the counter goes up by
// one.
void HoplarkGameSceneController::FcmReviewOrInterstitial() {
    MRVGameManager& m = Manager();
    // If a new game has already begun, the status is no longer DEMO and nothing may interrupt it.
    if (m.gameStatus() != AppGameStatus::DEMO) return;
    if (m.gameScore().level < 2) {
        ShowInterstitial();
    } else if (m.isReviewTiming()) {
        RequestReview();
    } else {
        ShowInterstitial();
        m.CountUpReviewCounter();
    }
}

// ---- the continue and retry offer ----

void HoplarkGameSceneController::FcmWaitContinue() {
    MRVGameManager& m = Manager();
    // Comes before getBestScore, so that a record set in this game can already appear as the best
    // score.
    m.AppUpdateScoreInfo();
    if (auto* t = gameOverLevelText.Get()) t->SetText(LevelLine(m.gameScore().level));
    if (auto* t = gameOverBestScoreText.Get()) t->SetText(std::to_string(m.getBestScore()));
    if (auto* t = gameOverScoreText.Get()) t->SetText(std::to_string(m.gameScore().score));
    OpenOffer(CONTINUE_TEXT);
}

// Uses the same offer with another caption, but leaves the score record and the game-over texts
// untouched.
void HoplarkGameSceneController::FcmWaitRetry() { OpenOffer(RETRY_TEXT); }

// Shared by both offers. Time and bar are set before the status, because WAITCONTINUE is what
// makes OnTick start the countdown.
void HoplarkGameSceneController::OpenOffer(std::string_view caption) {
    MRVGameManager& m = Manager();
    continueRemainTime = MRVGameManager::CONTINUE_TIME;
    // Every offer's bar starts full, whatever the previous offer left on it.
    if (auto* bar = continueTimerSliderController.Get())
        bar->SetValue(continueRemainTime / MRVGameManager::CONTINUE_TIME);
    m.AppChangeGameStatus(AppGameStatus::WAITCONTINUE);
    engine::Time::SetTimeScale(1);
    // Demo mode shows the panel without asking for a loaded reward and keeps the caption that is
    // already there.
    if (m.isDemoMode()) {
        ShowPanelOnly(PanelElement::ContinuePanel);
        return;
    }
    // Decided before the panel is shown, so an offer that cannot be honoured never flashes up.
    // RewardCancel then takes the same path as a declined offer.
    if (didContinue || !game_scene_play::IsReadyReward(m.rewardRate())) {
        SendFlowEvent(Event::RewardCancel);
        return;
    }
    if (auto* t = continueText.Get()) t->SetText(std::string(caption));
    ShowPanelOnly(PanelElement::ContinuePanel);
}

// Demo mode grants the bonus directly. Otherwise the manager takes over, and PresentRewardBonus or
// CancelRewardMovie handles the outcome.
void HoplarkGameSceneController::PressContinue() {
    MRVGameManager& m = Manager();
    if (m.isDemoMode()) PresentRewardBonus();
    else m.AppReward();
}

void HoplarkGameSceneController::PressSkip() { SendFlowEvent(Event::RewardCancel); }

// From here on didContinue makes OpenOffer refuse further offers until FcmInitGame clears it. The
// added heart comes on top of the continued game.
void HoplarkGameSceneController::PresentRewardBonus() {
    SendFlowEvent(Event::RewardSuccess);
    didContinue = true;
    continueRemainTime = MRVGameManager::CONTINUE_TIME;
    MRVGameManager& m = Manager();
    m.globalScoreInfo().AddHeart();
    m.AppContiniue();
}

// A cancelled video, PressSkip and an expired countdown all send the same event, so the graph
// needs one path for them.
void HoplarkGameSceneController::CancelRewardMovie() { SendFlowEvent(Event::RewardCancel); }

// ---- buttons ----

void HoplarkGameSceneController::PressArcadePlay() {
    // The mode is set before the event, because FcmInitGame reads it to decide whether the game
    // costs a heart.
    MRVGameManager::gameMode = AppGameMode::ARCADE;
    SendFlowEvent(Event::GameStart);
}
void HoplarkGameSceneController::PressChallengePlay() {
    MRVGameManager::gameMode = AppGameMode::CHALLENGE;
    SendFlowEvent(Event::GameStart);
}
// Reached from the button and also from the last question of the first run in FcmMenu.
void HoplarkGameSceneController::PressTutorial() {
    MRVGameManager::gameMode = AppGameMode::TUTORIAL;
    SendFlowEvent(Event::GameStart);
}
void HoplarkGameSceneController::PressMenu() { SendFlowEvent(Event::GoMenu); }
void HoplarkGameSceneController::PressResume() { SendFlowEvent(Event::Resume); }

// With false it only refreshes hearts and buttons and leaves the visible panels alone. Level
// buttons from an earlier visit go back to the pool first, so they do not pile up.
void HoplarkGameSceneController::ShowLevelSelect(bool doHideAndShow) {
    engine::ObjectPool::Instance().DespawnCategory(POOL_LEVEL_BUTTON_CATEGOTY);
    if (doHideAndShow) ShowPanelOnly(PanelElement::SelectLevelPanel);
    MRVGameManager* m = MRVGameManager::Instance();
    // Before the records are loaded the count is 0, which shows the button for getting hearts.
    const int hearts = m && m->hasRecords() ? m->globalScoreInfo().heartCount : 0;
    if (auto* bar = heartCounterSliderController.Get()) bar->SetValue(static_cast<float>(hearts));
    // The two buttons replace each other: with 3 hearts the play button shows, with 0 the one for
    // getting hearts.
    if (auto* b = NextPlayButton.Get()) b->SetActive(hearts > 0);
    if (auto* b = GetHeartButton.Get()) b->SetActive(hearts == 0);
}

}  // namespace morvane

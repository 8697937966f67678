#pragma once
// The game scene's controller: start-up, the per-frame dispatch on the game status, the flow
// graph's events and actions, swipe and key input, the stage height, the start board and the
// spawner, the day-and-night cycle, the news ticker and the choice of the live camera.
#include <cstdint>
#include <string_view>

#include "core/app_types.hpp"
#include "core/mrv_base_scene_controller.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/fsm/flow_graph.hpp"
#include "engine/tween/tween.hpp"
#include "level/level_controller.hpp"
#include "objects/block_controller.hpp"

namespace engine {
class SceneObject;
class Light;
class VirtualCamera;
class ClearShotCamera;
namespace ui {
class Text;
class AnimatedText;
class Bar;
}  // namespace ui
}  // namespace engine

namespace morvane {

class PlayerController;

class HoplarkGameSceneController : public MRVBaseSceneController, public IGameScoreView {
public:
    static constexpr std::string_view LEVEL_DISPLAY_STRING = "Lv {0}";
    static constexpr std::string_view NUM_FORMAT_STRING = "{0}";
    static constexpr std::string_view POOL_LEVEL_BUTTON_CATEGOTY = "LevelSelectButton";
    static constexpr std::string_view POOL_LEVEL_BUTTON = "UILevelSelectButton";
    static constexpr std::string_view CONTINUE_TEXT = "Continue";
    static constexpr std::string_view RETRY_TEXT = "Retry";
    static constexpr std::string_view FSMreferenceName = "GameSceneFSM";
    static constexpr std::string_view PanelCategory = "Hoplark";

    enum class SceneFlowEvent : int {
        GoMenu = 0,
        GameStart = 1,
        PlayerDrop = 2,
        LevelComplete = 3,
        LevelUp = 4,
        Pause = 5,
        Resume = 6,
        GameOver = 7,
        Reward = 8,
        RewardCancel = 9,
        RewardSuccess = 10,
        ShowTutorialMsg = 11,
        CompleteTutorial = 12,
        CompleteChallenge = 13,
        FailTutorial = 14,
        FailChallenge = 15,
        GoDemo = 16,
    };
    static constexpr int SCENE_FLOW_EVENT_COUNT = 17;
    static std::string_view ToString(SceneFlowEvent e);

    enum class PanelElement : int {
        ContinuePanel = 0,
        GameOverPanel = 1,
        MenuPanel = 2,
        PausePanel = 3,
        PlayingPanel = 4,
        SelectLevelPanel = 5,
    };
    static std::string_view ToString(PanelElement p);

    // Packed colours 0xRRGGBB of the day-and-night cycle.
    enum class LightColor : uint32_t { Morning = 0xBBDBDB, Noon = 0xBBDBDB, Evening = 0xDBC5BB, Night = 0x464657 };
    enum class SkyColor : uint32_t { Morning = 0x3282FF, Noon = 0x77ACFF, Evening = 0x5578A0, Night = 0x0A1E32 };
    enum class WaterColor : uint32_t { Morning = 0x057AAE, Noon = 0x00577D, Evening = 0x003E5A, Night = 0x002738 };

    // ---- fields, set in the scene unless noted ----
    engine::Ref<engine::ui::Text> versionText;
    engine::Ref<engine::ui::AnimatedText> infomationMessageFXText;
    engine::Ref<engine::ui::Text> continueText;
    engine::Ref<engine::SceneObject> stage;
    engine::Ref<engine::SceneObject> levelSelectButtonPanel;
    engine::Ref<engine::SceneObject> scrollView;
    engine::Ref<engine::SceneObject> NextPlayButton;
    engine::Ref<engine::SceneObject> GetHeartButton;
    engine::Ref<engine::SceneObject> crystalCounterSlider;
    engine::Ref<engine::ui::Bar> crystalCounterSliderController;  // OnBegin
    engine::Ref<engine::SceneObject> heartCounterSlider;
    engine::Ref<engine::ui::Bar> heartCounterSliderController;  // OnBegin
    engine::Ref<engine::SceneObject> continueTimerSlider;
    engine::Ref<engine::ui::Bar> continueTimerSliderController;  // OnBegin
    engine::Ref<engine::ui::Text> scoreText;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::ui::AnimatedText> startMessage;
    engine::Ref<engine::ui::AnimatedText> completeMessage;
    engine::Ref<engine::ui::AnimatedText> failedMessage;
    engine::Ref<engine::ui::AnimatedText> gameOverBestScoreText;
    engine::Ref<engine::ui::AnimatedText> gameOverScoreText;
    engine::Ref<engine::ui::Text> gameOverLevelText;
    engine::Ref<engine::VirtualCamera> followCamera1;
    engine::Ref<engine::VirtualCamera> followCamera2;
    engine::Ref<engine::ClearShotCamera> clearShotCamera;
    engine::Ref<engine::VirtualCamera> zoomCamera;
    engine::Ref<engine::VirtualCamera> zoomDieCamera;
    engine::Ref<engine::VirtualCamera> lookDownCamera;
    engine::Ref<engine::VirtualCamera> pauseCamera;
    engine::Ref<engine::Light> directionLight;
    engine::Ref<engine::SceneObject> water;
    engine::Ref<engine::FlowGraph> fsm;  // OnBegin
    static inline bool isTapNow = false;
    static inline engine::Vector2 pressPoint{0, 0};
    float continueRemainTime = 0;
    bool didContinue = false;
    float stageHigh = 0;
    float stageDistance = -1.0f / 60.0f;
    // The character on the board; null until the first one is spawned, never cleared.
    PlayerController* player = nullptr;

    // ---- hooks ----
    void OnBegin() override;
    void OnTick() override;
    void OnLateTick() override;
    void OnRemove() override;

    // ---- status dispatch, score, pause and back key ----
    void SendFlowEvent(SceneFlowEvent e);
    void UpdateGameScore() override;
    void PressPause();
    void PressAndroidBackButton() override;

    // ---- flow actions, called by the flow graph by name ----
    void FcmMenu();
    void FcmInitGame();
    void FcmInitLevel();
    void FcmMakeBlock();
    void FcmPlayerApear();
    void FcmTutorialMsg();
    void FcmPlaying();
    void FcmPause();
    void FcmResume();
    void FcmPreLevelComplete();
    void FcmLevelCompleteCapture();
    void FcmPostLevelComplete();
    void FcmChallengeComplete();
    void FcmTutorialComplete();
    void FcmTutorialFail();
    void FcmPreGameOver();
    void FcmPostGameOver();
    void FcmDemo();
    void FcmReviewOrInterstitial();
    void FcmWaitContinue();
    void FcmWaitRetry();
    // Every flow action by name, for binding the flow graph.
    engine::FlowGraph::ActionTable FlowActions();

    void DoPause() override;
    void PresentRewardBonus() override;
    void CancelRewardMovie() override;

    // ---- buttons ----
    void PressArcadePlay();
    void PressChallengePlay();
    void PressTutorial();
    void PressMenu();
    void PressResume();
    void PressContinue();
    void PressSkip();
    void ShowLevelSelect(bool doHideAndShow);

    // ---- menu buttons, level select, hearts, privacy policy ----
    // The next challenge level when one is open and a heart is left, else an arcade game.
    void PressPlay();
    void PressShare();
    void PressPlayerSelect();
    void PressShowSelectLevel();
    // Refills the hearts at once; a rewarded video (or its stand-in) follows.
    void pressGetHeart();
    // Fills the level grid (five a row) and scrolls the next challenge level to the top.
    void ResetLevelListPosition();
    void OpenPrivacyPolicyPage() override;

    // ---- input and stage height ----
    static void resetPress();
    void InitStageHigh();
    void UpdateStageHigh();
    // The board direction of a drag from press to release: right, left, forward, back, or up.
    static engine::Vector3 SwipeDirection(engine::Vector2 press, engine::Vector2 release);

    // ---- start board and spawner ----
    engine::Routine DropStartBlocksRoutine();
    engine::Routine DropNewBlockRoutine();
    bool MakeNewBlock(bool isCrystalOnly);
    bool MakeNewEnemy();

    // ---- day and night, news ticker ----
    void ChangeEnvColor();
    engine::Routine DisplayInformationsFX();

private:
    void Update_BlockWaiting();
    void Update_Playing();
    void Update_Event();
    void Update_Continue();
    void pressdHandler();
    void releasedHandler();
    void ReadKeys();
    void RequestJump(const engine::Vector3& direction);
    void OpenOffer(std::string_view caption);
    static void ShowPanelOnly(PanelElement p);
    static void HidePanel(PanelElement p);
    static void PlayLabel(engine::ui::AnimatedText* label);
    engine::Transform* StageTransform() const;
    engine::Color LightColorNow() const;
    void SetLightColor(const engine::Color& c);
    static engine::Color SkyColorNow();
    static void SetSkyColor(const engine::Color& c);
    // Builds the start board, ending a build still in progress first: two builds would place the
    // blocks of the new map twice, and the older one, ending last, would set the wait for falling
    // blocks again while the level already plays.
    void StartBoardBuild();

    // Event ids of the graph, looked up once at start-up.
    int eventIds_[SCENE_FLOW_EVENT_COUNT] = {};
    engine::Sequence envCycle_;
    engine::RoutineHandle boardBuild_;
};

}  // namespace morvane

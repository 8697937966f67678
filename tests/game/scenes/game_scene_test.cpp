// The game scene driven headless through its flow: events, statuses, dialogs and input.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/game_scene.hpp"
#include "content/play_objects.hpp"
#include "core/mrv_game_manager.hpp"
#include "core/mrv_toggle_button_conttoller.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/vcam/clear_shot_camera.hpp"
#include "engine/ui/animated_text.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/panel_manager.hpp"
#include "game/core/manager_test_support.hpp"
#include "game/scenes/game_scene_fixture.hpp"
#include "level/level_controller.hpp"
#include "localization/localization_data.hpp"
#include "objects/block_controller.hpp"
#include "objects/player_controller.hpp"
#include "records/app_game_config.hpp"
#include "records/app_game_score.hpp"
#include "records/app_global_score_info.hpp"
#include "scenes/hoplark_game_scene_controller.hpp"

namespace {

using morvane::AppGameMode;
using morvane::AppGameStatus;
using morvane::BlockKind;
using morvane::HoplarkGameSceneController;
using morvane::LevelController;
using morvane::MRVGameManager;
using engine::ui::PanelManager;

class GameSceneTest : public game_scene_test::GameSceneFixture {
protected:
    // From the menu into play of the first level of the mode.
    void StartRun(void (HoplarkGameSceneController::*press)()) {
        std::invoke(press, *scene);
        ASSERT_TRUE(StepUntil([&] { return Status() == AppGameStatus::PLAYING; })) << scene->fsm->CurrentState();
    }
    // Runs the spawner, each frame longer than its 0.1 s wait, until `tries` counts a try: the
    // tick it came at (the first tick runs at the start), or 40 when none came by tick 39.
    int TickOfFirstTry(const int& tries) {
        engine::RoutineHandle spawner = scene->StartRoutine(scene->DropNewBlockRoutine());
        int tick = 1;
        while (tries == 0 && tick < 40) {
            engine->StepFrames(1, 0.25f);
            ++tick;
        }
        spawner.Cancel();
        return tick;
    }
};

TEST_F(GameSceneTest, FirstRunShowsFiveDialogsOnceAndCancellingTheLastLeavesTheMenuRunning) {
    Load(false);
    EXPECT_EQ(scene->fsm->CurrentState(), "FcmMenu");
    EXPECT_EQ(Status(), AppGameStatus::DEMO);
    EXPECT_EQ(PanelManager::NotificationCount(), 5u);
    EXPECT_FALSE(m->gameConfig().isFirstRun);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);  // each dialog paused the scene; DEMO stays
    EXPECT_TRUE(Shown(HoplarkGameSceneController::PanelElement::MenuPanel));
    for (int i = 0; i < 5; ++i) CloseDialog();
    EXPECT_EQ(PanelManager::NotificationCount(), 0u);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // the fifth's close action
    EXPECT_EQ(scene->fsm->CurrentState(), "FcmMenu");

    // A new load of the scene reads the saved configuration: no dialogs.
    engine->scenes.LoadScene(content::GAME_SCENE);
    Step(3);
    EXPECT_EQ(PanelManager::NotificationCount(), 0u);
}

TEST_F(GameSceneTest, ThePausePanelsResumeLabelFollowsTheLanguage) {
    using AutoLocalization::AvailableLanguage;
    auto* data = AutoLocalization::LocalizationData::Entity();
    ASSERT_NE(data, nullptr);
    data->ChangeLanguage(AvailableLanguage::Japanese);
    Load();
    scene->FcmPause();
    Step(20);
    ASSERT_TRUE(Shown(HoplarkGameSceneController::PanelElement::PausePanel));
    engine::ui::Text* label = nullptr;
    for (engine::ui::Text* t : engine->FindObjectsOfType<engine::ui::Text>(true)) {
        engine::Transform* parent = t->transform()->parent();
        if (parent && parent->gameObject()->name == "ResumeButton") label = t;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "再開");  // the language chosen before the panel was built
    data->ChangeLanguage(AvailableLanguage::German);
    EXPECT_EQ(label->text(), "Weiter");  // and a later change of language
    data->ChangeLanguage(AvailableLanguage::English);
    EXPECT_EQ(label->text(), "Resume");
    engine::Time::SetTimeScale(1);
}

TEST_F(GameSceneTest, OkOnTheFifthFirstRunDialogStartsTheTutorial) {
    Load(false);
    for (int i = 0; i < 4; ++i) CloseDialog();
    PressDialogButton("OkButton");
    EXPECT_EQ(MRVGameManager::gameMode, AppGameMode::TUTORIAL);
    EXPECT_NE(scene->fsm->CurrentState(), "FcmMenu");
}

TEST_F(GameSceneTest, OkOnTheFourthFirstRunDialogTurnsTheEffectsOnAndTheirButtonShowsItAtOnce) {
    Load(false);
    using Toggle = morvane::MRVToggleButtonConttoller;
    Toggle* effects = nullptr;
    for (Toggle* t : engine->FindObjectsOfType<Toggle>())
        if (t->toggleType == Toggle::ToggleType::EFFECT_SWITH) effects = t;
    ASSERT_NE(effects, nullptr);
    auto* icon = effects->GetComponent<engine::ui::Image>();
    ASSERT_FALSE(m->gameConfig().isHighPaformanceOn);
    EXPECT_EQ(icon->sprite, effects->offIcon);
    for (int i = 0; i < 3; ++i) CloseDialog();
    PressDialogButton("OkButton");
    EXPECT_TRUE(m->gameConfig().isHighPaformanceOn);
    EXPECT_TRUE(effects->isSwitchOn);
    EXPECT_EQ(icon->sprite, effects->onIcon);
    // The next press turns them off again.
    effects->SetIcon();
    EXPECT_FALSE(m->gameConfig().isHighPaformanceOn);
    EXPECT_EQ(icon->sprite, effects->offIcon);
}

TEST_F(GameSceneTest, PauseIsRefusedOutsidePlay) {
    Load();
    // In the menu no state takes Pause.
    scene->PressPause();
    EXPECT_EQ(scene->fsm->CurrentState(), "FcmMenu");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The pause action itself outside play: status kept, time scale 0, the pause panel shown.
    scene->FcmPause();
    EXPECT_EQ(Status(), AppGameStatus::DEMO);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Step(20);
    EXPECT_TRUE(Shown(HoplarkGameSceneController::PanelElement::PausePanel));
    scene->DoPause();
    EXPECT_EQ(Status(), AppGameStatus::DEMO);
    engine::Time::SetTimeScale(1);
    // While the start board drops the graph ignores Pause, so the character's entry is not skipped.
    scene->PressArcadePlay();
    EXPECT_EQ(scene->fsm->CurrentState(), "FcmMakeBlock");
    scene->PressPause();
    EXPECT_EQ(scene->fsm->CurrentState(), "FcmMakeBlock");
    EXPECT_NE(Status(), AppGameStatus::PAUSE);
    // In play it pauses, and resume goes back to play.
    ASSERT_TRUE(StepUntil([&] { return Status() == AppGameStatus::PLAYING; }));
    scene->PressPause();
    EXPECT_EQ(Status(), AppGameStatus::PAUSE);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    scene->PressResume();
    EXPECT_EQ(Status(), AppGameStatus::PLAYING);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameSceneTest, ArcadeLevelUpKeepsScoreAndLevelAndReturnsTheHeart) {
    Load();
    const int hearts = m->globalScoreInfo().heartCount;
    StartRun(&HoplarkGameSceneController::PressArcadePlay);
    EXPECT_EQ(m->globalScoreInfo().heartCount, hearts - 1);
    EXPECT_EQ(m->gameScore().level, 1);
    EXPECT_TRUE(Shown(HoplarkGameSceneController::PanelElement::PlayingPanel));
    m->gameScore().score = 7;
    m->AppLevelUp();  // the tenth crystal
    Step();
    EXPECT_EQ(scene->fsm->CurrentState(), "FcmPreLevelComplete");
    EXPECT_EQ(Status(), AppGameStatus::EVENT_COMPLETE);
    ASSERT_TRUE(StepUntil([&] { return Status() == AppGameStatus::PLAYING; }));
    EXPECT_EQ(m->gameScore().level, 2);
    EXPECT_EQ(m->gameScore().score, 7);
    EXPECT_EQ(scene->gameOverLevelText->text(), "Lv 2");
    EXPECT_EQ(scene->levelText->text(), "Lv 2");
    EXPECT_EQ(m->globalScoreInfo().heartCount, hearts);

    // Failing ends the run on the result panel: no video is ready, so the offer cancels itself.
    m->AppPreContinue();
    ASSERT_TRUE(WaitState("FcmReviewOrInterstitial"));
    EXPECT_EQ(Status(), AppGameStatus::DEMO);
    Step(20);
    EXPECT_TRUE(Shown(HoplarkGameSceneController::PanelElement::GameOverPanel));
    EXPECT_EQ(scene->gameOverScoreText->text(), "7");
    scene->PressMenu();
    EXPECT_EQ(scene->fsm->CurrentState(), "FcmMenu");
}

TEST_F(GameSceneTest, ChallengeCompletionSavesTheProgress) {
    Load();
    const int level = m->globalScoreInfo().nextChallengeLevel;
    StartRun(&HoplarkGameSceneController::PressChallengePlay);
    EXPECT_EQ(m->gameScore().level, level);
    m->AppLevelUp();
    ASSERT_TRUE(WaitState("FcmReviewOrInterstitial"));
    EXPECT_EQ(m->globalScoreInfo().successChallengeLevel, level);
    EXPECT_EQ(m->globalScoreInfo().nextChallengeLevel, level + 1);
    Step(20);
    EXPECT_TRUE(Shown(HoplarkGameSceneController::PanelElement::SelectLevelPanel));
    // Saved: a fresh record read from the files knows the level.
    morvane::AppGlobalScoreInfo fresh;
    fresh.loadData();
    EXPECT_EQ(fresh.successChallengeLevel, level);
}

TEST_F(GameSceneTest, TutorialPlaysOnlyAfterTheSixthMessageThenCompletesToTheLevelSelect) {
    Load();
    const int hearts = m->globalScoreInfo().heartCount;
    scene->PressTutorial();
    ASSERT_TRUE(WaitState("FcmTutorialMsg"));
    EXPECT_EQ(PanelManager::NotificationCount(), 6u);
    EXPECT_EQ(Status(), AppGameStatus::BLOCK_WAITING);
    for (int i = 0; i < 5; ++i) CloseDialog();
    EXPECT_NE(Status(), AppGameStatus::PLAYING);
    CloseDialog();
    EXPECT_EQ(Status(), AppGameStatus::PLAYING);
    EXPECT_EQ(m->globalScoreInfo().heartCount, hearts);  // a tutorial spends none
    EXPECT_EQ(scene->levelText->text(), "TUTORIAL");
    m->AppLevelUp();
    ASSERT_TRUE(WaitState("FcmReviewOrInterstitial"));
    EXPECT_EQ(PanelManager::NotificationCount(), 2u);  // complete, finish
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Status(), AppGameStatus::DEMO);
}

TEST_F(GameSceneTest, TutorialFailureGoesToTheLevelSelectWithTwoMessages) {
    Load();
    scene->PressTutorial();
    ASSERT_TRUE(WaitState("FcmTutorialMsg"));
    while (PanelManager::NotificationCount() > 0) CloseDialog();
    m->AppPreContinue();  // a fall into the sea
    Step();
    EXPECT_EQ(Status(), AppGameStatus::EVENT_DIE);
    ASSERT_TRUE(WaitState("FcmReviewOrInterstitial"));
    EXPECT_EQ(PanelManager::NotificationCount(), 2u);
    Step(20);
    EXPECT_TRUE(Shown(HoplarkGameSceneController::PanelElement::SelectLevelPanel));
}

TEST_F(GameSceneTest, StatusEventsRepeatWhileTheirStatusHolds) {
    Load();
    scene->PressArcadePlay();
    ASSERT_TRUE(StepUntil([&] { return Status() == AppGameStatus::BLOCK_WAITING; }));
    // Blocks still falling: no PlayerDrop.
    LevelController::dropBlockCount = 1;
    Step(5);
    EXPECT_EQ(scene->fsm->CurrentState(), "FcmMakeBlock");
    LevelController::dropBlockCount = 0;
    Step();
    EXPECT_EQ(Status(), AppGameStatus::PLAYING);
    EXPECT_EQ(scene->fsm->CurrentState(), "FcmPlaying");
}

TEST_F(GameSceneTest, CamerasLookDownInAFreshMenu) {
    Load();
    EXPECT_EQ(scene->lookDownCamera->priority, 30);
    EXPECT_EQ(scene->zoomCamera->priority, 1);
    EXPECT_EQ(scene->pauseCamera->priority, 1);
    EXPECT_EQ(scene->followCamera1->Follow(), scene->transform());
    EXPECT_EQ(scene->clearShotCamera->Follow(), scene->transform());
}

TEST_F(GameSceneTest, TouchesInPlay) {
    Load();
    StartRun(&HoplarkGameSceneController::PressArcadePlay);
    engine::Screen::SetSize(720, 1280);
    auto touch = [&](engine::TouchPhase phase, engine::Vector2 at) {
        engine::Touch t;
        t.position = at;
        t.phase = phase;
        engine->input.SetTouches({t});
        Step();
    };
    // Exactly at 0.8 of the height: accepted; one pixel higher: ignored and the point cleared.
    touch(engine::TouchPhase::Began, {100, 1024});
    EXPECT_TRUE(HoplarkGameSceneController::isTapNow);
    EXPECT_EQ(HoplarkGameSceneController::pressPoint, engine::Vector2(100, 1024));
    touch(engine::TouchPhase::Ended, {100, 1024});
    EXPECT_FALSE(HoplarkGameSceneController::isTapNow);
    touch(engine::TouchPhase::Began, {100, 1025});
    EXPECT_FALSE(HoplarkGameSceneController::isTapNow);
    EXPECT_EQ(HoplarkGameSceneController::pressPoint, engine::Vector2(0, 0));
    // A cancelled touch leaves the press pending; the next Began is ignored.
    touch(engine::TouchPhase::Began, {300, 400});
    touch(engine::TouchPhase::Canceled, {310, 400});
    touch(engine::TouchPhase::Began, {500, 500});
    EXPECT_EQ(HoplarkGameSceneController::pressPoint, engine::Vector2(300, 400));
    // Outside play touches are not read.
    HoplarkGameSceneController::resetPress();
    scene->PressPause();
    touch(engine::TouchPhase::Began, {300, 400});
    EXPECT_FALSE(HoplarkGameSceneController::isTapNow);
    engine->input.SetTouches({});
}

TEST_F(GameSceneTest, AHeldKeyOrAnArrowWithItsLetterJumpsOnce) {
    Load();
    StartRun(&HoplarkGameSceneController::PressArcadePlay);
    ASSERT_NE(scene->player, nullptr);
    using Motion = morvane::PlayerController::PlayerStatus;
    ASSERT_TRUE(StepUntil([&] { return scene->player->IsGroundNow() && scene->player->playerStatus == Motion::GRAND; }));
    // Jumps begun over the frames: a move into the jump status.
    auto jumpsOver = [&](int frames) {
        int jumps = 0;
        Motion last = scene->player->playerStatus;
        for (int i = 0; i < frames; ++i) {
            Step();
            if (scene->player->playerStatus == Motion::JUMP && last != Motion::JUMP) ++jumps;
            last = scene->player->playerStatus;
        }
        return jumps;
    };
    // Space is the jump in place; the up arrow and W held together for a second make one jump.
    engine->input.PressKey(engine::Key::Space);
    EXPECT_EQ(jumpsOver(45), 1);
    engine->input.ReleaseKey(engine::Key::Space);
    Step();
    ASSERT_EQ(Status(), AppGameStatus::PLAYING);
    ASSERT_TRUE(StepUntil([&] { return scene->player->IsGroundNow() && scene->player->playerStatus == Motion::GRAND; }));
    engine->input.PressKey(engine::Key::Up);
    engine->input.PressKey(engine::Key::W);
    EXPECT_EQ(jumpsOver(60), 1);
    engine->input.ReleaseKey(engine::Key::Up);
    engine->input.ReleaseKey(engine::Key::W);
}

// A block item whose build fails, registered before the scene's own items so it takes the kind's
// place in the pool; counts the take-outs tried.
void BreakBlockItem(BlockKind kind, int& tries) {
    ASSERT_TRUE(engine::ObjectPool::Instance().Register(morvane::BlockController::POOL_CATEGOTY,
                                                        morvane::ToString(kind), [&tries](engine::SceneObject&) {
                                                            ++tries;
                                                            throw std::runtime_error("mesh missing");
                                                        }));
}
int CellsOf(BlockKind kind) {
    int n = 0;
    for (const auto& column : LevelController::blocksMap)
        for (const auto& layer : column)
            for (const auto& cell : layer) n += cell.blockKind == kind;
    return n;
}
void ClearMap() {
    for (auto& column : LevelController::blocksMap)
        for (auto& layer : column)
            for (auto& cell : layer) cell.InitBlock();
}

TEST_F(GameSceneTest, ABrokenBlockItemLeavesItsCellsEmptyWithOneErrorLineEachAndPlayGoesOn) {
    const BlockKind broken = BlockKind::BlockGround;
    const std::string name{morvane::ToString(broken)};
    int tries = 0;
    BreakBlockItem(broken, tries);
    Load();
    ASSERT_TRUE(StepUntil([&] { return LevelController::dropBlockCount <= 0; }, 600));
    ASSERT_GT(tries, 0) << "the menu board holds no " << name;
    auto errorsNaming = [&] {
        int n = 0;
        for (const engine::LogLine& l : log.Lines())
            if (l.text.find("'" + name + "'") != std::string::npos) {
                EXPECT_EQ(l.level, engine::LogLevel::Error) << l.text;
                ++n;
            }
        return n;
    };
    EXPECT_EQ(errorsNaming(), tries);
    EXPECT_EQ(CellsOf(broken), 0);
    // Every other cell of the map has its block.
    EXPECT_EQ(static_cast<int>(engine::ObjectPool::Instance().SpawnedCount(morvane::BlockController::POOL_CATEGOTY)),
              7 * 3 * 7 - CellsOf(BlockKind::None));

    // A level's start board and then play with the spawner at work.
    const int menuTries = tries;
    StartRun(&HoplarkGameSceneController::PressArcadePlay);
    EXPECT_GT(tries, menuTries);
    bool fell = false;
    int played = 0;
    for (; played < 600 && Status() == AppGameStatus::PLAYING; ++played) {
        Step();
        ASSERT_EQ(CellsOf(broken), 0) << "frame " << played;
        fell = fell || LevelController::dropBlockCount > 0;
    }
    // The character may still meet the sea later; the frames ran and new blocks came.
    EXPECT_GT(played, 120) << "status " << static_cast<int>(Status());
    EXPECT_TRUE(fell) << "no new block came";
    EXPECT_EQ(errorsNaming(), tries);
}

TEST_F(GameSceneTest, AnOrdinaryBlockIsTriedAfterTheClampedBlockRateInTicks) {
    // With every block item broken each try shows as one failed build, and its cell is emptied again.
    int tries = 0;
    for (BlockKind kind : content::SpawnableBlockKinds()) BreakBlockItem(kind, tries);
    Load();
    scene->StopAllRoutines();  // the scene's own spawner; each case starts a fresh one
    struct Case {
        float blockRate;
        int tick;
    } cases[] = {
        {0.5f, 11}, {0.9f, 11}, {1.0f, 11}, {1.1f, 12}, {1.55f, 16},
        {2.4f, 25}, {2.5f, 26}, {2.6f, 26}, {4.0f, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "blockRate " << c.blockRate);
        ClearMap();
        auto& row = LevelController::currentLevelData;
        row.blockRate = c.blockRate;
        row.isDropBlock = true;
        row.crystalRate = 1000;  // no crystal tries
        row.enemyMax = 0;
        LevelController::dropBlockCount = 0;
        tries = 0;
        EXPECT_EQ(TickOfFirstTry(tries), c.tick);
        EXPECT_EQ(tries, 1);
        EXPECT_EQ(CellsOf(BlockKind::None), 7 * 3 * 7);
    }
}

TEST_F(GameSceneTest, CrystalsAndEnemiesAreTriedByTheirOwnPeriodsInTicks) {
    // Broken crystal and robot items: every try shows as one failed build.
    int crystalTries = 0, enemyTries = 0;
    BreakBlockItem(BlockKind::BlockCrystal, crystalTries);
    ASSERT_TRUE(engine::ObjectPool::Instance().Register("Enemy", "EnemyRobot", [&enemyTries](engine::SceneObject&) {
        ++enemyTries;
        throw std::runtime_error("mesh missing");
    }));
    Load();
    scene->StopAllRoutines();
    auto& row = LevelController::currentLevelData;
    row.isDropBlock = false;  // no ordinary blocks
    // A crystal is tried at the first tick whose count is above crystalRate x 10.
    struct Case {
        float crystalRate;
        int tick;
    } cases[] = {{0.05f, 1}, {0.1f, 2}, {1.4f, 15}, {1.5f, 16}, {1.55f, 16}, {1.6f, 17}, {2.2f, 23}, {3.0f, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "crystalRate " << c.crystalRate);
        ClearMap();
        LevelController::cristalInfo.InitCristalInfo();
        row.crystalRate = c.crystalRate;
        row.enemyMax = 0;
        crystalTries = 0;
        EXPECT_EQ(TickOfFirstTry(crystalTries), c.tick);
        EXPECT_EQ(crystalTries, 1);
        EXPECT_EQ(CellsOf(BlockKind::None), 7 * 3 * 7);  // the failed crystal's cell is empty again
    }
    // An enemy is tried every 11th tick; in the menu a robot comes onto any column that holds a block.
    ClearMap();
    for (auto& column : LevelController::blocksMap)
        for (auto& cell : column[0]) cell.blockKind = BlockKind::BlockGround;
    row.crystalRate = 1000;
    row.enemyMax = 100;
    std::vector<int> tried;
    engine::RoutineHandle spawner = scene->StartRoutine(scene->DropNewBlockRoutine());
    for (int tick = 1; tick <= 34; ++tick) {  // ticks 1 .. tick have run
        if (enemyTries > static_cast<int>(tried.size())) tried.push_back(tick);
        engine->StepFrames(1, 0.25f);
    }
    spawner.Cancel();
    EXPECT_EQ(tried, (std::vector<int>{11, 22, 33}));
}

TEST_F(GameSceneTest, NoNewBlockOrEnemyComesWithinOneColumnOfTheCharacter) {
    Load();
    scene->StopAllRoutines();
    engine::Transform* character = engine::ObjectPool::Instance().Spawn("PlayerCharacter1", {3, 5, 3}, engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(character, nullptr);
    scene->player = character->gameObject()->GetComponent<morvane::PlayerController>();
    ASSERT_NE(scene->player, nullptr);
    auto& row = LevelController::currentLevelData;
    row.isDropBlock = true;
    row.enemyMax = 100;
    // One open column on the board; the character stands at (3 + offset, 3) in world x and z.
    struct Case {
        int x, z;
        float offset;
        bool comes;
    } cases[] = {
        {3, 3, 0, false}, {4, 4, 0, false}, {2, 4, 0, false}, {3, 4, 0, false}, {4, 2, 0, false},
        {5, 3, 0, true},  {3, 5, 0, true},  {1, 2, 0, true},  {5, 5, 0, true},  {5, 3, 0.01f, false},
        {1, 3, 0.01f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.x << "," << c.z << " offset " << c.offset);
        character->SetPosition({3 + c.offset, 5, 3});
        // Blocks: every other column is full, so only a draw of the open column can place one.
        for (auto& column : LevelController::blocksMap)
            for (auto& layer : column)
                for (auto& cell : layer) cell.blockKind = BlockKind::BlockRock;
        for (auto& layer : LevelController::blocksMap[c.x]) layer[c.z].InitBlock();
        bool placed = false;
        for (int i = 0; i < 500 && !placed; ++i) placed = scene->MakeNewBlock(false);
        EXPECT_EQ(placed, c.comes) << "block";
        EXPECT_EQ(LevelController::GetHight(c.x, c.z), c.comes ? 1 : 0);
        engine::ObjectPool::Instance().DespawnCategory(morvane::BlockController::POOL_CATEGOTY);
        // Enemies: only the open column holds a block, so only its draw can spawn one.
        ClearMap();
        LevelController::blocksMap[c.x][0][c.z].blockKind = BlockKind::BlockGround;
        bool spawned = false;
        for (int i = 0; i < 500 && !spawned; ++i) spawned = scene->MakeNewEnemy();
        EXPECT_EQ(spawned, c.comes) << "enemy";
        EXPECT_EQ(engine::ObjectPool::Instance().SpawnedCount("Enemy"), c.comes ? 1u : 0u);
        engine::ObjectPool::Instance().DespawnCategory("Enemy");
        ClearMap();
    }
}

TEST(GameSceneSwipeTest, DragsChooseTheBoardDirection) {
    struct Case {
        engine::Vector2 drag;
        engine::Vector3 direction;
    } cases[] = {
        {{0, 0}, {0, 1, 0}},        {{10, 10}, {0, 1, 0}},      {{3, -2}, {1, 0, 0}},   {{-2, -3}, {0, 0, -1}},
        {{1, 0}, {1, 0, 0}},        {{-1, 0}, {-1, 0, 0}},      {{0, 1}, {0, 0, 1}},    {{-10, 10}, {0, 1, 0}},
        {{0.000001f, 0}, {0, 1, 0}}, {{5, 4.999f}, {1, 0, 0}}, {{4.999f, 5}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drag.x << "," << c.drag.y);
        const engine::Vector2 press{200, 300};
        EXPECT_EQ(HoplarkGameSceneController::SwipeDirection(press, press + c.drag), c.direction);
    }
}

}  // namespace

namespace {

// The scene loaded again (no first-run dialogs now) and play pressed while its menu board is
// still being built: the level's board is built once, and play goes on instead of falling back
// to the wait for falling blocks.
TEST_F(GameSceneTest, PlayPressedWhileTheMenuBoardIsBuiltStartsOneBoardAndPlays) {
    for (auto press : {&HoplarkGameSceneController::PressChallengePlay, &HoplarkGameSceneController::PressArcadePlay}) {
        Load();
        StartRun(press);
        m->AppPreContinue();  // a lost run, then the scene anew
        ASSERT_TRUE(WaitState("FcmReviewOrInterstitial"));
        ASSERT_TRUE(engine->scenes.LoadSceneNow(content::GAME_SCENE));
        Step(2);
        scene = engine->FindObjectOfType<HoplarkGameSceneController>();
        ASSERT_EQ(PanelManager::NotificationCount(), 0);
        ASSERT_EQ(Status(), AppGameStatus::DEMO);
        StartRun(press);
        Step(120);
        EXPECT_EQ(Status(), AppGameStatus::PLAYING) << scene->fsm->CurrentState();
        int inMap = 0;
        for (int x = 0; x < LevelController::BOARD_SIZE_X; ++x)
            for (int y = 0; y < LevelController::BOARD_SIZE_HIGH; ++y)
                for (int z = 0; z < LevelController::BOARD_SIZE_Z; ++z)
                    inMap += LevelController::blocksMap[x][y][z].IsBlock();
        EXPECT_EQ(static_cast<int>(engine->FindObjectsOfType<morvane::BlockController>().size()), inMap);
    }
}

// The camera groups move off a view whose line to the character crosses a block resting on the
// board; falling blocks and the segment's last hundredth (inside the target) do not count.
TEST_F(GameSceneTest, AViewIsHiddenOnlyByARestingBlockOnItsLineShortOfTheTarget) {
    Load();
    const auto& hides = scene->clearShotCamera->obstructionTest;
    ASSERT_TRUE(hides);
    enum class Cell { Empty, Resting, Falling };
    struct Case {
        const char* line;
        engine::Vector3 from, to;  // relative to the block's centre
        Cell cell;
        bool hidden;
    };
    const Case cases[] = {
        {"across it", {-3, 2, -3}, {3, -2, 3}, Cell::Resting, true},
        {"across an empty cell", {-3, 2, -3}, {3, -2, 3}, Cell::Empty, false},
        {"across a falling block", {-3, 2, -3}, {3, -2, 3}, Cell::Falling, false},
        // Along x at its height: the block's face is at 10 of the line's length.
        {"along x, 0.3 into it", {-10.5f, 0, 0.2f}, {-0.2f, 0, 0.2f}, Cell::Resting, true},
        {"along x, the last hundredth in it", {-10.5f, 0, 0.2f}, {-0.45f, 0, 0.2f}, Cell::Resting, false},
        {"along x, beside it", {-10.5f, 0, 0.6f}, {-0.2f, 0, 0.6f}, Cell::Resting, false},
        {"along x, over it", {-10.5f, 0.6f, 0.2f}, {-0.2f, 0.6f, 0.2f}, Cell::Resting, false},
    };
    const engine::Vector3 centre = scene->stage->transform()->position() + engine::Vector3(3, 1, 3);
    for (const Case& c : cases) {
        for (auto& column : LevelController::blocksMap)
            for (auto& layer : column)
                for (auto& cell : layer) cell.InitBlock();
        LevelController::Block& block = LevelController::blocksMap[3][1][3];
        if (c.cell != Cell::Empty) block.SetBlock(BlockKind::BlockGround);
        if (c.cell == Cell::Resting) block.FinishDrop();
        EXPECT_EQ(hides(centre + c.from, centre + c.to, nullptr), c.hidden) << c.line;
    }
}

}  // namespace

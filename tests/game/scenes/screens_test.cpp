// The screens around play, driven through the game scene's buttons and flow: the level-select
// grid and its hearts, the heart refill, the continue offer, and the character select.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/game_scene.hpp"
#include "content/player_select_scene.hpp"
#include "content/ui_sprites.hpp"
#include "core/imrv_ads_controller.hpp"
#include "core/mrv_game_manager.hpp"
#include "engine/anim/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/storage/save_store.hpp"
#include "engine/ui/animated_text.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/panel_manager.hpp"
#include "game/core/manager_test_support.hpp"
#include "game/scenes/game_scene_fixture.hpp"
#include "objects/player_controller.hpp"
#include "records/app_game_config.hpp"
#include "records/app_game_score.hpp"
#include "records/app_global_score_info.hpp"
#include "scenes/hoplark_game_scene_controller.hpp"
#include "scenes/hoplark_player_select_scene_controller.hpp"
#include "scenes/level_select_button_controller.hpp"
#include "scenes/player_select_controller.hpp"

namespace {

using morvane::AppGameMode;
using morvane::AppGameStatus;
using morvane::HoplarkGameSceneController;
using morvane::LevelSelectButtonController;
using morvane::MRVGameManager;
using morvane::PlayerSelectController;
using morvane::PlayerType;
using engine::ui::PanelManager;
using Panel = HoplarkGameSceneController::PanelElement;

class ScreensTest : public game_scene_test::GameSceneFixture {
protected:
    // Steps with the ad network's events delivered before each look.
    bool StepAdsUntil(const std::function<bool()>& condition, int maxFrames = 1200) {
        return StepUntil([&] {
            adNetwork->WaitIdle();
            return condition();
        }, maxFrames);
    }
    bool Showing(engine::AdFormat f) const { return adNetwork->CurrentShowing().format == f; }
    morvane::AppGlobalScoreInfo& Global() const { return m->globalScoreInfo(); }
    int Count() const { return static_cast<int>(MRVGameManager::LevelDataList().size()); }
    std::vector<LevelSelectButtonController*> Buttons() const {
        std::vector<LevelSelectButtonController*> out;
        for (engine::Transform* t : engine::ObjectPool::Instance().SpawnedInCategory("LevelSelectButton"))
            out.push_back(t->gameObject()->GetComponent<LevelSelectButtonController>());
        return out;
    }
    // From the menu into play of an arcade run; then a fall into the sea, up to the offer's state.
    void FailArcadeRun(bool start = true) {
        if (start) {
            scene->PressArcadePlay();
            ASSERT_TRUE(StepUntil([&] { return m->gameStatus() == AppGameStatus::PLAYING; }));
        }
        m->AppPreContinue();
        ASSERT_TRUE(StepUntil([&] { return m->gameStatus() == AppGameStatus::WAITCONTINUE ||
                                           scene->fsm->CurrentState() == "FcmDemo"; }));
    }
};

TEST_F(ScreensTest, TheGridShowsCurrentOpenAndLockedLevelsAndIsRefilledWheneverShown) {
    Load();
    const int count = Count();
    ASSERT_GE(count, 8);
    Global().MakeLevelScoresList();
    Global().levelScores[0].isComplete = true;
    Global().levelScores[1].isComplete = true;
    Global().levelScores[4].isUnLock = true;
    Global().nextChallengeLevel = 3;
    scene->PressShowSelectLevel();
    EXPECT_TRUE(Shown(Panel::SelectLevelPanel));
    EXPECT_FALSE(Shown(Panel::MenuPanel));
    auto buttons = Buttons();
    ASSERT_EQ(static_cast<int>(buttons.size()), count);
    const auto complete = content::UiSprite("ButtonBlue"), current = content::UiSprite("ButtonOrange"),
               locked = content::UiSprite("ButtonGrey");
    struct Case {
        int level;
        engine::ui::SpritePtr image;
        bool enabled;
    };
    // 1, 2 completed; 3 the next; 4 has an incomplete predecessor; 5 unlocked; 6 follows an open but
    // incomplete level.
    const Case cases[] = {{1, complete, true}, {2, complete, true}, {3, current, true},
                          {4, locked, false},  {5, complete, true}, {6, locked, false}};
    for (const Case& c : cases) {
        LevelSelectButtonController* b = buttons[static_cast<size_t>(c.level - 1)];
        EXPECT_EQ(b->levelno, c.level);
        EXPECT_EQ(b->levelText->text(), std::to_string(c.level));
        EXPECT_EQ(b->buttonImage->sprite, c.image) << "level " << c.level;
        EXPECT_EQ(b->button->interactable, c.enabled) << "level " << c.level;
    }
    auto* panel = scene->levelSelectButtonPanel->GetComponent<engine::ui::RectTransform>();
    EXPECT_FLOAT_EQ(panel->size().y, static_cast<float>(count / 5) * 135 + 150);
    Step();
    // Five a row: the sixth button starts the second row under the first.
    auto* r1 = buttons[0]->GetComponent<engine::ui::RectTransform>();
    auto* r6 = buttons[5]->GetComponent<engine::ui::RectTransform>();
    EXPECT_FLOAT_EQ(r6->localPosition().x, r1->localPosition().x);
    EXPECT_FLOAT_EQ(r1->localPosition().y - r6->localPosition().y, 135);
    EXPECT_LT(buttons[4]->GetComponent<engine::ui::RectTransform>()->localPosition().y - r6->localPosition().y, 136);

    // The next level's button stands at the top of the view.
    auto* scroll = scene->scrollView->GetComponent<engine::ui::ScrollRect>();
    const engine::Rect view = scroll->viewRect()->WorldRect();
    const auto top = [](const engine::Rect& r) { return r.y + r.height; };
    ASSERT_GT(panel->size().y, scroll->viewRect()->size().y);
    EXPECT_NEAR(top(buttons[2]->GetComponent<engine::ui::RectTransform>()->WorldRect()), top(view), 0.5f);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);

    // The last level as the next one: it cannot reach the top, the view shows the grid's bottom with it.
    Global().nextChallengeLevel = count;
    engine::ui::PanelManager::ShowOnly("Hoplark", "MenuPanel", false);
    Step(20);
    scene->PressShowSelectLevel();
    buttons = Buttons();
    EXPECT_EQ(static_cast<int>(buttons.size()), count);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    const engine::Rect last = buttons.back()->GetComponent<engine::ui::RectTransform>()->WorldRect();
    EXPECT_GE(last.y, view.y);
    EXPECT_LE(top(last), top(view));

    // A refresh without showing empties the grid.
    scene->ShowLevelSelect(false);
    EXPECT_TRUE(Buttons().empty());
}

TEST_F(ScreensTest, WithoutHeartsNoLevelCanBeChosenAndPlayStartsTheArcade) {
    Load();
    Global().heartCount = 0;
    scene->PressShowSelectLevel();
    EXPECT_FALSE(scene->NextPlayButton->activeSelf());
    EXPECT_TRUE(scene->GetHeartButton->activeSelf());
    const auto buttons = Buttons();
    ASSERT_FALSE(buttons.empty());
    for (auto* b : buttons) EXPECT_FALSE(b->button->interactable) << b->levelno;
    scene->PressPlay();
    EXPECT_EQ(MRVGameManager::gameMode, AppGameMode::ARCADE);
    EXPECT_EQ(scene->fsm->CurrentState(), "FcmMakeBlock");
}

TEST_F(ScreensTest, DemoModeOpensEveryLevelAlsoWithoutHearts) {
    Load();
    m->SetIsDemoMode(true);
    Global().heartCount = 0;
    Global().nextChallengeLevel = 4;
    scene->PressShowSelectLevel();
    for (auto* b : Buttons()) {
        EXPECT_TRUE(b->button->interactable) << b->levelno;
        EXPECT_EQ(b->buttonImage->sprite, content::UiSprite(b->levelno == 4 ? "ButtonOrange" : "ButtonBlue"));
    }
}

TEST_F(ScreensTest, TheHeartRefillWithoutAVideoGivesTwoHeartsAtOnceAndAsksForAnInterstitial) {
    Load();
    Global().heartCount = 0;
    scene->PressShowSelectLevel();
    log.Clear();
    scene->pressGetHeart();
    EXPECT_EQ(Global().heartCount, 2);
    EXPECT_TRUE(scene->NextPlayButton->activeSelf());
    EXPECT_FALSE(scene->GetHeartButton->activeSelf());
    EXPECT_EQ(static_cast<int>(Buttons().size()), Count());
    EXPECT_TRUE(Buttons()[0]->button->interactable);
    EXPECT_TRUE(log.Contains("Interstitial ad is not ready"));  // the interstitial was asked for
    EXPECT_TRUE(scene->didContinue);                                // the reward was given
    EXPECT_EQ(scene->fsm->CurrentState(), "FcmMenu");               // the menu ignores RewardSuccess
}

TEST_F(ScreensTest, PlayTakesTheNextChallengeLevelOnlyWhileOneIsOpen) {
    Load();
    const int count = Count();
    struct Case {
        int next, success, hearts;
        AppGameMode mode;
        int nextAfter;
    };
    const Case cases[] = {
        {1, 0, 2, AppGameMode::CHALLENGE, 1},
        {count, count - 1, 1, AppGameMode::CHALLENGE, count},  // the last level
        {count + 1, count, 2, AppGameMode::ARCADE, count + 1}, // one past the table's end
        {-1, count, 2, AppGameMode::ARCADE, -1},               // every level completed
        {-1, count - 1, 2, AppGameMode::CHALLENGE, count},     // one level left after all earlier ones
        {2, 1, 0, AppGameMode::ARCADE, 2},                     // no heart
    };
    for (const Case& c : cases) {
        Global().nextChallengeLevel = c.next;
        Global().successChallengeLevel = c.success;
        Global().heartCount = c.hearts;
        scene->PressPlay();
        EXPECT_EQ(MRVGameManager::gameMode, c.mode) << c.next << "/" << c.success;
        EXPECT_EQ(Global().nextChallengeLevel, c.nextAfter);
        ASSERT_NE(scene->fsm->CurrentState(), "FcmMenu");
        scene->PressPause();
        ASSERT_TRUE(StepUntil([&] { return m->gameStatus() == AppGameStatus::PLAYING; }));
        scene->PressPause();
        Step();
        scene->PressMenu();
        ASSERT_TRUE(WaitState("FcmMenu"));
    }

    // The table grows after the last level was completed: the new level is played next.
    Global().nextChallengeLevel = -1;
    Global().successChallengeLevel = count;
    Global().heartCount = 2;
    std::vector<morvane::Entity_LevelData::Param> grown = MRVGameManager::LevelDataList();
    grown.push_back(grown.back());
    grown.back().level = count + 1;
    MRVGameManager::MakeSpreadSheetMapData(grown);
    ASSERT_EQ(Count(), count + 1);
    scene->PressPlay();
    EXPECT_EQ(MRVGameManager::gameMode, AppGameMode::CHALLENGE);
    EXPECT_EQ(Global().nextChallengeLevel, count + 1);
    ASSERT_TRUE(StepUntil([&] { return m->gameStatus() == AppGameStatus::PLAYING; }));
    EXPECT_EQ(m->gameScore().level, count + 1);
}

TEST_F(ScreensTest, ALevelButtonStartsThatLevelButNotWhileTheSceneIsBeingReplaced) {
    Load();
    Global().MakeLevelScoresList();
    Global().levelScores[2].isUnLock = true;
    scene->PressShowSelectLevel();
    LevelSelectButtonController* third = Buttons()[2];
    ASSERT_TRUE(third->button->interactable);
    engine->scenes.LoadScene(content::GAME_SCENE);  // a load is under way until the end of the frame
    third->button->Click();
    EXPECT_EQ(scene->fsm->CurrentState(), "FcmMenu");
    EXPECT_EQ(Global().nextChallengeLevel, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Level 3 pressed while a scene loads"));
    Step(3);
    scene = engine->FindObjectOfType<HoplarkGameSceneController>();
    scene->PressShowSelectLevel();
    Buttons()[2]->button->Click();
    EXPECT_EQ(Global().nextChallengeLevel, 3);
    EXPECT_EQ(MRVGameManager::gameMode, AppGameMode::CHALLENGE);
    ASSERT_TRUE(StepUntil([&] { return m->gameStatus() == AppGameStatus::PLAYING; }));
    EXPECT_EQ(m->gameScore().level, 3);
    EXPECT_EQ(Global().heartCount, 1);
}

TEST_F(ScreensTest, DemoModeOffersTheContinueWithoutTimeOutAndEveryTime) {
    Load();
    m->SetIsDemoMode(true);
    FailArcadeRun();
    EXPECT_EQ(scene->fsm->CurrentState(), "FcmWaitContinue");
    EXPECT_TRUE(Shown(Panel::ContinuePanel));
    Step(60);
    EXPECT_NEAR(scene->continueTimerSliderController->value(), 0.8f, 0.01f);
    Step(6 * 60);
    EXPECT_EQ(scene->fsm->CurrentState(), "FcmWaitContinue");  // no time-out in demo mode
    EXPECT_EQ(m->gameStatus(), AppGameStatus::WAITCONTINUE);
    EXPECT_FLOAT_EQ(scene->continueTimerSliderController->value(), 0.0f);
    const int hearts = Global().heartCount;
    scene->PressContinue();  // no video in demo mode: the reward at once
    EXPECT_TRUE(scene->didContinue);
    EXPECT_EQ(Global().heartCount, std::min(hearts + 1, 2));
    ASSERT_TRUE(StepUntil([&] { return m->gameStatus() == AppGameStatus::PLAYING; }));
    // A second failure of the run: demo mode offers again; Skip leads to the result.
    FailArcadeRun(false);
    EXPECT_EQ(scene->fsm->CurrentState(), "FcmWaitContinue");
    scene->PressSkip();
    ASSERT_TRUE(WaitState("FcmDemo"));
    Step(20);
    EXPECT_TRUE(Shown(Panel::GameOverPanel));
}

TEST_F(ScreensTest, OutsideDemoModeAContinueIsGrantedOncePerRunAndNeverWithoutAVideo) {
    Load();
    // Loads that fail and loads that are never answered (the "off" and "silent" networks): no
    // video, no offer, the result at once, whatever the draw.
    m->SetRewardRate(1);
    for (engine::AdFill fill : {engine::AdFill::NoFill, engine::AdFill::NoAnswer}) {
        adNetwork->SetFill(fill);
        log.Clear();
        FailArcadeRun();
        EXPECT_EQ(scene->fsm->CurrentState(), "FcmDemo");
        EXPECT_FALSE(Shown(Panel::ContinuePanel));
        EXPECT_FALSE(scene->didContinue);
        EXPECT_FALSE(log.Contains("MRVAdsController Instance Error"));  // the scene brought a controller
        scene->PressMenu();
        ASSERT_TRUE(WaitState("FcmMenu"));
    }
    // A run continued once (granted in demo mode), then failing outside it: no second offer.
    m->SetIsDemoMode(true);
    FailArcadeRun();
    scene->PressContinue();
    ASSERT_TRUE(StepUntil([&] { return m->gameStatus() == AppGameStatus::PLAYING; }));
    m->SetIsDemoMode(false);
    FailArcadeRun(false);
    EXPECT_EQ(scene->fsm->CurrentState(), "FcmDemo");
    EXPECT_FALSE(Shown(Panel::ContinuePanel));
    // A new run clears the grant.
    scene->PressArcadePlay();
    ASSERT_TRUE(StepUntil([&] { return m->gameStatus() == AppGameStatus::PLAYING; }));
    EXPECT_FALSE(scene->didContinue);
}

TEST_F(ScreensTest, AWatchedVideoContinuesTheRunOnceAndAClosedOneEndsTheChallenge) {
    adNetwork->SetFill(engine::AdFill::Fill);
    Load();
    m->SetRewardRate(1);  // the draw always allows the offer
    morvane::IMRVAdsController* ads = morvane::IMRVAdsController::Current();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(StepAdsUntil([&] { return ads->IsReadyReward(); }));

    // Arcade: the offer with "Continue" and a full bar that runs down over 5 seconds.
    FailArcadeRun();
    ASSERT_EQ(scene->fsm->CurrentState(), "FcmWaitContinue");
    EXPECT_TRUE(Shown(Panel::ContinuePanel));
    EXPECT_EQ(scene->continueText->text(), "Continue");
    EXPECT_NEAR(scene->continueTimerSliderController->value(), 1.0f, 0.01f);
    Step(60);
    EXPECT_NEAR(scene->continueTimerSliderController->value(), 0.8f, 0.01f);
    const int hearts = Global().heartCount;
    scene->PressContinue();
    EXPECT_EQ(m->gameStatus(), AppGameStatus::REWARD);
    ASSERT_TRUE(StepAdsUntil([&] { return Showing(engine::AdFormat::RewardedVideo); }));
    Step(6 * 60);  // the countdown is frozen with the offer while the video plays
    EXPECT_EQ(m->gameStatus(), AppGameStatus::REWARD);
    ASSERT_TRUE(adNetwork->CurrentShowing().rewardGranted);
    adNetwork->CloseShowing();
    ASSERT_TRUE(StepAdsUntil([&] { return m->gameStatus() == AppGameStatus::PLAYING; }));
    EXPECT_TRUE(scene->didContinue);
    EXPECT_EQ(Global().heartCount, std::min(hearts + 1, 2));
    EXPECT_FALSE(log.Contains("HandleRewardBasedVideoClosed Calceled Reward"));

    // With the next video loaded (the controller asks for it 10 s after the resume; the run waits
    // paused, with time running so that the wait ends, and no failure can happen meanwhile), a
    // second failure of the run is still not offered.
    scene->PressPause();
    ASSERT_TRUE(StepUntil([&] { return m->gameStatus() == AppGameStatus::PAUSE; }));
    engine::Time::SetTimeScale(1);
    ASSERT_TRUE(StepAdsUntil([&] { return ads->IsReadyReward(); }));
    scene->PressResume();
    ASSERT_TRUE(StepUntil([&] { return m->gameStatus() == AppGameStatus::PLAYING; }));
    FailArcadeRun(false);
    EXPECT_EQ(scene->fsm->CurrentState(), "FcmDemo");
    EXPECT_FALSE(Shown(Panel::ContinuePanel));
    // The result of a level-1 run asks for an interstitial; the player closes it.
    ASSERT_TRUE(StepAdsUntil([&] { return Showing(engine::AdFormat::Interstitial); }));
    adNetwork->CloseShowing();
    ASSERT_TRUE(StepAdsUntil([&] { return !adNetwork->IsShowing(); }));

    // Challenge: the same offer captioned "Retry", its bar full again; the video closed before
    // its reward ends the run at the level select.
    Global().heartCount = 2;
    scene->PressPlay();
    ASSERT_EQ(MRVGameManager::gameMode, AppGameMode::CHALLENGE);
    ASSERT_TRUE(StepUntil([&] { return m->gameStatus() == AppGameStatus::PLAYING; }));
    FailArcadeRun(false);
    ASSERT_EQ(scene->fsm->CurrentState(), "FcmWaitRetry");
    EXPECT_TRUE(Shown(Panel::ContinuePanel));
    EXPECT_EQ(scene->continueText->text(), "Retry");
    EXPECT_NEAR(scene->continueTimerSliderController->value(), 1.0f, 0.01f);
    scene->PressContinue();
    ASSERT_TRUE(StepAdsUntil([&] { return Showing(engine::AdFormat::RewardedVideo); }));
    Step(60);
    adNetwork->CloseShowing();
    ASSERT_TRUE(StepAdsUntil([&] { return scene->fsm->CurrentState() == "FcmDemo"; }));
    EXPECT_FALSE(scene->didContinue);
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideoClosed Calceled Reward"));
    Step(20);
    EXPECT_TRUE(Shown(Panel::SelectLevelPanel));
}

TEST_F(ScreensTest, TheResultOfAnArcadeRunIsWrittenWhenTheOfferOpens) {
    Load();
    m->SetIsDemoMode(true);
    scene->PressArcadePlay();
    ASSERT_TRUE(StepUntil([&] { return m->gameStatus() == AppGameStatus::PLAYING; }));
    m->gameScore().score = 1234567;
    FailArcadeRun(false);
    EXPECT_EQ(scene->gameOverScoreText->GetComponent<engine::ui::Text>()->text(), "1234567");
    EXPECT_EQ(scene->gameOverLevelText->text(), "Lv " + std::to_string(m->gameScore().level));
    EXPECT_EQ(scene->gameOverBestScoreText->GetComponent<engine::ui::Text>()->text(), "1234567");
}

// ---- the character select ----

class PlayerSelectTest : public ScreensTest {
protected:
    std::vector<PlayerSelectController*> models;
    void EnterSelect() {
        scene->PressPlayerSelect();
        ASSERT_TRUE(StepUntil([&] { return engine->scenes.GetActiveScene().name == content::PLAYER_SELECT_SCENE; }, 10));
        Step(2);
        models = engine->FindObjectsOfType<PlayerSelectController>(true);
        ASSERT_EQ(models.size(), 6u);
    }
    PlayerSelectController* Model(PlayerType t) const {
        for (auto* c : models)
            if (c->playerType == t) return c;
        return nullptr;
    }
};

TEST_F(PlayerSelectTest, TheChosenCharacterIsShownLargeAndTurnedAndIsSavedForTheNextRun) {
    Load();
    EnterSelect();
    EXPECT_EQ(engine::ObjectPool::Instance().SpawnedCount("LevelSelectButton"), 0u);
    for (auto* c : models) {
        const bool chosen = c->playerType == PlayerType::PlayerCharacter1;
        EXPECT_FLOAT_EQ(c->transform()->localScale().x, chosen ? 3.5f : 2.5f);
        EXPECT_NEAR(std::abs(c->transform()->localEulerAngles().y), chosen ? 180.0f : 0.0f, 0.01f);
        ASSERT_NE(c->animator.Get(), nullptr);
        EXPECT_EQ(c->animator->GetInteger("animation"), chosen ? 3 : 2);
    }
    Model(PlayerType::PlayerCharacter4)->OnTap();
    EXPECT_EQ(m->gameConfig().playerType, PlayerType::PlayerCharacter4);
    Step();
    EXPECT_FLOAT_EQ(Model(PlayerType::PlayerCharacter4)->transform()->localScale().x, 3.5f);
    EXPECT_FLOAT_EQ(Model(PlayerType::PlayerCharacter1)->transform()->localScale().x, 2.5f);

    // Saved: a fresh configuration read from the store has the choice.
    morvane::AppGameConfig stored;
    stored.loadData();
    EXPECT_EQ(stored.playerType, PlayerType::PlayerCharacter4);

    // Back to the game scene: the menu, and the next run is played with the choice.
    engine->FindObjectOfType<morvane::HoplarkPlayerSelectSceneController>()->PressMoveGameScene();
    ASSERT_TRUE(StepUntil([&] { return engine->scenes.GetActiveScene().name == content::GAME_SCENE; }, 10));
    Step(2);
    scene = engine->FindObjectOfType<HoplarkGameSceneController>();
    EXPECT_EQ(scene->fsm->CurrentState(), "FcmMenu");
    scene->PressArcadePlay();
    ASSERT_TRUE(StepUntil([&] { return m->gameStatus() == AppGameStatus::PLAYING; }));
    ASSERT_NE(scene->player, nullptr);
    EXPECT_EQ(scene->player->gameObject()->name, "PlayerCharacter4");
}

TEST_F(PlayerSelectTest, ACharacterNotOwnedStaysHiddenUnderALock) {
    Load();
    Global().havingCharacters = morvane::PlayerTypeSet{PlayerType::PlayerCharacter1, PlayerType::PlayerCharacter2};
    EnterSelect();
    for (auto* c : models) {
        const bool owned = c->playerType == PlayerType::PlayerCharacter1 || c->playerType == PlayerType::PlayerCharacter2;
        EXPECT_EQ(c->gameObject()->activeSelf(), owned);
        engine::Transform* lock = c->transform()->parent()->Find("Lock");
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->gameObject()->activeSelf(), !owned);
    }
}

TEST_F(PlayerSelectTest, ASavedCharacterOutsideTheSixIsReadAsTheFirstWithOneErrorLine) {
    {
        morvane::AppGameConfig config;
        engine::SaveStore::SaveEnumValue(9, config.GetFileKey("playerType"));
    }
    Load();
    EXPECT_EQ(m->gameConfig().playerType, PlayerType::PlayerCharacter1);
    EXPECT_EQ(log.Count("which is not an enumerator"), 1u);
    EnterSelect();
    EXPECT_FLOAT_EQ(Model(PlayerType::PlayerCharacter1)->transform()->localScale().x, 3.5f);
}

TEST_F(PlayerSelectTest, ATouchOnAModelChoosesItAndATouchBesideEveryModelChoosesNone) {
    Load();
    EnterSelect();
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    auto touch = [&](engine::Vector2 at) {
        engine::Touch t;
        t.position = at;
        t.phase = engine::TouchPhase::Began;
        engine->input.SetTouches({t});
        Step();
        t.phase = engine::TouchPhase::Ended;
        engine->input.SetTouches({t});
        Step();
        engine->input.SetTouches({});
        Step();
    };
    const engine::Vector3 p = cam->WorldToScreenPoint(Model(PlayerType::PlayerCharacter6)->transform()->position() +
                                                      engine::Vector3(0, 1, 0));
    touch({p.x, p.y});
    EXPECT_EQ(m->gameConfig().playerType, PlayerType::PlayerCharacter6);
    touch({5, 5});  // a corner of the screen
    EXPECT_EQ(m->gameConfig().playerType, PlayerType::PlayerCharacter6);
}

}  // namespace

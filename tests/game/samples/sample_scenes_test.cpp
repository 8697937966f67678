// The three sample scenes as the executable loads them: their controllers and buttons, the moves
// between them, the two resources, and the pooled pieces that count down and return themselves.
#include <gtest/gtest.h>

#include "ads/mrv_ads_controller.hpp"
#include "content/content.hpp"
#include "content/sample_scenes.hpp"
#include "core/mrv_game_manager.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/camera.hpp"
#include "engine/storage/resources.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/panel_manager.hpp"
#include "game/core/manager_test_support.hpp"
#include "records/app_game_score.hpp"
#include "records/app_score_info.hpp"
#include "samples/board.hpp"
#include "samples/sample_pool_object_controller.hpp"
#include "samples/sample_scene_controllers.hpp"

namespace {

using morvane::AppScene;
using morvane::Board;
using morvane::MRVGameManager;

// Load starts a test in a scene and fills manager and ads; Move then checks a change of scene
// against them, so Load has to come first.
class SampleScenes : public manager_test::ManagerTest {
protected:
    SampleScenes() {
        // Silent clips stand in for the two sounds whose plays the tests count.
        for (const char* g : {"Miss", "Star"})
            engine::AudioManager::RegisterSoundGroup(g, {engine::AudioClip{g, 8000, std::vector<float>(80, 0.0f)}});
        content::RegisterScenes(*engine);
    }
    // The resource root is static and one test redirects it, so it is set again here to keep that
    // from reaching later tests.
    ~SampleScenes() override { engine::Resources::SetRoot(""); }

    // Loads the scene at once and runs one frame before looking up the singletons, which come with
    // the scene. The result is null when the scene holds no controller of type C.
    template <class C>
    C* Load(AppScene scene) {
        EXPECT_TRUE(engine->scenes.LoadSceneNow(std::string(morvane::ToString(scene))));
        Step(1);
        manager = MRVGameManager::Instance();
        ads = morvane::MRVAdsController::Instance();
        return engine->FindObjectOfType<C>();
    }
    // An asynchronous load is ready after a few frames.
    void Move(AppScene scene) {
        // The button has only requested the load, so frames must pass before the new scene is the
        // active one.
        Step(6);
        EXPECT_EQ(engine->scenes.GetActiveScene().name, morvane::ToString(scene));
        EXPECT_EQ(engine->FindObjectsOfType<MRVGameManager>().size(), 1u);
        // The first scene's advertisement controller stays; the later scenes' copies give way.
        EXPECT_EQ(engine->FindObjectsOfType<morvane::MRVAdsController>().size(), 1u);
        EXPECT_EQ(morvane::MRVAdsController::Instance(), ads);
    }
    // An empty result can mean no dialog, no title text or an empty title; a test that must tell
    // these apart needs a further check.
    std::string DialogTitle() const {
        auto* n = engine::ui::PanelManager::CurrentNotification();
        return n && n->titleText ? n->titleText->text() : "";
    }
    std::string DialogMessage() const {
        auto* n = engine::ui::PanelManager::CurrentNotification();
        return n && n->messageText ? n->messageText->text() : "";
    }
    morvane::MRVAdsController* ads = nullptr;
    // Counts whatever is out in the sample category, board panels as well as faces and pieces.
    size_t Out() const { return engine::ObjectPool::Instance().SpawnedCount(content::SAMPLE_POOL_CATEGORY); }
};

TEST_F(SampleScenes, TheMenuRegistersShowsTheVersionAndMovesToTheOtherTwo) {
    auto* menu = Load<morvane::SampleMenuSceneController>(AppScene::SampleMenuScene);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(ads, nullptr);  // started on its own, the sample menu brings the advertisements
    EXPECT_EQ(manager->currentSceneController.Get(), menu);
    EXPECT_EQ(menu->versionText->text(), "Ver 1.0.0");
    // Nothing is expected of this button except that the scene move after it still works.
    menu->PressRemoteConfig();
    menu->PressMoveGameScene();
    Move(AppScene::SampleGameScene);
    auto* game = engine->FindObjectOfType<morvane::SampleGameSceneController>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(manager->currentSceneController.Get(), game);  // registered at creation
    // On this controller, as on the board's, the button of this name leads back to the menu.
    game->PressMoveGameScene();
    Move(AppScene::SampleMenuScene);
    engine->FindObjectOfType<morvane::SampleMenuSceneController>()->PressMoveBoardGameScene();
    Move(AppScene::SampleBoardGameScene);
    EXPECT_EQ(engine::ObjectPool::Instance().SpawnedCount(content::SAMPLE_POOL_CATEGORY), 64u);
    engine->FindObjectOfType<morvane::SampleBoardGameSceneController>()->PressMoveGameScene();
    Move(AppScene::SampleMenuScene);
    // The board's panels went back to the pool with their scene.
    EXPECT_EQ(Out(), 0u);
    // The panels are kept for reuse: the 64 that were out on the 8 x 8 board are now available.
    EXPECT_EQ(engine::ObjectPool::Instance().AvailableCount("Panel1"), 64u);
}

TEST_F(SampleScenes, PostScoreAddsTenAndReachesTheScoreRecordEachTime) {
    auto* menu = Load<morvane::SampleMenuSceneController>(AppScene::SampleMenuScene);
    const int64_t before = manager->gameScore().score;
    menu->PressPostScore();
    menu->PressPostScore();
    EXPECT_EQ(manager->gameScore().score, before + 20);
    // A fresh record loaded for the same game mode shows what was stored, not what the manager
    // holds in memory. Two presses of 10 points give a high score 20 above the start and two wins.
    morvane::AppScoreInfo saved(MRVGameManager::gameMode);
    saved.loadData();
    EXPECT_EQ(saved.hiScore, before + 20);
    EXPECT_EQ(saved.winCount, 2);
}

TEST_F(SampleScenes, PlaySEPlaysTheStarOneSecondLaterAndRaisesTheMusicPitch) {
    auto* menu = Load<morvane::SampleMenuSceneController>(AppScene::SampleMenuScene);
    // Cleared after the load, so that sounds from the scene's start do not count.
    engine::AudioManager::ClearHistory();
    menu->PressPlaySE();
    // The pitch changes within the press itself; no frame has run yet.
    EXPECT_FLOAT_EQ(engine::AudioManager::PlaylistPitch("BGM"), 1.5f);
    // At 60 frames a second, 55 frames are 0.92 s and the 10 below make 1.08 s, which brackets the
    // one-second delay.
    Step(55);
    EXPECT_EQ(engine::AudioManager::PlayCount("Star"), 0u);
    Step(10);
    EXPECT_EQ(engine::AudioManager::PlayCount("Star"), 1u);
}

TEST_F(SampleScenes, ReadFileShowsTheTextThenTheBinarySize) {
    auto* menu = Load<morvane::SampleMenuSceneController>(AppScene::SampleMenuScene);
    menu->PressReadFile();
    Step(1);
    EXPECT_EQ(DialogTitle(), "FileReadTestText");
    EXPECT_NE(DialogMessage().find("Hello from the sample menu."), std::string::npos);
    // Both dialogs come from the one press, and closing the first brings up the second.
    CloseDialog();
    EXPECT_EQ(DialogTitle(), "eval1000");
    EXPECT_EQ(DialogMessage(), "バイナリリソースサイズ1000");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);  // the dialogs paused the scene first
    CloseDialog();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Resource not found"));
}

TEST_F(SampleScenes, MissingResourcesGiveOneErrorLineEachAndEmptyDialogs) {
    auto* menu = Load<morvane::SampleMenuSceneController>(AppScene::SampleMenuScene);
    // Redirected only after the load, so the scene itself starts with its usual resources and just
    // the button's two reads miss.
    engine::Resources::SetRoot(dataDir.path());
    menu->PressReadFile();
    Step(1);
    EXPECT_EQ(log.Count("Resource not found: Datafiles/FileReadTestText"), 1u);
    EXPECT_EQ(log.Count("Resource not found: Datafiles/OthelloData/eval1000"), 1u);
    EXPECT_EQ(DialogMessage(), "");
    CloseDialog();
    // A missing binary counts as zero bytes, and its dialog still opens after the text's.
    EXPECT_EQ(DialogMessage(), "バイナリリソースサイズ0");
    CloseDialog();
    menu->PressPostScore();  // the scene goes on
    EXPECT_EQ(manager->gameScore().score, 10);
}

TEST_F(SampleScenes, TheGameSceneDialogPausesAndTheBackKeyOpensTheExitDialog) {
    auto* game = Load<morvane::SampleGameSceneController>(AppScene::SampleGameScene);
    // The game is started first, so the PAUSE below is reached from a started game.
    manager->AppGameStart();
    game->PressDialog();
    Step(1);
    EXPECT_EQ(DialogTitle(), "GameScene");
    EXPECT_EQ(DialogMessage(), "Message");
    EXPECT_EQ(manager->gameStatus(), morvane::AppGameStatus::PAUSE);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    CloseDialog();
    EXPECT_FALSE(manager->IsShowingNotificationNow());
    // The key stays down across one whole frame, so that frame's update sees the press.
    engine->input.PressKey(engine::Key::Back);
    Step(1);
    engine->input.ReleaseKey(engine::Key::Back);
    EXPECT_TRUE(manager->IsShowingNotificationNow());
}

TEST_F(SampleScenes, AFaceAppearsOnTheScreenAndReturnsAfterThreeSecondsWithTheMissSound) {
    auto* game = Load<morvane::SampleGameSceneController>(AppScene::SampleGameScene);
    engine::AudioManager::ClearHistory();
    // Twenty faces put the bounds below to many positions and give the sound count something to
    // match.
    for (int i = 0; i < 20; ++i) game->PressSpwanFace();
    const auto faces = engine::ObjectPool::Instance().SpawnedInCategory(content::SAMPLE_POOL_CATEGORY);
    ASSERT_EQ(faces.size(), 20u);
    // Faces are placed in units of screen pixels around the origin, so half the screen size is the
    // limit, unlike the board's pieces, which stay within 4 units.
    const float hw = static_cast<float>(engine::Screen::width() / 2), hh = static_cast<float>(engine::Screen::height() / 2);
    for (engine::Transform* f : faces) {
        EXPECT_LE(std::abs(f->position().x), hw);
        EXPECT_LE(std::abs(f->position().y), hh);
        EXPECT_EQ(f->position().z, 0.0f);
    }
    // 178 frames are 2.97 s, just short of the countdown; the 4 below bring it to 3.03 s, when the
    // faces return, with one Miss for each.
    Step(178);
    EXPECT_EQ(Out(), 20u);
    Step(4);
    EXPECT_EQ(Out(), 0u);
    EXPECT_EQ(engine::AudioManager::PlayCount("Miss"), 20u);
}

TEST_F(SampleScenes, TheCountdownRunsInScaledTimeAndAnEarlyReturnCancelsIt) {
    auto* game = Load<morvane::SampleGameSceneController>(AppScene::SampleGameScene);
    engine::AudioManager::ClearHistory();
    engine::Time::SetTimeScale(0.5f);
    game->PressSpwanFace();
    Step(182);  // 3 s of real time, 1.5 s of scaled time
    EXPECT_EQ(Out(), 1u);
    // 362 frames in all are 6.03 s of real time and 3.02 s of scaled time, just past the
    // countdown.
    Step(180);
    EXPECT_EQ(Out(), 0u);
    EXPECT_EQ(engine::AudioManager::PlayCount("Miss"), 1u);

    engine::Time::SetTimeScale(1);
    game->PressSpwanFace();
    // One second into the countdown, so about two are left when the piece is returned by hand.
    Step(60);
    // The first piece has already gone back, so element 0 is the new one.
    engine::ObjectPool::Instance().SpawnedInCategory(content::SAMPLE_POOL_CATEGORY)[0]
        ->gameObject()->GetComponent<morvane::SamplePoolObjectController>()->RemoveObject();
    EXPECT_EQ(Out(), 0u);
    log.Clear();
    // Five seconds run well past the moment the countdown would have ended. One left running would
    // return a piece that is already in the pool, which the warning check below looks for. The
    // Miss count stays at 1, so the early return is silent too.
    Step(300);
    EXPECT_EQ(engine::AudioManager::PlayCount("Miss"), 1u);  // none from the cancelled countdown
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "not out"));
}

TEST_F(SampleScenes, TheBoardHasItsPanelsAndAPressPutsAPieceOnTheCellUnderIt) {
    auto* board = Load<morvane::SampleBoardGameSceneController>(AppScene::SampleBoardGameScene);
    ASSERT_NE(board, nullptr);
    auto& pool = engine::ObjectPool::Instance();
    const auto panels = pool.SpawnedInCategory(content::SAMPLE_POOL_CATEGORY);
    ASSERT_EQ(panels.size(), 64u);
    // The list follows the order of spawning, which for the panels is the board index; the presses
    // below rely on the same order to find the newest piece at the back.
    EXPECT_EQ(panels[0]->position(), Board::GetBoardPositionToScreenPosition(0));
    EXPECT_EQ(panels[63]->position(), Board::GetBoardPositionToScreenPosition(7, 7));

    auto* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    // The second press is 0.3 off the centre both ways and still rounds to cell 63. The third has
    // the row term (0.5 + 4.0) / 0.9 = 5, so it falls in row 4 + 5 = 9, and 9 * 8 = 72.
    struct Press {
        engine::Vector3 world;
        int index;
    } presses[] = {{Board::GetBoardPositionToScreenPosition(19), 19},
                   {Board::GetBoardPositionToScreenPosition(63) + engine::Vector3(0.3f, 0.3f, 0), 63},
                   {{-3.5f, -4.0f, 0}, 72}};  // two rows below the board: a piece off it, as computed
    for (const Press& p : presses) {
        // Going through the scene's own camera keeps the test free of any fixed screen size or
        // zoom.
        const engine::Vector3 screen = cam->WorldToScreenPoint(p.world);
        engine->input.SetMousePosition({screen.x, screen.y});
        engine->input.PressMouse(0);
        Step(1);
        engine->input.ReleaseMouse(0);
        Step(1);  // holding or releasing adds nothing
        const auto out = pool.SpawnedInCategory(content::SAMPLE_POOL_CATEGORY);
        // The 64 panels and one piece. Stopping here on a mismatch keeps a panel from being taken
        // for the piece below.
        ASSERT_EQ(out.size(), 65u) << p.index;
        const engine::Vector3 expected = Board::GetBoardPositionToScreenPosition(p.index);
        EXPECT_NEAR(out.back()->position().x, expected.x, 1e-4f) << p.index;
        EXPECT_NEAR(out.back()->position().y, expected.y, 1e-4f) << p.index;
        // With the two frames above this makes 183, or 3.05 s, so the piece is gone before the
        // next press and the count starts from 64 again.
        Step(181);  // the piece goes back; the panels stay
        EXPECT_EQ(pool.SpawnedInCategory(content::SAMPLE_POOL_CATEGORY).size(), 64u);
    }
    // This button places a piece without the mouse and at once, so it can be read with no frame in
    // between.
    board->PressSpwanFace();
    const engine::Vector3 piece = pool.SpawnedInCategory(content::SAMPLE_POOL_CATEGORY).back()->position();
    EXPECT_LE(std::abs(piece.x), 4.0f);
    EXPECT_LE(std::abs(piece.y), 4.0f);
}

}  // namespace

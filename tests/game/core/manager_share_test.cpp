// The screenshot wait and its time limit, the share and the review request.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/mrv_game_manager.hpp"
#include "engine/core/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/panel_manager.hpp"
#include "game/core/manager_test_support.hpp"
#include "records/app_game_config.hpp"

namespace {

using morvane::MRVGameManager;

class ManagerScreenshot : public manager_test::ManagerTest {
protected:
    void SetUp() override { StartManager(); }
    // Must name the same file that Start passes to the capture, because the routine looks for it
    // under the persistent data path.
    std::string ImagePath() const { return engine::Application::persistentDataPath() + "/shot.png"; }
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // next step looks for the file.
    void WriteImage(const std::string& bytes) { std::ofstream(ImagePath(), std::ios::binary) << bytes; }
    void Start() {
        // The capture is a routine that advances with the frames, so the tests control its waiting
        // through Step. The manager runs it, and the callback just counts its calls.
        manager->StartRoutine(MRVGameManager::CaptureScreenshot("shot.png", [this] { ++called; }));
    }
    int called = 0;
};

TEST_F(ManagerScreenshot, CallbackRunsOneFrameAfterTheFileIsFound) {
    WriteImage("old");  // an old image never satisfies the wait
    Start();
    Step(1);  // end of frame: the old file is deleted and the capture asked for
    EXPECT_FALSE(std::filesystem::exists(ImagePath()));
    Step(5);
    EXPECT_EQ(called, 0);
    WriteImage("png");
    Step(1);  // found
    EXPECT_EQ(called, 0);
    Step(1);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(log.Contains("待機時間が上限に達しました"));
}

TEST_F(ManagerScreenshot, AnEmptyFileKeepsTheRoutineWaiting) {
    Start();
    Step(1);
    WriteImage("");
    Step(30);
    EXPECT_EQ(called, 0);
    WriteImage("png");
    // One step is enough here, against two in the test above: the empty file has already been
    // found, and the routine was waiting for it to gain content.
    Step(1);
    EXPECT_EQ(called, 1);
}

TEST_F(ManagerScreenshot, NoFileWithinTwoSecondsWarnsAndStillCallsBack) {
    Start();
    // At 60 frames per second, 118 frames are about 1.97 seconds, just short of the limit. Four
    // more make about 2.03 and pass it.
    Step(118);
    EXPECT_EQ(called, 0);
    Step(4);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(log.Count("待機時間が上限に達しました！正常にスクリーンショットが保存できていません！"), 1u);
}

TEST_F(ManagerScreenshot, TheLimitCountsScaledTime) {
    Start();
    engine::Time::SetTimeScale(0);
    // 600 frames would be ten seconds, five times the limit, but with time scale 0 the waiting
    // time does not grow.
    Step(600);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(log.Contains("待機時間が上限に達しました"));
}

TEST_F(ManagerScreenshot, AFileThatShowsUpAsTheLimitIsReachedIsTooLate) {
    Start();
    // Half-second frames: the waiting time reaches 2.0 in the fourth step after the first.
    engine->StepFrames(1, 1.0f / 60.0f);
    engine->StepFrames(4, 0.5f);
    EXPECT_EQ(called, 0);
    // The waiting time has reached the limit, but the callback has not run yet. A file written in
    // this gap no longer prevents the warning.
    WriteImage("png");
    engine->StepFrames(1, 0.5f);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(log.Contains("待機時間が上限に達しました"));
}

class ManagerShare : public manager_test::ManagerTest {
protected:
    void SetUp() override { StartManager(); }
    // Casts the installed share service to its local form, which keeps the last request for the
    // tests to read. Another kind of service would make the cast throw.
    engine::LocalShareSheet& Sheet() { return dynamic_cast<engine::LocalShareSheet&>(engine::Services::Share()); }
};

TEST_F(ManagerShare, TextIsTheMessageAndTheHashTagWithTheLinkApart) {
    manager->SetTweetMessage("I reached level 7!");
    manager->ShareResult();
    ASSERT_TRUE(Sheet().last());
    EXPECT_EQ(Sheet().last()->text, "I reached level 7!  #Morvane");
    EXPECT_EQ(Sheet().last()->link, MRVGameManager::ANDROID_APP_URL());
    // No screenshot.png exists yet, so the first share goes out without a picture. Once the file
    // is written below, the same call attaches its path.
    EXPECT_FALSE(Sheet().last()->imagePath);
    std::ofstream(engine::Application::persistentDataPath() + "/screenshot.png") << "png";
    manager->ShareResult();
    EXPECT_EQ(Sheet().last()->imagePath, engine::Application::persistentDataPath() + "/screenshot.png");
}

TEST_F(ManagerShare, CaptureAndShareSharesAfterTheWait) {
    manager->CaptureAndShareResult();
    Step(125);  // batch mode writes no capture: the share follows the warning, without a picture
    ASSERT_TRUE(Sheet().last());
    EXPECT_FALSE(Sheet().last()->imagePath);
}

class ManagerReview : public manager_test::ManagerTest {
protected:
    void SetUp() override {
        StartManager();
        scene = AddSceneController();
        Step(1);
    }
    morvane::AppGameConfig& Config() { return manager->gameConfig(); }
    // Loads a separate config object from storage, so it shows what was really saved and not what
    // the manager holds in memory.
    int SavedCounter() {
        morvane::AppGameConfig c;
        c.loadData();
        return c.reviewCounter;
    }
    manager_test::CountingSceneController* scene = nullptr;
};

TEST_F(ManagerReview, TheFifthGameEndAsksOncePerRun) {
    // The check looks one game ahead: 4 + 1 = 5 reaches the rate of five, so the request counts up
    // to 5 and shows the dialog.
    Config().reviewCounter = 4;
    EXPECT_TRUE(manager->isReviewTiming());
    manager->requestReviewWrapper();
    EXPECT_EQ(Config().reviewCounter, 5);
    EXPECT_EQ(engine::ui::PanelManager::NotificationCount(), 1u);
    EXPECT_EQ(scene->pauses, 1);
    // The counter is at 5, which would still pass the rate, so the false comes from having asked
    // already in this run.
    EXPECT_FALSE(manager->isReviewTiming());
    manager->requestReviewWrapper();  // a second request in the same run
    EXPECT_EQ(engine::ui::PanelManager::NotificationCount(), 1u);
}

TEST_F(ManagerReview, OkOpensTheReviewPageAndTheCloseResetsTheCounter) {
    Config().reviewCounter = 4;
    manager->requestReviewWrapper();
    // OK runs its own action and then the close action: the first opens the page, the second sets
    // the counter to 0, saves it and resumes the scene.
    PressDialogButton("OkButton");
    ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(engine::Application::OpenedUrls()[0], MRVGameManager::ANDROID_APP_REVIEW_URL());
    EXPECT_EQ(Config().reviewCounter, 0);
    EXPECT_EQ(SavedCounter(), 0);
    EXPECT_EQ(scene->resets, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ManagerReview, CounterCountsUpToTheRateAndStaysAt99) {
    struct Case {
        int counter;
        int after;
        bool timing;
    };
    // From 3, the check before counting gives 3 + 1 = 4, not yet due; after counting to 4 it gives
    // 5 and is due. 5 no longer rises, and 99 is kept as it is.
    for (const Case& c : {Case{0, 1, false}, Case{3, 4, true}, Case{5, 5, true}, Case{99, 99, true}}) {
        Config().reviewCounter = c.counter;
        EXPECT_EQ(manager->isReviewTiming(), c.counter + 1 >= 5) << c.counter;
        manager->CountUpReviewCounter();
        EXPECT_EQ(Config().reviewCounter, c.after);
        EXPECT_EQ(manager->isReviewTiming(), c.timing) << c.counter;
    }
    Config().reviewCounter = 99;
    Config().saveData();
    // At 99 no dialog appears, although the timing check above is true for that value. The counter
    // was saved first, so the stored 99 shows that the request left it alone.
    manager->requestReviewWrapper();
    EXPECT_EQ(engine::ui::PanelManager::NotificationCount(), 0u);
    EXPECT_EQ(SavedCounter(), 99);
}

}  // namespace

// Dialogs through the notification queue, the exit dialog and the scene base's back key.
#include <gtest/gtest.h>

#include "core/mrv_game_manager.hpp"
#include "engine/core/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/panel_manager.hpp"
#include "localization/localization_data.hpp"
#include "game/core/manager_test_support.hpp"

namespace {

using morvane::AppGameStatus;
using morvane::MRVGameManager;
using engine::ui::PanelManager;

// Starts each test with a running manager and one registered scene controller whose pauses can be
// counted. The step lets the controller begin before a dialog asks it to pause.
class ManagerDialog : public manager_test::ManagerTest {
protected:
    void SetUp() override {
        StartManager();
        scene = AddSceneController();
        Step(1);
    }
    manager_test::CountingSceneController* scene = nullptr;
};

TEST_F(ManagerDialog, DialogsRequestedTogetherShowOneAfterAnotherAndPauseFirst) {
    manager->ShowDialog("t1", "m1");
    EXPECT_EQ(scene->pauses, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    manager->ShowDialog("t2", "m2");
    manager->ShowDialog("t3", "m3");
    // The count includes the dialog on screen, so three requests give 3 and not 2.
    EXPECT_EQ(PanelManager::NotificationCount(), 3u);
    std::vector<std::string> shown;
    // Reads the title of the dialog in front, then closes it, which brings up the next one. The
    // loop ends when the queue is empty and the current notification is null.
    while (auto* n = PanelManager::CurrentNotification()) {
        shown.push_back(n->titleText->text());
        CloseDialog();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"t1", "t2", "t3"}));
    EXPECT_FALSE(manager->IsShowingNotificationNow());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);  // nothing resumes the scene
}

TEST_F(ManagerDialog, OkRunsItsActionThenTheCloseActionAndCancelOnlyTheClose) {
    std::vector<std::string> ran;
    // Both actions write to the same list, so it records their order as well as whether they ran.
    manager->ShowOkNgDialog("t", "m", [&] { ran.push_back("ok"); }, [&] { ran.push_back("close"); });
    PressDialogButton("OkButton");
    EXPECT_EQ(ran, (std::vector<std::string>{"ok", "close"}));
    ran.clear();
    manager->ShowOkNgDialog("t", "m", [&] { ran.push_back("ok"); }, [&] { ran.push_back("close"); });
    CloseDialog();
    EXPECT_EQ(ran, std::vector<std::string>{"close"});
    ran.clear();
    // The close action may be null: cancelling then runs nothing, not even the OK action.
    manager->ShowOkNgDialog("t", "m", [&] { ran.push_back("ok"); }, nullptr);
    CloseDialog();
    EXPECT_TRUE(ran.empty());
    // One pause for each of the three dialogs, although time was not started again between them.
    EXPECT_EQ(scene->pauses, 3);
}

TEST_F(ManagerDialog, CloseActionRunsWhileTimeStandsStill) {
    bool closed = false;
    // The close action itself restarts time, so the value 1 at the end also shows that closing
    // does not wait for scaled time to pass.
    manager->ShowDialogWithCloseAction("t", "m", [&] {
        closed = true;
        engine::Time::SetTimeScale(1);
    });
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    CloseDialog();
    EXPECT_TRUE(closed);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ManagerDialog, WithoutASceneControllerTheDialogShowsWithoutPause) {
    // The step after Destroy gives the engine a frame to take the object away before the reference
    // is checked.
    engine->Destroy(scene->gameObject());
    Step(1);
    EXPECT_FALSE(manager->currentSceneController);  // the reference went with the controller
    manager->ShowDialog("t", "m");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(manager->IsShowingNotificationNow());
}

TEST_F(ManagerDialog, BackKeyShowsTheExitDialogAndItsCancelResumesUnlessPaused) {
    struct Case {
        AppGameStatus status;
        float timeScaleAfterCancel;
    };
    // The first pass ends at time scale 1, so the 0 expected after the second cancel must arise in
    // the second pass and is not left over from the first.
    for (const Case& c : {Case{AppGameStatus::PLAYING, 1.0f}, Case{AppGameStatus::PAUSE, 0.0f}}) {
        manager->ChangeGameStatus(c.status);
        engine->input.PressKey(engine::Key::Back);
        Step(1);
        engine->input.ReleaseKey(engine::Key::Back);
        ASSERT_TRUE(manager->IsShowingNotificationNow());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        CloseDialog();
        EXPECT_EQ(engine::Time::timeScale(), c.timeScaleAfterCancel);
    }
}

TEST_F(ManagerDialog, EachBackKeyQueuesOneMoreExitDialogAndOkQuits) {
    for (int i = 0; i < 2; ++i) {
        engine->input.PressKey(engine::Key::Back);
        Step(1);
        // Releasing the key and stepping a frame separates the two presses, so the loop makes two
        // key presses and not one long one.
        engine->input.ReleaseKey(engine::Key::Back);
        Step(1);
    }
    EXPECT_EQ(PanelManager::NotificationCount(), 2u);
    // The first dialog's OK is enough to quit, even with the second one still queued.
    PressDialogButton("OkButton");
    EXPECT_TRUE(engine->quitRequested);
}

TEST_F(ManagerDialog, ExitDialogIsInTheCurrentLanguageAndItsFont) {
    auto* data = AutoLocalization::LocalizationData::Entity();
    ASSERT_NE(data, nullptr);
    // The language is set before the dialog is requested, because both the title text and the font
    // are expected to follow it.
    data->ChangeLanguage(AutoLocalization::AvailableLanguage::Japanese);
    manager->ShowAppExitDialog(nullptr);
    auto* n = PanelManager::CurrentNotification();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->titleText->text(), data->GetLocalizedText(AutoLocalization::LocalizedTextKey::msgExitAppTitle));
    EXPECT_EQ(n->titleText->font().name, engine::ui::Fonts::JAPANESE);
    // Puts English back, as the localization data is reached through a static accessor and the
    // change could carry over to later tests.
    data->ChangeLanguage(AutoLocalization::AvailableLanguage::English);
}

}  // namespace

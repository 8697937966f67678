// The scene controller base: registration, the reference after the controller is gone, the
// forwarding buttons, the news ticker and the news button.
#include <gtest/gtest.h>

#include "core/mrv_game_manager.hpp"
#include "core/mrv_game_manager_tables.hpp"
#include "engine/core/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/graphic.hpp"
#include "game/core/manager_test_support.hpp"

namespace {

using morvane::MRVGameManager;
using morvane::MRVInformation;

// Starts the manager without a scene controller, so each test decides when one is added and
// registers.
class ManagerSceneBase : public manager_test::ManagerTest {
protected:
    void SetUp() override { StartManager(); }
};

TEST_F(ManagerSceneBase, TheLatestControllerToRegisterIsTheCurrentOne) {
    auto* a = AddSceneController();
    EXPECT_EQ(manager->currentSceneController.Get(), a);  // at creation
    auto* b = AddSceneController();
    EXPECT_EQ(manager->currentSceneController.Get(), b);
    // Sets the reference back to the first controller by hand. Without this, b would still be
    // current from its creation, and the step could not show that controllers register again when
    // they begin.
    manager->currentSceneController = a;
    Step(1);  // both begin; b began last
    EXPECT_EQ(manager->currentSceneController.Get(), b);
}

TEST_F(ManagerSceneBase, TheReferenceIsEmptyOnceTheControllerIsGone) {
    auto* a = AddSceneController();
    Step(1);
    engine->Destroy(a->gameObject());
    Step(1);
    EXPECT_FALSE(manager->currentSceneController);
    manager->ShowDialog("t", "m");  // no pause asked of the old controller
    EXPECT_TRUE(manager->IsShowingNotificationNow());
}

TEST_F(ManagerSceneBase, WithoutManagerTheControllerStaysUnregistered) {
    engine->Destroy(manager->gameObject());
    Step(1);
    // Drops whatever was logged while the manager existed, so the error found below comes from the
    // controller added next.
    log.Clear();
    auto* a = AddSceneController();
    Step(1);
    EXPECT_TRUE(log.Contains("MRVGameManager Instance Error"));
    a->RequestReview();  // nothing to forward to
}

TEST_F(ManagerSceneBase, ForwardingButtonsReachTheServices) {
    auto* a = AddSceneController();
    std::vector<engine::GameService::Screen> screens;
    // The handler writes to the vector by reference, so the vector is declared first and outlives
    // c.
    auto c = engine::Services::Game().screenRequested.Subscribe([&](engine::GameService::Screen s) { screens.push_back(s); });
    a->ShowLeadersBoard();
    a->ShowAchievements();
    EXPECT_EQ(screens.size(), 2u);
    a->OpenPrivacyPolicyPage();
    ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(engine::Application::OpenedUrls()[0], MRVGameManager::PRIVACY_POLICY_URL());
    // The test adds no ads controller, so the call ends in an error line in the log and not in a
    // crash.
    a->ShowInterstitial();
    EXPECT_TRUE(log.Contains("MRVAdsController Instance Error"));
}

TEST_F(ManagerSceneBase, TickerShowsTheItemsInTurnEveryThreeSeconds) {
    auto* a = AddSceneController();
    engine::SceneObject* labelObject = engine->CreateObject("Info");
    auto* label = labelObject->AddComponent<engine::ui::Text>();
    a->infomationMessageText = label;
    // The label is set but the routine has not started, so there is no current item whose address
    // could be opened.
    a->PressInformation();  // nothing shown yet: nothing opened
    EXPECT_TRUE(engine::Application::OpenedUrls().empty());
    MRVGameManager::SetInformations(std::vector<MRVInformation>{
        {"t1", "m1", "https://example.com/1"}, {"t2", "m2", "https://example.com/2"}, {"t3", "m3", ""}});
    a->StartRoutine(a->DisplayInformations());
    // The first text is read before a frame has passed: StartRoutine already runs the routine up
    // to its first wait, so "m1" is there at once.
    std::vector<std::string> seen{label->text()};
    for (int i = 0; i < 4; ++i) {
        // 180 frames at 60 per second are the three seconds between items. Four rounds after "m1"
        // give m2, m3, then m1 and m2 again, which shows the wrap at the end of the list.
        Step(180);
        seen.push_back(label->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"m1", "m2", "m3", "m1", "m2"}));
    a->PressInformation();
    ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
    // The last text seen was "m2", so the button opens the address of the second item: it follows
    // what the label shows.
    EXPECT_EQ(engine::Application::OpenedUrls()[0], "https://example.com/2");
    // The list shrinks: the next step starts at the first item again.
    MRVGameManager::SetInformations(std::vector<MRVInformation>{{"t", "only", ""}});
    Step(180);
    EXPECT_EQ(label->text(), "only");
}

TEST_F(ManagerSceneBase, TickerWaitsForItems) {
    auto* a = AddSceneController();
    auto* label = engine->CreateObject("Info")->AddComponent<engine::ui::Text>();
    a->infomationMessageText = label;
    a->StartRoutine(a->DisplayInformations());
    // 200 frames are longer than one three-second interval, so the routine meets the empty list
    // and must go on waiting instead of ending.
    Step(200);
    EXPECT_EQ(label->text(), "");
    MRVGameManager::SetInformations(std::vector<MRVInformation>{{"t", "news", ""}});
    // 180 frames span a whole interval, so the new item gets its turn wherever in its wait the
    // routine was.
    Step(180);
    EXPECT_EQ(label->text(), "news");
}

}  // namespace

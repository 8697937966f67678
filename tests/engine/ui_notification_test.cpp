/*
 * Drives dialogs through PanelManager over stepped frames and checks the order in which their
 * actions run. The fixture builds requests whose callbacks write to one shared trace, taps buttons
 * of the dialog on top, and compares trace, message and count. A button's own action runs with the
 * press, but the close action waits for the closing animation, so the tests step time between a
 * press and the check of its close.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui_dialogs.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/panel_manager.hpp"
#include "ui_fixture.hpp"

using namespace engine;
using namespace engine::ui;
using ui_testing::UiTest;

namespace {

class NotificationTest : public UiTest {
protected:
    NotificationTemplate info = content::InformationDialogTemplate();
    NotificationTemplate okCancel = content::OkCancelDialogTemplate();
    std::vector<std::string> trace;

    // The text is copied into the closure because the callback runs long after the caller's string
    // has gone. It also holds the fixture, so it must not run once the test has ended.
    std::function<void()> Record(std::string what) {
        return [this, what] { trace.push_back(what); };
    }
    NotificationRequest Info(const std::string& message, std::function<void()> closeAction = nullptr) {
        NotificationRequest r;
        r.title = "Title";
        r.message = message;
        r.closeAction = std::move(closeAction);
        return r;
    }
    // Only OK gets a button entry. Cancel has no action of its own, so pressing it leaves just the
    // close action to run.
    NotificationRequest OkCancel(const std::string& message, std::function<void()> ok, std::function<void()> close) {
        NotificationRequest r = Info(message, std::move(close));
        r.buttons.push_back({content::OK_BUTTON, std::move(ok)});
        return r;
    }
    // The message of the dialog on top, "" when none.
    std::string Showing() {
        // A dialog without a message text also gives "", so an empty result alone does not prove
        // that no dialog is open.
        Notification* n = PanelManager::CurrentNotification();
        return n && n->messageText ? n->messageText->text() : "";
    }
    // Finds the button by object name below the dialog's "Window" child. The result is null when
    // no dialog is open, the name is missing or the object has no Button.
    Button* DialogButton(const std::string& name) {
        Notification* n = PanelManager::CurrentNotification();
        Transform* t = n ? n->transform()->Find(std::string("Window/") + name) : nullptr;
        return t ? t->gameObject()->GetComponent<Button>() : nullptr;
    }
    // Lets the opening animation end, then taps a button of the dialog on top.
    void Press(const std::string& button) {
        StepSeconds(0.5f);
        Button* b = DialogButton(button);
        // A failed ASSERT leaves only this helper. The calling test records the failure and runs
        // on, so its later checks may fail as well.
        ASSERT_NE(b, nullptr) << button;
        Tap(b);
    }
};

TEST_F(NotificationTest, QueuedDialogsShowOneAfterAnotherAndEachCloseActionRunsAfterItsClose) {
    PanelManager::ShowNotification(info, Info("one", Record("close one")));
    PanelManager::ShowNotification(info, Info("two", Record("close two")));
    PanelManager::ShowNotification(info, Info("three", Record("close three")));
    EXPECT_EQ(PanelManager::NotificationCount(), 3u);
    EXPECT_EQ(engine->FindObjectsOfType<Notification>(true).size(), 1u);  // the others wait unbuilt
    EXPECT_EQ(Showing(), "one");
    EXPECT_EQ(PanelManager::CurrentNotification()->GetComponent<CanvasGroup>()->alpha, 0.0f);  // opens from nothing

    Press(content::CLOSE_BUTTON);
    EXPECT_TRUE(trace.empty());  // still animating out
    StepSeconds(0.5f);
    EXPECT_EQ(trace, (std::vector<std::string>{"close one"}));
    EXPECT_EQ(Showing(), "two");

    Press(content::CLOSE_BUTTON);
    StepSeconds(0.5f);
    EXPECT_EQ(Showing(), "three");
    EXPECT_TRUE(PanelManager::IsNotificationShowingOrWaiting());
    Press(content::CLOSE_BUTTON);
    StepSeconds(0.5f);
    EXPECT_EQ(trace, (std::vector<std::string>{"close one", "close two", "close three"}));
    EXPECT_FALSE(PanelManager::IsNotificationShowingOrWaiting());
    // One more frame lets the last dialog's object be destroyed before the scene is searched for
    // leftovers.
    Step();
    EXPECT_TRUE(engine->FindObjectsOfType<Notification>(true).empty());
}

TEST_F(NotificationTest, OkRunsItsActionThenTheCloseActionAndCancelOnlyTheCloseAction) {
    PanelManager::ShowNotification(okCancel, OkCancel("a", Record("ok a"), Record("close a")));
    PanelManager::ShowNotification(okCancel, OkCancel("b", Record("ok b"), Record("close b")));
    PanelManager::ShowNotification(okCancel, OkCancel("c", Record("ok c"), nullptr));

    Press(content::OK_BUTTON);
    EXPECT_EQ(trace, (std::vector<std::string>{"ok a"}));
    StepSeconds(0.5f);
    EXPECT_EQ(trace, (std::vector<std::string>{"ok a", "close a"}));

    Press(content::CANCEL_BUTTON);
    StepSeconds(0.5f);
    EXPECT_EQ(trace, (std::vector<std::string>{"ok a", "close a", "close b"}));

    Press(content::CANCEL_BUTTON);  // no close action: it only closes
    StepSeconds(0.5f);
    EXPECT_EQ(trace.size(), 3u);
    EXPECT_FALSE(PanelManager::IsNotificationShowingOrWaiting());
}

TEST_F(NotificationTest, ClosesAndRunsItsCloseActionWhileTheTimeScaleIsZero) {
    // Scaled time stands still here, so the dialog can open and close only on real time. The close
    // action itself starts the clock again.
    engine->time.timeScale = 0;
    PanelManager::ShowNotification(info, Info("paused", [this] {
        trace.push_back("close");
        engine->time.timeScale = 1;
    }));
    Press(content::CLOSE_BUTTON);
    StepSeconds(0.5f);
    EXPECT_EQ(trace, (std::vector<std::string>{"close"}));
    EXPECT_EQ(engine->time.timeScale, 1);
}

TEST_F(NotificationTest, OnlyOneAnswerCountsAndADialogQueuedByACloseActionComesLast) {
    // This action runs only when the first dialog has closed. By then "second" is already waiting,
    // so the dialog queued here lines up behind it.
    PanelManager::ShowNotification(okCancel, OkCancel("first", Record("ok"), [this] {
        trace.push_back("close first");
        PanelManager::ShowNotification(info, Info("from close action"));
    }));
    PanelManager::ShowNotification(info, Info("second"));
    StepSeconds(0.5f);
    Button* ok = DialogButton(content::OK_BUTTON);
    // Direct clicks step no frames, so all three reach the same dialog while it is still closing.
    // Only the first counts: one "ok" and one close action end up in the trace.
    ok->Click();
    ok->Click();  // a second press while it closes does nothing
    DialogButton(content::CANCEL_BUTTON)->Click();
    StepSeconds(0.5f);
    EXPECT_EQ(trace, (std::vector<std::string>{"ok", "close first"}));
    EXPECT_EQ(Showing(), "second");
    Press(content::CLOSE_BUTTON);
    StepSeconds(0.5f);
    EXPECT_EQ(Showing(), "from close action");
}

TEST_F(NotificationTest, LifetimeClosesByItselfAndAnUnqueuedDialogShowsAtOnce) {
    NotificationRequest timed = Info("timed", Record("timed closed"));
    timed.lifetime = 1.0f;
    PanelManager::ShowNotification(info, timed);
    NotificationRequest now = Info("now");
    now.queue = false;
    PanelManager::ShowNotification(info, now);
    EXPECT_EQ(Showing(), "now");
    EXPECT_EQ(PanelManager::NotificationCount(), 2u);
    // The checks fall at 0.8 and 1.4 seconds. At 0.8 the one-second lifetime is still running; by
    // 1.4 it has run out and the close has finished, although "now" was shown over the timed
    // dialog.
    StepSeconds(0.8f);
    EXPECT_TRUE(trace.empty());
    StepSeconds(0.6f);
    EXPECT_EQ(trace, (std::vector<std::string>{"timed closed"}));
    EXPECT_EQ(PanelManager::NotificationCount(), 1u);
}

TEST_F(NotificationTest, AFailingActionOrTemplateIsLoggedAndTheQueueGoesOn) {
    // The builder returns null, so there is no dialog to close. The close action still runs,
    // inside ShowNotification and before any frame, so code waiting for it is not left hanging.
    NotificationTemplate broken{"Broken", [](Transform*) -> SceneObject* { return nullptr; }};
    PanelManager::ShowNotification(broken, Info("never", Record("broken closed")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken"));
    EXPECT_EQ(trace, (std::vector<std::string>{"broken closed"}));

    // The exception from the OK action is caught and logged. The dialog still closes, runs its
    // close action and makes way for the next one.
    PanelManager::ShowNotification(okCancel, OkCancel("throws", [] { throw std::runtime_error("boom"); }, Record("closed")));
    PanelManager::ShowNotification(info, Info("next"));
    Press(content::OK_BUTTON);
    StepSeconds(0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(trace.back(), "closed");
    EXPECT_EQ(Showing(), "next");
}

}  // namespace

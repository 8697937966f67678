/*
 * Checks UI behaviour that unfolds over frames: panel fades, presses, scrolling, animated labels
 * and the GUI pass. The tests build small element trees, feed input or time to the engine, step
 * it, and read the result back from the components. Input is seen when a frame is stepped, so a
 * press and its release each get a frame of their own. Panel and label tests set the time scale to
 * 0 to show that these animations run in real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/ui/animated_text.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/panel_manager.hpp"
#include "ui_fixture.hpp"

using namespace engine;
using namespace engine::ui;
using ui_testing::UiTest;

namespace {

// ---------------- panels ----------------
class PanelTest : public UiTest {
protected:
    Panel* Make(const std::string& category, const std::string& name, bool active) {
        RectTransform* r = build::NewFill(root(), name);
        build::AddImage(r, nullptr);
        auto* p = r->gameObject()->AddComponent<Panel>();
        p->category = category;
        // Switched off only once its components are in place, and before any frame is stepped. An
        // inactive panel made here has therefore not lived through a frame when it is first shown.
        r->gameObject()->SetActive(active);
        return p;
    }
};

TEST_F(PanelTest, ShowOnlyHidesEveryOtherPanelOfItsCategoryAnimatedInRealTime) {
    Panel* menu = Make("Hoplark", "MenuPanel", true);
    Panel* pause = Make("Hoplark", "PausePanel", true);
    Panel* select = Make("Hoplark", "SelectLevelPanel", false);  // never active before
    // Shares its name with a panel of the other category, so it stays active only if the category
    // is compared too.
    Panel* other = Make("Other", "MenuPanel", true);
    int shown = 0;
    select->onShow.push_back([&] { ++shown; });
    Step();

    engine->time.timeScale = 0;  // panels animate in real time
    PanelManager::ShowOnly("Hoplark", "SelectLevelPanel");
    // The show handler and IsShown follow the request at once, within the call. The objects lag
    // behind: a hidden panel stays active until its fade has ended.
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(PanelManager::IsShown("Hoplark", "SelectLevelPanel"));
    EXPECT_FALSE(PanelManager::IsShown("Hoplark", "MenuPanel"));
    EXPECT_TRUE(menu->gameObject()->activeSelf());  // fading out
    Step();
    EXPECT_GT(select->GetComponent<CanvasGroup>()->alpha, 0.0f);
    EXPECT_LT(select->GetComponent<CanvasGroup>()->alpha, 1.0f);
    StepSeconds(0.5f);
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_FALSE(pause->gameObject()->activeSelf());
    EXPECT_TRUE(select->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(select->GetComponent<CanvasGroup>()->alpha, 1.0f);
    EXPECT_TRUE(other->gameObject()->activeSelf());

    // Show and hide of one panel; showing a shown panel again does not fire its show handlers.
    PanelManager::Show("Hoplark", "PausePanel");
    PanelManager::Show("Hoplark", "SelectLevelPanel");
    EXPECT_EQ(shown, 1);
    // With false the panel skips the fade, so its object is inactive as soon as the call returns.
    PanelManager::Hide("Hoplark", "SelectLevelPanel", false);
    EXPECT_FALSE(select->gameObject()->activeSelf());
    StepSeconds(0.5f);
    EXPECT_TRUE(pause->gameObject()->activeSelf());

    PanelManager::Show("Hoplark", "NoSuchPanel");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Hoplark/NoSuchPanel"));
}

// ---------------- pointer ----------------
// Reads touch 0 the way the game's swipe input does, skipping presses that belong to the UI.
class SwipeReader : public Component {
public:
    // The over-UI count comes before the early return, so it also rises in frames without a touch.
    // A tap elsewhere adds one to began and one to ended, while a press that started on the UI
    // adds to neither, even in its release frame.
    void OnTick() override {
        const InputState& in = Input::State();
        if (EventSystem::IsPointerOverUI()) ++overUIFrames;
        if (in.touchCount() == 0 || in.pointerOverUI) return;
        const TouchPhase ph = in.GetTouch(0).phase;
        if (ph == TouchPhase::Began) ++began;
        if (ph == TouchPhase::Ended) ++ended;
    }
    int began = 0;
    int ended = 0;
    int overUIFrames = 0;
};

class PointerTest : public UiTest {
protected:
    PointerTest() {
        button = build::NewButton(root(), "Play", {0, 0}, {300, 120}, nullptr);
        button->AddListener([this] { ++clicks; });
        swipe = engine->CreateObject("Game")->AddComponent<SwipeReader>();
        // This frame carries no input, so the tests start with every counter at 0.
        Step();
    }
    Button* button = nullptr;
    SwipeReader* swipe = nullptr;
    int clicks = 0;
};

TEST_F(PointerTest, AClickOnAButtonIsNotASwipeAndAPressElsewhereIs) {
    const Vector2 on = Center(button);
    Press(on);
    EXPECT_EQ(swipe->overUIFrames, 1);
    EXPECT_TRUE(button->pressed);
    Release(on);
    EXPECT_EQ(swipe->overUIFrames, 2);  // the release frame too
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(swipe->began, 0);
    EXPECT_EQ(swipe->ended, 0);
    EXPECT_FALSE(button->pressed);

    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(swipe->began, 1);
    EXPECT_EQ(swipe->ended, 1);

    // The mouse stands in for touch 0 the same way.
    engine->input.SetMousePosition(on);
    engine->input.PressMouse(0);
    Step();
    EXPECT_EQ(swipe->overUIFrames, 3);
    engine->input.ReleaseMouse(0);
    Step();
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerTest, NoClickWhenReleasedOffTheButtonOrWhenItIsNotInteractable) {
    const Vector2 on = Center(button);
    Press(on);
    // Leaving the button clears its pressed look while the touch is still down, and the release
    // then lands outside it.
    MoveTo({50, 50});
    EXPECT_FALSE(button->pressed);
    Release({50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(swipe->began, 0);  // the press began on the UI: never a swipe

    // A disabled button still keeps the press from the game: began stays at 0 here, and the tap
    // further down is the one that brings it to 1.
    button->interactable = false;
    Tap(on);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->state(), SelectionState::Disabled);

    button->interactable = true;
    button->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap(on);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(swipe->began, 1);  // nothing of the UI under the pointer any more
}

TEST_F(PointerTest, TheTopmostElementTakesThePress) {
    // Made after the button under the same root, the cover lies on top of it. Being half
    // transparent does not let presses through; only switching off raycastTarget does.
    RectTransform* cover = build::NewFill(root(), "Cover");
    build::AddImage(cover, nullptr, Color(0, 0, 0, 0.5f));
    Tap(button);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(swipe->began, 0);
    cover->GetComponent<Image>()->raycastTarget = false;
    Tap(button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ButtonStatesShowTheirSprites) {
    auto normal = Sprite::Create("n", 2, 2), hover = Sprite::Create("h", 2, 2), pressed = Sprite::Create("p", 2, 2);
    button->SetSprites(normal, hover, pressed);
    Image* img = button->GetComponent<Image>();
    // The pointer rests on the button with nothing pressed, which is what makes it highlighted.
    engine->input.SetMousePosition(Center(button));
    Step();
    EXPECT_EQ(button->state(), SelectionState::Highlighted);
    EXPECT_EQ(img->activeSprite(), hover);
    engine->input.PressMouse(0);
    Step();
    EXPECT_EQ(img->activeSprite(), pressed);
    engine->input.ReleaseMouse(0);
    // The release comes with the pointer already off the button, so the sprite must fall back to
    // normal and not to the hover one.
    engine->input.SetMousePosition({5, 5});
    Step();
    Step();
    EXPECT_EQ(img->activeSprite(), normal);
}

// ---------------- scroll views ----------------
class ScrollTest : public UiTest {
protected:
    ScrollTest() {
        view = build::NewRect(root(), "Scroll", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
        build::AddImage(view, nullptr);
        view->gameObject()->AddComponent<RectMask>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        // The content is 1000 units tall in a 400-unit view, which leaves 600 units to scroll.
        // Anchored and pivoted at the top, its anchoredPosition.y is the distance scrolled: 0 at
        // the top, 600 at the bottom.
        content = build::NewRect(view->transform(), "Content", {0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1});
        scroll->content = content;
        item = build::NewButton(content->transform(), "Item", {0, -50}, {200, 100}, nullptr, "", 0, Color::White(),
                                {0.5f, 1});
        item->AddListener([this] { ++clicks; });
        Step();
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Button* item = nullptr;
    int clicks = 0;
};

TEST_F(ScrollTest, NormalizedPositionDragAndWheel) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // the top is shown
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 600);
    // Position 1 is the top and 0 the bottom, so 0.25 means (1 - 0.25) * 600 = 450 units scrolled.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 450);
    scroll->SetVerticalNormalizedPosition(1);

    // A drag upward of 200 canvas units moves the content up; no click.
    const float k = content->canvasScale();
    // Taken once before the drag, because the item moves with the content and its centre would
    // shift under the pointer. Pointer positions are pixels, hence the factor k on distances given
    // in canvas units.
    const Vector2 start = Center(item);
    Press(start);
    MoveTo(start + Vector2(0, 100 * k));
    MoveTo(start + Vector2(0, 200 * k));
    Release(start + Vector2(0, 200 * k));
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->anchoredPosition.y, 200, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 200.0f / 600, 1e-5f);

    // The wheel; the content never leaves its range.
    engine->input.SetMousePosition(Center(view));
    // From 200 units down, this large step would run past the end and is held at 600. The next
    // step of +1 moves back by exactly scrollSensitivity, so nothing of the overshoot is kept.
    engine->input.AddScroll(-100);
    Step();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    engine->input.AddScroll(1);
    Step();
    EXPECT_NEAR(content->anchoredPosition.y, 600 - scroll->scrollSensitivity, 1e-3f);
}

TEST_F(ScrollTest, ItemsOutsideTheViewportAreNotHit) {
    // The tap goes to the button's own centre, so only the clipping of the view can keep it from
    // being hit.
    item->GetComponent<RectTransform>()->anchoredPosition.y = -700;  // below the 400-unit view
    const Vector2 p = Center(item);
    Tap(p);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(EventSystem::IsPointOverUI(p + Vector2(0, -1000)));
}

// ---------------- animated labels and the GUI pass ----------------
TEST_F(UiTest, AnimatedLabelsPlayFromTheFirstStepInRealTime) {
    RectTransform* r = build::NewRect(root(), "Message", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 200});
    build::AddText(r, "", 80);
    auto* fx = r->gameObject()->AddComponent<AnimatedText>();
    fx->animation = TextAnimation::Typewriter;
    fx->charactersPerSecond = 10;
    Step();
    engine->time.timeScale = 0;
    fx->SetText("Level Up!");
    fx->Play();
    // Play hides the text before any frame is stepped, so the whole label never flashes up first.
    EXPECT_EQ(fx->label()->visibleCharacters(), 0);
    StepSeconds(0.5f);
    // Ten characters a second for 0.5 seconds gives 5. The 9 characters of "Level Up!" are out
    // after 0.9 seconds, and the finished label goes to -1, which shows the text without a limit.
    EXPECT_EQ(fx->label()->visibleCharacters(), 5);
    StepSeconds(1.0f);
    EXPECT_EQ(fx->label()->visibleCharacters(), -1);
    EXPECT_FALSE(fx->IsPlaying());

    fx->animation = TextAnimation::Pop;
    fx->hideAfterSeconds = 0.5f;
    fx->Play();
    EXPECT_LT(r->transform()->localScale().x, 0.01f);  // starts from nothing, at once
    // The checks fall 0.2, 0.5 and 1.1 seconds after Play: beyond full size, settled at 1 but
    // still active, and finally hidden by hideAfterSeconds.
    StepSeconds(0.2f);
    EXPECT_GT(r->transform()->localScale().x, 1.0f);  // overshoots
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(r->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(r->gameObject()->activeSelf());
    StepSeconds(0.6f);
    EXPECT_FALSE(r->gameObject()->activeSelf());
}

class FpsBox : public Component {
public:
    void OnGuiPass() override {
        Gui::Box({1, 1, 128, 42});
        Gui::Label({1, 1, 128, 42}, " 59.5fps", GuiStyle{34});
    }
};

TEST_F(UiTest, GuiPassDrawsInPixelsFromTheTopLeft) {
    engine->CreateObject("Fps")->AddComponent<FpsBox>();
    Step();
    // The pass collects the box and the label as commands, and BuildDrawList then turns them into
    // items. Without this call there would be no commands to draw.
    Gui::RunPass(*engine);
    ASSERT_EQ(Gui::Commands().size(), 2u);
    DrawList list;
    BuildDrawList(*engine, list);
    ASSERT_FALSE(list.items.empty());
    const DrawItem& text = list.items.back();
    EXPECT_EQ(text.kind, DrawItem::Kind::Text);
    EXPECT_EQ(text.text, " 59.5fps");
    EXPECT_EQ(text.pixelSize, 34);
    // GUI rectangles count y downward from the top, draw items upward from the bottom. A label at
    // y 1 and 42 high thus has its lower edge at 1280 - 1 - 42 = 1237.
    EXPECT_FLOAT_EQ(text.rect.y, 1280 - 1 - 42);
    EXPECT_EQ(list.items.front().kind, DrawItem::Kind::Quad);
    // The commands sit behind static calls, not in the list, so they are cleared to keep them out
    // of later tests.
    Gui::Clear();
}

}  // namespace

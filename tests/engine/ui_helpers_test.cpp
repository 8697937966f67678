#include <gtest/gtest.h>

#include "core/scroll_rect_extension.hpp"
#include "core/set_button.hpp"
#include "core/set_sprite.hpp"
#include "ui_fixture.hpp"

using namespace engine;
using namespace engine::ui;
using ui_testing::UiTest;

namespace {

class ScrollExtensionTest : public UiTest {
protected:
    // A 400-unit viewport over a content whose top edge is its pivot, items hanging below it.
    void Build(float contentHeight) {
        RectTransform* view = build::NewRect(root(), "Scroll", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = build::NewRect(view->transform(), "Content", {0, 1}, {1, 1}, {0, 0}, {0, contentHeight}, {0.5f, 1});
        scroll->content = content;
        item = build::NewRect(content->transform(), "Item", {0.5f, 1}, {0.5f, 1}, {0, -500}, {200, 100}, {0.5f, 1});
        Step();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    RectTransform* item = nullptr;
};

TEST_F(ScrollExtensionTest, PositionsFollowTheFormulaAndAreSetOnTheView) {
    Build(1000);
    // The item's lower edge is at y = -600 in the content: H 1000, V 400, item height 100. The item
    // spans 400..500 above the content's bottom; the scroll range is 600.
    const struct {
        float (*scrollTo)(ScrollRect*, SceneObject*);
        float expected;
        float itemTopInView;  // the item's upper edge over the view's lower edge afterwards
    } cases[] = {
        {&ScrollRectExtension::ScrollToBeTop, 100.0f / 600, 400},     // its top at the view's top
        {&ScrollRectExtension::ScrollToBeBottom, 400.0f / 600, 100},  // its bottom at the view's bottom
        {&ScrollRectExtension::ScrollToCentering, 250.0f / 600, 250}, // its middle in the view's middle
    };
    for (const auto& c : cases) {
        const float p = c.scrollTo(scroll, item->gameObject());
        EXPECT_FLOAT_EQ(p, c.expected);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.expected, 1e-5f);
        const float viewBottom = scroll->viewRect()->WorldRect().y;
        EXPECT_NEAR((item->WorldRect().y + item->WorldRect().height - viewBottom) / scroll->viewRect()->canvasScale(),
                    c.itemTopInView, 0.05f);
    }
    // An item at the content's very bottom cannot reach the top: the view shows the bottom.
    item->anchoredPosition.y = -900;
    EXPECT_FLOAT_EQ(ScrollRectExtension::ScrollToBeTop(scroll, item->gameObject()), 0.0f);
    // The first item of the content: the view shows the top.
    item->anchoredPosition.y = 0;
    EXPECT_FLOAT_EQ(ScrollRectExtension::ScrollToBeTop(scroll, item->gameObject()), 1.0f);
}

TEST_F(ScrollExtensionTest, ContentExactlyAsHighAsTheViewportGivesZeroAndNoChange) {
    Build(400);
    const Vector2 before = content->anchoredPosition;
    EXPECT_EQ(ScrollRectExtension::ScrollToBeTop(scroll, item->gameObject()), 0.0f);
    EXPECT_EQ(ScrollRectExtension::ScrollToCentering(scroll, item->gameObject()), 0.0f);
    EXPECT_EQ(content->anchoredPosition, before);
}

TEST_F(UiTest, SetButtonTakesHoverAndPressedSpritesByTheObjectsName) {
    auto hover = Sprite::Create("Hover", 1, 1), pressed = Sprite::Create("Pressed", 1, 1);
    auto playHover = Sprite::Create("Btn_Play_Hover", 1, 1);
    SpriteRegistry::Register("Sprites/Buttons/@1x/Hover", hover);
    SpriteRegistry::Register("Sprites/Buttons/@1x/Pressed", pressed);
    SpriteRegistry::Register("Sprites/Buttons/@1x/Btn_Play_Hover", playHover);
    Button* close = build::NewButton(root(), "Close", {0, 0}, {10, 10}, nullptr);
    close->spriteState.disabledSprite = hover;
    close->gameObject()->AddComponent<SetButton>();
    Button* play = build::NewButton(root(), "Btn_Play_Normal", {0, 0}, {10, 10}, nullptr);
    play->gameObject()->AddComponent<SetButton>();
    Step();
    EXPECT_EQ(close->spriteState.highlightedSprite, hover);
    EXPECT_EQ(close->spriteState.pressedSprite, pressed);
    EXPECT_EQ(close->spriteState.disabledSprite, nullptr);
    EXPECT_EQ(play->spriteState.highlightedSprite, playHover);
    EXPECT_EQ(play->spriteState.pressedSprite, nullptr);  // no such sprite: left empty
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Btn_Play_Hover"));

    auto ribbon = Sprite::Create("RibbonRed", 1, 1);
    SpriteRegistry::Register("Sprites/Ribbons/@1x/RibbonRed", ribbon);
    RectTransform* r = build::NewRect(root(), "RibbonRed");
    Image* img = build::AddImage(r, Sprite::Create("old", 1, 1));
    r->gameObject()->AddComponent<SetSprite>();
    RectTransform* missing = build::NewRect(root(), "NoRibbon");
    Image* none = build::AddImage(missing, Sprite::Create("old", 1, 1));
    missing->gameObject()->AddComponent<SetSprite>();
    Step();
    EXPECT_EQ(img->sprite, ribbon);
    EXPECT_EQ(none->sprite, nullptr);
    for (const char* p : {"Sprites/Buttons/@1x/Hover", "Sprites/Buttons/@1x/Pressed", "Sprites/Buttons/@1x/Btn_Play_Hover",
                          "Sprites/Ribbons/@1x/RibbonRed"})
        SpriteRegistry::Remove(p);
}

}  // namespace

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/panel_manager.hpp"
#include "ui_fixture.hpp"

using namespace engine;
using namespace engine::ui;
using ui_testing::UiTest;

namespace {

struct ScaleCase {
    int w, h;
    float expected;
};

// The default: the whole 1080 x 1920 reference stays on the screen, whatever its shape.
TEST(CanvasScale, ExpandFitsTheWholeReferenceOnTheScreen) {
    const ScaleCase cases[] = {
        {720, 1280, 0.6666667f},   // 9:16, as the reference: both ratios agree
        {1080, 1920, 1.0f},
        {1081, 1920, 1.0f},        // one pixel wider: the height decides
        {1079, 1920, 0.9990741f},  // one pixel narrower: the width decides
        {1280, 720, 0.375f},       // landscape: by the height
        {1080, 2400, 1.0f},        // taller than 9:16: by the width
        {1080, 960, 0.5f},
    };
    Engine e;
    SceneObject* o = e.CreateObject("C");
    o->AddComponent<RectTransform>();
    auto* c = o->AddComponent<Canvas>();
    for (const auto& k : cases) {
        Screen::SetSize(k.w, k.h);
        EXPECT_NEAR(c->scaleFactor(), k.expected, 1e-5f) << k.w << "x" << k.h;
        EXPECT_NEAR(c->size().x * c->scaleFactor(), k.w, 1e-3f);
        EXPECT_NEAR(c->size().y * c->scaleFactor(), k.h, 1e-3f);
    }
    Screen::SetSize(720, 1280);
}

TEST(CanvasScale, MatchWidthOrHeightBlendsTheTwoRatios) {
    const struct {
        int w, h;
        float match, expected;
    } cases[] = {
        {720, 1280, 0, 720.0f / 1080},    // width matched
        {1080, 2400, 0, 1.0f},
        {1080, 2400, 1, 2400.0f / 1920},  // height matched
        {1080, 960, 0.5f, 0.70710678f},   // half way on a log scale: sqrt(1 * 0.5)
        {1280, 720, 0, 1.1851852f},       // width matched, although the reference no longer fits
    };
    Engine e;
    SceneObject* o = e.CreateObject("C");
    o->AddComponent<RectTransform>();
    auto* c = o->AddComponent<Canvas>();
    c->screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    for (const auto& k : cases) {
        Screen::SetSize(k.w, k.h);
        c->matchWidthOrHeight = k.match;
        EXPECT_NEAR(c->scaleFactor(), k.expected, 1e-5f) << k.w << "x" << k.h << " match " << k.match;
        EXPECT_NEAR(c->size().x * c->scaleFactor(), k.w, 1e-3f);
    }
    Screen::SetSize(720, 1280);
}

// On a landscape screen a reference-sized panel fits inside it, centred, and anchored panels
// still reach the screen's edges.
TEST_F(UiTest, OnALandscapeScreenTheLayoutFitsAndAnchoredPanelsReachTheEdges) {
    Screen::SetSize(1280, 720);
    RectTransform* page = build::NewRect(root(), "Page", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    RectTransform* full = build::NewFill(root(), "Full");
    RectTransform* bottom = build::NewRect(root(), "Bottom", {0, 0}, {1, 0}, {0, 100}, {0, 200});
    RectTransform* top = build::NewRect(root(), "Top", {0.5f, 1}, {0.5f, 1}, {0, -100}, {400, 200});

    const Rect p = page->WorldRect();  // 405 x 720 pixels in the middle
    EXPECT_NEAR(p.x, 437.5f, 1e-3f);
    EXPECT_NEAR(p.width, 405, 1e-3f);
    EXPECT_NEAR(p.y, 0, 1e-3f);
    EXPECT_NEAR(p.height, 720, 1e-3f);

    const Rect f = full->WorldRect();
    EXPECT_NEAR(f.x, 0, 1e-3f);
    EXPECT_NEAR(f.y, 0, 1e-3f);
    EXPECT_NEAR(f.width, 1280, 1e-3f);
    EXPECT_NEAR(f.height, 720, 1e-3f);

    const Rect b = bottom->WorldRect();
    EXPECT_NEAR(b.x, 0, 1e-3f);
    EXPECT_NEAR(b.width, 1280, 1e-3f);
    EXPECT_NEAR(b.y, 0, 1e-3f);
    EXPECT_NEAR(b.height, 75, 1e-3f);

    const Rect t = top->WorldRect();  // on the screen, against its top edge
    EXPECT_NEAR(t.yMax(), 720, 1e-3f);
    EXPECT_NEAR(t.height, 75, 1e-3f);
    EXPECT_NEAR(t.width, 150, 1e-3f);
    Screen::SetSize(720, 1280);
}

TEST_F(UiTest, WorldRectFollowsAnchorsPivotAndOffsets) {
    // At 720 x 1280 one canvas unit is 2/3 of a pixel; the canvas is 1080 x 1920 units.
    const float k = 720.0f / 1080;
    RectTransform* centred = build::NewRect(root(), "Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 150});
    EXPECT_NEAR(centred->WorldRect().x, (540 - 150) * k, 1e-3f);
    EXPECT_NEAR(centred->WorldRect().width, 300 * k, 1e-3f);

    RectTransform* topBar = build::NewRect(root(), "Top", {0, 1}, {1, 1}, {0, -50}, {-40, 100});
    const Rect t = topBar->WorldRect();
    EXPECT_NEAR(t.x, 20 * k, 1e-3f);
    EXPECT_NEAR(t.width, 1040 * k, 1e-3f);
    EXPECT_NEAR(t.yMax(), 1280 - 0 * k, 1e-3f);
    EXPECT_NEAR(t.y, (1920 - 100) * k, 1e-3f);

    // A child with its pivot at its lower left corner, in the top bar's lower left corner.
    RectTransform* child = build::NewRect(topBar->transform(), "Child", {0, 0}, {0, 0}, {10, 5}, {50, 20}, {0, 0});
    EXPECT_NEAR(child->WorldRect().x, (20 + 10) * k, 1e-3f);
    EXPECT_NEAR(child->WorldRect().y, (1820 + 5) * k, 1e-3f);
    EXPECT_FLOAT_EQ(child->localPosition().x, -520 + 10);  // the parent's pivot is its centre
    EXPECT_FLOAT_EQ(child->localPosition().y, -50 + 5);

    // Offsets and size delta describe the same edges.
    child->SetOffsetMin({0, 0});
    child->SetOffsetMax({100, 40});
    EXPECT_FLOAT_EQ(child->sizeDelta.x, 100);
    EXPECT_FLOAT_EQ(child->anchoredPosition.y, 0);
    EXPECT_NEAR(Center(child).x, (20 + 50) * k, 1e-3f);

    // A scaled object scales about its pivot.
    centred->transform()->SetLocalScale({2, 2, 1});
    EXPECT_NEAR(centred->WorldRect().width, 600 * k, 1e-3f);
    EXPECT_NEAR(Center(centred).x, 360, 1e-3f);
    const Vector2 local = centred->ScreenToLocal({360 + 60 * k, 640});
    EXPECT_NEAR(local.x, 30, 1e-3f);
}

TEST_F(UiTest, DrawListSkipsHiddenObjectsAndMultipliesGroupAlpha) {
    RectTransform* panel = build::NewFill(root(), "Panel");
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    build::AddImage(panel, nullptr, Color(1, 0, 0, 0.8f));
    Text* label = build::AddText(build::NewRect(panel->transform(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100}),
                                 "Hello", 60);
    RectTransform* hidden = build::NewRect(panel->transform(), "Hidden");
    build::AddImage(hidden, nullptr);
    hidden->gameObject()->SetActive(false);

    DrawList list;
    BuildCanvasDrawList(*engine, list);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].kind, DrawItem::Kind::Quad);
    EXPECT_NEAR(list.items[0].color.a, 0.4f, 1e-6f);
    EXPECT_EQ(list.items[1].kind, DrawItem::Kind::Text);
    EXPECT_EQ(list.items[1].text, "Hello");
    EXPECT_EQ(list.items[1].pixelSize, 40);  // 60 units at 2/3 pixel per unit

    label->SetVisibleCharacters(2);
    list.Clear();
    BuildCanvasDrawList(*engine, list);
    EXPECT_EQ(list.items[1].text, "He");
}

TEST_F(UiTest, BarShowsItsValueOnItsOwnScale) {
    RectTransform* r = build::NewRect(root(), "Bar");
    Image* fill = build::AddImage(build::NewFill(r->transform(), "Fill"), nullptr);
    auto* bar = r->gameObject()->AddComponent<Bar>();
    bar->fillImage = fill;
    bar->SetRange(0, 10);
    bar->SetValue(4);
    EXPECT_FLOAT_EQ(bar->value(), 4);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.4f);
    bar->SetValue(-0.2f);  // below the range: the bar is empty
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
    bar->SetValue(12);
    EXPECT_FLOAT_EQ(bar->value(), 10);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
}

// The UI's trees are looked up again only when their structure changes: a change at, above or below
// a UI element moves the version they compare; the rest of the scene (blocks, effects) leaves it.
TEST_F(UiTest, OnlyStructureChangesAtAboveOrBelowUiElementsMoveTheUiVersion) {
    // A 3D object under a 3D holder, a UI panel with an element, and a canvas under a 3D holder.
    SceneObject* holder = engine->CreateObject("Holder");
    SceneObject* box = engine->CreateObject("Box", holder->transform());
    box->AddComponent<MeshRenderer>(MeshKind::Box);
    RectTransform* panel = build::NewFill(root(), "Panel");
    RectTransform* element = build::NewRect(panel->transform(), "Element");
    SceneObject* canvasHolder = engine->CreateObject("CanvasHolder");
    SceneObject* inner = build::NewCanvas("Inner");
    inner->transform()->SetParent(canvasHolder->transform());
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool moves;
    };
    const Case cases[] = {
        {"a 3D object made under a 3D object", [&] { engine->CreateObject("Block", holder->transform()); }, false},
        {"a component added to a 3D object", [&] { box->AddComponent<MeshRenderer>(MeshKind::Sphere); }, false},
        {"a 3D object moved to another 3D parent", [&] { box->transform()->SetParent(canvasHolder->transform()); }, false},
        {"a 3D object put last among its siblings", [&] { box->transform()->SetAsLastSibling(); }, false},
        {"a 3D object destroyed", [&] { engine->Destroy(box); }, false},
        {"a plain object made under a UI element", [&] { engine->CreateObject("Plain", element->transform()); }, true},
        {"a plain component added to a UI element", [&] { element->gameObject()->AddComponent<MeshRenderer>(MeshKind::Box); }, true},
        {"a UI component added to a 3D object", [&] { holder->AddComponent<CanvasGroup>(); }, true},
        {"a UI element put last among its siblings", [&] { element->transform()->SetAsLastSibling(); }, true},
        {"a UI element moved under a 3D object", [&] { element->transform()->SetParent(holder->transform()); }, true},
        {"a 3D object with a canvas below it moved", [&] { canvasHolder->transform()->SetParent(holder->transform()); }, true},
        {"a UI element destroyed", [&] { engine->Destroy(panel->gameObject()); }, true},
    };
    for (const Case& c : cases) {
        Step();
        const uint64_t before = engine->watchedStructureVersion();
        const uint64_t all = engine->structureVersion();
        c.apply();
        Step();  // destruction happens at the frame end
        EXPECT_NE(engine->structureVersion(), all) << c.change;
        EXPECT_EQ(engine->watchedStructureVersion() != before, c.moves) << c.change;
    }
    // Once the UI component on the 3D object and the element under it have gone, the object's 3D
    // changes are quiet again (the canvas further down does not make its siblings watched).
    engine->Destroy(element->gameObject());
    engine->Destroy(holder->GetComponent<CanvasGroup>());
    Step();
    const uint64_t quiet = engine->watchedStructureVersion();
    engine->CreateObject("Block", holder->transform());
    Step();
    EXPECT_EQ(engine->watchedStructureVersion(), quiet);
}

TEST_F(UiTest, AnElementMadeAfterTheTreesWereLookedUpIsDrawnAndOneGoneIsNot) {
    RectTransform* panel = build::NewFill(root(), "Panel");
    build::AddImage(panel, nullptr);
    SceneObject* world = engine->CreateObject("World");
    DrawList list;
    BuildCanvasDrawList(*engine, list);
    ASSERT_EQ(list.items.size(), 1u);

    // A plain object under the panel that only later gets its image; a 3D object made meanwhile.
    SceneObject* later = engine->CreateObject("Later", panel->transform());
    engine->CreateObject("Block", world->transform());
    list.Clear();
    BuildCanvasDrawList(*engine, list);
    EXPECT_EQ(list.items.size(), 1u);
    later->AddComponent<RectTransform>();
    build::AddImage(later->GetComponent<RectTransform>(), nullptr, Color(0, 1, 0, 1));
    list.Clear();
    BuildCanvasDrawList(*engine, list);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[1].color.g, 1.0f);

    // Moved under the 3D object it leaves the UI; destroyed, the panel's image goes too.
    later->transform()->SetParent(world->transform());
    list.Clear();
    BuildCanvasDrawList(*engine, list);
    EXPECT_EQ(list.items.size(), 1u);
    engine->Destroy(panel->gameObject());
    Step();
    list.Clear();
    BuildCanvasDrawList(*engine, list);
    EXPECT_TRUE(list.items.empty());
}

}  // namespace

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_window.hpp"
#include "engine/backend/sdl/ui_offscreen.hpp"
#include "engine/backend/sdl/ui_renderer.hpp"
#include "engine/backend/sdl/ui_text.hpp"
#include "engine/core/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/sprite_painter.hpp"
#include "engine/ui/ui_builder.hpp"
#include "support/test_support.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

class UiRenderTest : public testing_support::EngineTest {
protected:
    static constexpr int W = 360, H = 640;
    void SetUp() override {
        if (!target.Create(W, H)) GTEST_SKIP() << target.error();
        ASSERT_TRUE(renderer.Init());
        Screen::SetSize(W, H);
        canvas = build::NewCanvas("Canvas");
    }
    void TearDown() override {
        renderer.Shutdown();
        Fonts::Reset();
        Screen::SetSize(720, 1280);
    }
    void Draw() {
        target.Bind();
        target.Clear(Color::Black());
        renderer.DrawEngineUi(*engine, W, H);
        target.Finish();
        pixels = target.ReadPixels();
    }
    // Pixels inside r (screen pixels, lower left origin) whose red channel exceeds a threshold.
    int LitPixels(const Rect& r, int channel = 0) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
                if (x < 0 || y < 0 || x >= W || y >= H) continue;
                const size_t row = static_cast<size_t>(H - 1 - y);  // read back top row first
                n += pixels[(row * W + x) * 4 + channel] > 100;
            }
        return n;
    }
    Text* Label(const std::string& text, const std::string& font = Fonts::DEFAULT) {
        RectTransform* r = build::NewRect(canvas->transform(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 200});
        Text* t = build::AddText(r, text, 90);
        t->SetFont(font);
        return t;
    }

    sdl::UiOffscreenTarget target;
    sdl::UiRenderer renderer;
    SceneObject* canvas = nullptr;
    std::vector<uint8_t> pixels;
};

TEST_F(UiRenderTest, ALabelDrawsPixelsInsideItsRectangleAndIsRasterizedOncePerChange) {
    Text* t = Label("Hoplark");
    Draw();
    const Rect r = t->rectTransform()->WorldRect();
    EXPECT_GT(LitPixels(r), 200);
    EXPECT_EQ(LitPixels({0, 0, W, r.y - 1}), 0);
    for (int i = 0; i < 5; ++i) Draw();
    EXPECT_EQ(renderer.textRasterizations(), 1u);
    t->SetText("Level 2");
    Draw();
    EXPECT_EQ(renderer.textRasterizations(), 2u);
}

TEST_F(UiRenderTest, JapaneseNeedsItsFontAndMissingGlyphsDrawNothing) {
    Text* jp = Label("ゲームオーバー", Fonts::JAPANESE);
    Draw();
    const Rect r = jp->rectTransform()->WorldRect();
    EXPECT_GT(LitPixels(r), 200);

    // The Latin font has no kana: nothing is drawn, nothing fails.
    jp->SetFont(Fonts::DEFAULT);
    Draw();
    EXPECT_EQ(LitPixels(r), 0);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Font"));

    // Characters it lacks are left out and the rest is drawn as if they were not there.
    jp->SetText("AB");
    Draw();
    const int plain = LitPixels(r);
    jp->SetText("A日B");
    Draw();
    EXPECT_EQ(LitPixels(r), plain);
    EXPECT_GT(plain, 0);
}

TEST_F(UiRenderTest, AMissingFontFallsBackToTheOtherWithAnErrorLine) {
    Fonts::Register("Broken", "/nonexistent/font.ttf");
    Text* t = Label("Still here", "Broken");
    Draw();
    Draw();
    EXPECT_GT(LitPixels(t->rectTransform()->WorldRect()), 100);
    EXPECT_EQ(log.Count("Font \"Broken\" could not be opened"), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "using \"DejaVuSans\""));
}

TEST_F(UiRenderTest, SpritesAreDrawnClippedByMasksAndGlStateIsKept) {
    RectTransform* view = build::NewRect(canvas->transform(), "View", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
    view->gameObject()->AddComponent<RectMask>();
    RectTransform* inside = build::NewRect(view->transform(), "In", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
    build::AddImage(inside, SpritePainter::Circle("Red", 64, Color(1, 0, 0)));
    RectTransform* outside = build::NewRect(view->transform(), "Out", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 700}, {200, 200});
    build::AddImage(outside, nullptr, Color(0, 1, 0));

    glEnable(GL_DEPTH_TEST);
    Draw();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    const Rect c = inside->WorldRect();
    EXPECT_GT(LitPixels({c.x + c.width * 0.4f, c.y + c.height * 0.4f, c.width * 0.2f, c.height * 0.2f}, 0), 0);
    EXPECT_EQ(LitPixels({c.x, c.y, 3, 3}, 0), 0);  // the circle's transparent corner
    EXPECT_EQ(LitPixels(outside->WorldRect(), 1), 0);
}

// Enough sprites in one frame to make the sprite atlas grow while the frame's quads are made:
// each is still drawn with its own pixels.
TEST_F(UiRenderTest, SpritesAddedWhileTheAtlasGrowsAreAllDrawnRight) {
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 24; ++i) {
        auto sprite = Sprite::Create("Cell" + std::to_string(i), 100, 100);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                uint8_t* p = sprite->Pixel(x, y);
                p[0] = i % 2 ? 0 : 255;
                p[1] = i % 2 ? 255 : 0;
                p[2] = 0;
                p[3] = 255;
            }
        RectTransform* r = build::NewRect(canvas->transform(), "Cell", {0, 0}, {0, 0},
                                          {90.0f + (i % 6) * 180.0f, 120.0f + (i / 6) * 240.0f}, {150, 150});
        build::AddImage(r, sprite);
        cells.push_back(r);
    }
    Draw();
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const Rect c = cells[static_cast<size_t>(i)]->WorldRect();
        const Rect middle{c.x + 10, c.y + 10, c.width - 20, c.height - 20};
        const int own = i % 2 ? 1 : 0;
        EXPECT_EQ(LitPixels(middle, own), static_cast<int>(middle.width * middle.height));
        EXPECT_EQ(LitPixels(middle, 1 - own), 0);
    }
}

}  // namespace

namespace {

class FpsBox : public Component {
public:
    void OnGuiPass() override { Gui::Box({10, 10, 200, 60}); }
};

// The UI in the game window's own frame: canvases over the 3D view, the GUI pass on top, both in
// the frame that the window draws.
TEST(UiOverlayTest, CanvasesAndTheGuiPassDrawInTheWindowsFrame) {
    Engine e;
    sdl::WindowConfig config;
    config.width = 180;
    config.height = 320;
    config.hidden = true;
    std::string error;
    auto window = sdl::Window::Open(e, config, &error);
    if (!window) GTEST_SKIP() << error;
    sdl::UiOverlay overlay(e);
    SceneObject* cam = e.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = Color(0.9f, 0.9f, 0.9f);
    SceneObject* canvas = build::NewCanvas("Canvas");
    RectTransform* r = build::NewRect(canvas->transform(), "Red", {0, 0}, {0, 0}, {540, 300}, {400, 400});
    build::AddImage(r, nullptr, Color(1, 0, 0));
    e.CreateObject("Fps")->AddComponent<FpsBox>();

    window->Frame(1.0f / 60.0f, false);
    int w = 0, h = 0;
    const std::vector<uint8_t> px = window->renderer().ReadBackBuffer(&w, &h);  // RGB, bottom row first
    auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * 3]; };
    const Vector2 c = {r->WorldRect().x + r->WorldRect().width / 2, r->WorldRect().y + r->WorldRect().height / 2};
    const uint8_t* red = at(static_cast<int>(c.x), static_cast<int>(c.y));
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[1], 50);
    // The GUI box, 10 pixels from the top left corner: darker than the background beside it.
    const uint8_t* box = at(60, h - 40);
    const uint8_t* beside = at(60, h - 120);
    EXPECT_LT(box[0] + box[1] + box[2], beside[0] + beside[1] + beside[2]);
}

}  // namespace

namespace {

// Text pages of 128 pixels hold two runs each: when they are full the runs that do not fit get a
// texture of their own for that frame, and the next frame starts the pages afresh.
TEST(UiTextAtlasTest, FullTextPagesAreStartedAgainWithoutLosingALabel) {
    Engine e;
    sdl::UiOffscreenTarget target;
    if (!target.Create(360, 640)) GTEST_SKIP() << target.error();
    sdl::UiRenderer renderer(128);
    ASSERT_TRUE(renderer.Init());
    Screen::SetSize(360, 640);
    SceneObject* canvas = build::NewCanvas("Canvas");
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 8; ++i) {
        RectTransform* r = build::NewRect(canvas->transform(), "Row", {0.5f, 1}, {0.5f, 1}, {0, -120.0f - i * 220}, {1000, 200});
        build::AddText(r, "Row " + std::to_string(i), 110);
        rows.push_back(r);
    }
    auto lit = [&](const std::vector<uint8_t>& px, const Rect& r) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
                n += px[(static_cast<size_t>(639 - y) * 360 + x) * 4] > 100;
        return n;
    };
    for (int frame = 0; frame < 3; ++frame) {
        target.Bind();
        target.Clear(Color::Black());
        renderer.DrawEngineUi(e, 360, 640);
        target.Finish();
        const auto px = target.ReadPixels();
        for (RectTransform* r : rows) EXPECT_GT(lit(px, r->WorldRect()), 100) << "frame " << frame;
    }
    EXPECT_GT(renderer.textRasterizations(), 8u);  // the pages were started again
    renderer.Shutdown();
    Screen::SetSize(720, 1280);
}

}  // namespace

namespace {

// One face serves every size of a font: a run drawn after other sizes is the same as one drawn
// by a rasterizer that never saw another size.
TEST(UiTextRasterizerTest, SizesTakenInTurnDrawAsIfEachWereTheFirst) {
    Engine e;
    sdl::UiTextRasterizer shared;
    if (!shared.ready()) GTEST_SKIP() << "SDL_ttf could not start";
    const Font font = Fonts::Default();
    const int sizes[] = {24, 48, 24, 31, 48};
    for (int size : sizes) {
        sdl::UiTextRasterizer fresh;
        const auto a = shared.Render(font, size, "Hoplark 1-2", 0, TextAnchor::MiddleCenter);
        const auto b = fresh.Render(font, size, "Hoplark 1-2", 0, TextAnchor::MiddleCenter);
        ASSERT_GT(a.width, 0) << size;
        EXPECT_EQ(a.width, b.width) << size;
        EXPECT_EQ(a.height, b.height) << size;
        EXPECT_TRUE(a.coverage == b.coverage) << size;
    }
    EXPECT_NE(shared.Render(font, 24, "Hoplark", 0, TextAnchor::MiddleCenter).height,
              shared.Render(font, 48, "Hoplark", 0, TextAnchor::MiddleCenter).height);
}

}  // namespace

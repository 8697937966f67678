// The screen-space UI over the 3D view, in the window's own frame.
#include <gtest/gtest.h>

#include "engine/backend/sdl/ui_renderer.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/post_effect.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/ui_builder.hpp"
#include "window_scene_fixture.hpp"

using namespace engine;
using namespace engine::ui;
using testing_support::Rgb;

namespace {

// A red box fills the middle of the view; a white panel of the UI lies over its centre.
class UiOverSceneTest : public testing_support::WindowSceneTest {
protected:
    // The base class has already opened the window. The camera looks straight at the origin, so
    // the sampled point (0, 0, 0) lands in the middle of the picture.
    UiOverSceneTest() : WindowSceneTest({0.2f, 0.4f, 0.8f, 1}, 0.3f) {
        cam->transform()->SetPosition({0, 0, -4});
        cam->transform()->LookAt(Vector3(0, 0, 0));
        box = engine->CreateObject("Box")->AddComponent<MeshRenderer>(MeshKind::Box, Material::Create(Color(1, 0, 0, 1)));
        box->transform()->SetLocalScale({2, 2, 2});
    }
    // Runs before the base destructor, while the engine still exists. Buffer scale and resolution
    // are set through static calls and would otherwise carry over into later tests.
    ~UiOverSceneTest() override {
        window.reset();
        overlay.reset();
        ScalableBufferManager::ResizeBuffers(1, 1);
        Screen::SetResolution(0, 0, false);
    }
    void AddPanel() {
        SceneObject* canvas = build::NewCanvas("Canvas");
        RectTransform* panel = build::NewRect(canvas->transform(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
        build::AddImage(panel, nullptr, Color(1, 1, 1, 1));
    }
    MeshRenderer* box = nullptr;
    // Empty until a test makes it: whether it comes before or after the window is itself tested.
    std::unique_ptr<sdl::UiOverlay> overlay;
};

TEST_F(UiOverSceneTest, CanvasesDrawOverTheSceneInEveryRenderPath) {
    // The base constructor only records a failure when no window opens, and the test body still
    // runs; Draw() would then use a null window.
    ASSERT_TRUE(window);
    overlay = std::make_unique<sdl::UiOverlay>(*engine);
    AddPanel();
    auto* post = cam->gameObject()->AddComponent<PostEffect>();
    SceneObject* second = engine->CreateObject("Second Camera");
    second->transform()->SetPosition({0, 0, -3});
    auto* cam2 = second->AddComponent<Camera>();
    cam2->clearFlags = CameraClearFlags::Depth;
    cam2->depth = 1;
    const struct {
        const char* name;
        const char* keepAs;
        bool post, halfBuffer, lowResolution, transparent, secondCamera;
    } cases[] = {
        {"plain", "ui_over_plain", false, false, false, false, false},
        {"post effect", "ui_over_post", true, false, false, false, false},
        {"half buffer", "ui_over_half_buffer", false, true, false, false, false},
        {"low resolution", "ui_over_low_resolution", false, false, true, false, false},
        {"transparent box", "ui_over_transparent", false, false, false, true, false},
        {"second camera", "ui_over_second_camera", false, false, false, false, true},
        {"all at once", "ui_over_all", true, true, false, true, true},
    };
    // Each round sets all five switches, also back to off, so no case inherits from the one
    // before. Low resolution asks for 90 x 160, half the window's 180 x 320 each way.
    for (const auto& k : cases) {
        post->SetEnabled(k.post);
        ScalableBufferManager::ResizeBuffers(k.halfBuffer ? 0.5f : 1, k.halfBuffer ? 0.5f : 1);
        Screen::SetResolution(k.lowResolution ? 90 : 0, k.lowResolution ? 160 : 0, false);
        box->sharedMaterial()->transparent = k.transparent;
        cam2->SetEnabled(k.secondCamera);
        // Draw() overwrites the pixels, so the checks read the second frame, drawn after the new
        // settings have been through a whole one.
        Draw();
        Draw(k.keepAs);
        // At() projects through the main camera even when the second one draws too. A point off
        // the picture would give -1 and fail the check on red. At the centre green and blue are
        // checked, since red is high for box and panel alike.
        const Rgb centre = At({0, 0, 0}), beside = At({0.8f, 0.8f, -1});
        EXPECT_GT(centre.g, 240) << k.name;  // the panel, not the box
        EXPECT_GT(centre.b, 240) << k.name;
        EXPECT_GT(beside.r, 100) << k.name;  // the box is drawn around it
        EXPECT_LT(beside.g, 60) << k.name;
    }
}

class GuiBox : public Component {
public:
    void OnGuiPass() override { Gui::Box({40, 110, 100, 100}); }
};

// The GUI pass draws over the scene of the same frame, also when the UI was set up before the
// window opened.
TEST_F(UiOverSceneTest, TheGuiPassDrawsOverTheSceneWhicheverIsMadeFirst) {
    for (bool overlayFirst : {false, true}) {
        // The fixture has opened a window already; both go so that each round builds the pair in
        // its own order.
        window.reset();
        overlay.reset();
        std::string error;
        if (overlayFirst) overlay = std::make_unique<sdl::UiOverlay>(*engine);
        ASSERT_TRUE(OpenWindow(&error)) << error;
        if (!overlayFirst) overlay = std::make_unique<sdl::UiOverlay>(*engine);
        SceneObject* gui = engine->CreateObject("Gui");
        gui->AddComponent<GuiBox>();
        Draw(overlayFirst ? "gui_over_overlay_first" : "gui_over_window_first");
        // The box spans 40..140 x 110..210 from the top left: the screen's middle is inside it.
        const Rgb inside = At({0, 0, 0});
        const Rgb outside = At({0.8f, 0.8f, -1});
        EXPECT_GT(outside.r, 100) << "overlay first " << overlayFirst;
        // Both points lie over the red box, so the GUI makes the difference: with a sum of 255
        // outside, inside must be under 225.
        EXPECT_LT(inside.r + inside.g + inside.b, outside.r + outside.g + outside.b - 30) << "overlay first " << overlayFirst;
        // Otherwise the second round would draw two GUI boxes.
        engine->Destroy(gui);
        Draw();
    }
}

}  // namespace

/*
 * Checks the camera's screen and world conversions, the choice of the main camera, renderer
 * materials and bounds, ambient light, render buffer sizes, the main light and screenshots,
 * without opening a window. The fixture puts the shared screen and render settings into a known
 * state and makes one tagged camera, so the expected numbers rest on a 720 by 1280 screen. Tests
 * then change the scene and read the result back straight away, with a Step just where destroyed
 * objects have to be gone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/render/screen_capture.hpp"
#include "support/test_support.hpp"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Compares by component, so a failure shows which axis is off. The default tolerance suits both
// world units and pixels here; the round trip passes a wider one for its pixels.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public EngineTest {
protected:
    // Size, resolution request, buffer scale and render settings are reached through static calls
    // and not through the engine object, so they are set here and do not depend on what an earlier
    // test left.
    CameraTest() {
        Screen::SetSize(720, 1280);
        Screen::SetResolution(0, 0, false);
        ScalableBufferManager::ResizeBuffers(1, 1);
        RenderSettings::Reset();
        SceneObject* o = engine->CreateObject("Main Camera");
        o->tag = "MainCamera";
        cam = o->AddComponent<Camera>();
    }
    Camera* cam;
};

TEST_F(CameraTest, PerspectiveLooksAlongForwardLeftHanded) {
    // The tangent of half of 90 degrees is 1, so the visible half height equals the depth. That
    // makes the edge easy to place: at depth 4 it is at y = 4.
    cam->fieldOfView = 90;
    cam->transform()->SetPosition({0, 0, 0});
    // Straight ahead is the screen centre, at its distance.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 7}), {360, 640, 7});
    // A 90 degree vertical field: y = z lies on the top edge.
    ExpectNear(cam->WorldToScreenPoint({0, 4, 4}), {360, 1280, 4});
    // +X is to the right on screen.
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 5}).x, 360);
    // Behind the camera the depth is negative.
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -3}).z, 0);
}

// Takes a screen point into the world and back for both projections, with turned and moved
// cameras, screen corners and small and large depths.
TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    struct Case {
        bool ortho;
        Vector3 position, euler, screen;
    };
    const Case cases[] = {
        {false, {0, 8, -6}, {50, 0, 0}, {0, 0, 5}},
        {false, {3, 8, -6}, {50, 30, 0}, {360, 640, 10}},
        {false, {0, 1, 0}, {0, 0, 0}, {720, 1280, 3}},
        {false, {-2, 4, 1}, {20, -45, 10}, {100, 900, 0.5f}},
        {true, {0, 10, -10}, {45, 0, 0}, {10, 20, 1}},
        {true, {5, 0, 0}, {0, 90, 0}, {700, 1200, 25}},
    };
    for (const Case& c : cases) {
        cam->orthographic = c.ortho;
        cam->transform()->SetPosition(c.position);
        cam->transform()->SetEulerAngles(c.euler);
        const Vector3 world = cam->ScreenToWorldPoint(c.screen);
        // The tolerance is in pixels and wider than the default, since float errors from the two
        // conversions are scaled up by the screen size.
        ExpectNear(cam->WorldToScreenPoint(world), c.screen, 2e-2f);
        // The depth is the distance along the camera's forward axis.
        EXPECT_NEAR(glm::dot(world - c.position, cam->transform()->forward()), c.screen.z, 1e-3f);
    }
}

TEST_F(CameraTest, OrthographicSpansItsSize) {
    cam->orthographic = true;
    cam->orthographicSize = 5;
    cam->transform()->SetPosition({0, 0, -10});
    ExpectNear(cam->WorldToScreenPoint({0, 5, 0}), {360, 1280, 10});
    // The size is half the visible height, and the width follows the aspect: 5 * 720 / 1280 =
    // 2.8125.
    const float halfWidth = 5.0f * 720.0f / 1280.0f;
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 0}), {-halfWidth, -5, -10});
    const Ray r = cam->ScreenPointToRay({720, 1280, 0});
    ExpectNear(r.direction, {0, 0, 1});
    // In an orthographic view the ray starts at the pixel's own place on the near plane, not at
    // the camera, and rays from different pixels run parallel.
    ExpectNear(r.origin, {halfWidth, 5, -10 + cam->nearClipPlane});
}

TEST_F(CameraTest, PerspectiveRayGoesThroughThePoint) {
    cam->transform()->SetPosition({1, 6, -5});
    cam->transform()->SetEulerAngles({40, 10, 0});
    const Vector3 screen{200, 300, 0};
    const Ray r = cam->ScreenPointToRay(screen);
    // A second point on the same pixel, 20 units deep, must lie on the ray. Taking the direction
    // from the ray's own origin keeps the check right wherever along the line that origin is.
    const Vector3 far = cam->ScreenToWorldPoint({screen.x, screen.y, 20});
    ExpectNear(glm::normalize(far - r.origin), r.direction);
    EXPECT_NEAR(glm::length(r.direction), 1.0f, 1e-5f);
    // A touch at depth 0 is the camera's own position.
    ExpectNear(cam->ScreenToWorldPoint({123, 456, 0}), {1, 6, -5});
}

TEST_F(CameraTest, TargetTextureGivesThePixelSize) {
    // The texture's size replaces the 720 by 1280 screen, so the point straight ahead lands at
    // (100, 50).
    cam->SetTargetTexture(std::make_shared<RenderTexture>(200, 100));
    EXPECT_EQ(cam->pixelWidth(), 200);
    EXPECT_EQ(cam->pixelHeight(), 100);
    ExpectNear(cam->WorldToScreenPoint(cam->transform()->position() + Vector3(0, 0, 2)), {100, 50, 2});
}

TEST_F(CameraTest, MainIsTheEnabledCameraOnTheTaggedObject) {
    SceneObject* other = engine->CreateObject("Other");
    Camera* untagged = other->AddComponent<Camera>();
    // A lower depth than the first camera's puts this one first in drawing order, although it was
    // made later.
    untagged->depth = -1;
    EXPECT_EQ(Camera::main(), cam);
    // Main is tried with the component off and then with its object inactive. In both cases the
    // untagged camera is still running, and it must not step in.
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    cam->SetEnabled(true);
    cam->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    cam->gameObject()->SetActive(true);
    // Drawing order follows depth.
    const auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], untagged);
    EXPECT_EQ(all[1], cam);
}

TEST_F(CameraTest, SharedMaterialAndOwnCopy) {
    // Both renderers hold the same material object, so a colour set through the red pointer shows
    // on both until one of them asks for its own copy.
    auto red = Material::Create({1, 0, 0, 1}, "Red");
    auto* a = engine->CreateObject("A")->AddComponent<MeshRenderer>(MeshKind::Box, red);
    auto* b = engine->CreateObject("B")->AddComponent<MeshRenderer>(MeshKind::Box, red);
    red->color = {0, 1, 0, 1};
    EXPECT_EQ(b->sharedMaterial()->color, Color(0, 1, 0, 1));
    a->material()->color = {0, 0, 1, 1};  // a's own copy now
    EXPECT_EQ(b->sharedMaterial()->color, Color(0, 1, 0, 1));
    EXPECT_EQ(a->sharedMaterial()->color, Color(0, 0, 1, 1));
    // Asking for material() replaced the shared one on a, so its sharedMaterial() now returns the
    // copy and b keeps the first object.
    EXPECT_NE(a->sharedMaterial(), b->sharedMaterial());
}

TEST_F(CameraTest, RendererBoundsFollowTheTransform) {
    auto* r = engine->CreateObject("Box")->AddComponent<MeshRenderer>(MeshKind::Box);
    r->transform()->SetPosition({3, 1, 2});
    r->transform()->SetLocalScale({2, 1, 1});
    // A quarter turn about Y swings the long side from x to z. The half sizes 1, 0.5, 0.5 of the
    // scaled box become 0.5, 0.5, 1.
    r->transform()->SetEulerAngles({0, 90, 0});
    const Bounds b = r->bounds();
    ExpectNear(b.center, {3, 1, 2});
    ExpectNear(b.extents, {0.5f, 0.5f, 1.0f});
    r->mesh = MeshKind::Plane;
    // The unscaled plane is 10 by 10 with no thickness. The scale makes its x half size 10, and
    // the turn moves that to z, which leaves 5 on x.
    ExpectNear(r->bounds().extents, {5, 0, 10});
    r->SetEnabled(false);
    EXPECT_FALSE(r->IsVisible());
}

// The renderers the view walks are every visible one, whatever turned them on or off; once
// the frame has removed what was destroyed, none else.
TEST_F(CameraTest, TheShownRenderersAreTheVisibleOnes) {
    // Counts the visible entries in both lists and compares each count with the expected one.
    // Entries in Shown that are not visible do not fail this check; the size check at the end of
    // the test rules them out after a frame.
    auto expectShownAreVisible = [&](const char* after, size_t visible) {
        SCOPED_TRACE(after);
        size_t shownVisible = 0;
        for (MeshRenderer* r : MeshRenderer::Shown()) shownVisible += r->IsVisible() ? 1 : 0;
        size_t allVisible = 0;
        for (MeshRenderer* r : MeshRenderer::All()) allVisible += r->IsVisible() ? 1 : 0;
        EXPECT_EQ(allVisible, visible);
        EXPECT_EQ(shownVisible, visible);
    };
    SceneObject* parent = engine->CreateObject("Parent");
    auto* a = engine->CreateObject("A", parent->transform())->AddComponent<MeshRenderer>(MeshKind::Box);
    SceneObject* hidden = engine->CreateObject("Hidden");
    hidden->SetActive(false);
    auto* b = engine->CreateObject("B", hidden->transform())->AddComponent<MeshRenderer>(MeshKind::Box);
    expectShownAreVisible("made on an active and an inactive object", 1);
    hidden->SetActive(true);
    expectShownAreVisible("the inactive object turned on", 2);
    a->SetEnabled(false);
    expectShownAreVisible("one renderer turned off", 1);
    parent->SetActive(false);
    // Enabled again while its parent is inactive, so it must stay hidden until the parent is
    // turned on as well. Only B counts as visible here.
    a->SetEnabled(true);
    expectShownAreVisible("turned on under an inactive parent", 1);
    parent->SetActive(true);
    expectShownAreVisible("the parent turned on", 2);
    {
        // The batch ends with this block, before the next check, so C has to be listed by then.
        Engine::Batch batch(*engine);
        engine->CreateObject("C")->AddComponent<MeshRenderer>(MeshKind::Sphere);
    }
    expectShownAreVisible("made in a batch", 3);
    // This removes one renderer component, while destroying the parent takes object A and its
    // renderer along. Only C is left.
    engine->Destroy(b);
    engine->Destroy(parent);
    // Destroyed objects are gone after the frame, so the counts are read after it.
    Step();
    expectShownAreVisible("a renderer and a parent destroyed", 1);
    EXPECT_EQ(MeshRenderer::Shown().size(), 1u);
}

TEST_F(CameraTest, SkyAmbientIsTakenWhenRecomputed) {
    RenderSettings::SetAmbientMode(AmbientMode::Sky);
    RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f, 1});
    // Even in Sky mode the colour set by hand holds until the first recompute.
    EXPECT_EQ(RenderSettings::ambientColor(), Color(0.2f, 0.2f, 0.2f, 1));
    cam->backgroundColor = {1, 0.5f, 0, 1};
    RenderSettings::RecomputeAmbient();
    const Color c = RenderSettings::ambientColor();
    // The result need not equal the background, just keep its order of red over green over blue.
    EXPECT_GT(c.r, c.g);
    EXPECT_GT(c.g, c.b);
    // A later sky change waits for the next recompute.
    cam->backgroundColor = {0, 0, 1, 1};
    EXPECT_EQ(RenderSettings::ambientColor(), c);
    EXPECT_EQ(RenderSettings::recomputeCount(), 1);
}

TEST_F(CameraTest, RenderBufferFollowsScaleAndResolutionRequest) {
    int w = 0, h = 0;
    RenderBufferSize(720, 1280, &w, &h);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    ScalableBufferManager::ResizeBuffers(0.5f, 0.5f);
    RenderBufferSize(720, 1280, &w, &h);
    EXPECT_EQ(w, 360);
    EXPECT_EQ(h, 640);
    // Back to full scale, so that the next size can come from the resolution request alone.
    ScalableBufferManager::ResizeBuffers(1, 1);
    Screen::SetResolution(576, 1024, true);
    // The request wins over the window's own 1080 by 1920.
    RenderBufferSize(1080, 1920, &w, &h);
    EXPECT_EQ(w, 576);
    EXPECT_EQ(h, 1024);
    // Withdraws the request, so it does not reach tests that do not set the resolution themselves.
    Screen::SetResolution(0, 0, false);
}

TEST_F(CameraTest, LightShinesAlongForward) {
    auto* l = engine->CreateObject("Sun")->AddComponent<Light>();
    // A positive turn about X tips the forward axis from +Z down to -Y, so 90 degrees is a light
    // from straight above.
    l->transform()->SetEulerAngles({90, 0, 0});
    ExpectNear(l->direction(), {0, -1, 0});
    EXPECT_EQ(Light::Main(), l);
    l->SetEnabled(false);
    EXPECT_EQ(Light::Main(), nullptr);
}

TEST_F(CameraTest, CaptureWithoutWindowLogsAndWritesNothing) {
    ScreenCapture::CaptureScreenshot("shot.png");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no frame was drawn"));
    // A relative name belongs in the data folder, so that is where a file would have appeared. An
    // absolute path is kept as it is.
    EXPECT_FALSE(std::filesystem::exists(dataDir.File("shot.png")));
    EXPECT_EQ(ScreenCapture::ResolvePath("shot.png"), dataDir.File("shot.png"));
    EXPECT_EQ(ScreenCapture::ResolvePath("/tmp/x.png"), "/tmp/x.png");
}

}  // namespace

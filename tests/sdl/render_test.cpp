// Draws small scenes offscreen (SDL_VIDEODRIVER=offscreen) and checks the pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sdl/gl_util.hpp"
#include "engine/backend/sdl/sdl_window.hpp"
#include "engine/core/application.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/post_effect.hpp"
#include "engine/render/render_device.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/render/screen_capture.hpp"
#include "window_scene_fixture.hpp"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
};

const Color SKY{0.2f, 0.4f, 0.8f, 1};

class RenderTest : public testing_support::WindowSceneTest {
protected:
    RenderTest() : WindowSceneTest(SKY, 0.2f) {
        cam->transform()->SetPosition({0, 2, -6});
        cam->transform()->LookAt(Vector3(0, 0, 0));
    }

    MeshRenderer* AddBox(Vector3 at, Color c) {
        auto* r = engine->CreateObject("Box")->AddComponent<MeshRenderer>(MeshKind::Box, Material::Create(c));
        r->transform()->SetPosition(at);
        return r;
    }

    // x, y with the origin at the lower left, like screen points.
    Rgb Pixel(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    Rgb PixelAt(Vector3 world) const {
        const Vector3 s = cam->WorldToScreenPoint(world);
        return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    static int Byte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
    // The lit value of one colour channel on a face with normal n.
    float Lit(float albedo, Vector3 n) const {
        const float d = std::max(glm::dot(n, -glm::normalize(light->direction())), 0.0f);
        return albedo * (0.2f + light->color.r * light->intensity * d);
    }
    // Unlit full-white ambient, looking along +z with an orthographic view 12 units high: every
    // surface shows its own colour where the camera says it is.
    void FlatFrontView() {
        UnlitAlongZ();
        cam->orthographic = true;
        cam->orthographicSize = 6;
        cam->transform()->SetPosition({0, 0, -10});
    }
    // Whether r adds triangles to the frame: drawn without it, then with it (left enabled).
    bool AddsTriangles(MeshRenderer* r) {
        r->SetEnabled(false);
        Draw();
        const uint64_t without = window->renderer().trianglesDrawn();
        r->SetEnabled(true);
        Draw();
        return window->renderer().trianglesDrawn() > without;
    }
    // Seen from above the front, a step of block places on a stage set off the integer grid, as a
    // moving stage is: 3 x 3 below, and above them all but the x = 2 row, so that inner faces
    // show. Each place is an object at its cell, turned a quarter turn per x + z, handed to
    // `fill` with its cell and the colour STEP_COLOURS[(x + y + z) % 3].
    template <class F>
    void BuildStep(Vector3 stageAt, F fill) {
        cam->transform()->SetPosition({1, 6, -5});
        cam->transform()->LookAt(Vector3(1, 0, 1));
        SceneObject* stage = engine->CreateObject("Stage");
        stage->transform()->SetPosition(stageAt);
        for (int y = 0; y < 2; ++y)
            for (int z = 0; z < 3; ++z)
                for (int x = 0; x < 3; ++x) {
                    if (y == 1 && x == 2) continue;
                    SceneObject* block = engine->CreateObject("Block", stage->transform());
                    block->transform()->SetLocalPosition(
                        {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
                    block->transform()->SetLocalEulerAngles({0, 90.0f * static_cast<float>(x + z), 0});
                    fill(block, x, y, z);
                }
    }
    const Color STEP_COLOURS[3] = {{0.9f, 0.3f, 0.2f, 1}, {0.2f, 0.8f, 0.3f, 1}, {0.3f, 0.4f, 0.9f, 1}};
    // Unlit full-white ambient, the camera turned to look along +z (where it stands is the test's).
    void UnlitAlongZ() {
        light->SetEnabled(false);
        RenderSettings::SetAmbientLight({1, 1, 1, 1});
        cam->transform()->SetRotation(Quaternion(1, 0, 0, 0));
    }
    // A case's objects go, so that the next case starts from an empty scene.
    void Remove(std::initializer_list<MeshRenderer*> renderers) {
        for (MeshRenderer* r : renderers) {
            if (!r) continue;
            r->gameObject()->SetActive(false);
            engine->Destroy(r->gameObject());
        }
    }
    // Unlit full-white ambient, looking straight down from five units above the origin.
    void FlatTopView() {
        light->SetEnabled(false);
        RenderSettings::SetAmbientLight({1, 1, 1, 1});
        cam->transform()->SetPosition({0, 5, 0});
        cam->transform()->SetEulerAngles({90, 0, 0});
    }
    // The picture drawn last against an earlier one of a scene of over 5000 pixels not sky:
    // they differ at fewer than 120 pixels (edges where faces meet may fall either way).
    void ExpectMostlyAsBefore(const std::vector<uint8_t>& before) const {
        int differing = 0, shapePixels = 0;
        for (size_t i = 0; i < pixels.size(); i += 3) {
            if (std::abs(pixels[i] - before[i]) + std::abs(pixels[i + 1] - before[i + 1]) + std::abs(pixels[i + 2] - before[i + 2]) > 12)
                ++differing;
            if (pixels[i] != Byte(SKY.r) || pixels[i + 2] != Byte(SKY.b)) ++shapePixels;
        }
        EXPECT_GT(shapePixels, 5000);
        EXPECT_LT(differing, 120) << "of " << shapePixels << " pixels not sky";
    }
    static std::shared_ptr<Material> SeeThrough(Color c) {
        auto m = Material::Create(c);
        m->transparent = true;
        return m;
    }
    // See-through below full alpha, opaque at it.
    static std::shared_ptr<Material> OfAlpha(Color c) { return c.a < 1 ? SeeThrough(c) : Material::Create(c); }
};

void ExpectRgb(Rgb got, Rgb want, int tol = 2) {
    EXPECT_NEAR(got.r, want.r, tol);
    EXPECT_NEAR(got.g, want.g, tol);
    EXPECT_NEAR(got.b, want.b, tol);
}

TEST_F(RenderTest, BackgroundOnTopAndLitBoxWhereItStands) {
    ASSERT_TRUE(window);
    AddBox({0, 0, 0}, {1, 0.5f, 0, 1});
    Draw();
    ASSERT_EQ(w, 180);
    ASSERT_EQ(h, 320);
    for (int y = h - 4; y < h; ++y)
        for (int x = 0; x < w; x += 17) ExpectRgb(Pixel(x, y), {Byte(SKY.r), Byte(SKY.g), Byte(SKY.b)});
    // The face toward the camera (-Z) and the top face, lit by the sun and the ambient light.
    const Vector3 front{0, 0, -1}, top{0, 1, 0};
    ExpectRgb(PixelAt({0.1f, -0.1f, -0.5f}), {Byte(Lit(1, front)), Byte(Lit(0.5f, front)), 0});
    ExpectRgb(PixelAt({0.1f, 0.5f, 0.1f}), {Byte(Lit(1, top)), Byte(Lit(0.5f, top)), 0});
    // Beside the box the sky shows.
    ExpectRgb(PixelAt({1.5f, 0, 0}), {Byte(SKY.r), Byte(SKY.g), Byte(SKY.b)});
}

TEST_F(RenderTest, InstancedBoxesKeepTheirOwnColoursAndSharedOnesFollow) {
    ASSERT_TRUE(window);
    cam->transform()->SetPosition({0, 0, -10});
    cam->transform()->SetRotation(Quaternion(1, 0, 0, 0));
    light->SetEnabled(false);  // ambient only: the colour is albedo x 0.2
    RenderSettings::SetAmbientLight({1, 1, 1, 1});
    auto shared = Material::Create({0, 1, 0, 1});
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 3; ++i) {
        boxes.push_back(AddBox({static_cast<float>(i - 1) * 1.5f, 1.5f, 0}, {1, 0, 0, 1}));
        boxes.push_back(AddBox({static_cast<float>(i - 1) * 1.5f, -1.5f, 0}, {}));
        boxes.back()->SetSharedMaterial(shared);
    }
    boxes[2]->material()->color = {0, 0, 1, 1};  // its own copy
    shared->color = {1, 1, 0, 1};
    Draw();
    ExpectRgb(PixelAt({-1.5f, 1.5f, -0.5f}), {255, 0, 0});
    ExpectRgb(PixelAt({0, 1.5f, -0.5f}), {0, 0, 255});
    ExpectRgb(PixelAt({1.5f, 1.5f, -0.5f}), {255, 0, 0});
    for (int i = 0; i < 3; ++i) ExpectRgb(PixelAt({static_cast<float>(i - 1) * 1.5f, -1.5f, -0.5f}), {255, 255, 0});
    // A hidden object and a disabled renderer are not drawn.
    boxes[0]->SetEnabled(false);
    boxes[1]->gameObject()->SetActive(false);
    Draw();
    ExpectRgb(PixelAt({-1.5f, 1.5f, -0.5f}), {Byte(SKY.r), Byte(SKY.g), Byte(SKY.b)});
    ExpectRgb(PixelAt({-1.5f, -1.5f, -0.5f}), {Byte(SKY.r), Byte(SKY.g), Byte(SKY.b)});
}

TEST_F(RenderTest, EveryPrimitiveDrawsWhereTheCameraSaysItIs) {
    ASSERT_TRUE(window);
    FlatFrontView();
    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Cone,
                              MeshKind::Pyramid, MeshKind::Quad, MeshKind::Capsule};
    for (int i = 0; i < 7; ++i) {
        auto* r = AddBox({static_cast<float>(i % 2) * 2.5f - 1.25f, 4.0f - static_cast<float>(i) * 1.3f, 0},
                         {1, 1, 1, 1});
        r->mesh = kinds[i];
        r->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    }
    Draw();
    for (int i = 0; i < 7; ++i) {
        // The centre of each shape, slightly below so the cone's and pyramid's bodies are hit.
        const Vector3 at{static_cast<float>(i % 2) * 2.5f - 1.25f, 4.0f - static_cast<float>(i) * 1.3f - 0.15f, 0};
        ExpectRgb(PixelAt(at), {255, 255, 255});
    }
}

// Meshes whose centres lie outside the view are left out only when no part of them reaches in:
// each one here pokes 0.1 units (about 3 pixels) over an edge, and that sliver is drawn.
TEST_F(RenderTest, MeshesReachingIntoTheViewFromOutsideAreDrawn) {
    ASSERT_TRUE(window);
    FlatFrontView();
    const float halfW = 6.0f * 180.0f / 320.0f, halfH = 6.0f;
    struct Case {
        MeshKind kind;
        Vector3 centre;  // outside the view
        Vector3 inside;  // a point of the mesh just inside the edge
        Vector3 away;    // out of the view across that edge
    };
    const Case cases[] = {
        {MeshKind::Sphere, {-halfW - 0.4f, 2, 0}, {-halfW + 0.04f, 2, 0}, {-1, 0, 0}},
        {MeshKind::Cylinder, {halfW + 0.4f, -2, 0}, {halfW - 0.04f, -2, 0}, {1, 0, 0}},
        {MeshKind::Capsule, {1, halfH + 0.9f, 0}, {1, halfH - 0.04f, 0}, {0, 1, 0}},  // its lower cap
        {MeshKind::Box, {-1, -halfH - 0.4f, 0}, {-1, -halfH + 0.04f, 0}, {0, -1, 0}},
    };
    std::vector<MeshRenderer*> made;
    for (const Case& c : cases) {
        MeshRenderer* r = AddBox(c.centre, {1, 1, 1, 1});
        r->mesh = c.kind;
        r->transform()->SetEulerAngles({0, 0, 3});  // not a grid cube: the ordinary path
        made.push_back(r);
    }
    Draw();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const Vector3 s = cam->WorldToScreenPoint(c.inside);
        ExpectRgb(Pixel(std::clamp(static_cast<int>(s.x), 0, w - 1), std::clamp(static_cast<int>(s.y), 0, h - 1)),
                  {255, 255, 255});
    }
    // Moved 0.2 units farther out, none reaches in any more and the edges show the sky.
    for (size_t i = 0; i < made.size(); ++i) made[i]->transform()->SetPosition(cases[i].centre + cases[i].away * 0.2f);
    Draw();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const Vector3 s = cam->WorldToScreenPoint(c.inside);
        ExpectRgb(Pixel(std::clamp(static_cast<int>(s.x), 0, w - 1), std::clamp(static_cast<int>(s.y), 0, h - 1)),
                  {Byte(SKY.r), Byte(SKY.g), Byte(SKY.b)});
    }
}

// Touching unit cubes are drawn without the faces they share; the picture must be the one of
// the whole cubes (made slightly larger here, so that they are drawn the ordinary way).
TEST_F(RenderTest, TouchingCubesLookTheSameAsWholeCubes) {
    ASSERT_TRUE(window);
    std::vector<MeshRenderer*> cubes;
    BuildStep({0, -0.37f, 0}, [&](SceneObject* block, int x, int y, int z) {
        cubes.push_back(block->AddComponent<MeshRenderer>(MeshKind::Box, Material::Create(STEP_COLOURS[(x + y + z) % 3])));
    });
    Draw();
    const std::vector<uint8_t> faces = pixels;
    // Turned a hair off the world's axes, the cubes are drawn whole.
    for (MeshRenderer* r : cubes) r->transform()->SetLocalRotation(r->transform()->localRotation() * math::Euler({0.01f, 0.01f, 0.01f}));
    Draw();
    ExpectMostlyAsBefore(faces);
}

// Blocks made of boxes of other sizes than the lattice's (a body and a thin top, side by side
// and stacked, turned by quarter turns and mirrored) look as they do when no face is left out:
// turned a hair off the world's axes, every face is drawn.
TEST_F(RenderTest, TouchingBoxesOfAnySizeLookTheSameAsWholeBoxes) {
    ASSERT_TRUE(window);
    std::vector<Transform*> blocks;
    BuildStep({0.25f, -0.37f, 0}, [&](SceneObject* block, int x, int y, int z) {
        if ((x + y) % 2) block->transform()->SetLocalScale({-1, 1, 1});
        auto part = [&](float centre, float height, const Color& c) {
            auto* r = engine->CreateObject("Part", block->transform())
                          ->AddComponent<MeshRenderer>(MeshKind::Box, Material::Create(c));
            r->transform()->SetLocalPosition({0, centre, 0});
            r->transform()->SetLocalScale({1, height, 1});
        };
        part(-0.06f, 0.88f, STEP_COLOURS[(x + y + z) % 3]);
        part(0.44f, 0.12f, STEP_COLOURS[(x + y + z + 1) % 3]);
        blocks.push_back(block->transform());
    });
    Draw();
    const std::vector<uint8_t> faces = pixels;
    const uint64_t trianglesLeft = window->renderer().trianglesDrawn();
    for (Transform* b : blocks) b->SetLocalRotation(b->localRotation() * math::Euler({0.01f, 0.01f, 0.01f}));
    Draw();
    EXPECT_LT(trianglesLeft, window->renderer().trianglesDrawn());
    ExpectMostlyAsBefore(faces);
}

// Boxes filed under many cells each (up to four cells along every axis) fill no more of the
// table of cells than it holds: a frame of them is drawn.
TEST_F(RenderTest, ManyLargeBoxesAreDrawn) {
    ASSERT_TRUE(window);
    cam->transform()->SetPosition({0, 40, -60});
    cam->transform()->LookAt(Vector3(0, 0, 0));
    for (int i = 0; i < 40; ++i) {
        MeshRenderer* r = AddBox({static_cast<float>(i % 8) * 5 - 17.5f, 0, static_cast<float>(i / 8) * 5 - 10}, {1, 0, 0, 1});
        r->transform()->SetLocalScale({3.4f, 3.4f, 3.4f});
    }
    Draw();
    EXPECT_EQ(window->renderer().trianglesDrawn(), 40u * 2 * 3);
}

// A red box's face toward the camera with a green box against it: left out only where the
// green box hides it from the camera, and drawn where the green one lets it show.
TEST_F(RenderTest, AFaceAgainstAnotherBoxIsLeftOutOnlyWhereThatBoxHidesIt) {
    ASSERT_TRUE(window);
    struct Case {
        const char* what;
        Vector3 size;       // of the green box, whose face toward the camera stands at z = -1.5
        float alpha;        // the green box's
        bool otherLayer;    // the green box on a layer the camera does not draw
        float cameraZ;      // looking along +z; the near plane 0.3 ahead
        Rgb want;           // at the middle of the red face, at z = -0.5
        uint64_t triangles;
    };
    const Rgb red{255, 0, 0}, green{0, 255, 0};
    const Case cases[] = {
        {"covering it", {1.2f, 0.8f, 1}, 1, false, -10, green, 2},
        {"larger than it", {2, 2, 1}, 1, false, -10, green, 2},
        {"see-through", {1.2f, 0.8f, 1}, 0.5f, false, -10, {128, 128, 0}, 4},
        {"narrower", {1, 0.8f, 1}, 1, false, -10, green, 4},
        {"on a layer not drawn", {1.2f, 0.8f, 1}, 1, true, -10, red, 2},
        {"round the camera", {1.2f, 0.8f, 20}, 1, false, -10, red, 4},
        {"cut open by the near plane", {1.2f, 0.8f, 1}, 1, false, -1.7f, red, 4},
    };
    UnlitAlongZ();
    cam->orthographic = true;
    cam->orthographicSize = 2;
    cam->cullingMask = ~(1 << 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cam->transform()->SetPosition({0, 0, c.cameraZ});
        auto* redBox = engine->CreateObject("Red")->AddComponent<MeshRenderer>(MeshKind::Box, Material::Create({1, 0, 0, 1}));
        redBox->transform()->SetLocalScale({1.2f, 0.8f, 1});
        auto* greenBox = engine->CreateObject("Green")->AddComponent<MeshRenderer>(MeshKind::Box, OfAlpha({0, 1, 0, c.alpha}));
        greenBox->transform()->SetPosition({0, 0, -0.5f - 0.5f * c.size.z});
        greenBox->transform()->SetLocalScale(c.size);
        if (c.otherLayer) greenBox->gameObject()->layer = 5;
        Draw();
        ExpectRgb(PixelAt({0, 0, -0.5f}), c.want);
        // Beside a narrower green box the red face shows.
        if (c.size.x < 1.2f) ExpectRgb(PixelAt({0.55f, 0, -0.5f}), red);
        if (c.alpha == 1) {
            EXPECT_EQ(window->renderer().trianglesDrawn(), c.triangles);
        }
        Remove({redBox, greenBox});
    }
}

// A green ball and a red box on the camera's line of sight (looking along +z): the ball is left
// out only when the box hides all of it.
TEST_F(RenderTest, ARoundMeshIsLeftOutOnlyWhenABoxHidesAllOfIt) {
    ASSERT_TRUE(window);
    struct Case {
        const char* what;
        float ballZ, ballSize;
        float boxAlpha;
        Vector3 boxTurn;
        float cameraZ;
        bool drawn;
        Rgb want;  // at the middle of the view
    };
    const Rgb red{255, 0, 0}, green{0, 255, 0};
    // The box is two deep (z from -1 to 1) unless turned.
    const Case cases[] = {
        {"behind it", 1.4f, 0.8f, 1, {0, 0, 0}, -10, false, red},
        {"behind a turned box", 1.2f, 0.3f, 1, {30, 45, 0}, -10, false, red},
        {"peeking out round it", 1.4f, 1.6f, 1, {0, 0, 0}, -10, true, red},
        // Both the see-through box's sides over the ball: a quarter of green, three of red.
        {"behind a see-through box", 1.4f, 0.8f, 0.5f, {0, 0, 0}, -10, true, {191, 64, 0}},
        {"in front of it", -2, 0.8f, 1, {0, 0, 0}, -10, true, green},
        {"poking out of its front", -1, 0.8f, 1, {0, 0, 0}, -10, true, green},
        {"behind a box the near plane cuts open", 1.4f, 0.8f, 1, {0, 0, 0}, -1.2f, true, green},
    };
    UnlitAlongZ();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cam->transform()->SetPosition({0, 0, c.cameraZ});
        auto* box = engine->CreateObject("Box")->AddComponent<MeshRenderer>(MeshKind::Box, OfAlpha({1, 0, 0, c.boxAlpha}));
        box->transform()->SetEulerAngles(c.boxTurn);
        if (c.boxTurn == Vector3(0)) box->transform()->SetLocalScale({1, 1, 2});
        auto* ball = engine->CreateObject("Ball")->AddComponent<MeshRenderer>(MeshKind::Sphere, Material::Create({0, 1, 0, 1}));
        ball->transform()->SetPosition({0, 0, c.ballZ});
        ball->transform()->SetLocalScale(Vector3(c.ballSize));
        EXPECT_EQ(AddsTriangles(ball), c.drawn);
        ExpectRgb(Pixel(w / 2, h / 2), c.want);
        // Round the box the ball that peeks out shows.
        if (c.ballSize > 1) ExpectRgb(PixelAt({0.75f, 0, c.ballZ}), green);
        Remove({box, ball});
    }
}

// A red ball two across at the origin and a green mesh in or round it, seen along +z: the
// green mesh's triangles are left out only where they lie inside the ball's drawn faces.
TEST_F(RenderTest, TrianglesInsideAnOpaqueBallAreLeftOutOnlyWhereTheBallHidesThem) {
    ASSERT_TRUE(window);
    struct Case {
        const char* what;
        MeshKind mesh;
        Vector3 at;
        float size;
        float ballAlpha;
        float cameraZ;
        bool drawn;
        bool pixel;  // the middle of the view is checked
        Rgb want;    // there
    };
    const Rgb red{255, 0, 0}, green{0, 255, 0};
    // The ball's faces hold a ball of about 0.975 round its centre; a ball of size s has its
    // corners at s / 2 from it.
    const Case cases[] = {
        {"a capsule wholly inside", MeshKind::Capsule, {0, 0, 0}, 0.4f, 1, -10, false, true, red},
        {"a ball with its corners within the faces", MeshKind::Sphere, {0, 0, 0}, 1.9f, 1, -10, false, true, red},
        {"a ball with its corners between the faces and the round surface", MeshKind::Sphere, {0, 0, 0}, 1.96f, 1,
         -10, true, false, red},
        {"a capsule poking out of the front", MeshKind::Capsule, {0, 0, -0.9f}, 0.4f, 1, -10, true, true, green},
        // With a second ball beside the first (x from 2 to 4), a capsule along x from one into
        // the other, its middle between them.
        {"a capsule from one ball into another", MeshKind::Capsule, {1.5f, 0, 0}, 1.0f, 1, -10, true, false, red},
        {"a capsule inside a see-through ball", MeshKind::Capsule, {0, 0, 0}, 0.4f, 0.5f, -10, true, false, red},
        {"a capsule inside a ball the near plane cuts open", MeshKind::Capsule, {0, 0, 0}, 0.4f, 1, -1.05f, true,
         true, green},
    };
    UnlitAlongZ();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cam->transform()->SetPosition({0, 0, c.cameraZ});
        auto ballMat = OfAlpha({1, 0, 0, c.ballAlpha});
        auto* ball = engine->CreateObject("Ball")->AddComponent<MeshRenderer>(MeshKind::Sphere, ballMat);
        ball->transform()->SetLocalScale(Vector3(2));
        MeshRenderer* second = nullptr;
        if (c.at.x != 0) {
            second = engine->CreateObject("Second")->AddComponent<MeshRenderer>(MeshKind::Sphere, ballMat);
            second->transform()->SetPosition({3, 0, 0});
            second->transform()->SetLocalScale(Vector3(2));
        }
        auto* inner = engine->CreateObject("Inner")->AddComponent<MeshRenderer>(c.mesh, Material::Create({0, 1, 0, 1}));
        inner->transform()->SetPosition(c.at);
        inner->transform()->SetLocalScale(Vector3(c.size));
        if (second) {
            inner->transform()->SetEulerAngles({0, 0, 90});
            inner->transform()->SetLocalScale({0.2f, 1.4f, 0.2f});
        }
        EXPECT_EQ(AddsTriangles(inner), c.drawn);
        if (c.pixel) ExpectRgb(Pixel(w / 2, h / 2), c.want);
        if (second) ExpectRgb(PixelAt({1.5f, 0, 0}), green);  // between the balls
        Remove({ball, second, inner});
    }
}

TEST_F(RenderTest, TransparentMaterialBlendsOverWhatIsBehind) {
    ASSERT_TRUE(window);
    FlatTopView();
    auto water = SeeThrough({0, 0, 1, 0.5f});
    engine->CreateObject("Water")->AddComponent<MeshRenderer>(MeshKind::Plane, water);
    AddBox({0, -1, 0}, {1, 0, 0, 1});
    Draw();
    // The red box seen through the half-transparent blue plane; the sky likewise.
    ExpectRgb(PixelAt({0, 0, 0}), {128, 0, 128});
    const Vector3 sky{0.5f * SKY.r, 0.5f * SKY.g, 0.5f + 0.5f * SKY.b};
    ExpectRgb(PixelAt({2.5f, 0, 2.5f}), {Byte(sky.x), Byte(sky.y), Byte(sky.z)});
}

// A see-through plane filling the view with everything above it is drawn as the colour it
// gives the sky; what stands above it stays untinted, see-through things above it blend over
// the tinted sky, and a plane that leaves part of the view open leaves that part bare.
TEST_F(RenderTest, SeeThroughPlaneUnderEverythingTintsOnlyTheSky) {
    ASSERT_TRUE(window);
    FlatTopView();
    auto water = SeeThrough({0, 0, 1, 0.5f});
    auto* plane = engine->CreateObject("Water")->AddComponent<MeshRenderer>(MeshKind::Plane, water);
    AddBox({0, 1, 0}, {1, 0, 0, 1});
    auto glass = SeeThrough({0, 1, 0, 0.5f});
    auto* pane = engine->CreateObject("Glass")->AddComponent<MeshRenderer>(MeshKind::Box, glass);
    pane->transform()->SetPosition({1.2f, 1, 0});
    pane->transform()->SetLocalScale({0.6f, 0.02f, 0.6f});  // thin: its two faces over one another
    auto unlitGlass = SeeThrough({0, 1, 0, 0.5f});
    unlitGlass->unlit = true;  // one colour on every face: drawn as its front faces at the two layers' alpha
    auto* unlitPane = engine->CreateObject("Unlit glass")->AddComponent<MeshRenderer>(MeshKind::Box, unlitGlass);
    unlitPane->transform()->SetPosition({-1.2f, 1, 0});
    unlitPane->transform()->SetLocalScale({0.6f, 0.02f, 0.6f});
    Draw();
    const Vector3 sky{0.5f * SKY.r, 0.5f * SKY.g, 0.5f + 0.5f * SKY.b};
    ExpectRgb(PixelAt({2.5f, 0, 2.5f}), {Byte(sky.x), Byte(sky.y), Byte(sky.z)});
    ExpectRgb(PixelAt({0, 1.5f, 0}), {255, 0, 0});
    const Vector3 through = 0.25f * sky + Vector3(0, 0.75f, 0);  // two half-green faces over the tinted sky
    ExpectRgb(PixelAt({1.2f, 1, 0}), {Byte(through.x), Byte(through.y), Byte(through.z)}, 3);
    ExpectRgb(PixelAt({-1.2f, 1, 0}), {Byte(through.x), Byte(through.y), Byte(through.z)}, 3);

    plane->transform()->SetLocalScale({0.2f, 1, 0.2f});  // two units wide: the view reaches past it
    Draw();
    ExpectRgb(PixelAt({2.5f, 0, 2.5f}), {Byte(SKY.r), Byte(SKY.g), Byte(SKY.b)});
    ExpectRgb(PixelAt({0.8f, 0, 0.8f}), {Byte(sky.x), Byte(sky.y), Byte(sky.z)});
}

// A see-through plane under the view with blocks sinking through it: it is drawn only over the
// part of the view they cover, and the picture must be the one of the plane drawn whole (made
// so here by a second plane, fully clear, which keeps the first from being folded).
TEST_F(RenderTest, PlaneOverWhatSinksThroughItLooksAsWhenDrawnWhole) {
    ASSERT_TRUE(window);
    cam->transform()->SetPosition({0, 6, -5});
    cam->transform()->LookAt(Vector3(0, 0, 0));
    auto water = SeeThrough({0, 0.3f, 0.9f, 0.5f});
    engine->CreateObject("Water")->AddComponent<MeshRenderer>(MeshKind::Plane, water)->transform()->SetLocalScale({10, 1, 10});
    AddBox({-1, 0, 0}, {0.9f, 0.5f, 0.2f, 1});                               // half under
    AddBox({-0.5f, -1.5f, 2.5f}, {0.2f, 0.8f, 0.3f, 1});                     // wholly under
    AddBox({0.5f, 1, -1}, {0.8f, 0.8f, 0.8f, 1})->transform()->SetEulerAngles({0, 30, 0});  // above
    auto glass = SeeThrough({1, 1, 0, 0.4f});
    engine->CreateObject("Glass")->AddComponent<MeshRenderer>(MeshKind::Sphere, glass)->transform()->SetPosition({1, 1, 1});
    Draw("plane_over_sunk_folded");
    const std::vector<uint8_t> folded = pixels;
    // Drawn as the opaque meshes, the plane over the part with the sunk ones, the glass.
    EXPECT_EQ(window->renderer().drawCalls(), 3);
    // The top of the box wholly under the water shows through it, half and half.
    const Vector3 up{0, 1, 0};
    auto tinted = [&](float boxAlbedo, float waterAlbedo) { return Byte(0.5f * Lit(waterAlbedo, up) + 0.5f * Lit(boxAlbedo, up)); };
    ExpectRgb(PixelAt({-0.5f, -1.0f, 2.5f}), {tinted(0.2f, 0), tinted(0.8f, 0.3f), tinted(0.3f, 0.9f)}, 3);

    auto clear = SeeThrough({1, 0, 0, 0});
    auto* clearPlane = engine->CreateObject("Clear")->AddComponent<MeshRenderer>(MeshKind::Plane, clear);
    clearPlane->transform()->SetPosition({0, 0.5f, 0});
    clearPlane->transform()->SetLocalScale({10, 1, 10});
    Draw("plane_over_sunk_whole");
    EXPECT_EQ(window->renderer().drawCalls(), 2);
    int differing = 0;
    for (size_t i = 0; i < pixels.size(); i += 3) {
        const int d = std::max({std::abs(pixels[i] - folded[i]), std::abs(pixels[i + 1] - folded[i + 1]),
                                std::abs(pixels[i + 2] - folded[i + 2])});
        if (d > 2) ++differing;
    }
    EXPECT_EQ(differing, 0);
}

// Back faces are dropped before drawing: a mirrored mesh (its winding turned) and a flat one
// seen from behind must still show the side that faces the camera, lit as it faces.
TEST_F(RenderTest, MirroredAndTurnedMeshesShowTheSideTowardTheCamera) {
    ASSERT_TRUE(window);
    cam->transform()->SetPosition({0, 0, -10});
    cam->transform()->SetRotation(Quaternion(1, 0, 0, 0));
    light->transform()->SetRotation(Quaternion(1, 0, 0, 0));  // shining along +Z, as the camera looks
    struct Case {
        MeshKind kind;
        Vector3 scale;
        Vector3 euler;
    };
    const Case cases[] = {
        {MeshKind::Sphere, {-1.5f, 1.5f, 1.5f}, {0, 0, 0}},
        {MeshKind::Capsule, {1, -1, 1}, {0, 0, 0}},
        {MeshKind::Cylinder, {1.5f, 1.5f, -1.5f}, {0, 0, 0}},
        {MeshKind::Box, {1.5f, 1.5f, -1.5f}, {0, 90, 0}},
        {MeshKind::Box, {-1.5f, 1.5f, 1.5f}, {0, 0, 0}},
        {MeshKind::Quad, {1.5f, 1.5f, 1.5f}, {0, 180, 0}},  // its face turned away from the camera
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        MeshRenderer* r = AddBox({0, 0, 0}, {1, 0.5f, 0.25f, 1});
        r->mesh = c.kind;
        r->transform()->SetLocalScale(c.scale);
        r->transform()->SetEulerAngles(c.euler);
        Draw();
        // The surface at the centre faces the camera, and so the light: fully lit.
        const Vector3 toCamera{0, 0, -1};
        const Vector3 front = c.kind == MeshKind::Quad ? Vector3(0, 0, 1) : toCamera;  // the quad's own normal is lit
        ExpectRgb(PixelAt({0, 0.05f, 0}), {Byte(Lit(1, front)), Byte(Lit(0.5f, front)), Byte(Lit(0.25f, front))});
        engine->Destroy(r->gameObject());
    }
}

TEST_F(RenderTest, ScaledBufferAndPostEffectStillFillTheWindow) {
    ASSERT_TRUE(window);
    AddBox({0, 0, 0}, {1, 0.5f, 0, 1});
    Draw();
    const Rgb full = PixelAt({0.1f, -0.1f, -0.5f});
    ScalableBufferManager::ResizeBuffers(0.5f, 0.5f);
    Draw();
    ExpectRgb(PixelAt({0.1f, -0.1f, -0.5f}), full);
    ExpectRgb(Pixel(2, h - 2), {Byte(SKY.r), Byte(SKY.g), Byte(SKY.b)});
    ScalableBufferManager::ResizeBuffers(1, 1);

    auto* post = cam->gameObject()->AddComponent<PostEffect>();
    Draw();
    const Rgb graded = Pixel(2, h - 2);
    // Saturation and contrast above 1 push the sky away from grey: blue up, red down.
    EXPECT_GT(graded.b, Byte(SKY.b));
    EXPECT_LT(graded.r, Byte(SKY.r));
    post->SetEnabled(false);
    Draw();
    ExpectRgb(Pixel(2, h - 2), {Byte(SKY.r), Byte(SKY.g), Byte(SKY.b)});
}

TEST_F(RenderTest, OffscreenTargetIsCopiedToTheBackBuffer) {
    ASSERT_TRUE(window);
    auto target = std::make_shared<RenderTexture>(90, 160);
    SceneObject* o = engine->CreateObject("Offscreen camera");
    auto* off = o->AddComponent<Camera>();
    off->backgroundColor = {0, 1, 0, 1};
    off->SetTargetTexture(target);
    cam->SetEnabled(false);
    Draw();
    EXPECT_TRUE(target->IsCreated());
    // Nothing draws onto the screen yet: it is black.
    ExpectRgb(Pixel(90, 160), {0, 0, 0});
    auto copy = std::make_shared<CommandBuffer>("blit to Back buffer");
    copy->BlitToBackBuffer(target);
    off->AddCommandBuffer(CameraEvent::AfterEverything, copy);
    Draw();
    ExpectRgb(Pixel(90, 160), {0, 255, 0});
    ExpectRgb(Pixel(0, 0), {0, 255, 0});
    // A new window (a new GL device) makes the target again.
    window.reset();
    std::string error;
    ASSERT_TRUE(OpenWindow(&error)) << error;
    Draw();
    ExpectRgb(Pixel(90, 160), {0, 255, 0});
    off->RemoveCommandBuffer(CameraEvent::AfterEverything, copy);
    Draw();
    ExpectRgb(Pixel(90, 160), {0, 0, 0});
}

class GuiProbe : public Component {
public:
    std::vector<std::string>* trace = nullptr;
    void OnGuiPass() override { trace->push_back("gui"); }
};

TEST_F(RenderTest, OverlayDrawsAfterTheViewAndBeforeTheGuiPass) {
    ASSERT_TRUE(window);
    std::vector<std::string> trace;
    engine->CreateObject("Probe")->AddComponent<GuiProbe>()->trace = &trace;
    Connection c = RenderDevice::onOverlay().Subscribe([&](int dw, int dh) {
        trace.push_back("overlay " + std::to_string(dw) + "x" + std::to_string(dh));
        // What the overlay draws lands over the 3D view.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 10, 10);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    Draw();
    EXPECT_EQ(trace, (std::vector<std::string>{"overlay 180x320", "gui"}));
    ExpectRgb(Pixel(5, 5), {255, 255, 255});
    ExpectRgb(Pixel(20, 5), {Byte(SKY.r), Byte(SKY.g), Byte(SKY.b)});
}

TEST_F(RenderTest, CaptureWritesAReadablePngAndAFailedWriteIsLogged) {
    ASSERT_TRUE(window);
    AddBox({0, 0, 0}, {1, 0.5f, 0, 1});
    ScreenCapture::CaptureScreenshot("screenshot.png");
    window->Frame(1.0f / 60.0f);
    window->renderer().FlushCaptures();
    const std::string file = dataDir.File("screenshot.png");
    int pw = 0, ph = 0, comp = 0;
    unsigned char* img = stbi_load(file.c_str(), &pw, &ph, &comp, 3);
    ASSERT_NE(img, nullptr) << file;
    EXPECT_EQ(pw, 180);
    EXPECT_EQ(ph, 320);
    // The first row of the file is the top of the screen: sky; the box shows in the middle.
    ExpectRgb({img[0], img[1], img[2]}, {Byte(SKY.r), Byte(SKY.g), Byte(SKY.b)});
    const Vector3 s = cam->WorldToScreenPoint({0.1f, -0.1f, -0.5f});
    const size_t i = (static_cast<size_t>(ph - 1 - static_cast<int>(s.y)) * static_cast<size_t>(pw) +
                      static_cast<size_t>(s.x)) * 3;
    EXPECT_GT(img[i], 150);
    EXPECT_LT(img[i + 2], 10);
    stbi_image_free(img);

    ScreenCapture::CaptureScreenshot(dataDir.File("no-such-folder/shot.png"));
    window->Frame(1.0f / 60.0f);
    window->renderer().FlushCaptures();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be written"));
    EXPECT_TRUE(log.Contains("no-such-folder"));
    // The game goes on drawing.
    const uint64_t before = window->renderer().framesDrawn();
    window->Frame(1.0f / 60.0f);
    EXPECT_EQ(window->renderer().framesDrawn(), before + 1);
}

struct Seen {
    int count = -1;
    Touch touch;
    bool back = false, mouseDown = false;
};

// Records what the game sees of the input each frame.
class InputProbe : public Component {
public:
    std::vector<Seen>* seen = nullptr;
    void OnTick() override {
        const InputState& in = gameObject()->engine().input;
        Seen s;
        s.count = in.touchCount();
        if (s.count > 0) s.touch = in.GetTouch(0);
        s.back = in.GetKeyDown(Key::Back);
        s.mouseDown = in.GetMouseButtonDown(0);
        seen->push_back(s);
    }
};

TEST_F(RenderTest, MouseIsTouchZeroAndKeysReachTheInput) {
    ASSERT_TRUE(window);
    std::vector<Seen> seen;
    engine->CreateObject("Probe")->AddComponent<InputProbe>()->seen = &seen;
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    push(e);
    Draw();
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 30;
    e.motion.y = 20;
    e.motion.state = SDL_BUTTON_LMASK;
    push(e);
    Draw();
    Draw();
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 30;
    e.button.y = 20;
    push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    push(e);
    Draw();
    Draw();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].touch.phase, TouchPhase::Began);
    EXPECT_EQ(seen[0].touch.position, Vector2(10, 300));  // y from the bottom
    EXPECT_TRUE(seen[0].mouseDown);
    EXPECT_EQ(seen[1].touch.phase, TouchPhase::Moved);
    EXPECT_EQ(seen[1].touch.deltaPosition, Vector2(20, 0));
    EXPECT_EQ(seen[2].touch.phase, TouchPhase::Stationary);
    EXPECT_EQ(seen[3].touch.phase, TouchPhase::Ended);
    EXPECT_EQ(seen[3].touch.position, Vector2(30, 300));
    EXPECT_TRUE(seen[3].back);
    EXPECT_EQ(seen[4].count, 0);
    EXPECT_FALSE(seen[4].back);

    e = {};
    e.type = SDL_QUIT;
    push(e);
    window->Run(-1, true);
    EXPECT_TRUE(window->closed());
}

// The software rasterizer's drawing threads leave one processor to the main thread; a
// thread count the user set is kept.
TEST(SoftwareRasterizerThreads, LeaveOneProcessorToTheMainThread) {
    const struct {
        int processors, threads;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {8, 7}, {15, 14}};
    for (const auto& c : cases) EXPECT_EQ(sdl::SoftwareRasterThreads(c.processors), c.threads) << c.processors;

    const char* before = std::getenv("LP_NUM_THREADS");
    const std::string saved = before ? before : "";
    setenv("LP_NUM_THREADS", "3", 1);
    sdl::ShareProcessorsWithSoftwareRasterizer();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "3");
    for (bool empty : {false, true}) {  // unset, or set to nothing: chosen
        if (empty) setenv("LP_NUM_THREADS", "", 1);
        else unsetenv("LP_NUM_THREADS");
        sdl::ShareProcessorsWithSoftwareRasterizer();
        const char* chosen = std::getenv("LP_NUM_THREADS");
        ASSERT_NE(chosen, nullptr) << empty;
        const int threads = std::atoi(chosen);
        EXPECT_GE(threads, 1) << empty;
        EXPECT_LT(threads, std::max(2, static_cast<int>(std::thread::hardware_concurrency()))) << empty;
    }
    if (before) setenv("LP_NUM_THREADS", saved.c_str(), 1);
    else unsetenv("LP_NUM_THREADS");
}

}  // namespace

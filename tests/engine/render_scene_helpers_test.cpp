/*
 * Checks two helpers used by the game on small scenes: one that hands a material to an object or
 * its whole tree, and one that turns the current touch into a world position through a camera. The
 * first is judged by the material pointers on the renderers, the second by coordinates worked out
 * from the screen size and camera size.
 */
#include <gtest/gtest.h>

#include "core/scene_object_extension.hpp"
#include "core/toutch_util.hpp"
#include "engine/core/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "support/test_support.hpp"

using namespace engine;

namespace {

using RenderSceneHelpersTest = testing_support::EngineTest;

TEST_F(RenderSceneHelpersTest, SetMaterialReachesRenderersBelowObjectsWithout) {
    SceneObject* root = engine->CreateObject("Root");
    auto* rootRenderer = root->AddComponent<MeshRenderer>();
    // This object sits between the root and the grandchild, so a walk that stops where there is no
    // renderer would miss the grandchild.
    SceneObject* plain = engine->CreateObject("Plain", root->transform());  // no renderer
    auto* grandchild = engine->CreateObject("Grandchild", plain->transform())->AddComponent<MeshRenderer>();
    auto* sibling = engine->CreateObject("Sibling", root->transform())->AddComponent<MeshRenderer>();
    auto blue = Material::Create({0, 0, 1, 1});

    // With false the material goes to the root's own renderer and the ones below keep none. With
    // true, further down, it reaches the whole tree.
    SceneObjectExtension::SetMaterial(root, blue, false);
    EXPECT_EQ(rootRenderer->sharedMaterial(), blue);
    EXPECT_EQ(grandchild->sharedMaterial(), nullptr);

    auto red = Material::Create({1, 0, 0, 1});
    SceneObjectExtension::SetMaterial(root, red, true);
    for (MeshRenderer* r : {rootRenderer, grandchild, sibling}) EXPECT_EQ(r->sharedMaterial(), red);
    // One material shared by all: a change shows on every renderer.
    red->color = {0, 1, 0, 1};
    EXPECT_EQ(grandchild->sharedMaterial()->color, Color(0, 1, 0, 1));

    SceneObjectExtension::SetMaterial(nullptr, blue, true);  // ignored
}

TEST_F(RenderSceneHelpersTest, TouchWorldPositionIsTheCameraPointAtDepthZero) {
    Screen::SetSize(720, 1280);
    SceneObject* camObj = engine->CreateObject("Camera");
    camObj->transform()->SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    // The touch is at the upper right corner, so the expected x is half the visible width, 5 * 720
    // / 1280 = 2.8125, and the expected y is the camera size, 5.
    engine->input.SetTouches({Touch{0, {720, 1280}, {0, 0}, TouchPhase::Began}});
    const Vector3 halfWidth{5.0f * 720.0f / 1280.0f, 5, 0};
    const Vector3 w = morvane::ToutchUtil::GetTouchWorldPosition(*cam);
    EXPECT_NEAR(w.x, halfWidth.x, 1e-3f);
    EXPECT_NEAR(w.y, 5, 1e-3f);
    EXPECT_NEAR(w.z, -10, 1e-3f);  // depth 0: on the camera's plane
    // No touch: the screen point (0, 0, 0), the lower left corner.
    engine->input.SetTouches({});
    const Vector3 none = morvane::ToutchUtil::GetTouchWorldPosition(*cam);
    EXPECT_NEAR(none.x, -halfWidth.x, 1e-3f);
    EXPECT_NEAR(none.y, -5, 1e-3f);
}

}  // namespace

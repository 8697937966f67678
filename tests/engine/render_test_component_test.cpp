/*
 * Checks that the Test component recomputes the ambient light once when frames begin to run and
 * does nothing to it later, using the recompute count and the resulting colour.
 */
#include <gtest/gtest.h>

#include "core/test.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_settings.hpp"
#include "support/test_support.hpp"

using namespace engine;

namespace {

class TestComponentTest : public testing_support::EngineTest {
protected:
    // The mode and the count are shared static state, so they are reset on both sides of a test.
    TestComponentTest() { RenderSettings::Reset(); }
    ~TestComponentTest() override { RenderSettings::Reset(); }
};

TEST_F(TestComponentTest, RecomputesTheAmbientOnceBeforeItsFirstFrame) {
    RenderSettings::SetAmbientMode(AmbientMode::Sky);
    SceneObject* camObj = engine->CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = {1, 0, 0, 1};
    const Color before = RenderSettings::ambientColor();
    // The leading colons matter: inside a fixture the plain name would mean the base class of the
    // test framework.
    engine->CreateObject("Lighting")->AddComponent<::Test>();
    // Adding the component does no work yet; the recompute comes with the first Step.
    EXPECT_EQ(RenderSettings::recomputeCount(), 0);
    Step();
    EXPECT_EQ(RenderSettings::recomputeCount(), 1);
    const Color after = RenderSettings::ambientColor();
    EXPECT_NE(after, before);
    EXPECT_GT(after.r, after.g);
    // Later frames leave it alone.
    cam->backgroundColor = {0, 0, 1, 1};
    Step(3);
    EXPECT_EQ(RenderSettings::recomputeCount(), 1);
    EXPECT_EQ(RenderSettings::ambientColor(), after);
}

}  // namespace

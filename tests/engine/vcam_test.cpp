#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/vcam/camera_brain.hpp"
#include "engine/render/vcam/clear_shot_camera.hpp"
#include "engine/render/vcam/virtual_camera.hpp"
#include "support/test_support.hpp"

using namespace engine;
using testing_support::EngineTest;

namespace {

class VcamTest : public EngineTest {
protected:
    VcamTest() {
        SceneObject* cam = engine->CreateObject("Main Camera");
        brain = cam->AddComponent<CameraBrain>();
    }
    VirtualCamera* MakeCamera(const char* name, int priority, Vector3 at, Transform* parent = nullptr) {
        SceneObject* o = engine->CreateObject(name, parent);
        o->transform()->SetPosition(at);
        auto* v = o->AddComponent<VirtualCamera>();
        v->priority = priority;
        return v;
    }
    Vector3 CameraPosition() const { return brain->transform()->position(); }
    CameraBrain* brain = nullptr;
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(VcamTest, LiveCameraIsTheActiveEnabledOneOfHighestPriority) {
    VirtualCamera* a = MakeCamera("A", 10, {1, 0, 0});
    VirtualCamera* b = MakeCamera("B", 1, {2, 0, 0});
    VirtualCamera* c = MakeCamera("C", 30, {3, 0, 0});
    Step();
    EXPECT_EQ(brain->LiveCamera(), c);
    ExpectNear(CameraPosition(), {3, 0, 0});  // the first shot is a cut

    c->SetEnabled(false);
    Step();
    EXPECT_EQ(brain->LiveCamera(), a);
    c->SetEnabled(true);
    c->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(brain->LiveCamera(), a);

    b->priority = 31;  // a priority change takes effect in the same frame
    Step();
    EXPECT_EQ(brain->LiveCamera(), b);
}

TEST_F(VcamTest, EqualPrioritiesGoToTheCameraActivatedLast) {
    VirtualCamera* a = MakeCamera("A", 10, {1, 0, 0});
    VirtualCamera* b = MakeCamera("B", 10, {2, 0, 0});
    Step();
    EXPECT_EQ(brain->LiveCamera(), b);
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(brain->LiveCamera(), a);
}

// Priorities set in a late tick (as a scene controller does) are seen in the same frame.
class PrioritySetter : public Component {
public:
    VirtualCamera* target = nullptr;
    int value = 0;
    void OnLateTick() override { target->priority = value; }
};

TEST_F(VcamTest, BrainChoosesAfterEveryLateTick) {
    MakeCamera("A", 10, {1, 0, 0});
    VirtualCamera* b = MakeCamera("B", 1, {2, 0, 0});
    auto* setter = engine->CreateObject("Controller")->AddComponent<PrioritySetter>();
    setter->target = b;
    setter->value = 30;
    Step();
    EXPECT_EQ(brain->LiveCamera(), b);
}

TEST_F(VcamTest, ChangeBlendsWithEaseInOutOverHalfASecondOfRealTime) {
    MakeCamera("A", 10, {0, 0, 0});
    VirtualCamera* b = MakeCamera("B", 1, {6, 0, 0});
    Step();
    engine->time.timeScale = 0;  // a paused game still blends
    b->priority = 20;
    Step();  // the change: the blend starts where the camera is
    EXPECT_TRUE(brain->IsBlending());
    ExpectNear(CameraPosition(), {0, 0, 0});
    Step(15);  // a quarter of a second: half way with a symmetric ease
    ExpectNear(CameraPosition(), {3, 0, 0}, 1e-3f);
    Step(5);  // 1/3 of the time: eased, so short of 1/3 of the way
    const float eased = 6.0f * EaseInOut(20.0f / 30.0f);
    EXPECT_NEAR(CameraPosition().x, eased, 1e-3f);
    EXPECT_LT(CameraPosition().x, 6.0f * 20.0f / 30.0f + 1.0f);
    Step(10);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(CameraPosition(), {6, 0, 0});
}

TEST_F(VcamTest, EaseInOutIsSmoothAndClamped) {
    const struct {
        float t, v;
    } cases[] = {{-1, 0}, {0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}, {2, 1}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(EaseInOut(c.t), c.v) << c.t;
}

TEST_F(VcamTest, FollowOffsetOrbitAndLookAt) {
    SceneObject* player = engine->CreateObject("Player");
    player->transform()->SetPosition({3, 1, 3});

    VirtualCamera* v = MakeCamera("Follow", 10, {0, 0, 0});
    v->SetFollow(player->transform());
    v->followOffset = {0, 5, -4};
    Step();
    ExpectNear(CameraPosition(), {3, 6, -1});
    player->transform()->SetPosition({4, 1, 3});
    Step();
    ExpectNear(CameraPosition(), {4, 6, -1});  // the same live camera: no blend

    // Orbit: pitch 90 puts the camera straight above, looking down.
    v->body = VirtualCamera::Body::Orbit;
    v->orbitPitch = 90;
    v->orbitDistance = 8;
    Step();
    ExpectNear(CameraPosition(), {4, 9, 3});
    ExpectNear(brain->transform()->forward(), {0, -1, 0});

    // Look-at turns the camera toward the target's point.
    v->body = VirtualCamera::Body::Offset;
    v->followOffset = {0, 0, -5};
    v->SetLookAt(player->transform());
    v->lookAtOffset = {0, 0, 0};
    Step();
    ExpectNear(brain->transform()->forward(), {0, 0, 1});

    // A destroyed target is dropped: the camera stays where it was.
    engine->Destroy(player);
    Step();
    const Vector3 before = CameraPosition();
    Step();
    ExpectNear(CameraPosition(), before);
}

TEST_F(VcamTest, TrackWeightTakesAShareOfTheTargetsMovementPerAxis) {
    SceneObject* player = engine->CreateObject("Player");
    player->transform()->SetPosition({2, 1, 4});
    VirtualCamera* v = MakeCamera("Follow", 10, {0, 0, 0});
    v->SetFollow(player->transform());
    v->SetLookAt(player->transform());
    v->followOffset = {3, 10, -6};
    v->lookAtOffset = {3, 0, 2};
    v->trackWeight = {0.5f, 0, 0.25f};
    Step();
    ExpectNear(CameraPosition(), {4, 10, -5});
    const Vector3 forward = brain->transform()->forward();
    // Moved on every axis: half of x, none of y, a quarter of z; the aim moves with the camera.
    player->transform()->SetPosition({6, -3, 8});
    Step();
    ExpectNear(CameraPosition(), {6, 10, -4});
    ExpectNear(brain->transform()->forward(), forward);
    ExpectNear(forward, glm::normalize(Vector3(0, -10, 8)));
}

TEST_F(VcamTest, ClearShotPicksTheUnobstructedChildClosestToCentre) {
    SceneObject* target = engine->CreateObject("Target");
    target->transform()->SetPosition({0, 0, 10});

    VirtualCamera* group = nullptr;
    {
        SceneObject* g = engine->CreateObject("ClearShot");
        group = g->AddComponent<ClearShotCamera>();
        group->priority = 10;
    }
    auto* shot = static_cast<ClearShotCamera*>(group);
    // Three children that follow the group's target from behind, looking along +Z: the target
    // is 0, 45 and about 27 degrees off their centres.
    VirtualCamera* straight = MakeCamera("Straight", 0, {0, 0, 0}, group->transform());
    VirtualCamera* side = MakeCamera("Side", 50, {0, 0, 0}, group->transform());
    VirtualCamera* near = MakeCamera("Near", 0, {0, 0, 0}, group->transform());
    straight->followOffset = {0, 0, -10};
    side->followOffset = {10, 0, -10};
    near->followOffset = {5, 0, -10};
    shot->SetFollow(target->transform());  // children without targets use the group's
    Step();
    EXPECT_EQ(brain->LiveCamera(), group);  // children never compete on their own
    EXPECT_EQ(brain->LiveShot(), straight);
    ExpectNear(CameraPosition(), {0, 0, 0});

    // An obstructed child loses to any clear one.
    shot->obstructionTest = [](const Vector3& from, const Vector3&, const SceneObject*) { return from.x == 0; };
    Step();
    EXPECT_EQ(brain->LiveShot(), near);
    EXPECT_TRUE(brain->IsBlending());  // a group switching child blends like any change

    // The shown child keeps the shot until another is better by more than the margin.
    shot->obstructionTest = nullptr;
    straight->followOffset.x = 3.4f;  // about 18.8 degrees against 26.6
    Step();
    EXPECT_EQ(brain->LiveShot(), straight);
    straight->followOffset.x = 4.5f;  // about 24.2
    near->followOffset.x = 4.0f;     // about 21.8: better, but within the margin
    Step();
    EXPECT_EQ(brain->LiveShot(), straight);
    near->followOffset.x = 2.0f;  // about 11.3: clearly better
    Step();
    EXPECT_EQ(brain->LiveShot(), near);
    EXPECT_NE(brain->LiveShot(), side);
}

TEST_F(VcamTest, ClearShotByDefaultAvoidsMeshesInTheLineOfSight) {
    SceneObject* target = engine->CreateObject("Target");
    target->transform()->SetPosition({0, 0, 10});
    target->AddComponent<MeshRenderer>(MeshKind::Box);  // the target's own mesh never obstructs
    auto* group = engine->CreateObject("ClearShot")->AddComponent<ClearShotCamera>();
    VirtualCamera* front = MakeCamera("Front", 0, {0, 0, 0}, group->transform());
    VirtualCamera* high = MakeCamera("High", 0, {0, 0, 0}, group->transform());
    front->followOffset = {0, 0, -10};
    high->followOffset = {0, 10, -10};
    group->SetFollow(target->transform());
    group->SetLookAt(target->transform());  // both centred: the first clear one wins
    Step();
    EXPECT_EQ(brain->LiveShot(), front);

    SceneObject* wall = engine->CreateObject("Wall");
    wall->transform()->SetPosition({0, 0, 5});
    wall->AddComponent<MeshRenderer>(MeshKind::Box);
    Step();
    EXPECT_EQ(brain->LiveShot(), high);
    // Hidden meshes do not count; the front camera is clear again, but no better than the
    // high one, which keeps the shot. Blocking the high one hands it back.
    wall->SetActive(false);
    wall = engine->CreateObject("Roof");
    wall->transform()->SetPosition({0, 5, 5});
    wall->AddComponent<MeshRenderer>(MeshKind::Box);
    Step();
    EXPECT_EQ(brain->LiveShot(), front);
}

TEST_F(VcamTest, LensBlendsOnTheRealCamera) {
    auto* cam = brain->gameObject()->AddComponent<Camera>();
    VirtualCamera* wide = MakeCamera("Wide", 10, {0, 0, 0});
    VirtualCamera* zoom = MakeCamera("Zoom", 1, {0, 0, 0});
    wide->fieldOfView = 60;
    zoom->fieldOfView = 20;
    Step();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60.0f);
    zoom->priority = 30;
    Step(16);
    EXPECT_NEAR(cam->fieldOfView, 40.0f, 0.5f);
    Step(15);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 20.0f);
}

// A view fitted to a 1:2 portrait screen keeps its vertical view there and in narrower screens;
// wider ones keep the 1:2 screen's horizontal view, with the vertical one floored.
TEST_F(VcamTest, AFittedViewKeepsItsWidthOfViewOnWiderScreens) {
    auto* cam = brain->gameObject()->AddComponent<Camera>();
    VirtualCamera* v = MakeCamera("Fitted", 10, {0, 0, 0});
    v->fieldOfView = 60;
    v->fitAspect = 0.5f;
    struct Case {
        int w, h;
        float floor, expected;
    } cases[] = {
        {490, 1000, 0, 60.0f},          // narrower than the fitted shape
        {500, 1000, 0, 60.0f},          // the fitted shape itself
        {510, 1000, 0, 59.0223f},       // just wider: the same horizontal view
        {1000, 1000, 0, 32.2042f},      // square
        {1000, 1000, 32.0f, 32.2042f},  // a floor just under the fitted view
        {1000, 1000, 40.0f, 40.0f},     // the floor holds
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        v->minFieldOfView = c.floor;
        Step();
        EXPECT_NEAR(cam->fieldOfView, c.expected, 1e-3f) << c.w << " x " << c.h << ", floor " << c.floor;
    }
    v->fitAspect = 0;  // not fitted: the view as given on any screen
    Step();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60.0f);
    Screen::SetSize(720, 1280);
}

}  // namespace

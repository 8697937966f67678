#include "engine/anim/animator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "support/test_support.hpp"

using namespace engine;
using testing_support::EngineTest;

namespace {

constexpr float DT = 1.0f / 60.0f;

// Records every hook call as "enter Name", "update Name", "exit Name".
class Recorder : public AnimStateBehaviour {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnAnimStateEnter(const AnimStateInfo& s) override { log_->push_back("enter " + s.name); }
    void OnAnimStateUpdate(const AnimStateInfo& s) override {
        log_->push_back("update " + s.name);
        lastTime = s.normalizedTime;
    }
    void OnAnimStateExit(const AnimStateInfo& s) override { log_->push_back("exit " + s.name); }
    float lastTime = -1;

private:
    std::vector<std::string>* log_;
};

// An object with a child "Body" (rest at y 0.5) and a grandchild "Body/Arm" (rest at x 0.4), and a
// graph: Idle (default, loops 1 s), Jump (0.5 s, once), chosen by "animation" 2 and 9.
class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        Engine::Batch batch(*engine);
        root = engine->CreateObject("Char");
        body = engine->CreateObject("Body", root->transform())->transform();
        body->SetLocalPosition({0, 0.5f, 0});
        arm = engine->CreateObject("Arm", body)->transform();
        arm->SetLocalPosition({0.4f, 0, 0});
        animator = root->AddComponent<Animator>();
        animator->rootPart = "Body";
        AnimState& idle = animator->AddState("Idle", 1.0f, true);
        idle.Track("Body").Key(0, {0, 0, 0}).Key(0.5f, {0, 0.2f, 0}).Key(1.0f, {0, 0, 0});
        AnimState& jump = animator->AddState("Jump", 0.5f, false);
        jump.Track("Body").Key(0, {}, {}, {1.2f, 0.6f, 1.2f}).Key(0.25f, {}, {}, {1, 1, 1});
        jump.Track("Body/Arm").Key(0, {}, {0, 0, 90}).Key(0.5f, {}, {0, 0, 150});
        idleRec = idle.AddBehaviour<Recorder>(&hooks);
        jumpRec = jump.AddBehaviour<Recorder>(&hooks);
        animator->AddIntegerTransition("animation", 2, "Idle");
        animator->AddIntegerTransition("animation", 9, "Jump");
        animator->crossFadeDuration = 0.1f;
    }

    SceneObject* root = nullptr;
    Transform* body = nullptr;
    Transform* arm = nullptr;
    Animator* animator = nullptr;
    Recorder* idleRec = nullptr;
    Recorder* jumpRec = nullptr;
    std::vector<std::string> hooks;
};

TEST_F(AnimatorTest, DefaultStateLoopsWithNormalizedTimeAndKeysRelativeToRest) {
    // 30 frames: half of the idle loop, at its top key.
    Step(30);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Idle");
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-4f);
    EXPECT_NEAR(body->localPosition().y, 0.7f, 1e-4f);
    // 75 frames: the loop wrapped (normalized time 1.25), a quarter into the second turn.
    Step(45);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 1.25f, 1e-4f);
    EXPECT_NEAR(body->localPosition().y, 0.6f, 1e-3f);
    // The arm has no track in Idle: it rests.
    EXPECT_NEAR(arm->localPosition().x, 0.4f, 1e-6f);
}

TEST_F(AnimatorTest, IntegerParameterChangesStateWithACrossFadeAndAOnceStateHoldsItsLastKey) {
    Step(1);
    animator->SetInteger("animation", 9);
    EXPECT_EQ(animator->GetInteger("animation"), 9);
    Step(3);  // 3 of the 6 fade frames
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Jump");
    EXPECT_TRUE(animator->IsInTransition());
    const float halfFadeY = body->localScale().y;
    EXPECT_GT(halfFadeY, 0.6f);
    EXPECT_LT(halfFadeY, 1.0f);
    Step(27);  // 0.5 s in: at the end of the state
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(body->localScale().y, 1.0f, 1e-4f);
    EXPECT_NEAR(math::ToEuler(arm->localRotation()).z, 150.0f, 0.05f);
    // Past its length a once state holds its last pose while its normalized time goes on.
    Step(30);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 2.0f, 1e-3f);
    EXPECT_NEAR(math::ToEuler(arm->localRotation()).z, 150.0f, 0.05f);
    // Back to Idle: the arm, without a track there, fades back to rest.
    animator->SetInteger("animation", 2);
    Step(7);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Idle");
    EXPECT_NEAR(math::Angle(arm->localRotation(), Quaternion(1, 0, 0, 0)), 0.0f, 0.05f);
}

TEST_F(AnimatorTest, AValueWithoutTransitionOrTheSameStateDoesNotRestart) {
    Step(20);
    animator->SetInteger("animation", 2);  // Idle again: no re-entry
    animator->SetInteger("animation", 77);
    Step(10);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Idle");
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-4f);
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "enter Idle"), 1);
}

TEST_F(AnimatorTest, BehavioursHearEnterUpdateAndExitOfTheirOwnState) {
    Step(2);
    animator->SetInteger("animation", 9);
    Step(2);
    const std::vector<std::string> expected = {"enter Idle", "update Idle", "update Idle", "exit Idle",
                                               "enter Jump", "update Jump", "update Jump"};
    EXPECT_EQ(hooks, expected);
    EXPECT_NEAR(jumpRec->lastTime, 2 * DT / 0.5f, 1e-4f);
    EXPECT_EQ(jumpRec->animator(), animator);
}

TEST_F(AnimatorTest, TargetMatchingPullsThePartBetweenTheTwoNormalizedTimesByTheMask) {
    animator->crossFadeDuration = 0;
    struct Matcher : AnimStateBehaviour {
        BodyPart part;
        void OnAnimStateUpdate(const AnimStateInfo&) override {
            animator()->MatchTarget({1, 2, 0}, math::Euler(0, 90, 0), part, MatchTargetWeightMask({1, 0, 1}, 1), 0.2f,
                                    0.6f);
        }
    };
    auto* m = animator->FindState("Jump")->AddBehaviour<Matcher>();
    m->part = BodyPart::Root();  // the graph's root part, "Body"
    Step(1);
    animator->SetInteger("animation", 9);
    // normalized time 0.2 (6 frames of 30): not pulled yet
    Step(6);
    EXPECT_TRUE(animator->isMatchingTarget());
    EXPECT_NEAR(body->localPosition().x, 0.0f, 1e-4f);
    // 0.4: half way; y has weight 0 and keeps its rest height
    Step(6);
    EXPECT_NEAR(body->localPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(body->localPosition().y, 0.5f, 1e-4f);
    EXPECT_NEAR(math::Angle(body->localRotation(), math::Euler(0, 45, 0)), 0.0f, 0.1f);
    // 0.6 and after: on the target, held there
    Step(6);
    EXPECT_NEAR(body->localPosition().x, 1.0f, 1e-3f);
    Step(6);
    EXPECT_NEAR(body->localPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(math::Angle(body->localRotation(), math::Euler(0, 90, 0)), 0.0f, 0.1f);
    // Leaving the state ends the match.
    animator->SetInteger("animation", 2);
    Step(1);
    EXPECT_FALSE(animator->isMatchingTarget());
}

TEST_F(AnimatorTest, NamedPartIsMatchedInTheAnimatedObjectsSpace) {
    animator->crossFadeDuration = 0;
    struct Matcher : AnimStateBehaviour {
        void OnAnimStateUpdate(const AnimStateInfo&) override {
            animator()->MatchTarget({0, 1.5f, 0}, Quaternion(0, 0, 0, 0), BodyPart::Named("Body/Arm"),
                                    MatchTargetWeightMask({1, 1, 1}, 0), 0, 0.1f);
        }
    };
    animator->FindState("Jump")->AddBehaviour<Matcher>();
    Step(1);
    animator->SetInteger("animation", 9);
    Step(10);
    // Body rests at y 0.5 (with the jump's scale back to 1 by now): the arm's local y is 1.0.
    EXPECT_NEAR(arm->position().y, 1.5f, 1e-3f);
    EXPECT_NEAR(arm->position().x, 0.0f, 1e-3f);
}

TEST_F(AnimatorTest, ReactivationStartsOverInTheDefaultStateAtRest) {
    Step(1);
    animator->SetInteger("animation", 9);
    Step(10);
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(animator->GetInteger("animation"), 0);
    EXPECT_NEAR(body->localScale().y, 1.0f, 1e-6f);
    Step(1);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Idle");
}

TEST(AnimatorAlone, AMissingPartOrStateIsReportedAndSkipped) {
    testing_support::TempDir dir;
    Engine e;
    LogCapture log;
    SceneObject* o = e.CreateObject("Lone");
    auto* a = o->AddComponent<Animator>();
    a->AddState("Only", 1, true).Track("Nowhere").Key(0, {0, 1, 0});
    a->AddIntegerTransition("animation", 1, "Missing");
    e.StepFrames(2);
    EXPECT_TRUE(log.Contains("no state named Missing"));
    EXPECT_TRUE(log.Contains("no body part Nowhere"));
    EXPECT_NEAR(o->transform()->localPosition().y, 0.0f, 1e-6f);
}

}  // namespace

/*
 * Feeds made-up touches and mouse events into the engine's input and checks what ToutchUtil
 * reports for them, once along the phone path and once along the editor path. A static editor flag
 * on the manager picks the path, so the fixture sets it around each test. Input changes show at
 * once, while Step moves on a frame and lets a began or ended state pass.
 */
#include "core/toutch_util.hpp"

#include <gtest/gtest.h>

#include "core/mrv_game_manager.hpp"
#include "engine/input/input.hpp"
#include "support/test_support.hpp"

using namespace engine;
using morvane::MRVGameManager;
using morvane::TouchInfo;
using morvane::ToutchUtil;

namespace {

class ToutchUtilTest : public testing_support::EngineTest {
protected:
    // Both values are static and outlive a test, so each test starts from the phone path and a
    // zero point; the last checks on TouchPosition depend on that zero.
    ToutchUtilTest() {
        MRVGameManager::SetEditorMode(false);
        ToutchUtil::TouchPosition = Vector3(0);
    }
    // The editor test leaves the flag on; clearing it here keeps it from reaching the next test in
    // the process.
    ~ToutchUtilTest() override { MRVGameManager::SetEditorMode(false); }
    static Touch At(float x, float y, TouchPhase phase, int finger = 0) { return Touch{finger, {x, y}, {0, 0}, phase}; }
};

TEST_F(ToutchUtilTest, OnAPhoneTouchZerosPhaseIsReadByItsNumber) {
    const struct {
        TouchPhase phase;
        TouchInfo info;
    } cases[] = {{TouchPhase::Began, TouchInfo::Began},           {TouchPhase::Moved, TouchInfo::Moved},
                 {TouchPhase::Stationary, TouchInfo::Stationary}, {TouchPhase::Ended, TouchInfo::Ended},
                 {TouchPhase::Canceled, TouchInfo::Canceled}};
    for (const auto& c : cases) {
        engine->input.SetTouches({At(5, 6, c.phase)});
        EXPECT_EQ(ToutchUtil::GetTouch(), c.info);
        EXPECT_EQ(ToutchUtil::GetTouch(), c.info);  // the same answer twice in a frame
    }
}

TEST_F(ToutchUtilTest, OnlyTheFirstTouchCountsAndALiftedFingerStillGivesItsPoint) {
    // The second finger has a newer phase and another point, so reading the wrong entry would fail
    // both checks.
    engine->input.SetTouches({At(10, 20, TouchPhase::Stationary), At(300, 400, TouchPhase::Began, 1)});
    EXPECT_EQ(ToutchUtil::GetTouch(), TouchInfo::Stationary);
    EXPECT_EQ(ToutchUtil::GetTouchPosition(), Vector3(10, 20, 0));

    engine->input.SetTouches({At(12, 25, TouchPhase::Ended)});
    EXPECT_EQ(ToutchUtil::GetTouch(), TouchInfo::Ended);
    EXPECT_EQ(ToutchUtil::GetTouchPosition(), Vector3(12, 25, 0));

    Step();  // the ended touch is dropped: no finger on the screen
    EXPECT_EQ(ToutchUtil::GetTouch(), TouchInfo::None);
    EXPECT_EQ(static_cast<int>(ToutchUtil::GetTouch()), 99);
    EXPECT_EQ(ToutchUtil::GetTouchPosition(), Vector3(0, 0, 0));
    // GetTouchPosition gives zero without a finger, yet the static still holds (12, 25, 0) from
    // the read before the Step.
    EXPECT_EQ(ToutchUtil::TouchPosition, Vector3(12, 25, 0));  // keeps the last point read
}

TEST_F(ToutchUtilTest, InTheEditorMouseButtonZeroStandsInForTheTouch) {
    MRVGameManager::SetEditorMode(true);
    engine->input.SetTouches({At(1, 1, TouchPhase::Began)});  // ignored in the editor
    engine->input.SetMousePosition({40, 50});
    EXPECT_EQ(ToutchUtil::GetTouch(), TouchInfo::None);
    EXPECT_EQ(ToutchUtil::GetTouchPosition(), Vector3(0, 0, 0));

    engine->input.PressMouse(0);
    EXPECT_EQ(ToutchUtil::GetTouch(), TouchInfo::Began);
    EXPECT_EQ(ToutchUtil::GetTouchPosition(), Vector3(40, 50, 0));
    // Began lasts only for the frame of the press.
    Step();
    EXPECT_EQ(ToutchUtil::GetTouch(), TouchInfo::Moved);  // held without moving
    Step();
    EXPECT_EQ(ToutchUtil::GetTouch(), TouchInfo::Moved);
    engine->input.ReleaseMouse(0);
    EXPECT_EQ(ToutchUtil::GetTouch(), TouchInfo::Ended);
    EXPECT_EQ(ToutchUtil::GetTouchPosition(), Vector3(40, 50, 0));
    Step();
    EXPECT_EQ(ToutchUtil::GetTouch(), TouchInfo::None);
    EXPECT_EQ(ToutchUtil::TouchPosition, Vector3(0, 0, 0));  // not written on this path
}

}  // namespace

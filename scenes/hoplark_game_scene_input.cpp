// Keys and swipes that make the character jump, and the slow rise and fall of the stage.
#include <algorithm>
#include <cmath>

#include "core/mrv_game_manager.hpp"
#include "core/toutch_util.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "scenes/hoplark_game_scene_controller.hpp"
#include "scenes/hoplark_game_scene_play.hpp"

namespace morvane {

namespace {
const engine::Vector3 FORWARD{0, 0, 1}, BACK{0, 0, -1}, LEFT{-1, 0, 0}, RIGHT{1, 0, 0}, UP{0, 1, 0};
}

// The arrow keys, and W A S D beside them; space jumps in place. A key counts in the frame its
// press began only, so a held key jumps once; an arrow and its letter together jump once.
void HoplarkGameSceneController::ReadKeys() {
    using engine::Input;
    using engine::Key;
    // The checks are independent, so Up and Left begun in the same frame send two requests,
    // forward first.
    if (Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::W)) RequestJump(FORWARD);
    if (Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::S)) RequestJump(BACK);
    if (Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::A)) RequestJump(LEFT);
    if (Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::D)) RequestJump(RIGHT);
    if (Input::GetKeyDown(Key::Space)) RequestJump(UP);
}

// Keys and swipes both end here. A request made while there is no character is dropped, not kept
// for later.
void HoplarkGameSceneController::RequestJump(const engine::Vector3& direction) {
    if (player) game_scene_play::Jump(player, direction);
}

// Remembers where a press began; the jump itself waits for releasedHandler. While a press is held,
// further calls return at once, so the first point stays the start of the swipe.
void HoplarkGameSceneController::pressdHandler() {
    if (isTapNow) return;
    const engine::Vector3 p = ToutchUtil::GetTouchPosition();
    // Presses in the top fifth are refused: with a height of 1000, one at y 850 leaves isTapNow
    // false, so its release makes no jump.
    if (p.y > 0.8f * static_cast<float>(engine::Screen::height())) {
        resetPress();
        return;
    }
    isTapNow = true;
    pressPoint = {p.x, p.y};
}

void HoplarkGameSceneController::releasedHandler() {
    if (!isTapNow) return;
    isTapNow = false;
    const engine::Vector3 p = ToutchUtil::GetTouchPosition();
    RequestJump(SwipeDirection(pressPoint, {p.x, p.y}));
}

// The axis with the larger movement wins. A press at (100, 100) released at (160, 130) moves by
// (60, 30), and 60 beats 30, so the jump goes right. No minimum length applies, so a small drift
// already counts as a swipe.
engine::Vector3 HoplarkGameSceneController::SwipeDirection(engine::Vector2 press, engine::Vector2 release) {
    const engine::Vector2 d = release - press;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // The length test avoids dividing by zero. A plain tap leaves both parts 0, passes both
    // comparisons below and becomes a jump in place.
    const engine::Vector2 u = length > 0.00001f ? d / length : engine::Vector2(0, 0);
    if (std::fabs(u.x) > std::fabs(u.y)) return d.x > 0 ? RIGHT : LEFT;
    if (std::fabs(u.x) < std::fabs(u.y)) return d.y > 0 ? FORWARD : BACK;
    return UP;
}

void HoplarkGameSceneController::resetPress() {
    isTapNow = false;
    pressPoint = {0, 0};
}

// The sign is forced negative so that a new level starts by sinking, whichever way the stage was
// moving before.
void HoplarkGameSceneController::InitStageHigh() {
    stageDistance = -std::fabs(stageDistance);
    stageHigh = static_cast<float>(LevelController::currentLevelData.stageInit);
    UpdateStageHigh();
}

void HoplarkGameSceneController::UpdateStageHigh() {
    // Stronger blocks make the stage move faster, within limits: a blockStrong of 1 gives 0.5,
    // raised to 1; 4 gives 2; 10 gives 5, cut to 3.
    const float factor = std::clamp(static_cast<float>(LevelController::currentLevelData.blockStrong) * 0.5f, 1.0f, 3.0f);
    stageHigh += engine::Time::deltaTime() * stageDistance * factor;
    if (stageHigh < -3.0f || stageHigh > 1.0f) {
        // The height is put back on the limit before the direction flips. Left outside, it could
        // still be out of range after a shorter next frame and flip again, sticking at the edge.
        stageHigh = std::clamp(stageHigh, -3.0f, 1.0f);
        stageDistance = -stageDistance;
    }
    // The stage rests at y 0 while stageHigh is above -1 and sinks only below that: -2.5 gives y
    // -1.5, and the limit of -3 gives -2. Both formulas meet at 0, so the stage does not jump at
    // the change.
    if (engine::Transform* t = StageTransform())
        t->SetPosition(stageHigh > -1.0f ? engine::Vector3(0, 0, 0) : engine::Vector3(0, stageHigh + 1.0f, 0));
}

}  // namespace morvane

/*
 * Turns press and release events into held states and one-frame edges; EndFrame must run after the
 * game has read a frame, or its edges would show again in the next.
 */
#include "engine/input/input.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"

namespace engine {

void InputState::PressKey(Key k) {
    // Repeated presses of a held key give no new edge. A press and release within one frame leave
    // both edges set though the key is no longer held.
    if (!held_[Index(k)]) down_[Index(k)] = true;
    held_[Index(k)] = true;
}
void InputState::ReleaseKey(Key k) {
    if (held_[Index(k)]) up_[Index(k)] = true;
    held_[Index(k)] = false;
}
void InputState::PressMouse(int b) {
    if (b < 0 || b >= 3) return;
    mousePresent_ = true;
    if (!mouseHeld_[b]) mouseDown_[b] = true;
    mouseHeld_[b] = true;
}
void InputState::ReleaseMouse(int b) {
    if (b < 0 || b >= 3) return;
    if (mouseHeld_[b]) mouseUp_[b] = true;
    mouseHeld_[b] = false;
}
void InputState::SetMousePosition(Vector2 p) {
    mouse_ = p;
    mousePresent_ = true;
}

void InputState::EndFrame() {
    down_.fill(false);
    up_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    scrollDelta_ = 0;
    pointerOverUI = false;
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        // A touch that gets no new data counts as resting in the next frame.
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
}

InputState& Input::State() { return Engine::Get().input; }

}  // namespace engine

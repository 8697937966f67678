#pragma once
// Input state of one frame: keys, mouse button 0..2 and position, touches with phases.
// A backend (or a test) feeds events before the frame; edges are cleared after it.
#include <array>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

enum class Key : int {
    Unknown = 0,
    Back,  // Escape on a desktop, the back key on a phone
    Up, Down, Left, Right,
    Space, Return, Tab, Backspace,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position{0};       // pixels, origin at the lower left, y up
    Vector2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
public:
    // ---- fed by the backend or a test ----
    void PressKey(Key k);
    void ReleaseKey(Key k);
    void PressMouse(int button);
    void ReleaseMouse(int button);
    void SetMousePosition(Vector2 pixels);  // origin at the lower left, y up
    void AddScroll(float dy) { scrollDelta_ += dy; }
    void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    // Clears the edges of the frame that just ran; touches that ended are dropped.
    void EndFrame();

    // ---- read by the game ----
    bool GetKey(Key k) const { return held_[Index(k)]; }
    bool GetKeyDown(Key k) const { return down_[Index(k)]; }
    bool GetKeyUp(Key k) const { return up_[Index(k)]; }
    bool GetMouseButton(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }
    bool GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
    bool GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }
    Vector3 mousePosition() const { return {mouse_.x, mouse_.y, 0}; }
    // Whether a mouse has fed this state (a position or a button): with neither a touch nor a
    // mouse there is no pointer to hover with.
    bool mousePresent() const { return mousePresent_; }
    float scrollDelta() const { return scrollDelta_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
    const std::vector<Touch>& touches() const { return touches_; }

    bool multiTouchEnabled = true;
    // Set by the UI in every frame of a pointer press (touch 0 or mouse button 0) that began on
    // a widget, its press and release frames included: such a press is the UI's, not a swipe.
    bool pointerOverUI = false;

private:
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    static constexpr size_t N = static_cast<size_t>(Key::Count);
    std::array<bool, N> held_{}, down_{}, up_{};
    std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    Vector2 mouse_{0};
    bool mousePresent_ = false;
    float scrollDelta_ = 0;
    std::vector<Touch> touches_;
};

// The live engine's input.
class Input {
public:
    static InputState& State();
    static bool GetKey(Key k) { return State().GetKey(k); }
    static bool GetKeyDown(Key k) { return State().GetKeyDown(k); }
    static bool GetKeyUp(Key k) { return State().GetKeyUp(k); }
    static bool GetMouseButton(int b) { return State().GetMouseButton(b); }
    static bool GetMouseButtonDown(int b) { return State().GetMouseButtonDown(b); }
    static bool GetMouseButtonUp(int b) { return State().GetMouseButtonUp(b); }
    static Vector3 mousePosition() { return State().mousePosition(); }
    static int touchCount() { return State().touchCount(); }
    static Touch GetTouch(int i) { return State().GetTouch(i); }
};

}  // namespace engine

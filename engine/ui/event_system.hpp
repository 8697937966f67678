#pragma once
// Pointer input for the UI: hit-testing, clicks, hover, scroll-view dragging and the wheel.
// Runs once per frame before the components' OnTick, so that game code can ask whether this
// frame's pointer press belongs to the UI.
#include "engine/core/math.hpp"

namespace engine {
class Engine;
class SceneObject;
}

namespace engine::ui {

class Button;
class ScrollRect;
class Graphic;

struct HitResult {
    Graphic* graphic = nullptr;     // the topmost raycast target under the point
    Button* button = nullptr;       // the button it belongs to (it or an ancestor), if any
    ScrollRect* scroll = nullptr;   // the scroll view it lies in, if any
    bool overUI() const { return graphic != nullptr; }
};

class EventSystem {
public:
    // Pointer movement (screen pixels) after which a press on a scroll view becomes a drag.
    static constexpr float DRAG_THRESHOLD = 10.0f;

    // True in every frame of a pointer press (touch 0 or mouse button 0) that began on a UI
    // element, from its press frame through its release frame. The game's touch reading asks
    // this (or InputState::pointerOverUI, which carries the same answer) and ignores such a
    // press, so a click on a button is never also a swipe.
    static bool IsPointerOverUI();
    // Whether a screen point (pixels, lower left origin) lies on a UI element now.
    static bool IsPointOverUI(Vector2 screen);
    static HitResult HitTest(Engine& engine, Vector2 screen);

    // Reads this frame's pointer: the engine calls it through its input phase once a canvas
    // exists; tests may call it directly.
    static void Process(Engine& engine);
    // Hooks the engine's input phase (idempotent).
    static void Attach(Engine& engine);
};

// Grid layouts, bars and button states: applied before hit-testing and drawing.
void UpdateLayout(Engine& engine);

}  // namespace engine::ui

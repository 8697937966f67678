#pragma once
// The one place where the game reads the touch screen: only touch 0 counts; in the editor mouse
// button 0 and the mouse position stand in for it.
#include "core/app_types.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Camera;
}

namespace morvane {

class ToutchUtil {
public:
    ToutchUtil() = delete;

    // The last screen position of touch 0 that was read (pixels, origin lower left, z always 0).
    static inline engine::Vector3 TouchPosition{0, 0, 0};

    // The phase of touch 0 in this frame, or None when no touch is down.
    static TouchInfo GetTouch();
    // The screen position of touch 0 (z 0), or (0, 0, 0) when no touch is down.
    static engine::Vector3 GetTouchPosition();
    // The world point of GetTouchPosition seen through the camera, at depth 0.
    static engine::Vector3 GetTouchWorldPosition(const engine::Camera& camera);
};

}  // namespace morvane

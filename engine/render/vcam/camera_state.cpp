/*
 * Mixes two camera states by a weight and shapes such a weight, clamping it to 0..1 in both
 * functions.
 */
#include "engine/render/vcam/camera_state.hpp"

#include <algorithm>

namespace engine {

CameraState CameraState::Blend(const CameraState& from, const CameraState& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    CameraState out;
    out.position = from.position + (to.position - from.position) * t;
    // Normalizing removes the rounding error of slerp, so the result stays a unit rotation.
    out.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, t));
    out.fieldOfView = from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t;
    return out;
}

float EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace engine

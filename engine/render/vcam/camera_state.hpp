#pragma once
// What a virtual camera asks of the real camera: where it stands, where it looks, its lens.
#include "engine/core/math.hpp"

namespace engine {

struct CameraState {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f;  // vertical, degrees

    // Straight-line position, shortest-arc rotation, linear lens; t in [0, 1].
    static CameraState Blend(const CameraState& from, const CameraState& to, float t);
};

// Smooth start and stop: 0 -> 0, 0.5 -> 0.5, 1 -> 1, with zero slope at both ends.
float EaseInOut(float t);

}  // namespace engine

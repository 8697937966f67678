#include "core/toutch_util.hpp"

#include "engine/render/camera.hpp"

namespace morvane {

engine::Vector3 ToutchUtil::GetTouchWorldPosition(const engine::Camera& camera) {
    // The screen point's z (always 0) is the depth in front of the camera.
    return camera.ScreenToWorldPoint(GetTouchPosition());
}

}  // namespace morvane

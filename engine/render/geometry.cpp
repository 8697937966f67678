/*
 * Grows a box to hold a point and tests two boxes for overlap, both through their min and max
 * corners.
 */
#include "engine/render/geometry.hpp"

namespace engine {

void Bounds::Encapsulate(const Vector3& p) {
    const Vector3 lo = glm::min(min(), p), hi = glm::max(max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    // The comparisons are inclusive, so boxes that merely share a face intersect.
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

}  // namespace engine

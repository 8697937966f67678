#pragma once
// Rays and axis-aligned boxes used by cameras and renderers.
#include "engine/core/math.hpp"

namespace engine {

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An axis-aligned box given by its centre and half size.
struct Bounds {
    Vector3 center{0};
    Vector3 extents{0};
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Grows the box to hold p.
    void Encapsulate(const Vector3& p);
    bool Intersects(const Bounds& o) const;
};

}  // namespace engine

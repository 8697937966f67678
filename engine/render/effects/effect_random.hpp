#pragma once
// A small generator of its own for visual effects, so that effects never draw from the game's
// generator (the game's draws stay the same whether or not effects play).
#include <cstdint>

#include "engine/core/math.hpp"

namespace engine {

class EffectRandom {
public:
    explicit EffectRandom(uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1u) {}
    uint32_t Next() {
        // xorshift32
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // a <= x <= b
    float Range(float a, float b) { return a + (b - a) * (static_cast<float>(Next()) / 4294967295.0f); }
    // A direction of unit length, uniform over the sphere.
    Vector3 OnUnitSphere();
    // A point inside the unit sphere.
    Vector3 InsideUnitSphere();
    // A unit direction within coneDegrees of +Z.
    Vector3 InCone(float coneDegrees);

private:
    uint32_t state_;
};

}  // namespace engine

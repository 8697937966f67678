/*
 * Builds directions from two uniform draws, a height z and an angle about the Z axis, with the
 * circle's radius at that height following from z.
 */
#include "engine/render/effects/effect_random.hpp"

#include <cmath>

namespace engine {

Vector3 EffectRandom::OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float a = Range(0.0f, 2.0f * math::PI);
    const float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// The cube root spreads points evenly by volume: a draw of 0.5 lands at radius 0.79.
Vector3 EffectRandom::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Range(0.0f, 1.0f)); }

Vector3 EffectRandom::InCone(float coneDegrees) {
    // Uniform over the spherical cap around +Z.
    const float cosMax = std::cos(std::fmin(std::fmax(coneDegrees, 0.0f), 180.0f) * math::DEG2RAD);
    const float z = Range(cosMax, 1.0f);
    const float a = Range(0.0f, 2.0f * math::PI);
    const float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace engine

#include "engine/core/random.hpp"

#include <random>

namespace engine {
namespace {
std::mt19937& Gen() {
    static std::mt19937 gen(12345u);
    return gen;
}
}  // namespace

void Random::InitState(uint32_t seed) { Gen().seed(seed); }
uint32_t Random::NextU32() { return static_cast<uint32_t>(Gen()()); }

int Random::Range(int a, int b) {
    // Exactly one draw whatever the range, so a seeded run does not shift when a range is one wide
    // or empty. The remainder's bias is below span / 2^32, far under anything the game can show.
    const uint32_t r = NextU32();
    if (static_cast<int64_t>(b) <= static_cast<int64_t>(a) + 1) return a;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(r % span));
}

float Random::Value() { return static_cast<float>(NextU32() / 4294967295.0); }

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

}  // namespace engine

#pragma once
// The one global random generator. Integer draws exclude the upper bound; float draws include both ends.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // a <= n < b; when b <= a + 1 the result is a. Every call takes exactly one draw.
    static int Range(int a, int b);
    // a <= x <= b.
    static float Range(float a, float b);
    // 0 <= x <= 1.
    static float Value();
    static uint32_t NextU32();
};

}  // namespace engine

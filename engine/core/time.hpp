#pragma once
// Frame time: scaled and real, the time scale, and the frame-rate settings the window honours.
#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0;          // real frame time x time scale
    float unscaledDeltaTime = 0;  // real frame time
    float timeScale = 1;
    double time = 0;              // sum of scaled frame times
    double unscaledTime = 0;      // sum of real frame times
    uint64_t frameCount = 0;
    int targetFrameRate = -1;     // -1: as fast as the platform allows
    int vSyncCount = 0;           // 0: off; 1: every vertical blank
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);
    static uint64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int vSyncCount();
    static void SetVSyncCount(int count);
};

}  // namespace engine
